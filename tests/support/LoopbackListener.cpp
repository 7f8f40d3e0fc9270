/*
 * Runs a small TCP server on a worker thread. Serve waits on the listening socket and a wake pipe;
 * it reads one connection at a time to its end and stores the text under the mutex, or only parks
 * the handle in Held when the peer is to read nothing. WaitForReports and Reports look at the
 * stored texts from the test's thread, and the destructor wakes the worker through the pipe.
 */
#include "support/LoopbackListener.h"

#include <arpa/inet.h>
#include <chrono>
#include <netinet/in.h>
#include <poll.h>
#include <stdexcept>
#include <sys/socket.h>
#include <unistd.h>

namespace quillery::test_support {

namespace {

int BindLoopback(std::uint16_t& port) {
    const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (handle < 0)
        throw std::runtime_error("socket");
    // The zeroed address asks for port 0, which lets the system choose a free port; getsockname
    // then tells which one it was.
    sockaddr_in address{};
    address.sin_family = AF_INET;
    address.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof address;
    if (::bind(handle, reinterpret_cast<sockaddr*>(&address), sizeof address) != 0 ||
        ::getsockname(handle, reinterpret_cast<sockaddr*>(&address), &length) != 0)
        throw std::runtime_error("bind");
    port = ntohs(address.sin_port);
    return handle;
}

} // namespace

TLoopbackListener::TLoopbackListener(TPeerReads reads) : Reads(reads) {
    Socket = BindLoopback(ListenPort);
    // Accepted connections take the listening socket's buffer size.
    const int smallBuffer = 4096;
    if (Reads == TPeerReads::Nothing &&
        ::setsockopt(Socket, SOL_SOCKET, SO_RCVBUF, &smallBuffer, sizeof smallBuffer) != 0)
        throw std::runtime_error("setsockopt");
    if (::listen(Socket, 16) != 0 || ::pipe(WakePipe) != 0)
        throw std::runtime_error("listen");
    // Started last: the worker uses the socket, the pipe and the other members without further
    // waiting.
    Worker = std::thread([this] { Serve(); });
}

TLoopbackListener::~TLoopbackListener() {
    const char stop = 1;
    (void)!::write(WakePipe[1], &stop, 1);
    // The handles may be closed, and Held read without a lock, only once the worker has ended.
    Worker.join();
    for (const int connection : Held)
        ::close(connection);
    ::close(Socket);
    ::close(WakePipe[0]);
    ::close(WakePipe[1]);
}

void TLoopbackListener::Serve() {
    for (;;) {
        pollfd waits[2] = {{Socket, POLLIN, 0}, {WakePipe[0], POLLIN, 0}};
        // The wake pipe is looked at before accepting, so a stop wins over a connection that is
        // still waiting.
        if (::poll(waits, 2, -1) < 0 || (waits[1].revents & POLLIN))
            return;
        const int connection = ::accept4(Socket, nullptr, nullptr, SOCK_CLOEXEC);
        if (connection < 0)
            continue;
        if (Reads == TPeerReads::Nothing) {
            Held.push_back(connection);
            continue;
        }
        std::string text;
        char buffer[65536];
        for (ssize_t got; (got = ::read(connection, buffer, sizeof buffer)) > 0;)
            text.append(buffer, static_cast<std::size_t>(got));
        ::close(connection);
        // The lock is taken only after the connection has been read to its end, so a slow sender
        // does not block Reports.
        std::lock_guard<std::mutex> lock(Mutex);
        Received.push_back(std::move(text));
        Arrived.notify_all();
    }
}

bool TLoopbackListener::WaitForReports(std::size_t count, int milliseconds) {
    std::unique_lock<std::mutex> lock(Mutex);
    return Arrived.wait_for(lock, std::chrono::milliseconds(milliseconds),
                            [&] { return Received.size() >= count; });
}

std::vector<std::string> TLoopbackListener::Reports() {
    std::lock_guard<std::mutex> lock(Mutex);
    return Received;
}

std::uint16_t ClosedLoopbackPort() {
    std::uint16_t port = 0;
    ::close(BindLoopback(port));
    return port;
}

} // namespace quillery::test_support
