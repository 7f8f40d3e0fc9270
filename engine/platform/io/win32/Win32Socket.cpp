// TCP client sockets on Windows Sockets. The system's error codes are the ones the program
// shows, so they are kept as WSAGetLastError gives them.
#include "engine/platform/io/Socket.h"

#include "engine/platform/SocketErrors.h"
#include "engine/platform/win32/Win32Api.h"

#include <algorithm>
#include <climits>
#include <cstdio>

namespace quillery {

namespace {

// The failed call's error as the socket layer gives it, named ("connect: WSA_ECONNREFUSED").
TError SocketFailure(const char* what, int code = ::WSAGetLastError()) {
    return {code, std::string(what) + ": " + SocketErrorName(code)};
}

// The socket layer is started here for these sockets' own use, whatever machine the program
// collects, as the other platforms need no start; it stays started until the process ends.
bool SocketLayerStarted() {
    static const bool started = [] {
        WSADATA data{};
        return ::WSAStartup(MAKEWORD(2, 2), &data) == 0;
    }();
    return started;
}

SOCKET Native(TSocket::THandle socket) {
    return static_cast<SOCKET>(socket);
}

struct TReadiness {
    bool Ready = false;
    // A connection that failed shows among the exceptions, not as writable.
    bool Failed = false;
};

// Waits at most the time until the socket can be read (or written) or has failed.
Result<TReadiness> WaitFor(SOCKET socket, bool reading, std::int32_t milliseconds) {
    fd_set ready;
    fd_set failed;
    FD_ZERO(&ready);
    FD_ZERO(&failed);
    FD_SET(socket, &ready);
    FD_SET(socket, &failed);
    const std::int32_t wait = milliseconds < 0 ? 0 : milliseconds;
    timeval limit{wait / 1000, (wait % 1000) * 1000};
    const int count =
        ::select(0, reading ? &ready : nullptr, reading ? nullptr : &ready, &failed, &limit);
    if (count == SOCKET_ERROR)
        return SocketFailure("select");
    return TReadiness{count > 0, FD_ISSET(socket, &failed) != 0};
}

} // namespace

// Exactly four decimal numbers up to 255 joined by dots, without leading zeros, as the other
// platforms accept them.
std::uint32_t ParseDottedAddress(std::string_view text) {
    unsigned char parts[4] = {};
    std::size_t count = 0;
    std::size_t at = 0;
    while (count < 4) {
        if (count > 0) {
            if (at >= text.size() || text[at] != '.')
                return NoAddress;
            ++at;
        }
        const std::size_t start = at;
        unsigned value = 0;
        while (at < text.size() && text[at] >= '0' && text[at] <= '9' && at - start < 3) {
            value = value * 10 + static_cast<unsigned>(text[at] - '0');
            ++at;
        }
        const std::size_t digits = at - start;
        if (digits == 0 || value > 255 || (digits > 1 && text[start] == '0'))
            return NoAddress;
        parts[count++] = static_cast<unsigned char>(value);
    }
    if (at != text.size())
        return NoAddress;
    return static_cast<std::uint32_t>(parts[0]) | static_cast<std::uint32_t>(parts[1]) << 8 |
           static_cast<std::uint32_t>(parts[2]) << 16 | static_cast<std::uint32_t>(parts[3]) << 24;
}

std::string DottedAddress(std::uint32_t networkOrder) {
    char text[16];
    std::snprintf(text, sizeof text, "%u.%u.%u.%u", networkOrder & 0xFFu,
                  (networkOrder >> 8) & 0xFFu, (networkOrder >> 16) & 0xFFu,
                  (networkOrder >> 24) & 0xFFu);
    return text;
}

std::uint16_t HostToNetwork16(std::uint16_t value) {
    return ::htons(value);
}
std::uint16_t NetworkToHost16(std::uint16_t value) {
    return ::ntohs(value);
}

Result<TSocket> CreateTcpSocket() {
    if (!SocketLayerStarted())
        return SocketFailure("socket", SocketError("NOTINITIALISED"));
    const SOCKET handle = ::socket(AF_INET, SOCK_STREAM, 0);
    if (handle == INVALID_SOCKET)
        return SocketFailure("socket");
    return TSocket(static_cast<TSocket::THandle>(handle));
}

Result<void> TSocket::Connect(const TSocketAddress& address) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = address.Port;
    target.sin_addr.s_addr = address.Address;
    if (::connect(Native(Handle), reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0)
        return SocketFailure("connect");
    return {};
}

// A socket handle is duplicated through the socket layer itself, which keeps the connection
// until the last handle is closed.
Result<TSocket> TSocket::Duplicate() const {
    WSAPROTOCOL_INFOA protocol{};
    if (::WSADuplicateSocketA(Native(Handle), ::GetCurrentProcessId(), &protocol) != 0)
        return SocketFailure("duplicate");
    const SOCKET handle =
        ::WSASocketA(FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, &protocol, 0, 0);
    if (handle == INVALID_SOCKET)
        return SocketFailure("duplicate");
    return TSocket(static_cast<TSocket::THandle>(handle));
}

// The socket is switched to non-blocking sends here, so that a full buffer gives back 0 instead
// of blocking until a peer that may never read takes everything.
Result<std::size_t> TSocket::SendAvailable(const char* data, std::size_t length) {
    u_long nonBlocking = 1;
    if (::ioctlsocket(Native(Handle), FIONBIO, &nonBlocking) != 0)
        return SocketFailure("send");
    const int count = static_cast<int>(std::min<std::size_t>(length, INT_MAX));
    const int sent = ::send(Native(Handle), data, count, 0);
    if (sent != SOCKET_ERROR)
        return static_cast<std::size_t>(sent);
    const int code = ::WSAGetLastError();
    if (code == WSAEWOULDBLOCK)
        return std::size_t{0};
    return SocketFailure("send", code);
}

Result<bool> TSocket::WaitWritable(std::int32_t milliseconds) {
    const Result<TReadiness> ready = WaitFor(Native(Handle), false, milliseconds);
    if (!ready)
        return ready.Error();
    return ready.Value().Ready;
}

Result<void> TSocket::StartConnect(const TSocketAddress& address) {
    u_long nonBlocking = 1;
    if (::ioctlsocket(Native(Handle), FIONBIO, &nonBlocking) != 0)
        return SocketFailure("connect");
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = address.Port;
    target.sin_addr.s_addr = address.Address;
    if (::connect(Native(Handle), reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        const int code = ::WSAGetLastError();
        if (code != WSAEWOULDBLOCK)
            return SocketFailure("connect", code);
    }
    return {};
}

// A connection that failed has its reason in SO_ERROR.
Result<bool> TSocket::WaitConnected(std::int32_t milliseconds) {
    const Result<TReadiness> ready = WaitFor(Native(Handle), false, milliseconds);
    if (!ready)
        return ready.Error();
    if (!ready.Value().Ready)
        return false;
    if (ready.Value().Failed) {
        int error = 0;
        int length = sizeof error;
        if (::getsockopt(Native(Handle), SOL_SOCKET, SO_ERROR, reinterpret_cast<char*>(&error),
                         &length) != 0)
            return SocketFailure("connect");
        return SocketFailure("connect", error);
    }
    return true;
}

Result<TReceived> TSocket::ReceiveAvailable(char* buffer, std::size_t length) {
    u_long nonBlocking = 1;
    if (::ioctlsocket(Native(Handle), FIONBIO, &nonBlocking) != 0)
        return SocketFailure("recv");
    const int count = static_cast<int>(std::min<std::size_t>(length, INT_MAX));
    const int got = ::recv(Native(Handle), buffer, count, 0);
    if (got > 0)
        return TReceived{static_cast<std::size_t>(got), false};
    if (got == 0)
        return TReceived{0, true};
    const int code = ::WSAGetLastError();
    if (code == WSAEWOULDBLOCK)
        return TReceived{};
    return SocketFailure("recv", code);
}

Result<bool> TSocket::WaitReadable(std::int32_t milliseconds) {
    const Result<TReadiness> ready = WaitFor(Native(Handle), true, milliseconds);
    if (!ready)
        return ready.Error();
    return ready.Value().Ready;
}

Result<TSocketAddress> TSocket::LocalAddress() const {
    sockaddr_in own{};
    int length = sizeof own;
    if (::getsockname(Native(Handle), reinterpret_cast<sockaddr*>(&own), &length) != 0)
        return SocketFailure("getsockname");
    return TSocketAddress{own.sin_addr.s_addr, own.sin_port};
}

void TSocket::Close() {
    if (IsOpen())
        ::closesocket(Native(std::exchange(Handle, Invalid)));
}

} // namespace quillery
