/*
 * Converts connection strings to ordered key-value pairs and back, and builds the masking of
 * passwords on that round trip. Reading removes braces and outer blanks, and writing adds braces
 * only where the value needs them, so a rebuilt string may differ in form from its source while
 * holding the same pairs. For that reason the masking functions hand back the text they were given
 * whenever nothing in it has to change.
 */
#include "admin/core/ConnectionString.h"

#include "util/StringUtils.h"

namespace quillery {

namespace {

bool IsPasswordKey(std::string_view key) {
    return SameTextAscii(key, "PWD") || SameTextAscii(key, "Password");
}

bool HasPassword(const TConnectionAttributes& attributes) {
    for (const TConnectionAttribute& attribute : attributes)
        if (IsPasswordKey(attribute.Key))
            return true;
    return false;
}

} // namespace

TConnectionAttributes ParseConnectionString(std::string_view text) {
    TConnectionAttributes attributes;
    std::size_t at = 0;
    while (at < text.size()) {
        // A piece ends at ";" or "=", whichever comes first; at the end of the text find_first_of
        // gives npos, which min turns into the text's length.
        const std::size_t pieceEnd = std::min(text.find_first_of(";=", at), text.size());
        TConnectionAttribute attribute{std::string(TrimOf(text.substr(at, pieceEnd - at), " ")),
                                       {}};
        at = pieceEnd;
        if (at < text.size() && text[at] == '=') {
            ++at;
            // Blanks after "=" are skipped before the brace test, so that "Pwd= {x}" is still read
            // as a braced value.
            while (at < text.size() && text[at] == ' ')
                ++at;
            if (at < text.size() && text[at] == '{') {
                // Up to the brace that is not doubled; the rest up to ";" is not the value's.
                for (++at; at < text.size(); ++at) {
                    // In {a}}b} the doubled brace adds one "}" and reading goes on, while the last
                    // one, not followed by another, ends the value: a}b. A ";" inside the braces
                    // is plain text.
                    if (text[at] == '}') {
                        if (at + 1 < text.size() && text[at + 1] == '}') {
                            attribute.Value += '}';
                            ++at;
                            continue;
                        }
                        ++at;
                        break;
                    }
                    attribute.Value += text[at];
                }
                at = std::min(text.find(';', at), text.size());
            } else {
                const std::size_t valueEnd = std::min(text.find(';', at), text.size());
                attribute.Value = std::string(TrimRightOf(text.substr(at, valueEnd - at), " "));
                at = valueEnd;
            }
        }
        // Steps over the ";" that ended the piece, and without it the loop would stay at the same
        // place forever.
        if (at < text.size())
            ++at;
        // Drops what ";;" or a trailing ";" leaves behind; "=x" is kept, with an empty key.
        if (!attribute.Key.empty() || !attribute.Value.empty())
            attributes.push_back(std::move(attribute));
    }
    return attributes;
}

std::string QuoteConnectionValue(std::string_view value) {
    // Blanks at either end need braces because reading trims them, and a leading "{" because it
    // would be taken for an opening brace. A blank in the middle needs none.
    const bool braced =
        value.find_first_of(";}") != std::string_view::npos ||
        (!value.empty() && (value.front() == '{' || value.front() == ' ' || value.back() == ' '));
    if (!braced)
        return std::string(value);
    return "{" + ReplaceAll(std::string(value), "}", "}}") + "}";
}

std::string BuildConnectionString(const TConnectionAttributes& attributes) {
    std::string text;
    for (const TConnectionAttribute& attribute : attributes)
        text += attribute.Key + "=" + QuoteConnectionValue(attribute.Value) + ";";
    return text;
}

std::string ConnectionValue(const TConnectionAttributes& attributes, std::string_view key) {
    for (const TConnectionAttribute& attribute : attributes)
        if (SameTextAscii(attribute.Key, key))
            return attribute.Value;
    return {};
}

std::string SqliteConnectionString(std::string_view databaseFile) {
    return "DRIVER=SQLite3;Database=" + QuoteConnectionValue(databaseFile);
}

std::string PostgresConnectionString(const TPostgresConnection& connection) {
    // The driver name is written with its braces by hand, since QuoteConnectionValue would leave a
    // value with only an inner blank unbraced.
    return "DRIVER={PostgreSQL Unicode};" + BuildConnectionString({
                                                {"Server", connection.Server},
                                                {"Port", connection.Port},
                                                {"Database", connection.Database},
                                                {"Uid", connection.User},
                                                {"Pwd", connection.Password},
                                            });
}

TPostgresConnection ParsePostgresConnection(std::string_view text) {
    const TConnectionAttributes attributes = ParseConnectionString(text);
    TPostgresConnection connection;
    connection.Server = ConnectionValue(attributes, "Server");
    // An absent or empty port keeps the default of the structure, while the other fields become
    // empty when their key is missing.
    if (const std::string port = ConnectionValue(attributes, "Port"); !port.empty())
        connection.Port = port;
    connection.Database = ConnectionValue(attributes, "Database");
    connection.User = ConnectionValue(attributes, "Uid");
    connection.Password = ConnectionValue(attributes, "Pwd");
    return connection;
}

std::string MaskConnectionString(std::string_view text) {
    TConnectionAttributes attributes = ParseConnectionString(text);
    if (!HasPassword(attributes))
        return std::string(text);
    // Every password key is masked, not just the first, and an empty password gets the mask as
    // well.
    for (TConnectionAttribute& attribute : attributes)
        if (IsPasswordKey(attribute.Key))
            attribute.Value = PasswordMask;
    return BuildConnectionString(attributes);
}

std::string UnmaskConnectionString(std::string_view edited, std::string_view original) {
    // Rebuilding would lose the original's spacing: "Server=a; Pwd=x" is shown as
    // "Server=a;Pwd=********;", and leaving that untouched must give back the first form exactly.
    if (edited == MaskConnectionString(original))
        return std::string(original);
    TConnectionAttributes attributes = ParseConnectionString(edited);
    bool masked = false;
    for (TConnectionAttribute& attribute : attributes)
        if (IsPasswordKey(attribute.Key) && attribute.Value == PasswordMask) {
            // The original is looked up under the key as edited, ignoring case, so "pwd" finds the
            // value of "Pwd".
            attribute.Value = ConnectionValue(ParseConnectionString(original), attribute.Key);
            masked = true;
        }
    return masked ? BuildConnectionString(attributes) : std::string(edited);
}

} // namespace quillery
