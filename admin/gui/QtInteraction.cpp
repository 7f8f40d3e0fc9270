/*
 * Shows the core's messages, questions and progress as Qt dialogs and returns the answers as plain
 * values. Boxes and the input form hold the caller in exec() until the user answers. Progress is
 * modeless instead: BeginProgress opens the window, and StepProgress and StopPressed run pending
 * events so that it is drawn and its button works while the caller's loop goes on. Without an open
 * progress window those two do nothing.
 */
#include "admin/gui/QtInteraction.h"

#include "admin/gui/InputQueryForm.h"
#include "admin/gui/QtText.h"
#include "localization/Localization.h"

#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QProgressDialog>

#include <algorithm>
#include <limits>

namespace quillery {

namespace {

QMessageBox::StandardButton ShowBox(QMessageBox::Icon icon, const std::string& text,
                                    QMessageBox::StandardButtons buttons,
                                    QMessageBox::StandardButton focused,
                                    QMessageBox::StandardButton onEscape) {
    QMessageBox box(icon, QString::fromLatin1(BoxTitle), BoxText(text), buttons,
                    QApplication::activeWindow());
    // Host names, software names and paths are data: never read as markup.
    box.setTextFormat(Qt::PlainText);
    box.setDefaultButton(focused);
    box.setEscapeButton(onEscape);
    return static_cast<QMessageBox::StandardButton>(box.exec());
}

// Limits a count to what the progress bar's int can hold instead of letting it wrap: with a 32-bit
// int, 3000000000 becomes 2147483647.
int ProgressRange(std::size_t total) {
    constexpr std::size_t highest = static_cast<std::size_t>(std::numeric_limits<int>::max());
    return static_cast<int>(total < highest ? total : highest);
}

} // namespace

QString BoxText(const std::string& text) {
    QString shown = ToQString(text);
    shown.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return shown;
}

TQtInteraction::~TQtInteraction() {
    // The window may belong to another window that has already deleted it; the pointer is then
    // null and the delete does nothing.
    delete Progress.data();
}

void TQtInteraction::ShowInfoBox(const std::string& text) {
    ShowBox(QMessageBox::Information, text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
}

void TQtInteraction::ShowErrorBox(const std::string& text) {
    ShowBox(QMessageBox::Critical, text, QMessageBox::Ok, QMessageBox::Ok, QMessageBox::Ok);
}

bool TQtInteraction::AskYesNo(const std::string& question, TDefaultAnswer byDefault) {
    const QMessageBox::StandardButton focused =
        byDefault == TDefaultAnswer::Yes ? QMessageBox::Yes : QMessageBox::No;
    // Escape never says yes.
    return ShowBox(QMessageBox::Question, question, QMessageBox::Yes | QMessageBox::No, focused,
                   QMessageBox::No) == QMessageBox::Yes;
}

std::optional<std::string> TQtInteraction::InputQuery(const std::string& prompt,
                                                      const std::string& initial) {
    TInputQueryForm form(QApplication::activeWindow());
    form.SetQuery(BoxText(prompt), ToQString(initial));
    // Cancelling gives no value, which differs from accepting an empty text.
    if (form.exec() != QDialog::Accepted)
        return std::nullopt;
    return FromQString(form.Value());
}

void TQtInteraction::BeginProgress(const std::string& caption, std::size_t total) {
    // A second BeginProgress without EndProgress replaces the old window and starts counting from
    // zero.
    delete Progress.data();
    Steps = 0;
    Progress = new QProgressDialog(BoxText(caption), ToQString(MessageText("Cancel")), 0,
                                   ProgressRange(total), QApplication::activeWindow());
    Progress->setObjectName(QStringLiteral("ProgressForm"));
    // The dialog's own label would detect markup in a caption, so a plain-text one takes its
    // place. The new label starts empty, which is why the caption is set again after setLabel.
    auto* label = new QLabel(Progress);
    label->setTextFormat(Qt::PlainText);
    Progress->setLabel(label);
    Progress->setLabelText(BoxText(caption));
    Progress->setWindowTitle(QString::fromLatin1(BoxTitle));
    Progress->setWindowModality(Qt::NonModal);
    // Without these two settings the dialog would reset and hide itself on reaching the maximum;
    // it has to stay until EndProgress.
    Progress->setAutoClose(false);
    Progress->setAutoReset(false);
    // Zero turns off Qt's usual delay before a progress dialog appears.
    Progress->setMinimumDuration(0);
    Progress->setValue(0);
    Progress->show();
    QCoreApplication::processEvents();
}

void TQtInteraction::StepProgress() {
    if (!Progress)
        return;
    ++Steps;
    // Steps beyond the announced total stay at the maximum: with a total of 3, the fourth step
    // still sets 3.
    Progress->setValue(std::min(ProgressRange(Steps), Progress->maximum()));
    QCoreApplication::processEvents();
}

bool TQtInteraction::StopPressed() {
    if (!Progress)
        return false;
    // A click on the button is only a waiting event until it is delivered, so events run before
    // the flag is read.
    QCoreApplication::processEvents();
    return Progress->wasCanceled();
}

void TQtInteraction::EndProgress() {
    delete Progress.data();
    Steps = 0;
}

} // namespace quillery
