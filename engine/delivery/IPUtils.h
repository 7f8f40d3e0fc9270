// Address texts to socket addresses, and connecting with a time limit.
#pragma once

#include "engine/platform/Machine.h"
#include "engine/platform/io/Socket.h"
#include "engine/platform/io/Thread.h"

#include <atomic>
#include <cstdint>
#include <string>
#include <string_view>

namespace quillery {

// Data shared by a waiting caller and one worker thread. Each side calls Release exactly once;
// the second call frees the object, so a caller that gave up never waits for a late worker.
class TThreadData {
public:
    TThreadData() { ++Live; }
    TThreadData(const TThreadData&) = delete;
    TThreadData& operator=(const TThreadData&) = delete;
    void Release();
    // How many exist now; lets a caller check that late workers cleaned up.
    static int LiveCount() { return Live; }

protected:
    virtual ~TThreadData() { --Live; }

private:
    TCriticalSection Lock;
    bool Released = false;
    static inline std::atomic<int> Live{0};
};

class TSINThreadData : public TThreadData {
public:
    std::string HostText;
    std::uint32_t Address = NoAddress;
};

class TConnectThreadData : public TThreadData {
public:
    TSocket Socket;
    TSocketAddress SocketAddress;
    // Set by the worker before it ends.
    Result<void> Connected;
};

// Host and optional ":" port; a host name is resolved, within timeOut milliseconds unless it
// is -1. The resolver is shared with the worker thread, which may outlive the call.
bool ParseAddress(const std::string& text, std::uint16_t defaultPort, std::int32_t timeOut,
                  const std::shared_ptr<HostResolver>& resolver, TSocketAddress& address);

// Connects within timeOut milliseconds unless it is -1; a connection that takes longer fails as
// timed out.
Result<void> ConnectWithTimeOut(TSocket& socket, const TSocketAddress& address,
                                std::int32_t timeOut);

// How long a send without a time-out waits while the peer takes nothing.
inline constexpr std::int32_t StalledSendLimit = 60000;

// Sends all of the text: within timeOut milliseconds in all, or with timeOut -1 for as long as
// the peer keeps taking bytes, giving up once it has taken none for StalledSendLimit. A send
// that gives up fails as timed out.
Result<void> SendWithTimeOut(TSocket& socket, std::string_view text, std::int32_t timeOut);

} // namespace quillery
