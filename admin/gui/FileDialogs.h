// The save dialog with the program's own replace question, and the folder browser.
#pragma once

#include <QFileDialog>
#include <QString>

#include <functional>
#include <string>

namespace quillery {

// What the save dialog asks of the program around it: whether it began closing while the
// dialog was open, and how to repeat the close request that the dialog held up.
struct TClosingState {
    std::function<bool()> IsClosing;
    std::function<void()> RequestClose;
};

// Runs the dialog with its own overwrite prompt off (restored afterwards). True when the user
// accepted a file that may be written: an existing one only after yes to the "Rewrite" question,
// asked when the dialog's prompt was on. A program that began closing meanwhile gets its close
// request repeated and false.
bool ExecuteSaveDialog(QFileDialog& dialog, const TClosingState& closing = {});

// Lets the user choose a folder, starting in folder when it exists (otherwise folder is
// cleared first); owned by the active window, which stays disabled while it is open. OK stores
// the chosen folder and gives true.
bool BrowseForFolder(const QString& title, std::string& folder, QFileDialog::Options options = {});

} // namespace quillery
