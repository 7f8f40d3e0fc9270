// ODBC connection strings: read into their key-value pairs and written back by the driver
// manager's rules (";" between the pairs, a value holding ";" or "}" in braces with "}}" for
// "}"), the strings the editor builds for an SQLite file and a PostgreSQL server, and the form
// of a string that can be shown with its password hidden.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace quillery {

struct TConnectionAttribute {
    std::string Key;
    std::string Value;
    bool operator==(const TConnectionAttribute&) const = default;
};
using TConnectionAttributes = std::vector<TConnectionAttribute>;

// The pairs in their order; keys are trimmed of blanks, empty pieces skipped, a piece without
// "=" gives a key with an empty value, an unclosed brace takes the rest of the text.
TConnectionAttributes ParseConnectionString(std::string_view text);
// The value as a connection string holds it: in braces when it must be.
std::string QuoteConnectionValue(std::string_view value);
// "key=value;" for every pair.
std::string BuildConnectionString(const TConnectionAttributes& attributes);
// The first value of the key (keys are case-insensitive); empty when there is none.
std::string ConnectionValue(const TConnectionAttributes& attributes, std::string_view key);

// What the editor builds: "DRIVER=SQLite3;Database=<file>" and
// "DRIVER={PostgreSQL Unicode};Server=...;Port=...;Database=...;Uid=...;Pwd=...;".
std::string SqliteConnectionString(std::string_view databaseFile);
struct TPostgresConnection {
    std::string Server;
    std::string Port = "5432";
    std::string Database;
    std::string User;
    std::string Password;
};
std::string PostgresConnectionString(const TPostgresConnection& connection);
// The fields of a PostgreSQL string (defaults for the keys it lacks).
TPostgresConnection ParsePostgresConnection(std::string_view text);

// What stands for a password in a shown string.
inline constexpr std::string_view PasswordMask = "********";
// The string with every password value ("PWD", "Password") replaced by the mask; a string
// without one is returned as it is.
std::string MaskConnectionString(std::string_view text);
// The string as edited from its masked form: the masked form itself gives the original as it
// was, a password still shown as the mask takes the original's password again; a text without
// the mask is taken as it is.
std::string UnmaskConnectionString(std::string_view edited, std::string_view original);

} // namespace quillery
