/*
 * Keeps at most one wait window in the pointer Shown and draws it by force. The task that shows it
 * holds the main thread, so normal painting would come too late. ShowPleaseWait creates or frees
 * the window, and SetPleaseWaitText changes it in between.
 */
#include "admin/gui/PleaseWaitForm.h"

#include "admin/gui/QtText.h"
#include "admin/gui/WindowTranslation.h"
#include "localization/Localization.h"
#include "ui_PleaseWaitForm.h"

#include <QApplication>
#include <QPointer>
#include <QScreen>

namespace quillery {

namespace {

// A QPointer turns null when the window is destroyed elsewhere, for instance together with its
// parent, so the tests of Shown stay valid.
QPointer<TPleaseWaitForm> Shown;

void DrawNow(QWidget& window) {
    window.repaint();
    QCoreApplication::processEvents();
}

// Over the active window, or in the middle of the screen without one.
void Centre(QWidget& window) {
    const QWidget* over = QApplication::activeWindow();
    const QRect area = over ? over->frameGeometry()
                            : (window.screen() ? window.screen()->availableGeometry() : QRect());
    if (area.isValid())
        window.move(area.center() - window.rect().center());
}

} // namespace

TPleaseWaitForm::TPleaseWaitForm(QWidget* parent)
    : QWidget(parent, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint),
      Form(std::make_unique<Ui::PleaseWaitForm>()) {
    Form->setupUi(this);
    Process(*this);
    setAttribute(Qt::WA_DeleteOnClose);
    setAttribute(Qt::WA_ShowWithoutActivating);
}

TPleaseWaitForm::~TPleaseWaitForm() = default;

void TPleaseWaitForm::SetText(const QString& text) {
    Form->lbText->setText(text);
}

QString TPleaseWaitForm::Text() const {
    return Form->lbText->text();
}

void ShowPleaseWait(bool on) {
    if (!on) {
        if (Shown) {
            Shown->close();
            // With WA_DeleteOnClose, close() only schedules the deletion; deleting here frees the
            // window at once. If it is already gone, the pointer is null and the delete does
            // nothing.
            delete Shown.data();
        }
        return;
    }
    if (!Shown) {
        Shown = new TPleaseWaitForm(QApplication::activeWindow());
        Shown->SetText(ToQString(MessageText("PleaseWait")));
        // The size must fit the text before Centre, which works from the window's own rectangle.
        Shown->adjustSize();
        Centre(*Shown);
        Shown->show();
    }
    Shown->raise();
    DrawNow(*Shown);
}

void SetPleaseWaitText(const QString& text) {
    if (!Shown)
        return;
    Shown->SetText(text);
    DrawNow(*Shown);
}

TPleaseWaitForm* PleaseWaitForm() {
    return Shown.data();
}

} // namespace quillery
