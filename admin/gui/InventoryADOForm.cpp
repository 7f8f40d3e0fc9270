/*
 * Runs the database export from a dialog, on the dialog's own thread. btNextClick calls the
 * exporter directly and passes the dialog as its progress object, so the exporter reports tables
 * back through BeginTable, Advance and EndTable. The window reacts during a run only because
 * NeedExit processes pending events; a click on Stop or Close handled there sets StopFlag, which
 * NeedExit then returns to the exporter. BeginADOExport wraps this in a modal call and moves the
 * connection string from the options to the dialog and back.
 */
#include "admin/gui/InventoryADOForm.h"

#include "admin/core/AppState.h"
#include "admin/core/ExportRunning.h"
#include "admin/gui/ConnectionStringForm.h"
#include "admin/gui/HelpTopic.h"
#include "admin/gui/QtText.h"
#include "admin/gui/TextEditor.h"
#include "admin/gui/WindowTranslation.h"
#include "localization/Localization.h"
#include "options/InventoryOptions.h"
#include "reports/sql/ProgramExportSource.h"
#include "ui_InventoryADOForm.h"
#include "util/DateTimeText.h"
#include "util/Trace.h"
#include "util/UserInteraction.h"

#include <QApplication>
#include <QGridLayout>

#include <algorithm>

