/*
 * Connects the mail sender to the application: calls handed to the poster are queued to the
 * application object's thread, and the desktop shows the resulting error text without blocking.
 */
#include "admin/app/NotificationMail.h"

#include "admin/core/HostNames.h"
#include "admin/gui/MainForm.h"
#include "admin/gui/QtText.h"
#include "localization/Localization.h"

#include <QCoreApplication>
#include <QMetaObject>
#include <QSystemTrayIcon>

#include <utility>

namespace quillery {

namespace {
constexpr int BalloonMilliseconds = 10000;
} // namespace

TMainThreadPoster ApplicationPoster() {
    return [](std::function<void()> call) {
        // A queued call returns at once, even on the main thread, and runs when the event loop
        // next handles its events.
        QMetaObject::invokeMethod(qApp, std::move(call), Qt::QueuedConnection);
    };
}

std::unique_ptr<TMailSender> MakeMailSender(TMailErrorDisplay display) {
    return std::make_unique<TMailSender>(HostNames().LocalIPAddress(), ApplicationPoster(),
                                         std::move(display));
}

void ShowMailErrorOnDesktop(TMainForm& form, const std::string& text) {
    // The form may have no tray icon, so the pointer is tested before its visibility.
    QSystemTrayIcon* tray = form.GetTrayIcon();
    if (tray && tray->isVisible())
        tray->showMessage(ToQString(MessageText("EMail")), ToQString(text),
                          QSystemTrayIcon::Warning, BalloonMilliseconds);
    else
        form.Status(ToQString(text));
}

} // namespace quillery
