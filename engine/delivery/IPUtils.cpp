#include "engine/delivery/IPUtils.h"

#include "util/StringUtils.h"

#include <utility>

namespace quillery {

void TThreadData::Release() {
    Lock.Enter();
    if (Released) {
        Lock.Leave();
        delete this;
        return;
    }
    Released = true;
    Lock.Leave();
}

namespace {

std::uint32_t ResolveWithTimeOut(const std::string& host, std::int32_t timeOut,
                                 const std::shared_ptr<HostResolver>& resolver) {
    if (timeOut == -1) {
        const TResolveResult result = resolver->Resolve(host);
        if (result.Addresses.empty()) {
            SetLastSocketError(result.Error);
            return NoAddress;
        }
        return result.Addresses.front();
    }
    auto* data = new TSINThreadData;
    data->HostText = host;
    auto worker = TWorkerThread::Start([data, resolver]() {
        const TResolveResult result = resolver->Resolve(data->HostText);
        if (!result.Addresses.empty())
            data->Address = result.Addresses.front();
        data->Release();
    });
    std::uint32_t address = NoAddress;
    if (worker->WaitFor(static_cast<std::uint32_t>(timeOut < 0 ? 0 : timeOut)))
        address = data->Address;
    worker.reset();
    data->Release();
    return address;
}

} // namespace

bool ParseAddress(const std::string& text, std::uint16_t defaultPort, std::int32_t timeOut,
                  const std::shared_ptr<HostResolver>& resolver, TSocketAddress& address) {
    std::string host = TrimBlanks(text);
    std::int32_t port = defaultPort;
    if (const std::size_t colon = text.find(':'); colon != std::string::npos) {
        host = TrimBlanks(text.substr(0, colon));
        std::int32_t given = 0;
        if (TryParseInt(TrimBlanks(text.substr(colon + 1)), given))
            port = given;
    }
    address.Port = HostToNetwork16(static_cast<std::uint16_t>(port));
    address.Address = ParseDottedAddress(host);
    if (address.Address == NoAddress)
        address.Address = ResolveWithTimeOut(host, timeOut, resolver);
    return address.Address != NoAddress;
}

bool ConnectWithTimeOut(TSocketHandle socket, const TSocketAddress& address, std::int32_t timeOut) {
    if (timeOut == -1)
        return ConnectSocket(socket, address);
    // The worker connects through its own handle: the caller may close its handle after
    // giving up, and the number must not be reused under the worker.
    const TSocketHandle workerSocket = DuplicateSocket(socket);
    if (workerSocket == InvalidSocket)
        return false;
    auto* data = new TConnectThreadData;
    data->Socket = workerSocket;
    data->SocketAddress = address;
    auto worker = TWorkerThread::Start([data]() {
        data->Connected = ConnectSocket(data->Socket, data->SocketAddress);
        CloseSocket(data->Socket);
        data->Release();
    });
    bool connected = false;
    if (worker->WaitFor(static_cast<std::uint32_t>(timeOut < 0 ? 0 : timeOut)))
        connected = data->Connected;
    worker.reset();
    data->Release();
    return connected;
}

std::string SocketErrorName(int code) {
    static const std::pair<int, const char*> Names[] = {
        {10004, "EINTR"},           {10009, "EBADF"},        {10013, "EACCES"},
        {10014, "EFAULT"},          {10022, "EINVAL"},       {10024, "EMFILE"},
        {10035, "EWOULDBLOCK"},     {10036, "EINPROGRESS"},  {10037, "EALREADY"},
        {10038, "ENOTSOCK"},        {10039, "EDESTADDRREQ"}, {10040, "EMSGSIZE"},
        {10041, "EPROTOTYPE"},      {10042, "ENOPROTOOPT"},  {10043, "EPROTONOSUPPORT"},
        {10044, "ESOCKTNOSUPPORT"}, {10045, "EOPNOTSUPP"},   {10046, "EPFNOSUPPORT"},
        {10047, "EAFNOSUPPORT"},    {10048, "EADDRINUSE"},   {10049, "EADDRNOTAVAIL"},
        {10050, "ENETDOWN"},        {10051, "ENETUNREACH"},  {10052, "ENETRESET"},
        {10053, "ECONNABORTED"},    {10054, "ECONNRESET"},   {10055, "ENOBUFS"},
        {10056, "EISCONN"},         {10057, "ENOTCONN"},     {10058, "ESHUTDOWN"},
        {10059, "ETOOMANYREFS"},    {10060, "ETIMEDOUT"},    {10061, "ECONNREFUSED"},
        {10062, "ELOOP"},           {10063, "ENAMETOOLONG"}, {10064, "EHOSTDOWN"},
        {10065, "EHOSTUNREACH"},    {10066, "ENOTEMPTY"},    {10067, "EPROCLIM"},
        {10068, "EUSERS"},          {10069, "EDQUOT"},       {10070, "ESTALE"},
        {10071, "EREMOTE"},         {10091, "SYSNOTREADY"},  {10092, "VERNOTSUPPORTED"},
        {10093, "NOTINITIALISED"},  {10101, "EDISCON"},      {11001, "HOST_NOT_FOUND"},
        {11002, "TRY_AGAIN"},       {11003, "NO_RECOVERY"},  {11004, "NO_DATA"},
    };
    if (code == 0)
        return "WSA_NOERRORS";
    for (const auto& [value, name] : Names)
        if (value == code)
            return std::string("WSA_") + name;
    return "WSA_" + std::to_string(code);
}

std::string SocketErrorName() {
    return SocketErrorName(LastSocketError());
}

} // namespace quillery
