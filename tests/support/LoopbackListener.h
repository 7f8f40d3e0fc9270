// A TCP listener on 127.0.0.1 for tests: accepts connections on a free port and keeps what
// each one sent until it closed.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quillery::test_support {

class TLoopbackListener {
public:
    TLoopbackListener();
    ~TLoopbackListener();
    std::uint16_t Port() const { return ListenPort; }
    // Waits until that many connections have closed; false after the time.
    bool WaitForReports(std::size_t count, int milliseconds);
    std::vector<std::string> Reports();

private:
    void Serve();
    int Socket = -1;
    int WakePipe[2] = {-1, -1};
    std::uint16_t ListenPort = 0;
    std::thread Worker;
    std::mutex Mutex;
    std::condition_variable Arrived;
    std::vector<std::string> Received;
};

// A port on 127.0.0.1 where nothing listens (bound, then released).
std::uint16_t ClosedLoopbackPort();

} // namespace quillery::test_support
