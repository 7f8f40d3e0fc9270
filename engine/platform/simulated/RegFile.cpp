/*
 * Parses registry export text and replays it on a registry tree. The bytes are first brought to
 * UTF-8 and split into lines, and the header line selects how text in hex data is decoded. The
 * parser then turns each statement into a stored edit, remembering the current key for the values
 * below it. Only after all lines have parsed are the edits run, in file order, so the tree is
 * either changed by the whole file or left alone.
 */
#include "engine/platform/simulated/RegFile.h"

#include "util/StringUtils.h"
#include "util/Utf16.h"

#include <cstddef>
#include <cstdint>
#include <fstream>
#include <functional>
#include <iterator>
#include <string_view>
#include <utility>
#include <vector>

namespace quillery {

namespace {

constexpr std::string_view Version5Header = "Windows Registry Editor Version 5.00";
constexpr std::string_view Regedit4Header = "REGEDIT4";

// The deepest a key may lie below its root, as in the system's own registry.
constexpr std::size_t DeepestKey = 512;

// Decides how the text inside hex(2) and hex(7) data is encoded.
enum class TFormat { Version5, Regedit4 };

// Whether the text starts with the prefix, ASCII case ignored.
bool StartsWithText(std::string_view text, std::string_view prefix) {
    // The length test comes first, so a text shorter than the prefix is never a match.
    return text.size() >= prefix.size() && SameTextAscii(text.substr(0, prefix.size()), prefix);
}

// One to maxDigits hexadecimal digits and nothing else.
bool ParseHex(std::string_view text, std::size_t maxDigits, std::uint32_t& number) {
    // The digit limit also guards the result: callers pass at most 8, which is what 32 bits can
    // hold.
    if (text.empty() || text.size() > maxDigits)
        return false;
    number = 0;
    for (const char c : text) {
        const int digit = HexDigitValue(c);
        if (digit < 0)
            return false;
        // Each digit moves the earlier ones up four bits: "1f" gives 1, then 1 * 16 + 15 = 31.
        number = number << 4 | static_cast<std::uint32_t>(digit);
    }
    return true;
}

// Accepts the long and short spellings in either case. The name is folded before comparing, so
// table entries must be in lower case. An unknown name leaves root untouched.
bool ParseRoot(std::string_view name, TRegRoot& root) {
    static constexpr std::pair<std::string_view, TRegRoot> Names[] = {
        {"hkey_local_machine", TRegRoot::LocalMachine},
        {"hklm", TRegRoot::LocalMachine},
        {"hkey_current_user", TRegRoot::CurrentUser},
        {"hkcu", TRegRoot::CurrentUser},
        {"hkey_classes_root", TRegRoot::ClassesRoot},
        {"hkcr", TRegRoot::ClassesRoot},
        {"hkey_users", TRegRoot::Users},
        {"hkey_current_config", TRegRoot::CurrentConfig},
    };
    const std::string folded = FoldAscii(name);
    for (const auto& [spelling, value] : Names) {
        if (folded == spelling) {
            root = value;
            return true;
        }
    }
    return false;
}

// How many key names a path has; stray backslashes name none.
std::size_t Levels(std::string_view path) {
    // Counts the starts of names, not the separators, so "\A\\B\" has two levels and "\\" has
    // none.
    std::size_t levels = 0;
    bool inName = false;
    for (const char c : path) {
        if (c == '\\')
            inName = false;
        else if (!inName) {
            inName = true;
            ++levels;
        }
    }
    return levels;
}

// Gives at least one line, even for empty text, so a caller may read the first line unchecked.
// Both "\n" and "\r\n" end a line, and text ending in a line break yields a last empty line.
std::vector<std::string> SplitLines(const std::string& text) {
    std::vector<std::string> lines;
    std::size_t begin = 0;
    while (true) {
        const std::size_t end = text.find('\n', begin);
        std::string line = text.substr(begin, end == std::string::npos ? end : end - begin);
        if (!line.empty() && line.back() == '\r')
            line.pop_back();
        lines.push_back(std::move(line));
        if (end == std::string::npos)
            return lines;
        begin = end + 1;
    }
}

// Reads the lines after the header, one statement at a time, into the edits they make. A
// statement is a key line or a value, which may continue over the following lines. The edits
// touch a tree only once every line has been read, so a malformed file changes nothing.
class TParser {
public:
    // Keeps a reference to the lines, not a copy, so they must outlive the parser.
    TParser(const std::vector<std::string>& lines, TFormat format) : Lines(lines), Format(format) {}

