#include "engine/MyRegistryUnit.h"

#include "engine/platform/RegistryTree.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace quillery {
namespace {

constexpr TRegRoot Hklm = TRegRoot::LocalMachine;
const std::string Key = "Software\\Acme\\Viewer";

class RegistryReaders : public ::testing::Test {
protected:
    void SetUp() override {
        Tree.SetString(Hklm, Key, "Text", "Acme Viewer");
        Tree.SetExpandString(Hklm, Key, "Path", "%ProgramFiles%\\Acme");
        Tree.SetDWord(Hklm, Key, "Number", 0x12345678);
        Tree.SetDWord(Hklm, Key, "Largest", 0xFFFFFFFF);
        Tree.SetMultiString(Hklm, Key, "Items", {"one", "two"});
        Tree.SetBinary(Hklm, Key, "Bytes", {1, 0, 0, 0});
        Tree.SetValue(Hklm, Key, "Wide", {TRegType::QWord, std::string("\x05\0\0\0\0\0\0\0", 8)});
        Tree.SetValue(Hklm, Key, "Short", {TRegType::DWord, std::string("\x05\0\0", 3)});
        Tree.SetValue(Hklm, Key, "BigEndian",
                      {TRegType::DWordBigEndian, std::string("\0\0\0\x05", 4)});
        Tree.SetString(TRegRoot::CurrentUser, Key, "UserOnly", "elsewhere");
    }

    TRegistryTree Tree;
};

TEST_F(RegistryReaders, StringReaderTakesStringAndExpandableStringOnly) {
    struct TCase {
        std::string Key;
        std::string Name;
        bool Found;
        std::string Text;
    };
    const TCase cases[] = {
        {Key, "Text", true, "Acme Viewer"},
        {"\\" + Key, "Text", true, "Acme Viewer"},
        {Key, "Path", true, "%ProgramFiles%\\Acme"},
        {Key, "Number", false, ""},
        {Key, "Items", false, ""},
        {Key, "Bytes", false, ""},
        {Key, "Absent", false, ""},
        {"Software\\Acme\\Missing", "Text", false, ""},
        {Key, "UserOnly", false, ""},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Key + " / " + c.Name);
        std::string text = "left over";
        EXPECT_EQ(ReadRegistryString(Tree, Hklm, c.Key, c.Name, text), c.Found);
        EXPECT_EQ(text, c.Text);
    }
}

TEST_F(RegistryReaders, IntegerReaderTakesFourByteNumbersOnly) {
    struct TCase {
        std::string Key;
        std::string Name;
        bool Found;
        std::uint32_t Value;
    };
    const TCase cases[] = {
        {Key, "Number", true, 0x12345678},  {"\\" + Key, "Number", true, 0x12345678},
        {Key, "Largest", true, 0xFFFFFFFF}, {Key, "Text", false, 0},
        {Key, "Bytes", false, 0},           {Key, "Wide", false, 0},
        {Key, "Short", false, 0},           {Key, "BigEndian", false, 0},
        {Key, "Absent", false, 0},          {"Software\\Acme\\Missing", "Number", false, 0},
    };
    for (const TCase& c : cases) {
        SCOPED_TRACE(c.Key + " / " + c.Name);
        std::uint32_t value = 77;
        EXPECT_EQ(ReadRegistryInteger(Tree, Hklm, c.Key, c.Name, value), c.Found);
        EXPECT_EQ(value, c.Value);
    }
}

} // namespace
} // namespace quillery
