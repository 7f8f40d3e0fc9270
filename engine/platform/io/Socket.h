// Portable TCP client sockets. Errors are kept per thread as Windows socket error codes on
// every platform, so their names read the same everywhere.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace quillery {

using TSocketHandle = std::intptr_t;
inline constexpr TSocketHandle InvalidSocket = -1;

// An IPv4 socket address; both fields in network byte order.
struct TSocketAddress {
    std::uint32_t Address = 0xFFFFFFFFu;
    std::uint16_t Port = 0;
};

inline constexpr std::uint32_t NoAddress = 0xFFFFFFFFu;

// The address of a dotted-decimal text in network order, or NoAddress.
std::uint32_t ParseDottedAddress(std::string_view text);
std::string DottedAddress(std::uint32_t networkOrder);
std::uint16_t HostToNetwork16(std::uint16_t value);
std::uint16_t NetworkToHost16(std::uint16_t value);

TSocketHandle CreateTcpSocket();
bool ConnectSocket(TSocketHandle socket, const TSocketAddress& address);
// A second handle to the same socket, for a worker that may outlive the caller's handle.
TSocketHandle DuplicateSocket(TSocketHandle socket);
// Bytes written by one send call, or -1.
long SendSocket(TSocketHandle socket, const char* data, std::size_t length);
void CloseSocket(TSocketHandle socket);

int LastSocketError();
void SetLastSocketError(int code);

} // namespace quillery
