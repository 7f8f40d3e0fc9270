// The notification jobs as the service and the desktop install them: a job's error comes back
// through the application's event queue, and the desktop shows it without a box.
#pragma once

#include "database/mail/MailSender.h"

#include <memory>

namespace quillery {

class TMainForm;

// Queues a call on the application's event loop; callable from any thread.
TMainThreadPoster ApplicationPoster();

// The sender over the local address found at start-up.
std::unique_ptr<TMailSender> MakeMailSender(TMailErrorDisplay display);

// A tray balloon where the window has a visible tray icon, otherwise the status bar.
void ShowMailErrorOnDesktop(TMainForm& form, const std::string& text);

} // namespace quillery
