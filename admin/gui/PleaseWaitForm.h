// The please-wait window: at most one, shown over the program while a long task runs on the
// main thread, drawn at once, with a text that the task may change ("Collecting: ...").
#pragma once

#include <QString>
#include <QWidget>

#include <memory>

namespace Ui {
class PleaseWaitForm;
}

namespace quillery {

class TPleaseWaitForm : public QWidget {
    Q_OBJECT

public:
    explicit TPleaseWaitForm(QWidget* parent = nullptr);
    ~TPleaseWaitForm() override;

    void SetText(const QString& text);
    QString Text() const;

private:
    std::unique_ptr<Ui::PleaseWaitForm> Form;
};

// On: creates the window once with the "PleaseWait" message, shows it and lets pending events
// other than input and sockets run so that it is drawn; an existing one is only raised. Off: closes
// and frees it.
void ShowPleaseWait(bool on);
// The shown window's text (nothing when none is shown), drawn at once.
void SetPleaseWaitText(const QString& text);
// The shown window, or none.
TPleaseWaitForm* PleaseWaitForm();

} // namespace quillery
