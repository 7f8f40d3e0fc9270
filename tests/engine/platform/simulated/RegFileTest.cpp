#include "engine/platform/simulated/RegFile.h"

#include "support/Fixtures.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {
namespace {

using namespace std::string_literals;
using Names = std::vector<std::string>;

constexpr TRegRoot Hklm = TRegRoot::LocalMachine;

enum class TEncoding { Utf16, SingleByte };

// The bytes of an export: UTF-16LE with byte order mark as the system writes version 5, or
// one byte per character. Line feeds become CR LF when asked.
std::string Encode(std::u16string_view text, TEncoding encoding, bool crlf = false) {
    std::string bytes = encoding == TEncoding::Utf16 ? "\xFF\xFE" : "";
    const auto put = [&](char16_t unit) {
        bytes += static_cast<char>(unit & 0xFF);
        if (encoding == TEncoding::Utf16)
            bytes += static_cast<char>(unit >> 8);
    };
    for (const char16_t c : text) {
        if (crlf && c == u'\n')
            put(u'\r');
        put(c);
    }
    return bytes;
}

std::u16string Version5(std::u16string_view body) {
    return u"Windows Registry Editor Version 5.00\n\n[HKEY_LOCAL_MACHINE\\K]\n" +
           std::u16string(body) + u"\n";
}

std::u16string Regedit4(std::u16string_view body) {
    return u"REGEDIT4\n\n[HKEY_LOCAL_MACHINE\\K]\n" + std::u16string(body) + u"\n";
}

testing::AssertionResult HasValue(const TRegistryTree& tree, TRegRoot root, const std::string& key,
                                  const std::string& name, TRegType type, const std::string& data) {
    const auto value = tree.Value(root, key, name);
    if (!value)
        return testing::AssertionFailure() << "no value \"" << name << "\" under " << key;
    if (value->Type != type || value->Data != data)
        return testing::AssertionFailure()
               << "type " << static_cast<std::uint32_t>(value->Type) << " data "
               << testing::PrintToString(value->Data) << ", expected type "
               << static_cast<std::uint32_t>(type) << " data " << testing::PrintToString(data);
    return testing::AssertionSuccess();
}

std::string Fixture(const char* name) {
    return test_support::FixturePath(std::string("windows/") + name).string();
}

struct TValueCase {
    const char* Label;
    TEncoding Encoding;
    std::u16string Text;
    const char* Name;
    TRegType Type;
    std::string Data;
};

const TValueCase ValueCases[] = {
    {"string", TEncoding::Utf16, Version5(uR"("Name"="Acme Viewer")"), "Name", TRegType::String,
     "Acme Viewer"},
    {"escapes", TEncoding::Utf16, Version5(uR"("Path"="\"C:\\Program Files\\\" /x")"), "Path",
     TRegType::String, R"("C:\Program Files\" /x)"},
    {"escaped name", TEncoding::Utf16, Version5(uR"("a\"b\\c=d"="x")"), R"(a"b\c=d)",
     TRegType::String, "x"},
    {"empty string", TEncoding::Utf16, Version5(uR"("Empty"="")"), "Empty", TRegType::String, ""},
    {"markers inside text", TEncoding::Utf16, Version5(uR"("a"="x;y=[z]\\")"), "a",
     TRegType::String, R"(x;y=[z]\)"},
    {"default value", TEncoding::Utf16, Version5(uR"(@="Disk drives")"), "", TRegType::String,
     "Disk drives"},
    {"text beyond ASCII", TEncoding::Utf16, Version5(u"\"n\"=\"caf\u00e9 \u20ac \U0001F600\""), "n",
     TRegType::String, "caf\xC3\xA9 \xE2\x82\xAC \xF0\x9F\x98\x80"},
    {"dword", TEncoding::Utf16, Version5(u"\"d\"=dword:0000abcd"), "d", TRegType::DWord,
     "\xCD\xAB\x00\x00"s},
    {"dword upper case", TEncoding::Utf16, Version5(u"\"d\"=dword:FFFFFFFE"), "d", TRegType::DWord,
     "\xFE\xFF\xFF\xFF"},
    {"dword short", TEncoding::Utf16, Version5(u"\"d\"=dword:1"), "d", TRegType::DWord,
     "\x01\x00\x00\x00"s},
    {"binary", TEncoding::Utf16, Version5(u"\"b\"=hex:e0,4B,2a,00"), "b", TRegType::Binary,
     "\xE0\x4B\x2A\x00"s},
    {"empty binary", TEncoding::Utf16, Version5(u"\"b\"=hex:"), "b", TRegType::Binary, ""},
    {"continued binary", TEncoding::Utf16, Version5(u"\"b\"=hex:01,02,\\\n  03,04,\\\n  05"), "b",
     TRegType::Binary, "\x01\x02\x03\x04\x05"},
    {"qword", TEncoding::Utf16, Version5(u"\"q\"=hex(b):01,00,00,00,00,00,00,80"), "q",
     TRegType::QWord, "\x01\x00\x00\x00\x00\x00\x00\x80"s},
    {"property type number", TEncoding::Utf16, Version5(u"@=hex(ffff0007):03,00,00,00"), "",
     static_cast<TRegType>(0xFFFF0007u), "\x03\x00\x00\x00"s},
    {"no type", TEncoding::Utf16, Version5(u"\"n\"=hex(0):"), "n", TRegType::None, ""},
    {"expandable string", TEncoding::Utf16,
     Version5(u"\"e\"=hex(2):25,00,53,00,52,00,25,00,5c,00,00,00"), "e", TRegType::ExpandString,
     "%SR%\\"},
    {"expandable string beyond ASCII", TEncoding::Utf16,
     Version5(u"\"e\"=hex(2):e9,00,ac,20,3d,d8,00,de,00,00"), "e", TRegType::ExpandString,
     "\xC3\xA9\xE2\x82\xAC\xF0\x9F\x98\x80"},
    {"multi-string", TEncoding::Utf16,
     Version5(u"\"m\"=hex(7):61,00,00,00,62,00,\\\n  63,00,00,00,00,00"), "m",
     TRegType::MultiString, "a\0bc"s},
    {"string as hex", TEncoding::Utf16, Version5(u"\"s\"=hex(1):41,00,00,00"), "s",
     TRegType::String, "A"},
    {"version 5 as single bytes", TEncoding::SingleByte,
     Version5(u"\"e\"=hex(2):41,00,42,00,00,00"), "e", TRegType::ExpandString, "AB"},
    {"REGEDIT4 string", TEncoding::SingleByte, Regedit4(uR"("n"="C:\\Temp")"), "n",
     TRegType::String, R"(C:\Temp)"},
    {"REGEDIT4 dword", TEncoding::SingleByte, Regedit4(u"\"d\"=dword:00000010"), "d",
     TRegType::DWord, "\x10\x00\x00\x00"s},
    {"REGEDIT4 expandable string", TEncoding::SingleByte, Regedit4(u"\"e\"=hex(2):25,41,25,00"),
     "e", TRegType::ExpandString, "%A%"},
    {"REGEDIT4 multi-string", TEncoding::SingleByte,
     Regedit4(u"\"m\"=hex(7):61,00,62,\\\n  63,00,00"), "m", TRegType::MultiString, "a\0bc"s},
};

TEST(RegFileValues, EachFormReadsBackWithEitherLineEnd) {
    for (const TValueCase& item : ValueCases) {
        for (const bool crlf : {false, true}) {
            SCOPED_TRACE(std::string(item.Label) + (crlf ? " (CR LF)" : " (LF)"));
            TRegistryTree tree;
            std::string error;
            ASSERT_TRUE(LoadRegFile(Encode(item.Text, item.Encoding, crlf), tree, error)) << error;
            EXPECT_TRUE(HasValue(tree, Hklm, "K", item.Name, item.Type, item.Data));
        }
    }
}

TEST(RegFileStructure, KeysCommentsAndBlankLines) {
    const std::u16string text = u"Windows Registry Editor Version 5.00\n"
                                u"; exported for the test\n"
                                u"\n"
                                u"[HKEY_LOCAL_MACHINE\\Software\\Zeta\\Inner]\n"
                                u"\"a\"=\"1\"\n"
                                u"   \n"
                                u";\"a\"=\"commented out\"\n"
                                u"[HKEY_LOCAL_MACHINE\\Software\\Alpha]\n"
                                u"\n"
                                u"[HKEY_LOCAL_MACHINE\\Software\\Zeta]  \n"
                                u"\"b\"=\"2\"\n";
    TRegistryTree tree;
    std::string error;
    ASSERT_TRUE(LoadRegFile(Encode(text, TEncoding::Utf16, true), tree, error)) << error;
    EXPECT_EQ(tree.SubKeys(Hklm, "Software"), (Names{"Zeta", "Alpha"}));
    EXPECT_TRUE(tree.KeyExists(Hklm, "Software\\Alpha"));
    EXPECT_TRUE(HasValue(tree, Hklm, "Software\\Zeta\\Inner", "a", TRegType::String, "1"));
    EXPECT_TRUE(HasValue(tree, Hklm, "Software\\Zeta", "b", TRegType::String, "2"));
    EXPECT_FALSE(tree.Value(Hklm, "Software\\Zeta\\Inner", "b").has_value());
}

TEST(RegFileStructure, RootSpellings) {
    const struct {
        std::u16string Spelling;
        TRegRoot Root;
    } roots[] = {
        {u"HKEY_LOCAL_MACHINE", TRegRoot::LocalMachine},
        {u"HKLM", TRegRoot::LocalMachine},
        {u"hkey_local_machine", TRegRoot::LocalMachine},
        {u"HKEY_CURRENT_USER", TRegRoot::CurrentUser},
        {u"HKCU", TRegRoot::CurrentUser},
        {u"HKEY_CLASSES_ROOT", TRegRoot::ClassesRoot},
        {u"HKCR", TRegRoot::ClassesRoot},
        {u"HKEY_USERS", TRegRoot::Users},
        {u"HKEY_CURRENT_CONFIG", TRegRoot::CurrentConfig},
    };
    for (const auto& item : roots) {
        SCOPED_TRACE(testing::PrintToString(item.Spelling));
        TRegistryTree tree;
        std::string error;
        const std::u16string text = u"REGEDIT4\n[" + item.Spelling + u"\\Key]\n\"v\"=\"x\"\n";
        ASSERT_TRUE(LoadRegFile(Encode(text, TEncoding::SingleByte), tree, error)) << error;
        EXPECT_TRUE(HasValue(tree, item.Root, "Key", "v", TRegType::String, "x"));
        for (const TRegRoot other :
             {TRegRoot::LocalMachine, TRegRoot::CurrentUser, TRegRoot::ClassesRoot, TRegRoot::Users,
              TRegRoot::CurrentConfig})
            EXPECT_EQ(tree.KeyExists(other, "Key"), other == item.Root);
    }
}

TEST(RegFileStructure, KeyAndValueNamesIgnoreCase) {
    const std::u16string text = u"REGEDIT4\n"
                                u"[HKEY_LOCAL_MACHINE\\Software\\Acme]\n"
                                u"\"Name\"=\"first\"\n"
                                u"[hklm\\SOFTWARE\\acme]\n"
                                u"\"NAME\"=\"second\"\n"
                                u"\"Other\"=\"kept\"\n";
    TRegistryTree tree;
    std::string error;
    ASSERT_TRUE(LoadRegFile(Encode(text, TEncoding::SingleByte), tree, error)) << error;
    EXPECT_EQ(tree.SubKeys(Hklm, ""), Names{"Software"});
    EXPECT_EQ(tree.SubKeys(Hklm, "Software"), Names{"Acme"});
    EXPECT_TRUE(HasValue(tree, Hklm, "software\\ACME", "name", TRegType::String, "second"));
    EXPECT_TRUE(HasValue(tree, Hklm, "Software\\Acme", "other", TRegType::String, "kept"));
}

TEST(RegFileStructure, Utf8ByteOrderMarkIsSkipped) {
    TRegistryTree tree;
    std::string error;
    const std::string bytes =
        "\xEF\xBB\xBF" + Encode(Version5(u"\"n\"=\"x\""), TEncoding::SingleByte);
    ASSERT_TRUE(LoadRegFile(bytes, tree, error)) << error;
    EXPECT_TRUE(HasValue(tree, Hklm, "K", "n", TRegType::String, "x"));
}

class RegFileDeletion : public ::testing::Test {
protected:
    void SetUp() override {
        Tree.SetString(Hklm, "Class\\A\\Inner", "x", "inner");
        Tree.SetString(Hklm, "Class\\B", "keep", "b");
        Tree.SetString(Hklm, "Class\\B", "drop", "b");
        Tree.SetString(Hklm, "Class\\B", "", "default");
    }

    bool Load(std::u16string_view text) {
        return LoadRegFile(Encode(text, TEncoding::Utf16, true), Tree, Error);
    }

    TRegistryTree Tree;
    std::string Error;
};

TEST_F(RegFileDeletion, KeyLineWithMinusRemovesTheSubtree) {
    ASSERT_TRUE(Load(u"Windows Registry Editor Version 5.00\n[-HKEY_LOCAL_MACHINE\\class\\a]\n"))
        << Error;
    EXPECT_FALSE(Tree.KeyExists(Hklm, "Class\\A"));
    EXPECT_EQ(Tree.SubKeys(Hklm, "Class"), Names{"B"});
}

TEST_F(RegFileDeletion, ValueWithMinusRemovesOnlyThatValue) {
    ASSERT_TRUE(Load(u"Windows Registry Editor Version 5.00\n"
                     u"[HKEY_LOCAL_MACHINE\\Class\\B]\n"
                     u"\"DROP\"=-\n"
                     u"@=-\n"))
        << Error;
    EXPECT_FALSE(Tree.Value(Hklm, "Class\\B", "drop").has_value());
    EXPECT_FALSE(Tree.Value(Hklm, "Class\\B", "").has_value());
    EXPECT_TRUE(HasValue(Tree, Hklm, "Class\\B", "keep", TRegType::String, "b"));
}

TEST_F(RegFileDeletion, MissingTargetsAreNotErrors) {
    ASSERT_TRUE(Load(u"Windows Registry Editor Version 5.00\n"
                     u"[-HKEY_LOCAL_MACHINE\\Class\\Missing\\Deeper]\n"
                     u"[HKEY_LOCAL_MACHINE\\Class\\B]\n"
                     u"\"missing\"=-\n"))
        << Error;
    EXPECT_EQ(Tree.SubKeys(Hklm, "Class"), (Names{"A", "B"}));
}

TEST_F(RegFileDeletion, KeyDeletedThenRecreatedStartsEmpty) {
    ASSERT_TRUE(Load(u"Windows Registry Editor Version 5.00\n"
                     u"[-HKEY_LOCAL_MACHINE\\Class\\A]\n"
                     u"[HKEY_LOCAL_MACHINE\\Class\\A]\n"
                     u"\"y\"=\"new\"\n"))
        << Error;
    EXPECT_EQ(Tree.SubKeys(Hklm, "Class"), (Names{"B", "A"}));
    EXPECT_TRUE(Tree.SubKeys(Hklm, "Class\\A").empty());
    EXPECT_FALSE(Tree.Value(Hklm, "Class\\A", "x").has_value());
    EXPECT_TRUE(HasValue(Tree, Hklm, "Class\\A", "y", TRegType::String, "new"));
}

// "\k" repeated: a key path so many levels below its root.
std::string Nested(std::size_t levels) {
    std::string path;
    for (std::size_t i = 0; i < levels; ++i)
        path += "\\k";
    return path;
}

std::u16string Widened(std::string_view ascii) {
    return std::u16string(ascii.begin(), ascii.end());
}

TEST(RegFileStructure, KeysUpTo512LevelsDeepLoad) {
    // Stray backslashes are no levels.
    const std::string path = Nested(511) + "\\\\last\\";
    TRegistryTree tree;
    std::string error;
    ASSERT_TRUE(LoadRegFile(
        Encode(u"REGEDIT4\n[HKEY_LOCAL_MACHINE" + Widened(path) + u"]\n\"v\"=\"deep\"\n",
               TEncoding::SingleByte),
        tree, error))
        << error;
    EXPECT_TRUE(HasValue(tree, Hklm, path, "v", TRegType::String, "deep"));
}

// The lines every malformed case starts with: were any of them applied, the tree would show it.
constexpr char16_t ValidStart[] = u"Windows Registry Editor Version 5.00\n"
                                  u"[-HKEY_LOCAL_MACHINE\\Existing]\n"
                                  u"[HKEY_LOCAL_MACHINE\\Added]\n"
                                  u"\"v\"=\"1\"\n";

struct TMalformedCase {
    const char* Label;
    std::u16string Text;
    const char* Line;
};

const TMalformedCase MalformedCases[] = {
    {"empty file", u"", "line 1:"},
    {"no header", u"[HKEY_LOCAL_MACHINE\\Added]\n\"v\"=\"1\"\n", "line 1:"},
    {"other version", u"Windows Registry Editor Version 4.00\n[HKEY_LOCAL_MACHINE\\Added]\n",
     "line 1:"},
    {"value before any key", u"REGEDIT4\n\"v\"=\"1\"\n", "line 2:"},
    {"value after a deleted key",
     u"REGEDIT4\n[HKEY_LOCAL_MACHINE\\Added]\n[-HKEY_LOCAL_MACHINE\\Added]\n\"v\"=\"1\"\n",
     "line 4:"},
    {"key without closing bracket", ValidStart + u"[HKEY_LOCAL_MACHINE\\B"s, "line 5:"},
    {"text after the key", ValidStart + u"[HKEY_LOCAL_MACHINE\\B] x"s, "line 5:"},
    {"unknown root", ValidStart + u"[HKEY_NOWHERE\\B]"s, "line 5:"},
    {"root name with a suffix", ValidStart + u"[HKEY_LOCAL_MACHINEX\\B]"s, "line 5:"},
    {"root deleted", ValidStart + u"[-HKEY_LOCAL_MACHINE\\]"s, "line 5:"},
    {"unquoted name", ValidStart + u"Name=\"x\""s, "line 5:"},
    {"missing equals", ValidStart + u"\"Name\" \"x\""s, "line 5:"},
    {"unterminated name", ValidStart + u"\"Name=\"x\""s, "line 5:"},
    {"unterminated text", ValidStart + u"\"Name\"=\"x"s, "line 5:"},
    {"lone backslash", ValidStart + uR"("Path"="C:\Windows")"s, "line 5:"},
    {"text after the quote", ValidStart + u"\"Name\"=\"x\" y"s, "line 5:"},
    {"missing data", ValidStart + u"\"Name\"="s, "line 5:"},
    {"unknown data form", ValidStart + u"\"q\"=qword:1"s, "line 5:"},
    {"dword too long", ValidStart + u"\"d\"=dword:123456789"s, "line 5:"},
    {"dword not hex", ValidStart + u"\"d\"=dword:12g4"s, "line 5:"},
    {"dword empty", ValidStart + u"\"d\"=dword:"s, "line 5:"},
    {"hex byte not hex", ValidStart + u"\"b\"=hex:0g"s, "line 5:"},
    {"hex byte too long", ValidStart + u"\"b\"=hex:123"s, "line 5:"},
    {"hex byte missing", ValidStart + u"\"b\"=hex:01,,02"s, "line 5:"},
    {"hex trailing comma", ValidStart + u"\"b\"=hex:01,"s, "line 5:"},
    {"hex type not hex", ValidStart + u"\"b\"=hex(zz):00"s, "line 5:"},
    {"hex type empty", ValidStart + u"\"b\"=hex():00"s, "line 5:"},
    {"hex type without colon", ValidStart + u"\"b\"=hex(2)00"s, "line 5:"},
    {"continued past the end", ValidStart + u"\"b\"=hex:01,\\"s, "line 5:"},
    {"line after continued bytes", ValidStart + u"\"b\"=hex:01,\\\n  02,\\\n  03\n\"bad"s,
     "line 8:"},
    {"bad byte on a continuation line", ValidStart + u"\"b\"=hex:01,\\\n  0x"s, "line 5:"},
    {"key 513 levels deep", ValidStart + u"[HKEY_LOCAL_MACHINE"s + Widened(Nested(513)) + u"]",
     "line 5:"},
    {"deletion 513 levels deep",
     ValidStart + u"[-HKEY_LOCAL_MACHINE"s + Widened(Nested(513)) + u"]", "line 5:"},
    {"key 200000 levels deep",
     ValidStart + u"[HKEY_LOCAL_MACHINE"s + Widened(Nested(200000)) + u"]", "line 5:"},
};

class RegFileMalformed : public ::testing::Test {
protected:
    void SetUp() override { Tree.SetString(Hklm, "Existing", "v", "before"); }

    void ExpectUntouched() {
        EXPECT_EQ(Tree.SubKeys(Hklm, ""), Names{"Existing"});
        EXPECT_TRUE(HasValue(Tree, Hklm, "Existing", "v", TRegType::String, "before"));
    }

    TRegistryTree Tree;
};

TEST_F(RegFileMalformed, FailsNamingTheLineAndLeavesTheTree) {
    for (const TMalformedCase& item : MalformedCases) {
        for (const TEncoding encoding : {TEncoding::Utf16, TEncoding::SingleByte}) {
            SCOPED_TRACE(std::string(item.Label) +
                         (encoding == TEncoding::Utf16 ? " (UTF-16)" : " (single-byte)"));
            std::string error;
            EXPECT_FALSE(LoadRegFile(Encode(item.Text, encoding, true), Tree, error));
            EXPECT_NE(error.find(item.Line), std::string::npos) << error;
            ExpectUntouched();
        }
    }
}

TEST_F(RegFileMalformed, Utf16TextCutInHalfACharacter) {
    std::string bytes = Encode(ValidStart, TEncoding::Utf16);
    bytes += 'x';
    std::string error;
    EXPECT_FALSE(LoadRegFile(bytes, Tree, error));
    EXPECT_FALSE(error.empty());
    ExpectUntouched();
}

TEST_F(RegFileMalformed, MissingFileNamesThePath) {
    const std::string path = Fixture("no-such-export.reg");
    std::string error;
    EXPECT_FALSE(LoadRegFileFromPath(path, Tree, error));
    EXPECT_NE(error.find(path), std::string::npos) << error;
    ExpectUntouched();
}

TEST(RegFileMerge, LaterFilesChangeWhatEarlierOnesLoaded) {
    TRegistryTree tree;
    std::string error;
    ASSERT_TRUE(LoadRegFileFromPath(Fixture("uninstall.reg"), tree, error)) << error;
    const std::u16string update =
        u"REGEDIT4\n"
        u"[HKEY_LOCAL_MACHINE\\SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\"
        u"AcmeViewer]\n"
        u"\"DisplayVersion\"=\"2.2\"\n"
        u"\"URLInfoAbout\"=-\n";
    ASSERT_TRUE(LoadRegFile(Encode(update, TEncoding::SingleByte), tree, error)) << error;
    const std::string key = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall\\AcmeViewer";
    EXPECT_TRUE(HasValue(tree, Hklm, key, "DisplayVersion", TRegType::String, "2.2"));
    EXPECT_FALSE(tree.Value(Hklm, key, "URLInfoAbout").has_value());
    EXPECT_TRUE(HasValue(tree, Hklm, key, "Publisher", TRegType::String, "Acme Software Ltd"));
}

class RegFileWindowsExport : public ::testing::Test {
protected:
    void Load(const char* name) {
        std::string error;
        ASSERT_TRUE(LoadRegFileFromPath(Fixture(name), Tree, error)) << error;
    }

    TRegistryTree Tree;
};

TEST_F(RegFileWindowsExport, Uninstall) {
    Load("uninstall.reg");
    const std::string uninstall = "SOFTWARE\\Microsoft\\Windows\\CurrentVersion\\Uninstall";
    EXPECT_EQ(Tree.SubKeys(Hklm, ""), Names{"SOFTWARE"});
    EXPECT_EQ(Tree.SubKeys(Hklm, uninstall),
              (Names{"AcmeViewer", "{11111111-2222-3333-4444-555555555555}"}));

    const std::string viewer = uninstall + "\\AcmeViewer";
    const struct {
        const char* Name;
        const char* Text;
    } strings[] = {
        {"DisplayName", "Acme Viewer"},
        {"DisplayVersion", "2.1.0.7"},
        {"Publisher", "Acme Software Ltd"},
        {"UninstallString", R"("C:\Program Files\Acme\acmeview.exe" /uninstall)"},
        {"URLInfoAbout", "http://www.acme.example/viewer"},
    };
    for (const auto& item : strings)
        EXPECT_TRUE(HasValue(Tree, Hklm, viewer, item.Name, TRegType::String, item.Text));

    const std::string update = uninstall + "\\{11111111-2222-3333-4444-555555555555}";
    EXPECT_TRUE(
        HasValue(Tree, Hklm, update, "DisplayName", TRegType::String, "Acme Viewer 2.1 Update"));
    EXPECT_TRUE(
        HasValue(Tree, Hklm, update, "WindowsInstaller", TRegType::DWord, "\x01\x00\x00\x00"s));
}

TEST_F(RegFileWindowsExport, Enum) {
    Load("enum.reg");
    const std::string enumKey = "System\\CurrentControlSet\\Enum";
    EXPECT_EQ(Tree.SubKeys(Hklm, enumKey), (Names{"DISPLAY", "HID", "PCI", "ROOT", "WINEBUS"}));

    const std::string monitor =
        "system\\currentcontrolset\\enum\\display\\default_monitor\\0000&0000";
    EXPECT_TRUE(HasValue(Tree, Hklm, monitor, "hardwareid", TRegType::MultiString,
                         "MONITOR\\Default_Monitor"));
    EXPECT_TRUE(HasValue(Tree, Hklm, monitor, "Driver", TRegType::String,
                         "{4D36E96E-E325-11CE-BFC1-08002BE10318}\\0000"));
    EXPECT_TRUE(
        HasValue(Tree, Hklm, monitor + "\\Device Parameters", "BAD_EDID", TRegType::Binary, ""));
    EXPECT_TRUE(HasValue(Tree, Hklm,
                         monitor + "\\Properties\\{233a9ef3-afc4-4abd-b564-c32f21f1535b}\\0002", "",
                         static_cast<TRegType>(0xFFFF0007u), "\x03\x00\x00\x00"s));

    const std::string hid = enumKey + "\\HID\\VID_845E&PID_0001\\0&0000&0&0";
    EXPECT_TRUE(HasValue(Tree, Hklm, hid, "CompatibleIds", TRegType::MultiString,
                         "HID\\VID_845E&PID_0001\\0&0000&0&0\0HID\\VID_845E&PID_0001\0HID"s));
    EXPECT_TRUE(HasValue(Tree, Hklm, hid, "ConfigFlags", TRegType::DWord, "\0\0\0\0"s));
    EXPECT_EQ(Tree.SubKeys(Hklm, hid), Names{"Device Parameters"});

    // This export's list has an empty item and then one more without a terminator; every byte
    // after the empty item is kept.
    EXPECT_TRUE(HasValue(Tree, Hklm, enumKey + "\\ROOT\\WINE\\WINEBUS", "HardwareId",
                         TRegType::MultiString, "root\\winebus\0\0C:\\windows\\inf"s));
}

TEST_F(RegFileWindowsExport, Class) {
    Load("class.reg");
    const std::string classKey = "System\\CurrentControlSet\\Control\\Class";
    EXPECT_EQ(
        Tree.SubKeys(Hklm, classKey),
        (Names{"{4d36e967-e325-11ce-bfc1-08002be10318}", "{4D36E968-E325-11CE-BFC1-08002BE10318}",
               "{4D36E96E-E325-11CE-BFC1-08002BE10318}", "{4d36e978-e325-11ce-bfc1-08002be10318}",
               "{4d36e97d-e325-11ce-bfc1-08002be10318}", "{6bdd1fc6-810f-11d0-bec7-08002be2092f}",
               "{745a17a0-74d3-11d0-b6fe-00a0c90f57da}"}));

    const std::string disks = classKey + "\\{4D36E967-E325-11CE-BFC1-08002BE10318}";
    EXPECT_TRUE(HasValue(Tree, Hklm, disks, "", TRegType::String, "Disk drives"));
    EXPECT_TRUE(HasValue(Tree, Hklm, disks, "Class", TRegType::String, "DiskDrive"));
    EXPECT_TRUE(HasValue(Tree, Hklm, classKey + "\\{4d36e978-e325-11ce-bfc1-08002be10318}", "",
                         TRegType::String, "Ports (COM & LPT)"));

    const std::string adapter = classKey + "\\{4d36e968-e325-11ce-bfc1-08002be10318}\\0000";
    EXPECT_TRUE(HasValue(Tree, Hklm, adapter, "DriverDateData", TRegType::Binary,
                         "\xE0\x4B\x2A\x28\xB7\x90\xDD\x01"));
    // Binary data stays as raw bytes even when it holds UTF-16 text.
    EXPECT_TRUE(HasValue(Tree, Hklm, adapter, "HardwareInformation.AdapterString", TRegType::Binary,
                         "W\0i\0n\0e\0 \0A\0d\0a\0p\0t\0e\0r\0\0\0"s));
}

} // namespace
} // namespace quillery
