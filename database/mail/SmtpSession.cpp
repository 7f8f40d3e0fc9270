/*
 * Holds the SMTP dialogue for one job over a given transport. Run reads the server's greeting,
 * greets back, negotiates encryption, logs in if asked to and then delivers to one recipient after
 * another. The steps work in lockstep: a command is sent and its reply awaited before the next
 * one. The latest reply is kept in Reply, where the encryption step looks for the offered
 * extensions. The first step that fails ends the session with its text.
 */
#include "database/mail/SmtpSession.h"

#include "database/mail/EMailConfig.h"
#include "database/mail/MailLines.h"
#include "database/mail/SmtpMessages.h"
#include "database/mail/SmtpReply.h"
#include "engine/platform/SocketErrors.h"
#include "util/Base64.h"

#include <array>
#include <optional>

namespace quillery {

namespace {

// The size of one receive, as the dialogue has always read.
constexpr std::size_t ReceiveSize = 1025;

// Holds the job, the transport and the stamps by reference, so all three must outlive Run.
class TSmtpSession {
public:
    TSmtpSession(const TSmtpJob& job, TSmtpTransport& transport, const TMailStamps& stamps)
        : Job(job), Transport(transport), Stamps(stamps) {}

    std::string Run();

private:
    // Each step gives the failure's text, or nothing when the dialogue goes on.
    using TStep = std::optional<std::string>;

    TStep SendLine(std::string_view line);
    // Reads one reply into Reply; a code outside the accepted ones fails with the whole line.
    TStep ReadReply();
    TStep Command(std::string_view line);
    TStep Greet(bool extended);
    TStep StartTls();
    TStep NegotiateSecurity();
    TStep Login();
    TStep Deliver(const TSmtpRecipient& recipient);
    std::string Encoded(std::string_view line) const {
        return MailCharsetBytes(line, Job.Encoding);
    }

