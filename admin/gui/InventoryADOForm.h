// The database export's dialog: the tables with the progress of the one being written, the
// connection's configuration and the creation script, Export, Stop and Close; and the entry
// point that the main window and the scheduler call.
#pragma once

#include "admin/core/EventPoll.h"
#include "reports/database/DatabaseExport.h"

#include <QDialog>
#include <QTimer>

#include <functional>
#include <memory>
#include <string>

class QLabel;

namespace Ui {
class InventoryADOForm;
}

namespace quillery {

class TInventoryADOForm : public QDialog, public TDatabaseExportProgress {
    Q_OBJECT

public:
    // What the dialog runs for "&Export"; the program's export unless a test puts its own.
    using TExporter = std::function<TDatabaseExportResult(const std::string& connectionString,
                                                          TDatabaseExportProgress& progress)>;

    explicit TInventoryADOForm(QWidget* parent = nullptr);
    ~TInventoryADOForm() override;

    // An automatic run acts as "&Export" 250 ms after the dialog is shown, shows no success
    // box and closes the dialog at its end.
    void SetAutomatic(bool automatic);
    // Without one, "&Export" is disabled and "&Configure ADO connection" has the focus.
    void SetConnectionString(const std::string& connectionString);
    const std::string& ConnectionString() const { return Connection; }
    void SetExporter(TExporter exporter);
    bool Exporting() const { return Running; }

    // Stop requests are asked between all steps; the pending events (the buttons among them)
    // are processed here.
    bool NeedExit() override;
    void BeginTable(TSqlTable table, int itemCount) override;
    void Advance() override;
    void EndTable(TSqlTable table) override;

    void reject() override;

protected:
    void showEvent(QShowEvent* event) override;

private:
    void btNextClick();
    void btStopClick();
    void btCloseClick();
    void btCfgADOClick();
    void TimerAutomaticTimer();
    QLabel* TableLabel(TSqlTable table) const;
    void ShowTableFont(TSqlTable table, bool bold);

    std::unique_ptr<Ui::InventoryADOForm> Form;
    std::string Connection;
    TExporter Exporter;
    bool Automatic = false;
    bool Running = false;
    // Set by Stop, Close and the end of every run, cleared when a run starts.
    bool StopFlag = false;
    TEventPoll EventPoll;
    QTimer TimerAutomatic;
};

// The dialog with the configured connection string, shown modally: "LastDate" becomes today
// first, and the string as the dialog leaves it is stored back.
void BeginADOExport(bool automatic);

} // namespace quillery
