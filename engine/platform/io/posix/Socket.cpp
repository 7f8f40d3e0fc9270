#include "engine/platform/io/Socket.h"

#include <arpa/inet.h>
#include <cerrno>
#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

#include <utility>

namespace quillery {

namespace {

thread_local int LastError = 0;

// The system's error numbers as the Windows socket error codes they correspond to.
int WindowsSocketError(int error) {
    static const std::pair<int, int> Table[] = {
        {EINTR, 10004},           {EBADF, 10009},        {EACCES, 10013},
        {EFAULT, 10014},          {EINVAL, 10022},       {EMFILE, 10024},
        {EWOULDBLOCK, 10035},     {EINPROGRESS, 10036},  {EALREADY, 10037},
        {ENOTSOCK, 10038},        {EDESTADDRREQ, 10039}, {EMSGSIZE, 10040},
        {EPROTOTYPE, 10041},      {ENOPROTOOPT, 10042},  {EPROTONOSUPPORT, 10043},
        {ESOCKTNOSUPPORT, 10044}, {EOPNOTSUPP, 10045},   {EPFNOSUPPORT, 10046},
        {EAFNOSUPPORT, 10047},    {EADDRINUSE, 10048},   {EADDRNOTAVAIL, 10049},
        {ENETDOWN, 10050},        {ENETUNREACH, 10051},  {ENETRESET, 10052},
        {ECONNABORTED, 10053},    {ECONNRESET, 10054},   {EPIPE, 10054},
        {ENOBUFS, 10055},         {EISCONN, 10056},      {ENOTCONN, 10057},
        {ESHUTDOWN, 10058},       {ETOOMANYREFS, 10059}, {ETIMEDOUT, 10060},
        {ECONNREFUSED, 10061},    {ELOOP, 10062},        {ENAMETOOLONG, 10063},
        {EHOSTDOWN, 10064},       {EHOSTUNREACH, 10065}, {ENOTEMPTY, 10066},
        {EUSERS, 10068},          {EDQUOT, 10069},       {ESTALE, 10070},
        {EREMOTE, 10071},
    };
    for (const auto& [system, windows] : Table)
        if (system == error)
            return windows;
    return error;
}

void SetErrorFromErrno() {
    LastError = WindowsSocketError(errno);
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

TSocketHandle CreateTcpSocket() {
    const int handle = ::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0);
    if (handle < 0) {
        SetErrorFromErrno();
        return InvalidSocket;
    }
    return handle;
}

bool ConnectSocket(TSocketHandle socket, const TSocketAddress& address) {
    sockaddr_in target{};
    target.sin_family = AF_INET;
    target.sin_port = address.Port;
    target.sin_addr.s_addr = address.Address;
    if (::connect(static_cast<int>(socket), reinterpret_cast<const sockaddr*>(&target),
                  sizeof target) != 0) {
        SetErrorFromErrno();
        return false;
    }
    return true;
}

TSocketHandle DuplicateSocket(TSocketHandle socket) {
    const int handle = ::fcntl(static_cast<int>(socket), F_DUPFD_CLOEXEC, 0);
    if (handle < 0) {
        SetErrorFromErrno();
        return InvalidSocket;
    }
    return handle;
}

long SendSocket(TSocketHandle socket, const char* data, std::size_t length) {
    // A peer that closed early must give an error, not end the process with a signal.
    const ssize_t sent = ::send(static_cast<int>(socket), data, length, MSG_NOSIGNAL);
    if (sent < 0) {
        SetErrorFromErrno();
        return -1;
    }
    return static_cast<long>(sent);
}

void CloseSocket(TSocketHandle socket) {
    if (socket != InvalidSocket)
        ::close(static_cast<int>(socket));
}

int LastSocketError() {
    return LastError;
}
void SetLastSocketError(int code) {
    LastError = code;
}

} // namespace quillery
