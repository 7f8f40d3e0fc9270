// The error report window: the apology, the report to look at on request, and the choice to
// mail it to the maker; and the report window of the desktop that shows it modally.
#pragma once

#include "admin/core/ErrorReport.h"

#include <QDialog>

#include <functional>
#include <memory>
#include <string>

namespace Ui {
class DebugForm;
}

namespace quillery {

class TDebugForm : public QDialog {
    Q_OBJECT

public:
    explicit TDebugForm(QWidget* parent = nullptr);
    ~TDebugForm() override;

    // Shows the report in the read-only memo and fills the product name into the texts (after
    // the window was translated).
    void SetReport(const std::string& report);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void lbClickHereClick();
    void btSendClick();

    std::unique_ptr<Ui::DebugForm> Form;
    std::string Report;
};

// Translates a window before it is shown; the front end's, none in tests.
using TWindowTranslator = std::function<void(QWidget& window)>;

// The desktop's report window: a beep and TDebugForm, modal, one at a time (the reporter sees
// to that).
class TQtErrorReportWindow : public TErrorReportWindow {
public:
    explicit TQtErrorReportWindow(TWindowTranslator translate = {})
        : Translate(std::move(translate)) {}
    void Show(const std::string& report) override;

private:
    TWindowTranslator Translate;
};

} // namespace quillery
