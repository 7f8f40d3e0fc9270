/*
 * Specifies the in-memory registry tree: how paths and names are matched, in what order subkeys
 * are listed, how values are stored as bytes, and what deletion leaves behind. Setters create the
 * keys they need, and the lookups then check the result, often under another spelling. The
 * deletion tests go further, since siblings must keep both their order and their lookups when keys
 * between them disappear. Depth is tested too, with a chain of a million keys.
 */
#include "engine/platform/RegistryTree.h"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

namespace quillery {
namespace {

using Names = std::vector<std::string>;

constexpr TRegRoot Hklm = TRegRoot::LocalMachine;

// Each test starts with one key that holds a named value and an unnamed one; Software and Acme
// exist merely as keys on the way to it.
class RegistryTreeTest : public ::testing::Test {
protected:
    void SetUp() override {
        Tree.SetString(Hklm, "Software\\Acme\\Viewer", "DisplayName", "Acme Viewer");
        Tree.SetString(Hklm, "Software\\Acme\\Viewer", "", "default text");
    }

    TRegistryTree Tree;
};

TEST_F(RegistryTreeTest, PathSpellingsReachTheSameKey) {
    // Letter case, repeated separators and separators at either end must make no difference, and
    // the value name is matched without regard to case as well.
    for (const std::string path : {"Software\\Acme\\Viewer", "\\Software\\Acme\\Viewer",
                                   "SOFTWARE\\acme\\VIEWER", "Software\\\\Acme\\\\\\Viewer",
                                   "Software\\Acme\\Viewer\\", "\\\\Software\\Acme\\Viewer\\\\"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(Tree.KeyExists(Hklm, path));
        const auto value = Tree.Value(Hklm, path, "displayname");
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->Data, "Acme Viewer");
    }
}

TEST_F(RegistryTreeTest, EmptyPathIsTheRoot) {
    // A path made up of separators alone has no key names in it, so it means the same as the empty
    // path.
    for (const std::string path : {"", "\\", "\\\\"}) {
        SCOPED_TRACE(path);
        EXPECT_TRUE(Tree.KeyExists(Hklm, path));
        EXPECT_EQ(Tree.SubKeys(Hklm, path), Names{"Software"});
    }
}

TEST_F(RegistryTreeTest, MissingThingsAreNotFound) {
    EXPECT_FALSE(Tree.KeyExists(Hklm, "Software\\Acme\\Editor"));
    // A path that runs past an existing key must fail and not stop at the deepest key found.
    EXPECT_FALSE(Tree.KeyExists(Hklm, "Software\\Acme\\Viewer\\Deeper"));
    EXPECT_TRUE(Tree.SubKeys(Hklm, "Software\\Missing").empty());
    EXPECT_FALSE(Tree.Value(Hklm, "Software\\Acme\\Viewer", "Publisher").has_value());
    EXPECT_FALSE(Tree.Value(Hklm, "Software\\Missing", "").has_value());
    // A prefix of a key name is a different key.
    EXPECT_FALSE(Tree.KeyExists(Hklm, "Software\\Acm"));
}

TEST_F(RegistryTreeTest, RootsAreSeparate) {
    EXPECT_FALSE(Tree.KeyExists(TRegRoot::CurrentUser, "Software\\Acme"));
    EXPECT_TRUE(Tree.SubKeys(TRegRoot::ClassesRoot, "").empty());
    // A root outside the enumeration has no tree behind it: not even its empty path exists, and a
    // write to it is dropped without an error.
    const auto outOfRange = static_cast<TRegRoot>(42);
    EXPECT_FALSE(Tree.KeyExists(outOfRange, ""));
    Tree.SetString(outOfRange, "Anything", "x", "y");
    EXPECT_FALSE(Tree.Value(outOfRange, "Anything", "x").has_value());
}

TEST_F(RegistryTreeTest, DefaultValueIsDistinctFromNamedValues) {
    EXPECT_EQ(Tree.Value(Hklm, "Software\\Acme\\Viewer", "")->Data, "default text");
    // Acme exists but was never given a default value; the one set on Viewer must not show
    // through.
    EXPECT_FALSE(Tree.Value(Hklm, "Software\\Acme", "").has_value());
}

TEST_F(RegistryTreeTest, SettingUnderAnotherCaseReplacesTheValue) {
    // The new value takes over type as well as data: a string becomes a number under the same
    // name. The lists below show that the other spelling created no second key.
    Tree.SetDWord(Hklm, "software\\ACME\\viewer", "DISPLAYNAME", 7);
    const auto value = Tree.Value(Hklm, "Software\\Acme\\Viewer", "DisplayName");
    ASSERT_TRUE(value.has_value());
    EXPECT_EQ(value->Type, TRegType::DWord);
    EXPECT_EQ(Tree.SubKeys(Hklm, "Software"), Names{"Acme"});
    EXPECT_EQ(Tree.SubKeys(Hklm, "Software\\Acme"), Names{"Viewer"});
}

TEST(RegistryTree, SubKeysKeepCreationOrderAndFirstSpelling) {
    TRegistryTree tree;
    tree.CreateKey(Hklm, "Enum\\PCI");
    tree.CreateKey(Hklm, "Enum\\ACPI");
    tree.SetString(Hklm, "Enum\\Root\\Legacy", "x", "y");
    // This finds the existing PCI key and adds Device beneath it. The key keeps its first place
    // and its first spelling, so the list below still begins with "PCI".
    tree.CreateKey(Hklm, "ENUM\\pci\\Device");
    EXPECT_EQ(tree.SubKeys(Hklm, "Enum"), (Names{"PCI", "ACPI", "Root"}));
    EXPECT_EQ(tree.SubKeys(Hklm, ""), Names{"Enum"});
    EXPECT_EQ(tree.SubKeys(Hklm, "Enum\\Root"), Names{"Legacy"});
}

TEST(RegistryTree, ConvenienceSettersStoreTypeAndBytes) {
    using namespace std::string_literals;
    TRegistryTree tree;
    tree.SetString(Hklm, "K", "string", "text");
    tree.SetExpandString(Hklm, "K", "expand", "%SystemRoot%\\x");
    tree.SetDWord(Hklm, "K", "dword", 0x12345678);
    // The zero bytes inside the data must survive, so the stored length counts, not the first
    // zero.
    tree.SetBinary(Hklm, "K", "binary", {0x00, 0xFF, 0x00, 0x7F});
    tree.SetMultiString(Hklm, "K", "multi", {"first", "", "third"});
    tree.SetMultiString(Hklm, "K", "none", {});

    // Numbers are stored lowest byte first, 0x12345678 as 78 56 34 12. Strings of a list are
    // joined by single zero bytes with none at the end: 5 + 1 + 0 + 1 + 5 = 12 bytes for "multi".
    // An empty list is stored as empty data, yet the value exists. Literals with inner zeros need
    // the s suffix, or they would be cut at the first zero.
    const struct {
        const char* Name;
        TRegType Type;
        std::string Data;
    } expected[] = {
        {"string", TRegType::String, "text"},
        {"expand", TRegType::ExpandString, "%SystemRoot%\\x"},
        {"dword", TRegType::DWord, "\x78\x56\x34\x12"},
        {"binary", TRegType::Binary, "\x00\xFF\x00\x7F"s},
        {"multi", TRegType::MultiString, "first\0\0third"s},
        {"none", TRegType::MultiString, ""},
    };
    for (const auto& item : expected) {
        SCOPED_TRACE(item.Name);
        const auto value = tree.Value(Hklm, "K", item.Name);
        ASSERT_TRUE(value.has_value());
        EXPECT_EQ(value->Type, item.Type);
        EXPECT_EQ(value->Data, item.Data);
    }
}

TEST(RegistryTree, DeleteKeyRemovesTheSubtreeAndKeepsTheSiblings) {
    TRegistryTree tree;
    tree.CreateKey(Hklm, "Class\\A\\Inner");
    tree.SetString(Hklm, "Class\\B", "x", "b");
    tree.SetString(Hklm, "Class\\C", "x", "c");

    EXPECT_TRUE(tree.DeleteKey(Hklm, "class\\a"));
    EXPECT_FALSE(tree.KeyExists(Hklm, "Class\\A"));
    EXPECT_FALSE(tree.KeyExists(Hklm, "Class\\A\\Inner"));
    EXPECT_EQ(tree.SubKeys(Hklm, "Class"), (Names{"B", "C"}));
    // The later siblings moved up; each name must still find its own key.
    EXPECT_EQ(tree.Value(Hklm, "Class\\B", "x")->Data, "b");
    EXPECT_EQ(tree.Value(Hklm, "Class\\C", "x")->Data, "c");

    // A key made again is a new key: it goes to the end of the list and does not get Inner back.
    tree.CreateKey(Hklm, "Class\\A");
    EXPECT_EQ(tree.SubKeys(Hklm, "Class"), (Names{"B", "C", "A"}));
    EXPECT_TRUE(tree.SubKeys(Hklm, "Class\\A").empty());
    EXPECT_EQ(tree.Value(Hklm, "Class\\C", "x")->Data, "c");
}

TEST(RegistryTree, AVeryDeepTreeIsFreedWithoutRecursion) {
    // Far deeper than a recursive teardown's stack allows.
    std::string path;
    // A million levels, each named "k". Creating the path and looking it up must cope with this
    // depth too, not just freeing it.
    for (int i = 0; i < 1000000; ++i)
        path += "\\k";
    // The three ways a subtree is let go: by the destructor, by DeleteKey on its top key and by
    // assigning an empty tree over it. Each must free the chain step by step, as one call per
    // level would exhaust the stack.
    const struct {
        const char* Label;
        void (*LetGo)(std::optional<TRegistryTree>&);
    } ways[] = {
        {"destroyed", [](std::optional<TRegistryTree>& tree) { tree.reset(); }},
        {"deleted", [](std::optional<TRegistryTree>& tree) { tree->DeleteKey(Hklm, "k"); }},
        {"replaced", [](std::optional<TRegistryTree>& tree) { *tree = TRegistryTree(); }},
    };
    for (const auto& way : ways) {
        SCOPED_TRACE(way.Label);
        // Holding the tree in an optional lets reset destroy it at a chosen point inside the loop.
        std::optional<TRegistryTree> tree(std::in_place);
        tree->SetString(Hklm, path, "v", "deep");
        ASSERT_TRUE(tree->KeyExists(Hklm, path));
        way.LetGo(tree);
        // After "destroyed" no tree is left to ask; the other two ways leave a usable one that
        // must have lost the chain.
        if (tree) {
            EXPECT_FALSE(tree->KeyExists(Hklm, "k"));
        }
    }
}

// Deletions in many patterns among many siblings: what is left keeps its creation order, each
// name still finds its own key and values, and a key made again after its deletion comes last.
TEST(RegistryTree, ManyDeletionsKeepTheOrderAndTheLookupsOfWhatIsLeft) {
    // The patterns remove keys at the front, at the back, scattered, nearly all and all, so that
    // positions shift in different ways. With "every other", Key1, Key3 up to Key99 stay, and the
    // recreated Key0 follows as the 51st.
    const struct {
        const char* Label;
        bool (*Deleted)(int);
    } patterns[] = {
        {"first half", [](int i) { return i < 50; }},
        {"last half", [](int i) { return i >= 50; }},
        {"every other", [](int i) { return i % 2 == 0; }},
        {"all but every tenth", [](int i) { return i % 10 != 0; }},
        {"all", [](int) { return true; }},
    };
    for (const auto& pattern : patterns) {
        SCOPED_TRACE(pattern.Label);
        TRegistryTree tree;
        for (int i = 0; i < 100; ++i)
            tree.SetString(Hklm, "Enum\\Key" + std::to_string(i) + "\\Inner", "v",
                           std::to_string(i));
        Names left;
        for (int i = 0; i < 100; ++i) {
            // Keys are deleted under another spelling while the loop runs, so later deletions must
            // find their key after its siblings have moved.
            if (pattern.Deleted(i))
                EXPECT_TRUE(tree.DeleteKey(Hklm, "ENUM\\key" + std::to_string(i)));
            else
                left.push_back("Key" + std::to_string(i));
        }
        // Where Key0 was deleted this creates it again at the end; where it was kept it just gains
        // a value and stays first.
        tree.SetString(Hklm, "Enum\\Key0", "again", "new");
        if (pattern.Deleted(0))
            left.push_back("Key0");
        EXPECT_EQ(tree.SubKeys(Hklm, "Enum"), left);
        for (int i = 0; i < 100; ++i) {
            const std::string key = "Enum\\Key" + std::to_string(i);
            const auto value = tree.Value(Hklm, key + "\\Inner", "v");
            // The value sits in Inner, so for a deleted Key0 it stays missing even though the key
            // itself is back.
            EXPECT_EQ(value.has_value(), !pattern.Deleted(i)) << i;
            if (value) {
                EXPECT_EQ(value->Data, std::to_string(i));
            }
            // Key0 exists in either case because of the write above, hence the exception for 0.
            EXPECT_EQ(tree.KeyExists(Hklm, key), !pattern.Deleted(i) || i == 0) << i;
        }
        if (pattern.Deleted(0)) {
            EXPECT_TRUE(tree.SubKeys(Hklm, "Enum\\Key0").empty());
        }
        EXPECT_EQ(tree.Value(Hklm, "Enum\\Key0", "again")->Data, "new");
    }
}

TEST(RegistryTree, DeleteKeyRefusesMissingKeysAndRoots) {
    TRegistryTree tree;
    tree.CreateKey(Hklm, "Class\\A");
    EXPECT_FALSE(tree.DeleteKey(Hklm, "Class\\Missing"));
    EXPECT_FALSE(tree.DeleteKey(Hklm, "Missing\\A"));
    // The empty path and a lone separator both name the root, which cannot be deleted; the key
    // below it must still be there afterwards.
    EXPECT_FALSE(tree.DeleteKey(Hklm, ""));
    EXPECT_FALSE(tree.DeleteKey(Hklm, "\\"));
    EXPECT_TRUE(tree.KeyExists(Hklm, "Class\\A"));
}

TEST(RegistryTree, DeleteValueIgnoresCaseAndLeavesTheKey) {
    TRegistryTree tree;
    tree.SetString(Hklm, "K", "Name", "n");
    tree.SetString(Hklm, "K", "", "d");
    // Key and value name are both given in another case. The unnamed value of the same key must
    // stay.
    EXPECT_TRUE(tree.DeleteValue(Hklm, "k", "NAME"));
    EXPECT_FALSE(tree.Value(Hklm, "K", "Name").has_value());
    EXPECT_EQ(tree.Value(Hklm, "K", "")->Data, "d");
    // Deleting the same value twice reports failure the second time, as does deleting from a key
    // that does not exist.
    EXPECT_FALSE(tree.DeleteValue(Hklm, "K", "Name"));
    EXPECT_FALSE(tree.DeleteValue(Hklm, "Missing", ""));
    EXPECT_TRUE(tree.KeyExists(Hklm, "K"));
}

} // namespace
} // namespace quillery
