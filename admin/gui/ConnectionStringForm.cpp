/*
 * Edits an ODBC connection string without showing its password. The full string stays in Shown
 * while the edit holds a masked copy, and ConnectionString joins the two again for the caller and
 * for the trial connection. The builders and the data source list replace both through ShowString,
 * which keeps them in step. The builder fields are only a starting point: changing them has no
 * effect on the string until their "use" button is clicked.
 */
#include "admin/gui/ConnectionStringForm.h"

#include "admin/core/ConnectionString.h"
#include "admin/gui/HelpTopic.h"
#include "admin/gui/QtText.h"
#include "admin/gui/WindowTranslation.h"
#include "engine/files/ProgramPaths.h"
#include "localization/Localization.h"
#include "localization/MessageFormat.h"
#include "options/InventoryOptions.h"
#include "reports/odbc/OdbcCatalog.h"
#include "ui_ConnectionStringForm.h"
#include "util/StringUtils.h"
#include "util/Trace.h"
#include "util/UserInteraction.h"

#include <QFileDialog>
#include <QGuiApplication>
#include <QListWidgetItem>

namespace quillery {

namespace {

bool IsDriver(const std::string& connectionString, std::string_view driver) {
    return SameTextAscii(ConnectionValue(ParseConnectionString(connectionString), "DRIVER"),
                         driver);
}

} // namespace

TConnectionStringForm::TConnectionStringForm(QWidget* parent)
    : QDialog(parent), Form(std::make_unique<Ui::ConnectionStringForm>()) {
    Form->setupUi(this);
    // Runs before the lists are filled, so the driver and data source names are not among the
    // texts it meets.
    Process(*this);
    for (const std::string& driver : OdbcDrivers())
        Form->edDrivers->addItem(ToQString(driver));
    for (const std::string& source : OdbcDataSources())
        Form->edDataSources->addItem(ToQString(source));
    // Only a starting value: FillBuilders replaces it when the string names an SQLite file.
    Form->edSqliteFile->setText(ToQString(ProgramFilePath("Inventory.db")));
    Form->edPort->setText(ToQString(TPostgresConnection().Port));
    connect(Form->btUseSqlite, &QPushButton::clicked, this, [this] { btUseSqliteClick(); });
    connect(Form->btUsePostgres, &QPushButton::clicked, this, [this] { btUsePostgresClick(); });
    connect(Form->btBrowseSqlite, &QPushButton::clicked, this, [this] { btBrowseSqliteClick(); });
    connect(Form->btTest, &QPushButton::clicked, this, [this] { btTestClick(); });
    // Replaces the whole string by one with the DSN key alone. Shown is replaced with it, so a
    // password of the earlier string is not carried over.
    connect(Form->edDataSources, &QListWidget::itemDoubleClicked, this,
            [this](QListWidgetItem* item) {
                ShowString(BuildConnectionString({{"DSN", FromQString(item->text())}}));
            });
    connect(Form->btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Form->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    connect(Form->btHelp, &QPushButton::clicked, this, [] {
        Trace("CSF.TCSF.btHelpClick");
        ShowHelpTopic("InventoryADO#connection");
    });
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// declares that class.
TConnectionStringForm::~TConnectionStringForm() = default;

// The builders get the unmasked string, so edPassword holds the real password and btUsePostgres
// can rebuild the string from it.
void TConnectionStringForm::SetConnectionString(const std::string& connectionString) {
    ShowString(connectionString);
    FillBuilders(connectionString);
}

// The edit alone is not enough, as its password is masked. When the user changes just the server
// in the edit, the result has the new server and the password kept in Shown.
std::string TConnectionStringForm::ConnectionString() const {
    return TrimBlanks(UnmaskConnectionString(FromQString(Form->edConnectionString->text()), Shown));
}

// The only place that sets Shown. Typing in the edit leaves Shown as it is, so it stays the string
// that the mask was made from; setting the edit elsewhere would pair the mask with the wrong
// password.
void TConnectionStringForm::ShowString(const std::string& connectionString) {
    Shown = connectionString;
    Form->edConnectionString->setText(ToQString(MaskConnectionString(connectionString)));
}

// A string for neither driver, such as one for a data source, leaves the builder fields as they
// were.
void TConnectionStringForm::FillBuilders(const std::string& connectionString) {
    if (IsDriver(connectionString, "SQLite3")) {
        const std::string file =
            ConnectionValue(ParseConnectionString(connectionString), "Database");
        // Without a file name the edit keeps its earlier path. The PostgreSQL branch has no such
        // check and overwrites all five fields.
        if (!file.empty())
            Form->edSqliteFile->setText(ToQString(file));
    } else if (IsDriver(connectionString, "PostgreSQL Unicode")) {
        const TPostgresConnection server = ParsePostgresConnection(connectionString);
        Form->edServer->setText(ToQString(server.Server));
        Form->edPort->setText(ToQString(server.Port));
        Form->edDatabase->setText(ToQString(server.Database));
        Form->edUser->setText(ToQString(server.User));
        Form->edPassword->setText(ToQString(server.Password));
    }
}

void TConnectionStringForm::btUseSqliteClick() {
    Trace("CSF.TCSF.btUseSqliteClick");
    ShowString(SqliteConnectionString(TrimBlanks(FromQString(Form->edSqliteFile->text()))));
}

void TConnectionStringForm::btUsePostgresClick() {
    Trace("CSF.TCSF.btUsePostgresClick");
    // Each of the five fields is then taken from its edit, so a port the user emptied goes on
    // empty; the default port comes in only through the constructor.
    TPostgresConnection server;
    server.Server = TrimBlanks(FromQString(Form->edServer->text()));
    server.Port = TrimBlanks(FromQString(Form->edPort->text()));
    server.Database = TrimBlanks(FromQString(Form->edDatabase->text()));
    server.User = TrimBlanks(FromQString(Form->edUser->text()));
    // A password is taken as typed, blanks included.
    server.Password = FromQString(Form->edPassword->text());
    ShowString(PostgresConnectionString(server));
}

// A save dialog also accepts the name of a file that does not exist yet. The choice goes into the
// builder's edit, not into the connection string.
void TConnectionStringForm::btBrowseSqliteClick() {
    Trace("CSF.TCSF.btBrowseSqliteClick");
    // An existing database is what one usually picks: no question about replacing it.
    const QString file =
        QFileDialog::getSaveFileName(this, Form->gbSQLite->title(), Form->edSqliteFile->text(),
                                     QString(), nullptr, QFileDialog::DontConfirmOverwrite);
    // The name is empty when the dialog was cancelled; the edit then keeps its text.
    if (!file.isEmpty())
        Form->edSqliteFile->setText(file);
}

void TConnectionStringForm::btTestClick() {
    Trace("CSF.TCSF.btTestClick");
    // Override cursors form a stack, so this call needs its matching restore. That comes before
    // the message boxes, which would otherwise show the wait cursor.
    QGuiApplication::setOverrideCursor(Qt::WaitCursor);
    // Tries the string as it is edited now, before OK, and waits at most as the configured login
    // timeout lets it. An empty result means success; otherwise it is the text for the error box.
    const std::string failure =
        TestOdbcConnection(ConnectionString(), InventoryOptions().Export.LoginTimeout);
    QGuiApplication::restoreOverrideCursor();
    if (failure.empty())
        UserInteraction().ShowInfoBox(MessageText("ConnectionTested"));
    else
        UserInteraction().ShowErrorBox(FormatText(MessageText("UnableToOpenDatabase"), {failure}));
}

} // namespace quillery
