/*
 * Shows an error report and, if the user agrees, hands it over as a mail. Show sets the order: the
 * form is made, translated, given the report and then run modally. Translation has to come before
 * SetReport, which fills the product name into the label texts it finds.
 */
#include "admin/gui/DebugForm.h"

#include "admin/gui/OpenDocument.h"
#include "admin/gui/QtText.h"
#include "localization/MessageFormat.h"
#include "ui_DebugForm.h"

#include <QApplication>
#include <QMouseEvent>
#include <QStyle>

namespace quillery {

namespace {

constexpr std::string_view ProductName = "Quillery";

// The label's text is both pattern and result, so the placeholder is gone after the first call.
void FillProductName(QLabel& label) {
    label.setText(ToQString(FormatText(FromQString(label.text()), {ProductName})));
}

} // namespace

TDebugForm::TDebugForm(QWidget* parent) : QDialog(parent), Form(std::make_unique<Ui::DebugForm>()) {
    Form->setupUi(this);
    // Both colours are set together, so the header text stays readable under a dark desktop theme.
    QPalette header = Form->pnHeader->palette();
    header.setColor(QPalette::Window, Qt::white);
    header.setColor(QPalette::WindowText, Qt::black);
    Form->pnHeader->setPalette(header);
    QIcon icon = QApplication::windowIcon();
    if (icon.isNull())
        icon = style()->standardIcon(QStyle::SP_MessageBoxWarning);
    Form->lbIcon->setPixmap(icon.pixmap(32, 32));
    // Clicks on lbClickHere arrive through eventFilter, not through a signal.
    Form->lbClickHere->installEventFilter(this);
    connect(Form->btSend, &QPushButton::clicked, this, &TDebugForm::btSendClick);
    connect(Form->btDontSend, &QPushButton::clicked, this, &QDialog::reject);
}

TDebugForm::~TDebugForm() = default;

void TDebugForm::SetReport(const std::string& report) {
    // Kept beside the memo, so the mail is made from the report as it was passed in.
    Report = report;
    Form->edReport->setPlainText(ToQString(report));
    FillProductName(*Form->lbProblem);
    FillProductName(*Form->lbReportInfo);
}

// Only a left button release on lbClickHere is consumed; other events go on to QDialog.
bool TDebugForm::eventFilter(QObject* watched, QEvent* event) {
    if (watched == Form->lbClickHere && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        lbClickHereClick();
        return true;
    }
    return QDialog::eventFilter(watched, event);
}

void TDebugForm::lbClickHereClick() {
    // The fixed-size layout grows the window so that the memo fits below the buttons, with the
    // window's bottom margin under it.
    Form->edReport->show();
}

void TDebugForm::btSendClick() {
    OpenProgramText(ErrorReportMailAddress(SupportAddress(), Report), false);
    accept();
}

void TQtErrorReportWindow::Show(const std::string& report) {
    QApplication::beep();
    TDebugForm form(QApplication::activeWindow());
    // Calling an empty std::function throws, hence the test.
    if (Translate)
        Translate(form);
    form.SetReport(report);
    form.exec();
}

} // namespace quillery
