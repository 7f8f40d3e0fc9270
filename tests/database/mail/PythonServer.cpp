/*
 * Runs a test script in a background process and learns its port from a file the script writes, so
 * that no port has to be picked beforehand.
 */
#include "database/mail/PythonServer.h"

#include "support/Files.h"
#include "support/Fixtures.h"

namespace quillery::test {

TPythonServer::TPythonServer(const std::string& script, std::vector<std::string> arguments,
                             const test_support::TScratchFolder& folder) {
    // Numbers the servers, so that two running the same script in one folder get separate files,
    // such as smtp_peer.py-1.port and smtp_peer.py-2.port.
    static int started = 0;
    const std::string name = script + "-" + std::to_string(++started);
    const std::filesystem::path portFile = folder / (name + ".port");
    Log = folder / (name + ".log");
    arguments.insert(arguments.begin(),
                     test_support::SourcePath("tests/database/mail/" + script).string());
    // Only an argument that is exactly PORTFILE is replaced, not one that contains it.
    for (std::string& argument : arguments)
        if (argument == "PORTFILE")
            argument = portFile.string();
    Process =
        std::make_unique<test_support::TBackgroundProcess>("/usr/bin/python3", arguments, Log);
    const std::string port = test_support::WaitForFileText(portFile, 20000);
    if (!port.empty())
        ListenPort = static_cast<std::uint16_t>(std::stoi(port));
}

std::string TPythonServer::StopAndReadLog() {
    // Stopped first, so that the log no longer grows while it is read.
    Process->Stop();
    return test_support::ReadFile(Log);
}

} // namespace quillery::test
