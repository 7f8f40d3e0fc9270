/*
 * Resolves address texts, connects and sends under time limits. With a limit set, resolving and
 * connecting run on a worker thread, and caller and worker share a heap object that the second
 * Release frees, so either side may finish first. Sending needs no worker, since it alternates
 * partial sends with bounded waits. A limit of -1 makes the first two block in the calling thread
 * and gives sending a stall limit in place of a total one.
 */
#include "engine/delivery/IPUtils.h"

#include "engine/platform/SocketErrors.h"
#include "util/StringUtils.h"

#include <algorithm>
#include <chrono>
#include <utility>

namespace quillery {

void TThreadData::Release() {
    Lock.Enter();
    if (Released) {
        // The lock is a member of the object, so it must be left before the object is deleted.
        Lock.Leave();
        delete this;
        return;
    }
    Released = true;
    Lock.Leave();
}

namespace {

// What a caller that stopped waiting for the connection or the send sees.
TError TimedOut(const std::string& what) {
    return {SocketError("ETIMEDOUT"), what + ": " + SocketErrorName(SocketError("ETIMEDOUT"))};
}

std::uint32_t ResolveWithTimeOut(const std::string& host, std::int32_t timeOut,
                                 const std::shared_ptr<HostResolver>& resolver) {
    if (timeOut == -1) {
        const TResolveResult result = resolver->Resolve(host);
        return result.Addresses.empty() ? NoAddress : result.Addresses.front();
    }
    // On the heap because the worker may still write to it after this function has returned.
    auto* data = new TSINThreadData;
    data->HostText = host;
    auto worker = TWorkerThread::Start([data, resolver]() {
        const TResolveResult result = resolver->Resolve(data->HostText);
        if (!result.Addresses.empty())
            data->Address = result.Addresses.front();
        data->Release();
    });
    std::uint32_t address = NoAddress;
    // Address is read only when the worker has ended in time; otherwise the worker may be writing
    // it at this moment. A negative limit other than -1 counts as 0.
    if (worker->WaitFor(static_cast<std::uint32_t>(timeOut < 0 ? 0 : timeOut)))
        address = data->Address;
    worker.reset();
    // Must follow the last use of data: if the worker has already released it, this call deletes
    // it.
    data->Release();
    return address;
}

} // namespace

bool ParseAddress(const std::string& text, std::uint16_t defaultPort, std::int32_t timeOut,
                  const std::shared_ptr<HostResolver>& resolver, TSocketAddress& address) {
    std::string host = TrimBlanks(text);
    std::int32_t port = defaultPort;
    // A port that does not parse is ignored and the default stays: "host:abc" with default 9997
    // uses port 9997.
    if (const std::size_t colon = text.find(':'); colon != std::string::npos) {
        host = TrimBlanks(text.substr(0, colon));
        std::int32_t given = 0;
        if (TryParseInt(TrimBlanks(text.substr(colon + 1)), given))
            port = given;
    }
    address.Port = HostToNetwork16(static_cast<std::uint16_t>(port));
    // The dotted form is tried first, so a numeric address needs neither the resolver nor a
    // worker.
    address.Address = ParseDottedAddress(host);
    if (address.Address == NoAddress)
        address.Address = ResolveWithTimeOut(host, timeOut, resolver);
    return address.Address != NoAddress;
}

Result<void> ConnectWithTimeOut(TSocket& socket, const TSocketAddress& address,
                                std::int32_t timeOut) {
    if (timeOut == -1)
        return socket.Connect(address);
    // The worker connects through its own handle: the caller may close its handle after
    // giving up, and the number must not be reused under the worker.
    Result<TSocket> workerSocket = socket.Duplicate();
    if (!workerSocket)
        return workerSocket.Error();
    auto* data = new TConnectThreadData;
    data->Socket = std::move(workerSocket.Value());
    data->SocketAddress = address;
    auto worker = TWorkerThread::Start([data]() {
        data->Connected = data->Socket.Connect(data->SocketAddress);
        data->Socket.Close();
        data->Release();
    });
    // The timed-out result is the starting value and stands unless the worker ends within the
    // limit.
    Result<void> connected = TimedOut("connect");
    if (worker->WaitFor(static_cast<std::uint32_t>(timeOut < 0 ? 0 : timeOut)))
        connected = data->Connected;
    worker.reset();
    data->Release();
    return connected;
}

Result<void> SendWithTimeOut(TSocket& socket, std::string_view text, std::int32_t timeOut) {
    using Clock = std::chrono::steady_clock;
    const bool limitedInAll = timeOut != -1;
    const std::chrono::milliseconds limit(limitedInAll ? std::max(timeOut, 0) : StalledSendLimit);
    Clock::time_point deadline = Clock::now() + limit;
    std::size_t done = 0;
    while (done < text.size()) {
        const Result<std::size_t> sent =
            socket.SendAvailable(text.data() + done, text.size() - done);
        if (!sent)
            return sent.Error();
        if (sent.Value() > 0) {
            done += sent.Value();
            // Without a total limit, each accepted chunk restarts the 60000 ms window, so a slow
            // but moving transfer goes on. With a limit, the deadline stays where it was first
            // set.
            if (!limitedInAll)
                deadline = Clock::now() + limit;
            continue;
        }
        // Rounded up, because 0.4 ms left would otherwise become 0 and time out early; here it
        // still allows a wait of 1 ms.
        const auto left = std::chrono::ceil<std::chrono::milliseconds>(deadline - Clock::now());
        if (left.count() <= 0)
            return TimedOut("send");
        // Only an error ends the loop here. A wait that ran out goes round again, tries one more
        // send and then meets the deadline check.
        const Result<bool> writable = socket.WaitWritable(static_cast<std::int32_t>(left.count()));
        if (!writable)
            return writable.Error();
    }
    return {};
}

} // namespace quillery
