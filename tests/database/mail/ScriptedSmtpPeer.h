// A scripted SMTP server behind the session's transport interface, for tests without sockets:
// it answers each command with a standard reply or the one a test sets for that step, and
// keeps the transcript of both sides.
#pragma once

#include "database/mail/SmtpTransport.h"

#include <map>
#include <string>

namespace quillery::test {

class TScriptedSmtpPeer : public TSmtpTransport {
public:
    // Steps: "greeting", "EHLO", "HELO", "STARTTLS", "AUTH", "USER", "PASS", "MAIL", "RCPT",
    // "DATA", "." (the end of the message) and "QUIT"; each reply as the server sends it,
    // lines ended by CR LF.
    std::map<std::string, std::string> Replies;
    // Bytes handed out per receive at most; the session must join them.
    std::size_t ChunkSize = 4096;
    bool Loopback = true;
    bool TlsFails = false;
    std::string LocalLiteral = "[192.0.2.7]";

    TScriptedSmtpPeer();

    // "S: " and "C: " lines in the order they crossed, the message after DATA included.
    const std::string& Transcript() const { return Log; }

    Result<void> Send(std::string_view bytes) override;
    Result<TReceived> Receive(char* buffer, std::size_t length) override;
    Result<void> StartTls() override;
    bool Encrypted() const override { return Tls; }
    std::string LocalAddressLiteral() override { return LocalLiteral; }
    bool PeerIsLoopback() const override { return Loopback; }

private:
    void Answer(const std::string& step);
    void Line(const std::string& line);

    std::string Log;
    std::string Pending;
    std::string Partial;
    bool Greeted = false;
    bool InData = false;
    int LoginLines = 0;
    bool Tls = false;
};

} // namespace quillery::test
