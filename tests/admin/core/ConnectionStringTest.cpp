/*
 * Checks reading, building, masking and unmasking of ODBC connection strings. Parsing yields name
 * and value pairs in order, building goes back to text, and the SQLite and PostgreSQL helpers are
 * checked against the parser. Masking hides the password while a string is edited, and unmasking
 * needs the original string to put it back.
 */
#include "admin/core/ConnectionString.h"

#include "util/StringUtils.h"

#include <gtest/gtest.h>

#include <string>

namespace quillery {
namespace {

using TPairs = TConnectionAttributes;

TEST(ConnectionString, ParsesByTheDriverManagersRules) {
    // Blanks around names and unbraced values are trimmed, empty parts between semicolons are
    // skipped, and a name without = gets an empty value. A brace that is never closed takes the
    // rest of the text, so Uid=x ends up inside Pwd.
    const struct {
        const char* Text;
        TPairs Pairs;
    } cases[] = {
        {"DSN=Inventory", {{"DSN", "Inventory"}}},
        {"DRIVER={PostgreSQL Unicode};Server=db;Port=5432;",
         {{"DRIVER", "PostgreSQL Unicode"}, {"Server", "db"}, {"Port", "5432"}}},
        {" Uid = admin ;;Pwd=x", {{"Uid", "admin"}, {"Pwd", "x"}}},
        // Braces keep ";" and "=" and blanks; "}}" is one "}".
        {"Pwd={a;b}}c=d };Database=e", {{"Pwd", "a;b}c=d "}, {"Database", "e"}}},
        {"Pwd={}", {{"Pwd", ""}}},
        {"Pwd={open;Uid=x", {{"Pwd", "open;Uid=x"}}},
        {"FILEDSN=/etc/odbc/inventory.dsn;Trusted",
         {{"FILEDSN", "/etc/odbc/inventory.dsn"}, {"Trusted", ""}}},
        {"", {}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseConnectionString(c.Text), c.Pairs) << c.Text;
}

TEST(ConnectionString, BuiltValuesReadBackAsTheyWere) {
    for (const std::string value : {"plain", "semi;colon", "close}brace", "{open", " edges ", "",
                                    "}}", "a=b", "O'Neil's \"db\""}) {
        // Uid follows the value under test, so a value that was not closed properly would swallow
        // it and fail the comparison.
        const std::string text = BuildConnectionString({{"Pwd", value}, {"Uid", "u"}});
        EXPECT_EQ(ParseConnectionString(text), (TPairs{{"Pwd", value}, {"Uid", "u"}})) << text;
    }
    // Braces are added when the value calls for them, and the } inside is doubled so that it does
    // not end the value.
    EXPECT_EQ(QuoteConnectionValue("a;b}c"), "{a;b}}c}");
    EXPECT_EQ(QuoteConnectionValue("plain"), "plain");
}

TEST(ConnectionString, TheEditorsStringsForAnSqliteFileAndAPostgresServer) {
    EXPECT_EQ(SqliteConnectionString("/srv/quillery/Inventory.db"),
              "DRIVER=SQLite3;Database=/srv/quillery/Inventory.db");
    EXPECT_EQ(ParseConnectionString(SqliteConnectionString("/srv/odd;name/Inventory.db")),
              (TPairs{{"DRIVER", "SQLite3"}, {"Database", "/srv/odd;name/Inventory.db"}}));

    const TPostgresConnection server{"db.office", "5433", "inventory", "admin", "p;w}d"};
    const std::string text = PostgresConnectionString(server);
    EXPECT_EQ(text, "DRIVER={PostgreSQL Unicode};Server=db.office;Port=5433;Database=inventory;"
                    "Uid=admin;Pwd={p;w}}d};");
    const TPostgresConnection read = ParsePostgresConnection(text);
    EXPECT_EQ(read.Server, server.Server);
    EXPECT_EQ(read.Port, server.Port);
    EXPECT_EQ(read.Database, server.Database);
    EXPECT_EQ(read.User, server.User);
    EXPECT_EQ(read.Password, server.Password);
    // A string without Port reads as 5432, the usual PostgreSQL port.
    EXPECT_EQ(ParsePostgresConnection("DRIVER={PostgreSQL Unicode};Server=h").Port, "5432");
}

TEST(ConnectionString, ThePasswordIsMaskedAndKeptThroughAnEdit) {
    // The semicolon inside the password catches a mask that would stop at the first ; and leave
    // the rest readable.
    const std::string original = "DRIVER={PostgreSQL Unicode};Server=db;Uid=admin;Pwd={s;cret};";
    const std::string masked = MaskConnectionString(original);
    EXPECT_EQ(masked.find("s;cret"), std::string::npos);
    EXPECT_EQ(ConnectionValue(ParseConnectionString(masked), "pwd"), PasswordMask);
    // Without a password nothing changes.
    EXPECT_EQ(MaskConnectionString("DSN=Inventory"), "DSN=Inventory");
    EXPECT_EQ(MaskConnectionString("DRIVER=SQLite3;Database=/a b"), "DRIVER=SQLite3;Database=/a b");

    // A changed string is rebuilt from its pairs, which is why PostgreSQL Unicode loses its braces
    // in the second case; the first case returns the original untouched.
    const struct {
        std::string Edited;
        std::string Result;
    } edits[] = {
        // Unchanged: the original byte for byte.
        {masked, original},
        // Another server, the password still masked: the original password.
        {ReplaceAll(masked, "Server=db;", "Server=db2;"),
         "DRIVER=PostgreSQL Unicode;Server=db2;Uid=admin;Pwd={s;cret};"},
        // A new password typed over the mask, or a string of another kind: as typed.
        {"DRIVER={PostgreSQL Unicode};Server=db;Uid=admin;Pwd=new;",
         "DRIVER={PostgreSQL Unicode};Server=db;Uid=admin;Pwd=new;"},
        {"DSN=Inventory", "DSN=Inventory"},
    };
    for (const auto& edit : edits)
        EXPECT_EQ(UnmaskConnectionString(edit.Edited, original), edit.Result) << edit.Edited;
}

} // namespace
} // namespace quillery
