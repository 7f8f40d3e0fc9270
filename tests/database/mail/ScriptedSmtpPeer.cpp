/*
 * Plays the server's side of an SMTP dialogue in memory, on the caller's own thread. Send cuts the
 * bytes into lines, Line works out from the state which step each one belongs to, Answer queues
 * that step's reply in Pending, and Receive hands it out in pieces. Nothing ever waits: with no
 * reply queued, Receive returns zero bytes at once.
 */
#include "database/mail/ScriptedSmtpPeer.h"

#include "util/StringUtils.h"

#include <algorithm>
#include <cstring>

namespace quillery::test {

TScriptedSmtpPeer::TScriptedSmtpPeer()
    : Replies{{"greeting", "220 mail.test ESMTP\r\n"},
              {"EHLO", "250-mail.test\r\n250-AUTH LOGIN\r\n250 8BITMIME\r\n"},
              {"HELO", "250 mail.test\r\n"},
              {"STARTTLS", "220 2.0.0 Ready to start TLS\r\n"},
              {"AUTH", "334 VXNlcm5hbWU6\r\n"},
              {"USER", "334 UGFzc3dvcmQ6\r\n"},
              {"PASS", "235 2.7.0 Authentication successful\r\n"},
              {"MAIL", "250 2.1.0 Ok\r\n"},
              {"RCPT", "250 2.1.5 Ok\r\n"},
              {"DATA", "354 End data with <CR><LF>.<CR><LF>\r\n"},
              {".", "250 2.0.0 Ok: queued\r\n"},
              {"QUIT", "221 2.0.0 Bye\r\n"}} {}

// A verb without an entry gets an empty reply, so nothing is queued for it.
void TScriptedSmtpPeer::Answer(const std::string& step) {
    const std::string& reply = Replies[step];
    for (const std::string& line : SplitText(reply, '\n'))
        Log += "S: " + std::string(TrimRightOf(line, "\r")) + "\n";
    Pending += reply;
}

void TScriptedSmtpPeer::Line(const std::string& line) {
    Log += "C: " + line + "\n";
    if (InData) {
        if (line == ".") {
            InData = false;
            Answer(".");
        }
        return;
    }
    if (LoginLines > 0) {
        // The two lines after AUTH are the name and the password, not commands: LoginLines goes
        // from 2 to 1 with the USER reply, then from 1 to 0 with PASS.
        Answer(LoginLines-- == 2 ? "USER" : "PASS");
        return;
    }
    const std::string verb = UpperAscii(line.substr(0, line.find(' ')));
    if (verb == "AUTH")
        LoginLines = 2;
    // Message mode starts only when the scripted reply accepts DATA. After a refusal the next line
    // is read as a command again.
    InData = verb == "DATA" && Replies[verb].starts_with("354");
    Answer(verb);
}

Result<void> TScriptedSmtpPeer::Send(std::string_view bytes) {
    Partial.append(bytes);
    // Whatever follows the last CR LF stays in Partial until a later Send completes the line.
    for (std::size_t end; (end = Partial.find("\r\n")) != std::string::npos;) {
        const std::string line = Partial.substr(0, end);
        Partial.erase(0, end + 2);
        Line(line);
    }
    return {};
}

Result<TReceived> TScriptedSmtpPeer::Receive(char* buffer, std::size_t length) {
    // An SMTP server speaks first, so the greeting is queued by the first Receive and not by a
    // command.
    if (!Greeted) {
        Greeted = true;
        Answer("greeting");
    }
    if (Pending.empty())
        return TReceived{0, true};
    const std::size_t count = std::min({length, ChunkSize, Pending.size()});
    std::memcpy(buffer, Pending.data(), count);
    Pending.erase(0, count);
    return TReceived{count, false};
}

Result<void> TScriptedSmtpPeer::StartTls() {
    Log += "-- TLS handshake\n";
    if (TlsFails)
        return TError{0, "TLS handshake: certificate verify failed"};
    Tls = true;
    return {};
}

} // namespace quillery::test
