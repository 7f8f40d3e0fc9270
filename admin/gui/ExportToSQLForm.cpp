/*
 * Lets the user edit the options of the SQL script export. ChangeData is the way through it: the
 * configured options are loaded into the form, the dialog runs modally, and OK reads them back,
 * stores them and saves the configuration. Until then the form works on its own copy, so Cancel
 * needs no undoing. UpdateControls keeps the enabled states and the date-time example in line with
 * the choices, and is called by the elements' signals as well as directly after they are set.
 */
#include "admin/gui/ExportToSQLForm.h"

#include "admin/core/SqlDateTime.h"
#include "admin/core/SqlFileExport.h"
#include "admin/gui/HelpTopic.h"
#include "admin/gui/QtText.h"
#include "admin/gui/TextEditor.h"
#include "admin/gui/WindowElements.h"
#include "admin/gui/WindowTranslation.h"
#include "engine/files/ProgramPaths.h"
#include "options/InventoryConfig.h"
#include "reports/sql/ProgramExportSource.h"
#include "ui_ExportToSQLForm.h"
#include "util/DateTimeText.h"
#include "util/Trace.h"

#include <QAction>
#include <QDir>
#include <QFileDialog>
#include <QStyle>

namespace quillery {

namespace {

// "Description|pattern|Description|pattern" as the name filters of a file dialog: a description
// that names no pattern in parentheses gets its own.
QStringList NameFilters(const QString& filter) {
    // "Scripts|*.sql;*.txt|All files (*.*)|*.*" becomes "Scripts (*.sql *.txt)" and "All files
    // (*.*)". Semicolons turn into blanks because Qt separates patterns by blanks.
    const QStringList parts = filter.split(QLatin1Char('|'));
    QStringList filters;
    // Goes pair by pair; a last description without a pattern is dropped, and an empty text gives
    // no filters.
    for (qsizetype i = 0; i + 1 < parts.size(); i += 2) {
        const QString& description = parts[i];
        filters.append(description.contains(QLatin1Char('('))
                           ? description
                           : description + QStringLiteral(" (") +
                                 QString(parts[i + 1]).replace(QLatin1Char(';'), QLatin1Char(' ')) +
                                 QLatin1Char(')'));
    }
    return filters;
}

} // namespace

TExportToSQLForm::TExportToSQLForm(QWidget* parent)
    : QDialog(parent), Form(std::make_unique<Ui::ExportToSQLForm>()) {
    Form->setupUi(this);
    Process(*this);
    QAction* browse = Form->edSQLFile->addAction(style()->standardIcon(QStyle::SP_DirOpenIcon),
                                                 QLineEdit::TrailingPosition);
    browse->setObjectName(QStringLiteral("actBrowseSQLFile"));
    connect(browse, &QAction::triggered, this, [this] { edSQLFileBrowse(); });
    connect(Form->btEditTemplateFile, &QPushButton::clicked, this, [] {
        Trace("ESQLU.TESQLF.btEditTemplateFileClick");
        EditTemplateFile(std::string(SqlTemplateName));
    });
    connect(Form->btHelp, &QPushButton::clicked, this, [] {
        Trace("ESQLU.TESQLF.btHelpClick");
        ShowHelpTopic("InventorySQL");
    });
    connect(Form->btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Form->btCancel, &QPushButton::clicked, this, &QDialog::reject);
    // Switching a pair toggles both buttons, so UpdateControls runs twice; it only reads states,
    // so the second run does no harm.
    for (QRadioButton* choice :
         {Form->rbWindows, Form->rbCustomDateTime, Form->rbSemicolon, Form->rbCustomSeparator})
        connect(choice, &QRadioButton::toggled, this, [this] { UpdateControls(); });
    connect(Form->edCustomDateTimeFormat, &QLineEdit::textChanged, this,
            [this] { UpdateControls(); });
    Form->rbWindows->setChecked(true);
    Form->rbSemicolon->setChecked(true);
    // A button that was already checked sends no toggled signal, so the first update cannot be
    // left to the connections.
    UpdateControls();
}

TExportToSQLForm::~TExportToSQLForm() = default;

// Only the value 1 picks a custom choice. Any other value picks the standard one, and Options then
// returns 0 for it.
void TExportToSQLForm::Load(const TExportToSQLOptions& options) {
    Form->edSQLFile->setText(ToQString(options.FileName));
    (options.DateTimeFormat == 1 ? Form->rbCustomDateTime : Form->rbWindows)->setChecked(true);
    Form->edCustomDateTimeFormat->setText(ToQString(options.CustomDateTimeFormat));
    (options.CommandsSeparator == 1 ? Form->rbCustomSeparator : Form->rbSemicolon)
        ->setChecked(true);
    Form->edSeparator->setText(ToQString(options.CustomCommandsSeparator));
    // Needed when the loaded options equal what the form already shows, since no signal is sent
    // then.
    UpdateControls();
}

// The custom texts are returned even while their radio buttons are off, so a format or separator
// typed earlier is not lost by choosing the standard one.
TExportToSQLOptions TExportToSQLForm::Options() const {
    TExportToSQLOptions options;
    options.FileName = FromQString(Form->edSQLFile->text());
    options.DateTimeFormat = Form->rbCustomDateTime->isChecked() ? 1 : 0;
    options.CustomDateTimeFormat = FromQString(Form->edCustomDateTimeFormat->text());
    options.CommandsSeparator = Form->rbCustomSeparator->isChecked() ? 1 : 0;
    options.CustomCommandsSeparator = FromQString(Form->edSeparator->text());
    return options;
}

void TExportToSQLForm::UpdateControls() {
    const bool customDateTime = Form->rbCustomDateTime->isChecked();
    Form->edCustomDateTimeFormat->setEnabled(customDateTime);
    Form->edSeparator->setEnabled(Form->rbCustomSeparator->isChecked());
    // The example uses the time of this call; it changes with the choice or the format text, not
    // with the clock.
    Form->lbDateTimeExample->setText(ToQString(FormatSqlDateTime(
        customDateTime, FromQString(Form->edCustomDateTimeFormat->text()), NowDateTime())));
}

void TExportToSQLForm::edSQLFileBrowse() {
    Trace("ESQLU.TESQLF.edSQLFileBrowse");
    // Only the dialog's starting point is resolved by ProgramFilePath; the edit keeps the name as
    // typed unless a file is picked.
    const QString current = ToQString(ProgramFilePath(FromQString(Form->edSQLFile->text())));
    QFileDialog dialog(this, QString(), current);
    dialog.setObjectName(QStringLiteral("SQLFileDialog"));
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    // Added to a name typed without an extension: "export" becomes "export.sql".
    dialog.setDefaultSuffix(QStringLiteral("sql"));
    // The export replaces the file once OK is chosen; picking the name asks nothing.
    dialog.setOption(QFileDialog::DontConfirmOverwrite, true);
    // The filter text is a property of the edit, in the form that NameFilters takes apart.
    dialog.setNameFilters(NameFilters(Form->edSQLFile->property(FileFilterProperty).toString()));
    if (dialog.exec() != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    // Qt returns paths with forward slashes; on Windows the edit shows backslashes.
    Form->edSQLFile->setText(QDir::toNativeSeparators(dialog.selectedFiles().constFirst()));
}

bool TExportToSQLForm::ChangeData(QWidget* parent) {
    Trace("ESQLU.TESQLF.ChangeData");
    TExportToSQLForm form(parent);
    form.Load(InventoryOptions().ExportToSQL);
    if (form.exec() != QDialog::Accepted)
        return false;
    // The whole struct is replaced, so an option that Options does not fill would fall back to its
    // default at each OK. The assignment has to precede the save, which takes no options of its
    // own.
    InventoryOptions().ExportToSQL = form.Options();
    InventoryConfig::SaveInventoryConfig();
    return true;
}

} // namespace quillery
