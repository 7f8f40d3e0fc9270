/*
 * Implements the TCP socket over POSIX calls and reports failures with Windows socket error codes.
 * There are two ways to connect: Connect blocks, while StartConnect switches the socket to
 * non-blocking and WaitConnected then learns the outcome. The Available calls move what they can
 * at once, and the Wait calls tell when trying again is worthwhile. Addresses and ports stay in
 * network byte order throughout.
 */
#include "engine/platform/io/Socket.h"

#include "engine/platform/SocketErrors.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace quillery {

namespace {

// The system's error numbers as the Windows socket error codes they correspond to.
int WindowsSocketError(int error) {
    // EPIPE shares a code with ECONNRESET, since both mean that the connection is gone. A number
    // not listed here is passed through unchanged.
    static constexpr std::pair<int, int> Table[] = {
        {EINTR, SocketError("EINTR")},
        {EBADF, SocketError("EBADF")},
        {EACCES, SocketError("EACCES")},
        {EFAULT, SocketError("EFAULT")},
        {EINVAL, SocketError("EINVAL")},
        {EMFILE, SocketError("EMFILE")},
        {EWOULDBLOCK, SocketError("EWOULDBLOCK")},
        {EINPROGRESS, SocketError("EINPROGRESS")},
        {EALREADY, SocketError("EALREADY")},
        {ENOTSOCK, SocketError("ENOTSOCK")},
        {EDESTADDRREQ, SocketError("EDESTADDRREQ")},
        {EMSGSIZE, SocketError("EMSGSIZE")},
        {EPROTOTYPE, SocketError("EPROTOTYPE")},
        {ENOPROTOOPT, SocketError("ENOPROTOOPT")},
        {EPROTONOSUPPORT, SocketError("EPROTONOSUPPORT")},
        {ESOCKTNOSUPPORT, SocketError("ESOCKTNOSUPPORT")},
        {EOPNOTSUPP, SocketError("EOPNOTSUPP")},
        {EPFNOSUPPORT, SocketError("EPFNOSUPPORT")},
        {EAFNOSUPPORT, SocketError("EAFNOSUPPORT")},
        {EADDRINUSE, SocketError("EADDRINUSE")},
        {EADDRNOTAVAIL, SocketError("EADDRNOTAVAIL")},
        {ENETDOWN, SocketError("ENETDOWN")},
        {ENETUNREACH, SocketError("ENETUNREACH")},
        {ENETRESET, SocketError("ENETRESET")},
        {ECONNABORTED, SocketError("ECONNABORTED")},
        {ECONNRESET, SocketError("ECONNRESET")},
        {EPIPE, SocketError("ECONNRESET")},
        {ENOBUFS, SocketError("ENOBUFS")},
        {EISCONN, SocketError("EISCONN")},
        {ENOTCONN, SocketError("ENOTCONN")},
        {ESHUTDOWN, SocketError("ESHUTDOWN")},
        {ETOOMANYREFS, SocketError("ETOOMANYREFS")},
        {ETIMEDOUT, SocketError("ETIMEDOUT")},
        {ECONNREFUSED, SocketError("ECONNREFUSED")},
        {ELOOP, SocketError("ELOOP")},
        {ENAMETOOLONG, SocketError("ENAMETOOLONG")},
        {EHOSTDOWN, SocketError("EHOSTDOWN")},
        {EHOSTUNREACH, SocketError("EHOSTUNREACH")},
        {ENOTEMPTY, SocketError("ENOTEMPTY")},
        {EUSERS, SocketError("EUSERS")},
        {EDQUOT, SocketError("EDQUOT")},
        {ESTALE, SocketError("ESTALE")},
        {EREMOTE, SocketError("EREMOTE")},
    };
    for (const auto& [system, windows] : Table)
        if (system == error)
            return windows;
    return error;
}

int Descriptor(TSocket::THandle handle) {
    return static_cast<int>(handle);
}

// The failed call's error as a Windows socket error, named after it ("connect: WSA_ECONNREFUSED").
TError SocketFailure(const char* what, int error = errno) {
    // The default argument reads errno at the place of the call, so call this straight after the
    // failed system call, before anything else can change errno.
    const int code = WindowsSocketError(error);
    return {code, std::string(what) + ": " + SocketErrorName(code)};
}

} // namespace

std::uint32_t ParseDottedAddress(std::string_view text) {
    in_addr address{};
    if (inet_pton(AF_INET, std::string(text).c_str(), &address) != 1)
        return NoAddress;
    return address.s_addr;
}

std::string DottedAddress(std::uint32_t networkOrder) {
    in_addr address{};
    address.s_addr = networkOrder;
    char buffer[INET_ADDRSTRLEN] = {};
    inet_ntop(AF_INET, &address, buffer, sizeof buffer);
    return buffer;
}

std::uint16_t HostToNetwork16(std::uint16_t value) {
    return htons(value);
}
std::uint16_t NetworkToHost16(std::uint16_t value) {
    return ntohs(value);
}

Result<TSocket> CreateTcpSocket() {
    // SOCK_CLOEXEC keeps the connection from staying open in programs started later.
    const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (handle < 0)
        return SocketFailure("socket");
    return TSocket(handle);
}

