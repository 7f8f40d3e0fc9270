// One of the mail tests' Python servers (smtp_server.py, smtp_peer.py) run with the system's
// Python on 127.0.0.1, started with the object and stopped when it goes.
#pragma once

#include "support/BackgroundProcess.h"
#include "support/Scratch.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace quillery::test {

class TPythonServer {
public:
    // Waits until the server is listening; Port() is 0 when it never did.
    TPythonServer(const std::string& script, std::vector<std::string> arguments,
                  const test_support::TScratchFolder& folder);
    std::uint16_t Port() const { return ListenPort; }
    // What it logged, once stopped.
    std::string StopAndReadLog();

private:
    std::filesystem::path Log;
    std::unique_ptr<test_support::TBackgroundProcess> Process;
    std::uint16_t ListenPort = 0;
};

} // namespace quillery::test
