/*
 * Lists the ODBC drivers and data sources known to the driver manager and tries out a connection
 * string. Both listings go through List, which owns the environment and the loop, while each
 * caller supplies a lambda that adapts its own ODBC function to a common signature.
 */
#include "reports/odbc/OdbcCatalog.h"

#include "reports/odbc/Odbc.h"

#include <sql.h>
#include <sqlext.h>

namespace quillery {

namespace {

// The names one of the driver manager's listings gives, first to last.
template <class TFetch> std::vector<std::string> List(TFetch fetch) {
    std::vector<std::string> names;
    TOdbcEnvironment environment;
    // No environment gives an empty list, which a caller cannot tell from nothing being installed.
    if (!environment.Problem().empty())
        return names;
    SQLUSMALLINT direction = SQL_FETCH_FIRST;
    for (;;) {
        SQLCHAR name[512] = {};
        const SQLRETURN result = fetch(environment.Handle(), direction, name, sizeof name);
        // The end of the listing (SQL_NO_DATA) and an error both stop here, keeping the names read
        // so far.
        if (result != SQL_SUCCESS && result != SQL_SUCCESS_WITH_INFO)
            break;
        names.emplace_back(reinterpret_cast<const char*>(name));
        direction = SQL_FETCH_NEXT;
    }
    return names;
}

} // namespace

std::vector<std::string> OdbcDrivers() {
    return List([](void* env, SQLUSMALLINT direction, SQLCHAR* name, SQLSMALLINT room) {
        SQLCHAR attributes[1024] = {};
        SQLSMALLINT nameLength = 0, attributesLength = 0;
        return SQLDrivers(env, direction, name, room, &nameLength, attributes, sizeof attributes,
                          &attributesLength);
    });
}

std::vector<std::string> OdbcDataSources() {
    return List([](void* env, SQLUSMALLINT direction, SQLCHAR* name, SQLSMALLINT room) {
        SQLCHAR description[1024] = {};
        SQLSMALLINT nameLength = 0, descriptionLength = 0;
        return SQLDataSources(env, direction, name, room, &nameLength, description,
                              sizeof description, &descriptionLength);
    });
}

std::string TestOdbcConnection(const std::string& connectionString, int loginTimeoutSeconds) {
    // A local connection, so its destructor disconnects before the caller sees the result.
    TOdbcConnection connection;
    return connection.Connect(connectionString, loginTimeoutSeconds);
}

} // namespace quillery
