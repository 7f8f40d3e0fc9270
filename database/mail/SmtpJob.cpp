/*
 * Carries one job from its start delay to the end of its SMTP session, all on the calling thread.
 * RunSmtpJob finds the server's address, connects a socket, hands it to a transport and lets
 * RunSmtpSession hold the dialogue. The end of the job's time is fixed at entry, so the delay and
 * the host lookup use up part of it. A step that fails returns the user's text at once.
 */
#include "database/mail/SmtpJob.h"

#include "database/mail/SmtpAddress.h"
#include "database/mail/SmtpMessages.h"
#include "database/mail/SmtpSession.h"
#include "database/mail/SocketTransport.h"
#include "engine/platform/SocketErrors.h"
#include "engine/platform/io/HostLookup.h"
#include "engine/platform/io/TimedSocket.h"

#include <random>
#include <thread>

namespace quillery {

namespace {

using Clock = std::chrono::steady_clock;

// A random 50 to 149 ms, so that jobs started together do not reach the server at once;
// false when cancelled meanwhile.
bool StartDelay(const std::atomic<bool>& cancelled) {
    // One generator per thread, seeded at its first use, so jobs running side by side share no
    // state.
    thread_local std::mt19937 random{std::random_device{}()};
    const std::chrono::milliseconds delay{std::uniform_int_distribution<int>(50, 149)(random)};
    const Clock::time_point end = Clock::now() + delay;
    while (!cancelled.load()) {
        const auto left = end - Clock::now();
        if (left <= Clock::duration::zero())
            return true;
        // The sleep is cut into slices of at most CancelSlice, so that a cancel is noticed before
        // the whole delay has passed.
        std::this_thread::sleep_for(std::min<Clock::duration>(left, CancelSlice));
    }
    return false;
}

// A dotted address is used as it is, without a lookup; for a name the first address found is
// taken, and NoAddress means there was none.
std::uint32_t ResolveHost(const std::string& host) {
    if (const std::uint32_t dotted = ParseDottedAddress(host); dotted != NoAddress)
        return dotted;
    const TResolveResult found = LookupHostAddresses(host);
    return found.Addresses.empty() ? NoAddress : found.Addresses.front();
}

bool IsTimeOut(const TError& error) {
    return error.Code == SocketError("ETIMEDOUT") || error.Code == SocketError("EINTR");
}

} // namespace

std::string RunSmtpJob(const TSmtpJob& job, const std::atomic<bool>& cancelled) {
    const Clock::time_point jobEnd = Clock::now() + job.Timeouts.Job;
    if (!StartDelay(cancelled))
        return SmtpMessage("EmailTimeOut");

    const std::optional<TSmtpAddress> address = ParseSmtpAddress(job.SMTPAddress);
    // A text that cannot be parsed and a host that cannot be found both end as NoAddress and give
    // the same message. Past that check, address is known to hold a value.
    const std::uint32_t host = address ? ResolveHost(address->Host) : NoAddress;
    if (host == NoAddress)
        return SmtpMessage("IncorrectSMTPAddress", job.SMTPAddress);
    const TSocketAddress peer{host, HostToNetwork16(address->Port)};

    Result<TSocket> socket = CreateTcpSocket();
    if (!socket)
        return SmtpMessage("TCPSocketError");
    // With 12 s of the job left, a connect limit of 30 s shrinks to 12 s. Rounding up keeps a
    // remaining fraction of a millisecond from becoming zero.
    const auto connectLimit = std::min(
        job.Timeouts.Connect, std::chrono::ceil<std::chrono::milliseconds>(jobEnd - Clock::now()));
    if (const Result<void> connected = ConnectWithin(socket.Value(), peer, connectLimit, cancelled);
        !connected)
        return IsTimeOut(connected.Error()) ? SmtpMessage("EmailTimeOut")
                                            : SmtpMessage("UnableToConnectToSMTP", job.SMTPAddress);

    TSocketTransport transport(std::move(socket.Value()), peer, address->Host, job.Timeouts, jobEnd,
                               cancelled);
    return RunSmtpSession(job, transport, SystemMailStamps(job.ReplyTo));
}

} // namespace quillery