    bool Run(std::string& error) {
        for (std::size_t index = 1; index < Lines.size(); ++index) {
            const std::size_t first = index;
            if (!Statement(index)) {
                error = "line " + std::to_string(first + 1) + ": " + Problem;
                return false;
            }
        }
        return true;
    }

    // File order matters: deleting a key and then creating it leaves it empty, while the reverse
    // leaves it gone.
    void ApplyTo(TRegistryTree& tree) const {
        for (const auto& edit : Edits)
            edit(tree);
    }

private:
    // Returns false so that a parsing step can record its problem and give up in a single return.
    bool Fail(std::string problem) {
        Problem = std::move(problem);
        return false;
    }

    bool Statement(std::size_t& index) {
        const std::string_view line = TrimLeftOf(Lines[index], BlanksAndTabs);
        // The empty test must come first, as front() may not be called on an empty line.
        if (TrimRightOf(line, BlanksAndTabs).empty() || line.front() == ';')
            return true;
        if (line.front() == '[')
            return KeyLine(TrimRightOf(line, BlanksAndTabs));
        return ValueLine(line, index);
    }

    bool KeyLine(std::string_view line) {
        // A lone "[" fails here because its last character is not "]". Past this point the line
        // has at least two characters, so size() - 2 below cannot wrap.
        if (line.back() != ']')
            return Fail("the key line does not end with \"]\"");
        std::string_view inner = line.substr(1, line.size() - 2);
        // A minus right after the bracket, as in "[-HKLM\A]", asks for the key to be deleted.
        const bool deleting = !inner.empty() && inner.front() == '-';
        if (deleting)
            inner.remove_prefix(1);
        const std::size_t separator = inner.find('\\');
        const std::string_view rootName = inner.substr(0, separator);
        TRegRoot root{};
        if (!ParseRoot(rootName, root))
            return Fail("unknown root \"" + std::string(rootName) + "\"");
        // The path keeps its leading backslash: "HKLM\Software\X" gives "\Software\X", which
        // counts as two levels. A root on its own gives an empty path.
        const std::string path(separator == std::string_view::npos ? std::string_view{}
                                                                   : inner.substr(separator));
        if (Levels(path) > DeepestKey)
            return Fail("the key lies deeper than " + std::to_string(DeepestKey) + " levels");
        // After a deletion no key is current, so a value before the next key line is an error and
        // not added to an older key.
        HaveKey = !deleting;
        if (!deleting) {
            Root = root;
            KeyPath = path;
            Edit([root, path](TRegistryTree& tree) { tree.CreateKey(root, path); });
            return true;
        }
        // An empty path, or one made of backslashes only, would mean the root itself.
        if (path.find_first_not_of('\\') == std::string::npos)
            return Fail("a root cannot be deleted");
        Edit([root, path](TRegistryTree& tree) { tree.DeleteKey(root, path); });
        return true;
    }

    bool ValueLine(std::string_view line, std::size_t& index) {
        if (!HaveKey)
            return Fail("a value outside any key");
        // Stays empty for "@", so the default value is stored under an empty name.
        std::string name;
        std::size_t at = 0;
        if (line.front() == '@')
            at = 1;
        else if (line.front() != '"')
            return Fail("expected a quoted value name or \"@\"");
        else if (!Quoted(line, at, name))
            return false;
        const std::string_view afterName = TrimLeftOf(line.substr(at), BlanksAndTabs);
        if (afterName.empty() || afterName.front() != '=')
            return Fail("expected \"=\" after the value name");
        const std::string_view data = TrimOf(afterName.substr(1), BlanksAndTabs);
        // An unquoted minus deletes the value; a quoted one is ordinary string data and is handled
        // further down.
        if (data == "-") {
            // Copies the key and name into the edit, because Root and KeyPath will have moved on
            // to other keys by the time it runs.
            Edit([root = Root, key = KeyPath, name](TRegistryTree& tree) {
                tree.DeleteValue(root, key, name);
            });
            return true;
        }
        if (!data.empty() && data.front() == '"')
            return StringData(data, name);
        if (StartsWithText(data, "dword:"))
            return DWordData(data.substr(6), name);
        if (StartsWithText(data, "hex"))
            return HexData(data.substr(3), name, index);
        return Fail("unrecognised value data");
    }