    const TSmtpJob& Job;
    TSmtpTransport& Transport;
    const TMailStamps& Stamps;
    TSmtpReplyReader Reader;
    // The latest complete reply, replaced by each ReadReply; code that needs an earlier answer
    // must look at it before the next command.
    TSmtpReply Reply;
};

std::string TimedOut() {
    return SmtpMessage("EmailTimeOut");
}

TSmtpSession::TStep TSmtpSession::SendLine(std::string_view line) {
    // Any failure to send is told as a time-out, whatever its cause.
    if (!Transport.Send(std::string(line) + "\r\n"))
        return TimedOut();
    return std::nullopt;
}

TSmtpSession::TStep TSmtpSession::ReadReply() {
    std::optional<TSmtpReply> reply;
    while (!(reply = Reader.Take())) {
        std::array<char, ReceiveSize> buffer;
        const Result<TReceived> got = Transport.Receive(buffer.data(), buffer.size());
        // A connection closed by the server in the middle of a reply gives the same text as a
        // receive that failed.
        if (!got || got.Value().Closed)
            return TimedOut();
        Reader.Append(std::string_view(buffer.data(), got.Value().Count));
    }
    Reply = std::move(*reply);
    if (!IsAcceptedSmtpCode(Reply.Code()))
        return SmtpMessage("SMTPServerErrorCode") + " " + Reply.Final();
    return std::nullopt;
}

TSmtpSession::TStep TSmtpSession::Command(std::string_view line) {
    // A TStep that holds a value is a failure, so the condition is true when the step went wrong.
    if (TStep failed = SendLine(Encoded(SafeCommandLine(line))))
        return failed;
    return ReadReply();
}

// The start-up address, or this end of the connection when none was found.
TSmtpSession::TStep TSmtpSession::Greet(bool extended) {
    const std::string local =
        Job.LocalAddress.empty() ? Transport.LocalAddressLiteral() : Job.LocalAddress;
    return Command((extended ? "EHLO " : "HELO ") + local);
}

// Does the handshake alone; the STARTTLS command, where one is needed, must have been accepted
// before. An interrupted handshake is told as a time-out, other errors with their own text.
TSmtpSession::TStep TSmtpSession::StartTls() {
    const Result<void> started = Transport.StartTls();
    if (started)
        return std::nullopt;
    const int code = started.Error().Code;
    if (code == SocketError("ETIMEDOUT") || code == SocketError("EINTR"))
        return TimedOut();
    return SmtpMessage("SMTPTLSFailed", started.Error().Text);
}

// With STARTTLS whatever the server sent before the handshake is dropped, and it is greeted
// again over the encrypted connection.
TSmtpSession::TStep TSmtpSession::NegotiateSecurity() {
    const bool wanted = Job.Security == EMailSecurityStartTlsOffered ||
                        Job.Security == EMailSecurityStartTlsRequired;
    // Nothing is to be done either when the settings ask for no STARTTLS or when the connection
    // has been encrypted from the start.
    if (!wanted || Transport.Encrypted())
        return std::nullopt;
    // Reply still holds the answer to EHLO here, so no command may come between Greet and this
    // test.
    if (!Reply.Offers("STARTTLS")) {
        if (Job.Security == EMailSecurityStartTlsRequired)
            return SmtpMessage("SMTPNoStartTLS", Job.SMTPAddress);
        // When encryption is merely preferred, the session goes on in the clear; Login then
        // decides by itself whether the login may be sent.
        return std::nullopt;
    }
    if (TStep failed = Command("STARTTLS"))
        return failed;
    if (TStep failed = StartTls())
        return failed;
    Reader.Clear();
    return Greet(true);
}

// The login leaves the program only encrypted, unless the server is this computer or the
// settings allow it in the clear.
TSmtpSession::TStep TSmtpSession::Login() {
    if (!Transport.Encrypted() && !Transport.PeerIsLoopback() && !Job.AllowPlainAuth)
        return SmtpMessage("SMTPPlainLogin", Job.SMTPAddress);
    if (TStep failed = Command("AUTH LOGIN"))
        return failed;
    // The user name is encoded here, but the password below is sent as held, since encoding it
    // again would give the server a different password.
    if (TStep failed = Command(EncodeBase64(Job.UserName)))
        return failed;
    return Command(Job.Password);
}

// One whole transaction with a single recipient, as the message differs from one recipient to the
// next. After DATA the server reads everything as message text until the line with the single dot,
// so its next reply is awaited after that line.
TSmtpSession::TStep TSmtpSession::Deliver(const TSmtpRecipient& recipient) {
    if (TStep failed = Command("MAIL From:<" + Job.ReplyTo + ">"))
        return failed;
    if (TStep failed = Command("RCPT To:<" + recipient.Address + ">"))
        return failed;
    if (TStep failed = Command("DATA"))
        return failed;
    std::string message;
    // The lines are already converted and made safe by MailMessageLines, so they go to the
    // transport directly and not through Command.
    for (const std::string& line : MailMessageLines(Job, recipient, Stamps))
        message += line + "\r\n";
    if (!Transport.Send(message))
        return TimedOut();
    if (TStep failed = SendLine("."))
        return failed;
    return ReadReply();
}

std::string TSmtpSession::Run() {
    // With TLS from the start the handshake comes before anything is read, as even the server's
    // greeting is then encrypted.
    if (Job.Security == EMailSecurityTls)
        if (TStep failed = StartTls())
            return *failed;
    if (TStep failed = ReadReply())
        return *failed;
    // Extensions such as AUTH and STARTTLS need EHLO; a job that uses neither greets with HELO.
    const bool extended = Job.Authorization || Job.Security == EMailSecurityStartTlsOffered ||
                          Job.Security == EMailSecurityStartTlsRequired;
    if (TStep failed = Greet(extended))
        return *failed;
    if (TStep failed = NegotiateSecurity())
        return *failed;
    // The login follows the encryption step, so that it can go over the encrypted connection.
    if (Job.Authorization)
        if (TStep failed = Login())
            return *failed;
    // A failure stops the loop: messages to earlier recipients have been accepted by then, and
    // later ones are not tried.
    for (const TSmtpRecipient& recipient : Job.Recipients)
        if (TStep failed = Deliver(recipient))
            return *failed;
    // The server's answer to QUIT changes nothing.
    SendLine("QUIT");
    // Empty means that the server accepted every message; a QUIT that could not be sent does not
    // turn this into an error.
    return {};
}

} // namespace

std::string RunSmtpSession(const TSmtpJob& job, TSmtpTransport& transport,
                           const TMailStamps& stamps) {
    return TSmtpSession(job, transport, stamps).Run();
}

} // namespace quillery
