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

thread_local int LastError = 0;

void SetErrorFromSystem() {
    LastError = ::WSAGetLastError();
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

SOCKET Native(TSocketHandle socket) {
    return static_cast<SOCKET>(socket);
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

TSocketHandle CreateTcpSocket() {
    if (!SocketLayerStarted()) {
        LastError = SocketError("NOTINITIALISED");
        return InvalidSocket;
    }
    const SOCKET handle = ::socket(AF_INET, SOCK_STREAM, 0);
    if (handle == INVALID_SOCKET) {
        SetErrorFromSystem();
        return InvalidSocket;
    }
    return static_cast<TSocketHandle>(handle);
}

bool ConnectSocket(TSocketHandle socket, const TSocketAddress& address) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = address.Port;
    target.sin_addr.s_addr = address.Address;
    if (::connect(Native(socket), reinterpret_cast<const sockaddr*>(&target), sizeof target) != 0) {
        SetErrorFromSystem();
        return false;
    }
    return true;
}

// A socket handle is duplicated through the socket layer itself, which keeps the connection
// until the last handle is closed.
TSocketHandle DuplicateSocket(TSocketHandle socket) {
    WSAPROTOCOL_INFOA protocol{};
    if (::WSADuplicateSocketA(Native(socket), ::GetCurrentProcessId(), &protocol) != 0) {
        SetErrorFromSystem();
        return InvalidSocket;
    }
    const SOCKET handle =
        ::WSASocketA(FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, FROM_PROTOCOL_INFO, &protocol, 0, 0);
    if (handle == INVALID_SOCKET) {
        SetErrorFromSystem();
        return InvalidSocket;
    }
    return static_cast<TSocketHandle>(handle);
}

long SendSocket(TSocketHandle socket, const char* data, std::size_t length) {
    const int count = static_cast<int>(std::min<std::size_t>(length, INT_MAX));
    const int sent = ::send(Native(socket), data, count, 0);
    if (sent == SOCKET_ERROR) {
        SetErrorFromSystem();
        return -1;
    }
    return sent;
}

void CloseSocket(TSocketHandle socket) {
    if (socket != InvalidSocket)
        ::closesocket(Native(socket));
}

int LastSocketError() {
    return LastError;
}
void SetLastSocketError(int code) {
    LastError = code;
}

} // namespace quillery
