/*
 * Runs a TLS client over two memory buffers: Flush carries what OpenSSL wrote to the socket, Fill
 * carries what the socket received to OpenSSL. Handshake creates the connection and must succeed
 * before Send or Receive use it. All three go through Drive, which repeats an OpenSSL call,
 * flushing after each try and filling when input is wanted, until it succeeds, fails or the peer
 * ends the connection. One deadline covers all the rounds of a call.
 */
#include "database/mail/TlsChannel.h"

#include "engine/platform/io/TimedSocket.h"

#include <openssl/err.h>
#include <openssl/ssl.h>
#include <openssl/x509v3.h>

#include <algorithm>
#include <array>
#include <climits>

namespace quillery {

// Defined here to keep OpenSSL's types out of the header, which is why the constructor and
// destructor are in this file too. The buffers are named from OpenSSL's side: it reads Incoming
// and writes Outgoing.
struct TTlsChannel::TState {
    SSL_CTX* Context = nullptr;
    SSL* Connection = nullptr;
    // Owned by the connection once set on it.
    BIO* Incoming = nullptr;
    BIO* Outgoing = nullptr;
};

namespace {

std::chrono::milliseconds Left(TTlsChannel::TDeadline deadline) {
    const auto left =
        std::chrono::ceil<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now());
    return std::max(left, std::chrono::milliseconds(0));
}

// OpenSSL's reason for the last failure of this thread, or the verification's.
TError TlsFailure(const char* what, SSL* connection) {
    // The verification's verdict comes first because it names the cause, such as an expired
    // certificate, where the error queue has only a general entry. Callers pass null for failures
    // before the handshake, when there is no verdict yet.
    if (connection != nullptr) {
        const long verified = SSL_get_verify_result(connection);
        if (verified != X509_V_OK)
            return {0, std::string(what) + ": certificate verify failed: " +
                           X509_verify_cert_error_string(verified)};
    }
    // Takes the oldest entry of this thread's queue; 0 means the queue is empty, so a fixed text
    // is used.
    const unsigned long error = ERR_get_error();
    if (error == 0)
        return {0, std::string(what) + ": the TLS layer failed"};
    std::array<char, 256> text{};
    ERR_error_string_n(error, text.data(), text.size());
    return {0, std::string(what) + ": " + text.data()};
}

} // namespace

TTlsChannel::TTlsChannel(TSocket& socket, const std::atomic<bool>& cancelled)
    : Socket(socket), Cancelled(cancelled), State(std::make_unique<TState>()) {}

TTlsChannel::~TTlsChannel() {
    // Once SSL_set_bio has run, the connection owns both buffers and SSL_free releases them;
    // freeing them here as well would be a double free. The free functions accept null, so a
    // channel that never began a handshake needs no special case.
    if (State->Connection != nullptr)
        SSL_free(State->Connection);
    else {
        BIO_free(State->Incoming);
        BIO_free(State->Outgoing);
    }
    SSL_CTX_free(State->Context);
}

// Empties Outgoing in pieces of at most 16384 bytes: 40000 bytes go out as 16384, 16384 and 7232.
// Each piece gets only the time still left, and BIO_read on an empty buffer gives no positive
// count, which ends the loop.
Result<void> TTlsChannel::Flush(TDeadline deadline) {
    std::array<char, 16384> buffer;
    for (int got; (got = BIO_read(State->Outgoing, buffer.data(), buffer.size())) > 0;)
        if (Result<void> sent = SendAllWithin(
                Socket, std::string_view(buffer.data(), static_cast<std::size_t>(got)),
                Left(deadline), Cancelled);
            !sent)
            return sent;
    return {};
}

// Makes one receive call, however little it brings; Drive asks again if OpenSSL still wants more.
Result<bool> TTlsChannel::Fill(TDeadline deadline) {
    std::array<char, 16384> buffer;
    const Result<TReceived> got =
        ReceiveWithin(Socket, buffer.data(), buffer.size(), Left(deadline), Cancelled);
    if (!got)
        return got.Error();
    if (got.Value().Closed)
        return false;
    BIO_write(State->Incoming, buffer.data(), static_cast<int>(got.Value().Count));
    return true;
}

