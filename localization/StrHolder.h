// The message registry: every text the administrator's program shows, held by key with its
// English default and replaced by the texts of a loaded language file.
#pragma once

#include <map>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

// Keys are case-insensitive. Only reads (GetItem, Find) may run beside the user-interface
// thread; the store takes no lock.
class TStrHolder {
public:
    // Add, and remember the key for the "Messages" section of a language file.
    void RegisterMessage(std::string_view key, std::string_view text);
    // Stores the text under the key, replacing the text of a known key.
    void Add(std::string_view key, std::string_view text);
    // The key's text, or an empty text for an unknown key.
    std::string GetItem(std::string_view key) const;
    // The key's text, or none for an unknown key (a window keeps its own text then).
    const std::string* Find(std::string_view key) const;

    // Reads the language's file over the store; later lines win and keys the file lacks keep
    // their text. False, and nothing changed, when the file does not exist.
    bool Load(std::string_view languageName);
    // Adds the texts of the key lines of a language file that have a text.
    void LoadLines(const std::vector<std::string>& lines);
    // Appends the "Messages" section: every registered key in order, padded to the longest.
    void Fill(std::vector<std::string>& lines) const;

    // In registration order, duplicates kept.
    const std::vector<std::string>& RegisteredKeys() const { return Registered; }

private:
    // Orders keys as CompareText does, and finds them by any text form.
    struct TKeyLess {
        using is_transparent = void;
        bool operator()(std::string_view a, std::string_view b) const;
    };

    // Each key with its text's slot in Values, sorted by key ignoring case; a tree, so that
    // each new key is placed without moving the others.
    std::map<std::string, std::size_t, TKeyLess> Index;
    std::vector<std::string> Values;
    std::vector<std::string> Registered;
};

} // namespace quillery
