// A TCP listener on 127.0.0.1 for tests: accepts connections on a free port and keeps what
// each one sent until it closed, or plays a peer that accepts and never reads.
#pragma once

#include <condition_variable>
#include <cstdint>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace quillery::test_support {

// Whether the listener reads its connections; one that reads nothing holds each connection open
// with a small receive buffer until the listener goes, so a sender soon finds no room.
enum class TPeerReads { Everything, Nothing };

class TLoopbackListener {
public:
    explicit TLoopbackListener(TPeerReads reads = TPeerReads::Everything);
    ~TLoopbackListener();
    std::uint16_t Port() const { return ListenPort; }
    // Waits until that many connections have closed; false after the time.
    bool WaitForReports(std::size_t count, int milliseconds);
    std::vector<std::string> Reports();

private:
    void Serve();
    const TPeerReads Reads;
    int Socket = -1;
    int WakePipe[2] = {-1, -1};
    std::uint16_t ListenPort = 0;
    std::thread Worker;
    std::mutex Mutex;
    std::condition_variable Arrived;
    std::vector<std::string> Received;
    // The connections a listener that reads nothing holds; touched by the worker only.
    std::vector<int> Held;
};

// A port on 127.0.0.1 where nothing listens (bound, then released).
std::uint16_t ClosedLoopbackPort();

} // namespace quillery::test_support
