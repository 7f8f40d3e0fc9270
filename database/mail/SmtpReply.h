// The SMTP server's replies as they arrive: bytes collected into lines, continuation lines
// ("250-...") gathered until the final line, whose first three characters are the code.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quillery {

struct TSmtpReply {
    // Every line of at least three characters, trailing white space removed; the last one is
    // the final line.
    std::vector<std::string> Lines;

    const std::string& Final() const { return Lines.back(); }
    std::string Code() const { return Final().substr(0, 3); }
    // Whether a line after the first names the extension as its first word ("250-STARTTLS").
    bool Offers(std::string_view extension) const;
};

// The codes taken as success at every step.
bool IsAcceptedSmtpCode(std::string_view code);

class TSmtpReplyReader {
public:
    void Append(std::string_view bytes);
    // The reply once its final line is complete; whatever came after it is dropped.
    std::optional<TSmtpReply> Take();
    // Drops everything received so far.
    void Clear();

private:
    std::string Pending;
    std::vector<std::string> Lines;
};

} // namespace quillery