template <class TCall>
Result<int> TTlsChannel::Drive(const char* what, TDeadline deadline, TCall call) {
    for (;;) {
        // SSL_get_error also looks at the thread's error queue, so an entry left by an earlier
        // call could make a mere wish for input look like a failure.
        ERR_clear_error();
        const int done = call();
        // Must be asked right after the call, before Flush uses OpenSSL again.
        const int error = done > 0 ? SSL_ERROR_NONE : SSL_get_error(State->Connection, done);
        // What OpenSSL wrote, a handshake message or an alert, goes out in any case.
        if (Result<void> flushed = Flush(deadline); !flushed)
            return flushed.Error();
        if (done > 0)
            return done;
        // The peer sent its TLS closing alert.
        if (error == SSL_ERROR_ZERO_RETURN)
            return 0;
        // Wanting input is the one state that another round can resolve. The outgoing memory
        // buffer grows as needed, so OpenSSL does not have to wait for room to write.
        if (error != SSL_ERROR_WANT_READ)
            return TlsFailure(what, State->Connection);
        const Result<bool> filled = Fill(deadline);
        if (!filled)
            return filled.Error();
        if (!filled.Value())
            return 0;
    }
}

Result<void> TTlsChannel::Handshake(const std::string& host, TDeadline deadline) {
    State->Context = SSL_CTX_new(TLS_client_method());
    if (State->Context == nullptr)
        return TlsFailure("TLS", nullptr);
    SSL_CTX_set_min_proto_version(State->Context, TLS1_2_VERSION);
    SSL_CTX_set_verify(State->Context, SSL_VERIFY_PEER, nullptr);
    if (SSL_CTX_set_default_verify_paths(State->Context) != 1)
        return TlsFailure("TLS trust store", nullptr);
    State->Connection = SSL_new(State->Context);
    State->Incoming = BIO_new(BIO_s_mem());
    State->Outgoing = BIO_new(BIO_s_mem());
    if (State->Connection == nullptr || State->Incoming == nullptr || State->Outgoing == nullptr)
        return TlsFailure("TLS", nullptr);
    // Hands both buffers over to the connection.
    SSL_set_bio(State->Connection, State->Incoming, State->Outgoing);
    // SSL_do_handshake needs the client role to be set beforehand.
    SSL_set_connect_state(State->Connection);

    X509_VERIFY_PARAM* check = SSL_get0_param(State->Connection);
    // A certificate for "*.example.com" can still match, one for "mail*.example.com" cannot.
    X509_VERIFY_PARAM_set_hostflags(check, X509_CHECK_FLAG_NO_PARTIAL_WILDCARDS);
    const bool isAddress = ParseDottedAddress(host) != NoAddress;
    const bool named = isAddress
                           ? X509_VERIFY_PARAM_set1_ip_asc(check, host.c_str()) == 1
                           : X509_VERIFY_PARAM_set1_host(check, host.c_str(), host.size()) == 1 &&
                                 SSL_set_tlsext_host_name(State->Connection, host.c_str()) == 1;
    if (!named)
        return TlsFailure("TLS host name", nullptr);

    const Result<int> done =
        Drive("TLS handshake", deadline, [this] { return SSL_do_handshake(State->Connection); });
    if (!done)
        return done.Error();
    // Drive reports an ended connection as 0 and not as an error, so it has to be turned into a
    // failure here.
    if (done.Value() == 0)
        return TError{0, "TLS handshake: the server closed the connection"};
    return {};
}

// Empty input sends nothing and never reaches SSL_write. The view moves on only after a success,
// so the retries inside Drive repeat the same pointer and length, as OpenSSL demands.
Result<void> TTlsChannel::Send(std::string_view bytes, TDeadline deadline) {
    while (!bytes.empty()) {
        // OpenSSL takes an int. As partial writes are not enabled, a success covers the whole
        // count, and a second pass happens only for more than INT_MAX bytes.
        const int count = static_cast<int>(std::min<std::size_t>(bytes.size(), INT_MAX));
        const Result<int> sent = Drive("TLS send", deadline, [&] {
            return SSL_write(State->Connection, bytes.data(), count);
        });
        if (!sent)
            return sent.Error();
        if (sent.Value() == 0)
            return TError{0, "TLS send: the server closed the connection"};
        bytes.remove_prefix(static_cast<std::size_t>(sent.Value()));
    }
    return {};
}

Result<TReceived> TTlsChannel::Receive(char* buffer, std::size_t length, TDeadline deadline) {
    const int count = static_cast<int>(std::min<std::size_t>(length, INT_MAX));
    const Result<int> got =
        Drive("TLS receive", deadline, [&] { return SSL_read(State->Connection, buffer, count); });
    if (!got)
        return got.Error();
    // The peer's end of the connection is a normal result here, not an error, as with the plain
    // socket.
    if (got.Value() == 0)
        return TReceived{0, true};
    return TReceived{static_cast<std::size_t>(got.Value()), false};
}

} // namespace quillery
