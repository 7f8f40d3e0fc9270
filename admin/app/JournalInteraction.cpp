/*
 * Stands in for the user when the program runs without a window. Messages, questions and input
 * requests all pass through Write, which puts each on one line of the log and flushes it. Nothing
 * waits: questions and input are answered at once, and progress leaves a line only at the start
 * and end of a task.
 */
#include "admin/app/JournalInteraction.h"

#include "admin/app/ServiceUnit.h"

namespace quillery {

// "a\r\nb" and "a\nb" both become "a b": the '\r' of a pair is skipped and its '\n' turns into the
// blank. A lone '\r' becomes a blank too.
std::string JournalLine(std::string_view text) {
    std::string line;
    for (std::size_t i = 0; i < text.size(); ++i) {
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n')
            continue;
        line += text[i] == '\r' || text[i] == '\n' ? ' ' : text[i];
    }
    return line;
}

// Any thread may tell the user something; each line is written whole.
void TJournalInteraction::Write(const std::string& text) {
    const std::lock_guard<std::mutex> lock(Writing);
    Log << ServiceDisplayName << ": " << JournalLine(text) << '\n';
    Log.flush();
}

void TJournalInteraction::ShowInfoBox(const std::string& text) {
    Write(text);
}

void TJournalInteraction::ShowErrorBox(const std::string& text) {
    Write("error: " + text);
}

bool TJournalInteraction::AskYesNo(const std::string& question, TDefaultAnswer byDefault) {
    const bool yes = byDefault == TDefaultAnswer::Yes;
    Write("question: " + question + " - answered " + (yes ? "Yes" : "No") +
          ", the default, as nobody can be asked");
    return yes;
}

std::optional<std::string> TJournalInteraction::InputQuery(const std::string& prompt,
                                                           const std::string& initial) {
    // The initial text is only logged; callers get no value and must treat that as a cancelled
    // input.
    Write("input: " + prompt + (initial.empty() ? "" : " [" + initial + "]") +
          " - answered none, as nobody can be asked");
    return std::nullopt;
}

void TJournalInteraction::BeginProgress(const std::string& caption, std::size_t total) {
    // Resetting Steps here makes the count in EndProgress belong to this task alone.
    Caption = caption;
    Total = total;
    Steps = 0;
    Write(caption + ": " + std::to_string(total) + " steps");
}

void TJournalInteraction::StepProgress() {
    ++Steps;
}

void TJournalInteraction::EndProgress() {
    Write(Caption + ": done, " + std::to_string(Steps) + " of " + std::to_string(Total) + " steps");
}

} // namespace quillery