    // Reads a quoted text at text[at], where \\ and \" stand for \ and ".
    bool Quoted(std::string_view text, std::size_t& at, std::string& out) {
        // Starts after the opening quote, which must be at text[at]. On success at is moved just
        // past the closing quote, so the caller can check what follows.
        for (std::size_t i = at + 1; i < text.size(); ++i) {
            const char c = text[i];
            if (c == '"') {
                at = i + 1;
                return true;
            }
            if (c == '\\') {
                // The end test guards the look at the next character. A backslash before anything
                // else is refused: "C:\\Temp" reads as C:\Temp, but "C:\Temp" fails.
                if (i + 1 == text.size() || (text[i + 1] != '\\' && text[i + 1] != '"'))
                    return Fail("a backslash must be followed by \\ or \"");
                ++i;
            }
            out += text[i];
        }
        return Fail("missing closing quote");
    }

    bool StringData(std::string_view data, const std::string& name) {
        std::string text;
        std::size_t at = 0;
        if (!Quoted(data, at, text))
            return false;
        // The data was already trimmed, so whatever remains after the quote is not just blanks.
        if (at != data.size())
            return Fail("unexpected text after the closing quote");
        Edit([root = Root, key = KeyPath, name, text](TRegistryTree& tree) {
            tree.SetString(root, key, name, text);
        });
        return true;
    }

    bool DWordData(std::string_view digits, const std::string& name) {
        std::uint32_t number = 0;
        // The digits are hexadecimal: "dword:10" stores 16. Blanks after the colon are refused.
        if (!ParseHex(digits, 8, number))
            return Fail("a dword needs one to eight hexadecimal digits");
        Edit([root = Root, key = KeyPath, name, number](TRegistryTree& tree) {
            tree.SetDWord(root, key, name, number);
        });
        return true;
    }

    // data follows "hex": either ":" or "(N):" and then the bytes.
    bool HexData(std::string_view data, const std::string& name, std::size_t& index) {
        // Plain "hex:" means binary data. A number in parentheses replaces this type and is read
        // as hexadecimal too.
        std::uint32_t type = static_cast<std::uint32_t>(TRegType::Binary);
        if (!data.empty() && data.front() == '(') {
            const std::size_t close = data.find(')');
            // For "(7):" close is 2, so the single character "7" is parsed; "()" fails as an empty
            // number.
            if (close == std::string_view::npos || !ParseHex(data.substr(1, close - 1), 8, type))
                return Fail("hex(N) needs a hexadecimal type number");
            data.remove_prefix(close + 1);
        }
        if (data.empty() || data.front() != ':')
            return Fail("expected \":\" before the hex bytes");
        std::string list(data.substr(1));
        // A trailing backslash joins the next line: "01,02,\" followed by "  03" becomes
        // "01,02,03". Advancing index here also keeps the main loop from reading the joined lines
        // as statements.
        while (!list.empty() && list.back() == '\\') {
            list.pop_back();
            if (++index == Lines.size())
                return Fail("the hex bytes continue past the end of the file");
            list += TrimOf(Lines[index], BlanksAndTabs);
        }
        std::string bytes;
        if (!HexBytes(list, bytes))
            return false;
        // The bytes are decoded now, while parsing, and the edit carries the finished value.
        Edit([root = Root, key = KeyPath, name,
              value = TRegValue{static_cast<TRegType>(type), TypedData(type, std::move(bytes))}](
                 TRegistryTree& tree) { tree.SetValue(root, key, name, value); });
        return true;
    }