namespace quillery {

namespace {

constexpr int AutomaticDelayMilliseconds = 250;

} // namespace

TInventoryADOForm::TInventoryADOForm(QWidget* parent)
    : QDialog(parent), Form(std::make_unique<Ui::InventoryADOForm>()), Exporter(ExportToDatabase) {
    Form->setupUi(this);
    Process(*this);
    Form->btStop->hide();
    TimerAutomatic.setInterval(AutomaticDelayMilliseconds);
    connect(&TimerAutomatic, &QTimer::timeout, this, [this] { TimerAutomaticTimer(); });
    connect(Form->btNext, &QPushButton::clicked, this, [this] { btNextClick(); });
    connect(Form->btStop, &QPushButton::clicked, this, [this] { btStopClick(); });
    connect(Form->btClose, &QPushButton::clicked, this, [this] { btCloseClick(); });
    connect(Form->btCfgADO, &QPushButton::clicked, this, [this] { btCfgADOClick(); });
    connect(Form->btEditTemplateFile, &QPushButton::clicked, this, [] {
        Trace("IADOU.TIADOF.btEditTemplateFileClick");
        EditTemplateFile(std::string(SqlTemplateName));
    });
    connect(Form->btHelp, &QPushButton::clicked, this, [] {
        Trace("IADOU.TIADOF.btHelpClick");
        ShowHelpTopic("InventoryADO");
    });
}

TInventoryADOForm::~TInventoryADOForm() = default;

void TInventoryADOForm::SetAutomatic(bool automatic) {
    Automatic = automatic;
}

void TInventoryADOForm::SetConnectionString(const std::string& connectionString) {
    Connection = connectionString;
    Form->btNext->setEnabled(!Connection.empty());
    if (Connection.empty())
        Form->btCfgADO->setFocus();
    else
        Form->btNext->setFocus();
}

void TInventoryADOForm::SetExporter(TExporter exporter) {
    Exporter = std::move(exporter);
}

// The flags are tested again after the events, because those may have run Stop or Close or begun
// closing the program. The first test keeps a run that is already ending from processing more
// events.
bool TInventoryADOForm::NeedExit() {
    if (IsAppInactive() || StopFlag)
        return true;
    if (EventPoll.Due())
        QApplication::processEvents();
    return IsAppInactive() || StopFlag;
}

// Finds the label by object name, "lb" plus the table's SQL name, so the form's names must follow
// the table definitions. A table without such a label gives null and its marking is skipped.
QLabel* TInventoryADOForm::TableLabel(TSqlTable table) const {
    return findChild<QLabel*>("lb" + ToQString(std::string(SqlTableDef(table).Name)));
}

void TInventoryADOForm::ShowTableFont(TSqlTable table, bool bold) {
    if (QLabel* label = TableLabel(table)) {
        QFont font = label->font();
        font.setBold(bold);
        label->setFont(font);
    }
}

void TInventoryADOForm::BeginTable(TSqlTable table, int itemCount) {
    Trace("IADOU.TIADOF.BeginTable");
    ShowTableFont(table, true);
    if (QLabel* label = TableLabel(table)) {
        // The bar stands beside the table being written.
        int row = 0;
        // getItemPosition wants all four outputs, but only the row is used; the bar goes into
        // column 1 of it.
        int column = 0;
        int rowSpan = 0;
        int columnSpan = 0;
        Form->layoutTables->getItemPosition(Form->layoutTables->indexOf(label), &row, &column,
                                            &rowSpan, &columnSpan);
        Form->layoutTables->removeWidget(Form->pbProgress);
        Form->layoutTables->addWidget(Form->pbProgress, row, 1);
    }
    // With 3 items the bar runs from 0 to 3 and Advance ignores a fourth step. A count of 0 or
    // less gives the range 0 to 0, which Qt draws as a busy bar.
    Form->pbProgress->setRange(0, std::max(itemCount, 0));
    Form->pbProgress->setValue(0);
}

void TInventoryADOForm::Advance() {
    if (Form->pbProgress->value() < Form->pbProgress->maximum())
        Form->pbProgress->setValue(Form->pbProgress->value() + 1);
}

void TInventoryADOForm::EndTable(TSqlTable table) {
    Trace("IADOU.TIADOF.EndTable");
    if (AppState().AppClosing)
        return;
    ShowTableFont(table, false);
    Form->pbProgress->setValue(0);
}

void TInventoryADOForm::showEvent(QShowEvent* event) {
    QDialog::showEvent(event);
    // A show event can come again while the export runs; the timer must not be started for a
    // second run then.
    if (Automatic && !Running)
        TimerAutomatic.start();
}

void TInventoryADOForm::TimerAutomaticTimer() {
    Trace("IADOU.TIADOF.TimerAutomaticTimer");
    // The timer is stopped only after this test, so while the program is inactive the start is
    // tried again every 250 ms.
    if (NeedExit())
        return;
    TimerAutomatic.stop();
    btNextClick();
}

void TInventoryADOForm::btNextClick() {
    Trace("IADOU.TIADOF.btNextClick");
    // Events are processed during a run, so this can be entered again before the first call has
    // returned.
    if (Running)
        return;
    Form->btNext->hide();
    Form->btStop->show();
    Form->btCfgADO->setEnabled(false);
    Running = true;
    // Must be cleared before the exporter starts, as the previous run left it set and NeedExit
    // would end the new one at once.
    StopFlag = false;
    TDatabaseExportResult result = TDatabaseExportResult::Failed;
    {
        // The receiving server keeps new reports waiting meanwhile, and the scheduler starts
        // nothing.
        const TExportRunning running;
        result = Exporter(Connection, *this);
    }
    Running = false;
    // Reused to put the buttons back; the flag it sets has no run left to stop.
    btStopClick();
    // An automatic run closes whatever its result was, without a box that would wait for a user.
    if (Automatic) {
        QDialog::reject();
        return;
    }
    if (result == TDatabaseExportResult::Exported && !IsAppInactive())
        UserInteraction().ShowInfoBox(MessageText("ExportSuccessfully"));
}

void TInventoryADOForm::btStopClick() {
    Trace("IADOU.TIADOF.btStopClick");
    StopFlag = true;
    Form->btStop->hide();
    Form->btNext->show();
    Form->btCfgADO->setEnabled(true);
}

void TInventoryADOForm::btCloseClick() {
    Trace("IADOU.TIADOF.btCloseClick");
    reject();
}

// Escape and the window's close button arrive here too through QDialog, so each of these ways of
// closing also stops a run.
void TInventoryADOForm::reject() {
    // A run in progress sees the flag at its next step and ends; the dialog is freed after.
    StopFlag = true;
    TimerAutomatic.stop();
    QDialog::reject();
}

void TInventoryADOForm::btCfgADOClick() {
    Trace("IADOU.TIADOF.btCfgADOClick");
    TConnectionStringForm editor(this);
    editor.SetConnectionString(Connection);
    if (editor.exec() == QDialog::Accepted)
        Connection = editor.ConnectionString();
    // Cancel keeps the old string. An accepted empty one disables the export button; the options
    // receive the string only when BeginADOExport ends.
    Form->btNext->setEnabled(!Connection.empty());
}

void BeginADOExport(bool automatic) {
    Trace("IADOU.BADOEBeginADOExport");
    // Set before the dialog opens and for manual exports too, so a cancelled or failed export also
    // counts as that day's.
    InventoryOptions().Scheduler.LastDate = DateToText(NowDateTime());
    TInventoryADOForm form(QApplication::activeWindow());
    // Has to come before exec, because showEvent reads the mode to decide whether to start the
    // timer.
    form.SetAutomatic(automatic);
    form.SetConnectionString(InventoryOptions().Export.ConnectionString);
    form.exec();
    // Stored however the dialog was closed, so a string accepted in the editor survives Close.
    InventoryOptions().Export.ConnectionString = form.ConnectionString();
}

} // namespace quillery
