// The core's user interaction on the desktop: message boxes titled with the product name and
// owned by the active window, the one-line input box, and a modeless progress window with a
// stop button that keeps the program responsive while the core's loop runs.
#pragma once

#include "util/UserInteraction.h"

#include <QPointer>
#include <QString>

#include <cstddef>
#include <optional>
#include <string>

class QProgressDialog;

namespace quillery {

// The title of every box.
inline constexpr const char* BoxTitle = "Quillery";

// A core text as a box shows it: line breaks of the registry's Windows texts made Qt's.
QString BoxText(const std::string& text);

class TQtInteraction : public TUserInteraction {
public:
    TQtInteraction() = default;
    ~TQtInteraction() override;
    TQtInteraction(const TQtInteraction&) = delete;
    TQtInteraction& operator=(const TQtInteraction&) = delete;

    void ShowInfoBox(const std::string& text) override;
    void ShowErrorBox(const std::string& text) override;
    bool AskYesNo(const std::string& question, TDefaultAnswer byDefault) override;
    std::optional<std::string> InputQuery(const std::string& prompt,
                                          const std::string& initial) override;

    void BeginProgress(const std::string& caption, std::size_t total) override;
    void StepProgress() override;
    bool StopPressed() override;
    void EndProgress() override;

private:
    QPointer<QProgressDialog> Progress;
    std::size_t Steps = 0;
};

} // namespace quillery