Result<void> TSocket::Connect(const TSocketAddress& address) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    // Port and address arrive in network order and are copied without swapping; a caller with a
    // plain port number converts it with HostToNetwork16 first.
    target.sin_port = address.Port;
    target.sin_addr.s_addr = address.Address;
    if (::connect(Descriptor(Handle), reinterpret_cast<const sockaddr*>(&target), sizeof target) !=
        0)
        return SocketFailure("connect");
    return {};
}

Result<TSocket> TSocket::Duplicate() const {
    // Both descriptors share one set of status flags, so StartConnect on either makes both
    // non-blocking.
    const int handle = ::fcntl(Descriptor(Handle), F_DUPFD_CLOEXEC, 0);
    if (handle < 0)
        return SocketFailure("duplicate");
    return TSocket(handle);
}

Result<std::size_t> TSocket::SendAvailable(const char* data, std::size_t length) {
    // A peer that closed early must give an error, not end the process with a signal.
    const ssize_t sent = ::send(Descriptor(Handle), data, length, MSG_NOSIGNAL | MSG_DONTWAIT);
    if (sent >= 0)
        return static_cast<std::size_t>(sent);
    // A full buffer and an interrupted call both count as nothing taken; the caller waits with
    // WaitWritable and tries again.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
        return std::size_t{0};
    return SocketFailure("send");
}

Result<bool> TSocket::WaitWritable(std::int32_t milliseconds) {
    pollfd wait{Descriptor(Handle), POLLOUT, 0};
    // poll takes a negative time as no limit at all, so it is raised to 0, which only looks and
    // returns.
    const int ready = ::poll(&wait, 1, milliseconds < 0 ? 0 : milliseconds);
    if (ready < 0 && errno != EINTR)
        return SocketFailure("poll");
    // Also true when poll reports an error or hang-up; the next call on the socket then brings out
    // the failure. An interrupted poll gives false before the time is up, so callers with a
    // deadline must ask again.
    return ready > 0;
}

Result<void> TSocket::StartConnect(const TSocketAddress& address) {
    const int flags = ::fcntl(Descriptor(Handle), F_GETFL);
    // The old flags are read first so that only O_NONBLOCK is added to them.
    if (flags < 0 || ::fcntl(Descriptor(Handle), F_SETFL, flags | O_NONBLOCK) != 0)
        return SocketFailure("connect");
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = address.Port;
    target.sin_addr.s_addr = address.Address;
    // EINPROGRESS is the normal answer here and means that the attempt runs on. A connection made
    // at once is fine too: WaitConnected then finds it writable without an error.
    if (::connect(Descriptor(Handle), reinterpret_cast<const sockaddr*>(&target), sizeof target) !=
            0 &&
        errno != EINPROGRESS)
        return SocketFailure("connect");
    return {};
}

Result<bool> TSocket::WaitConnected(std::int32_t milliseconds) {
    // Writable means only that the attempt has ended, well or badly; SO_ERROR below tells which.
    const Result<bool> ready = WaitWritable(milliseconds);
    if (!ready || !ready.Value())
        return ready;
    int error = 0;
    socklen_t length = sizeof error;
    if (::getsockopt(Descriptor(Handle), SOL_SOCKET, SO_ERROR, &error, &length) != 0)
        return SocketFailure("connect");
    // The number is passed on explicitly because getsockopt itself succeeded and errno does not
    // hold the connection's error.
    if (error != 0)
        return SocketFailure("connect", error);
    return true;
}

Result<TReceived> TSocket::ReceiveAvailable(char* buffer, std::size_t length) {
    const ssize_t got = ::recv(Descriptor(Handle), buffer, length, MSG_DONTWAIT);
    if (got > 0)
        return TReceived{static_cast<std::size_t>(got), false};
    // For a buffer with room, zero bytes mean that the peer has finished sending.
    if (got == 0)
        return TReceived{0, true};
    // Nothing there yet: Count 0 with Closed false sets this apart from the peer's end above.
    if (errno == EAGAIN || errno == EWOULDBLOCK || errno == EINTR)
        return TReceived{};
    return SocketFailure("recv");
}

Result<bool> TSocket::WaitReadable(std::int32_t milliseconds) {
    // The peer's end also makes the socket readable, and ReceiveAvailable then reports it as
    // Closed.
    pollfd wait{Descriptor(Handle), POLLIN, 0};
    const int ready = ::poll(&wait, 1, milliseconds < 0 ? 0 : milliseconds);
    if (ready < 0 && errno != EINTR)
        return SocketFailure("poll");
    return ready > 0;
}

Result<TSocketAddress> TSocket::LocalAddress() const {
    sockaddr_in own{};
    socklen_t length = sizeof own;
    // The system fills in the address and port it chose for this end when connecting.
    if (::getsockname(Descriptor(Handle), reinterpret_cast<sockaddr*>(&own), &length) != 0)
        return SocketFailure("getsockname");
    return TSocketAddress{own.sin_addr.s_addr, own.sin_port};
}

void TSocket::Close() {
    // The handle is marked invalid as it is closed, so a second Close, or the destructor after
    // one, does nothing.
    if (IsOpen())
        ::close(Descriptor(std::exchange(Handle, Invalid)));
}

} // namespace quillery
