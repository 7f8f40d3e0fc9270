// Opening documents, web and mail addresses with the programs the desktop registered for them,
// and starting programs on a short-lived thread. What may open is the core's decision; this
// part hands the result to the desktop and shows the error box.
#pragma once

#include "admin/core/DocumentPolicy.h"

#include <QUrl>

#include <functional>
#include <string>

namespace quillery {

// Hands addresses and local files to the desktop; tests install one that records instead.
class TDocumentOpener {
public:
    virtual ~TDocumentOpener() = default;
    // True when the desktop accepted it.
    virtual bool Open(const QUrl& url) = 0;
};

// Not owned; none puts back the desktop's opener.
void SetDocumentOpener(TDocumentOpener* opener);

// Expands environment variables, then opens the text as the core decides for its source. On
// failure with showErrors: the error box with the reason, a line break and the path in double
// quotes. True when the desktop accepted it.
bool OpenDocument(const std::string& path, bool showErrors,
                  TDocumentSource source = TDocumentSource::Data);

// Opens a text the program made, as written: no variables are expanded, since a
// percent-encoded address holds "%" as data.
bool OpenProgramText(const std::string& text, bool showErrors);

// Whether the program is closing, asked when the thread's error would be shown.
using TClosingQuery = std::function<bool()>;

// Starts a thread that waits a random 50 to 149 ms, then opens the file (no parameters) or
// starts it as a program with the parameters as its arguments (split like a command line, but
// never read by a shell), in the file's folder. Both go through ExpandEnvironment. A failure is
// shown in an error box on the main thread unless the program is closing by then. Texts the
// program made itself.
void StartExecuteThread(const std::string& file, const std::string& parameters,
                        TClosingQuery closing);

} // namespace quillery
