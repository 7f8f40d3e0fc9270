// Portable TCP client sockets. A call that fails gives back a Windows socket error number on
// every platform, so its name (SocketErrorName, which is the error's text) reads the same
// everywhere.
#pragma once

#include "util/Result.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

namespace quillery {

// An IPv4 socket address; both fields in network byte order.
struct TSocketAddress {
    std::uint32_t Address = 0xFFFFFFFFu;
    std::uint16_t Port = 0;
};

inline constexpr std::uint32_t NoAddress = 0xFFFFFFFFu;

// What one receive that does not wait found: bytes, or the peer's end of the connection; neither
// when nothing has arrived yet.
struct TReceived {
    std::size_t Count = 0;
    bool Closed = false;
};

// The address of a dotted-decimal text in network order, or NoAddress.
std::uint32_t ParseDottedAddress(std::string_view text);
std::string DottedAddress(std::uint32_t networkOrder);
std::uint16_t HostToNetwork16(std::uint16_t value);
std::uint16_t NetworkToHost16(std::uint16_t value);

// A TCP socket, closed when the object goes.
class TSocket {
public:
    // The system's handle: a descriptor, or a Windows socket.
    using THandle = std::intptr_t;

    TSocket() = default;
    explicit TSocket(THandle handle) : Handle(handle) {}
    TSocket(TSocket&& other) noexcept : Handle(std::exchange(other.Handle, Invalid)) {}
    TSocket& operator=(TSocket&& other) noexcept {
        if (this != &other) {
            Close();
            Handle = std::exchange(other.Handle, Invalid);
        }
        return *this;
    }
    TSocket(const TSocket&) = delete;
    TSocket& operator=(const TSocket&) = delete;
    ~TSocket() { Close(); }

    bool IsOpen() const { return Handle != Invalid; }
    // For the platform layer's own system calls; the object keeps owning it.
    THandle NativeHandle() const { return Handle; }

    // Blocks as long as the system's connect does.
    Result<void> Connect(const TSocketAddress& address);
    // A second handle to the same socket, for a worker that may outlive this one; the connection
    // ends when the last handle is closed.
    Result<TSocket> Duplicate() const;
    // Hands the system what it can take now without waiting: the bytes it took, 0 when its
    // buffer is full.
    Result<std::size_t> SendAvailable(const char* data, std::size_t length);
    // Waits until the socket can take more bytes or has failed, for at most the time; false
    // when the time ran out first.
    Result<bool> WaitWritable(std::int32_t milliseconds);
    // Starts connecting without waiting for the peer; the socket does not block from then on.
    Result<void> StartConnect(const TSocketAddress& address);
    // Waits at most the time for the connection StartConnect began: true once it stands, false
    // when the time ran out first; a refused or failed connection is the error.
    Result<bool> WaitConnected(std::int32_t milliseconds);
    // Takes what has arrived, at most length bytes, without waiting.
    Result<TReceived> ReceiveAvailable(char* buffer, std::size_t length);
    // Waits until bytes or the peer's end have arrived, for at most the time; false when the
    // time ran out first.
    Result<bool> WaitReadable(std::int32_t milliseconds);
    // This end's address of a connected socket.
    Result<TSocketAddress> LocalAddress() const;
    void Close();

private:
    static constexpr THandle Invalid = -1;
    THandle Handle = Invalid;
};

Result<TSocket> CreateTcpSocket();

} // namespace quillery
