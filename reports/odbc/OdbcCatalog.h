// What the connection-string editor offers: the installed ODBC drivers and data sources, and a
// trial connection.
#pragma once

#include <string>
#include <vector>

namespace quillery {

// The driver manager's names, in its order.
std::vector<std::string> OdbcDrivers();
std::vector<std::string> OdbcDataSources();

// Connects and disconnects within the login time-out; empty on success, else the driver's
// diagnostics as one text.
std::string TestOdbcConnection(const std::string& connectionString, int loginTimeoutSeconds);

} // namespace quillery