    bool HexBytes(std::string_view list, std::string& bytes) {
        // An empty list is allowed and gives a value with no bytes.
        if (TrimOf(list, BlanksAndTabs).empty())
            return true;
        while (true) {
            const std::size_t comma = list.find(',');
            std::uint32_t byte = 0;
            // Each piece between commas needs one or two digits, so a trailing comma fails: "01,"
            // leaves an empty last piece.
            if (!ParseHex(TrimOf(list.substr(0, comma), BlanksAndTabs), 2, byte))
                return Fail("hex bytes must be hexadecimal pairs separated by commas");
            bytes += static_cast<char>(byte);
            if (comma == std::string_view::npos)
                return true;
            list.remove_prefix(comma + 1);
        }
    }

    // Text types are stored as text without terminators; version 5 writes them as UTF-16LE.
    std::string TypedData(std::uint32_t type, std::string bytes) const {
        const auto kind = static_cast<TRegType>(type);
        // Other types, numbers without a named type included, keep their bytes exactly as written.
        if (kind != TRegType::String && kind != TRegType::ExpandString &&
            kind != TRegType::MultiString)
            return bytes;
        // Must run before the zeros are cut, because in UTF-16LE a zero byte can be half of a
        // character. The bytes 41 00 00 00 become "A" and a terminator, and then just "A".
        if (Format == TFormat::Version5)
            bytes = Utf16LeToUtf8(bytes);
        // Cuts zeros at the end only, so those between the strings of a multi-string value remain
        // as separators.
        while (!bytes.empty() && bytes.back() == '\0')
            bytes.pop_back();
        return bytes;
    }

    void Edit(std::function<void(TRegistryTree&)> edit) { Edits.push_back(std::move(edit)); }

    const std::vector<std::string>& Lines;
    const TFormat Format;
    std::vector<std::function<void(TRegistryTree&)>> Edits;
    std::string Problem;
    // False until the first key line and again after a deleted key; Root and KeyPath are
    // meaningful only while it is true.
    bool HaveKey = false;
    TRegRoot Root{};
    std::string KeyPath;
};

} // namespace

bool LoadRegFile(const std::string& bytes, TRegistryTree& into, std::string& error) {
    std::string text;
    if (bytes.rfind("\xFF\xFE", 0) == 0) {
        // UTF-16 uses two bytes per unit and the mark itself is two bytes, so an odd size means a
        // cut-off file.
        if (bytes.size() % 2 != 0) {
            error = "the UTF-16 text ends in half a character";
            return false;
        }
        text = Utf16LeToUtf8(std::string_view(bytes).substr(2));
    } else if (bytes.rfind("\xEF\xBB\xBF", 0) == 0) {
        // Drops the three-byte UTF-8 mark, which would otherwise keep the first line from matching
        // a header.
        text = bytes.substr(3);
    } else {
        text = bytes;
    }
    const std::vector<std::string> lines = SplitLines(text);
    const std::string_view header = TrimRightOf(lines.front(), BlanksAndTabs);
    // Apart from blanks at its end, the header must match exactly, letter case included.
    if (header != Version5Header && header != Regedit4Header) {
        error = "line 1: not a registry export file";
        return false;
    }
    const TFormat format = header == Regedit4Header ? TFormat::Regedit4 : TFormat::Version5;
    TParser parser(lines, format);
    // On failure the parser has already set error, and into has not been touched.
    if (!parser.Run(error))
        return false;
    parser.ApplyTo(into);
    return true;
}

bool LoadRegFileFromPath(const std::string& path, TRegistryTree& into, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file.is_open()) {
        error = path + ": cannot be opened";
        return false;
    }
    // The extra parentheses around the first iterator keep this from being parsed as a function
    // declaration.
    const std::string bytes((std::istreambuf_iterator<char>(file)),
                            std::istreambuf_iterator<char>());
    if (!LoadRegFile(bytes, into, error)) {
        // Puts the path in front of the reason, so the message reads as path, line and problem.
        error = path + ": " + error;
        return false;
    }
    return true;
}

} // namespace quillery
