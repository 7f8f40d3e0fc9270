// The main window's commands: what each action and menu item runs, Import and Delete, copying
// a node's text, the help, and one box for the commands whose part of the program is not
// there yet.
#include "admin/core/AppState.h"
#include "admin/core/FolderImport.h"
#include "admin/gui/FileDialogs.h"
#include "admin/gui/HelpTopic.h"
#include "admin/gui/InventoryForm.h"
#include "admin/gui/OpenDocument.h"
#include "admin/gui/QtText.h"
#include "admin/gui/ReportOpeners.h"
#include "database/records/InventoryDatas.h"
#include "engine/files/ProgramPaths.h"
#include "localization/Localization.h"
#include "localization/MessageFormat.h"
#include "options/InventoryOptions.h"
#include "ui_InventoryForm.h"
#include "util/StringUtils.h"
#include "util/Trace.h"
#include "util/UserInteraction.h"

#include <QClipboard>
#include <QGuiApplication>
#include <QTreeWidget>

namespace quillery {

namespace {

// The commands whose part of the program is not there yet, by name.
constexpr const char* NotAvailableCommands[] = {
    "actScheduler",
    "actOptions",
    "actCollection",
    "actDepartments",
    "actBadSoftware",
    "actHistoryFilters",
    "actCfgComputerReport",
    "actUndo",
    "actAddComputer",
    "actUnite",
    "actFind",
    "actSearchAgain",
    "actCollectionControl",
    "actClear",
    "menuDeleteHardware",
    "menuAddToHistoryFilters",
    "menuRemoveFromHistoryFilters",
    "menuAddSoftware",
    "menuDeleteSoftware",
    "menuAddToBadSoftware",
    "menuRemoveFromBadSoftware",
    "menuAbout",
};

} // namespace

void TInventoryForm::NotAvailableYet() {
    Trace("IU.TIF.NotAvailableYet");
    if (!IsAppInactive())
        UserInteraction().ShowInfoBox(MessageText("NotAvailableYet"));
}

void TInventoryForm::ConnectCommands() {
    connect(Form->actExit, &QAction::triggered, this, [this] { ExitCommand(); });
    InstallReportOpeners();
    ConnectReportCommands();
    ConnectSqlExport();
    ConnectTextExport();
    ConnectADOExport();
    ConnectWebExport();
    // Actions are found by object name, and a name the form lacks is passed over silently. A
    // command that gets its own handler must leave the list, or the box would appear as well.
    for (const char* name : NotAvailableCommands)
        if (auto* action = findChild<QAction*>(QString::fromLatin1(name)))
            connect(action, &QAction::triggered, this, [this] { NotAvailableYet(); });
    // The edit mode is the editing commands' switch: until they come it stays as configured.
    connect(Form->actEditMode, &QAction::triggered, this, [this] {
        // A checkable action has already switched when triggered arrives, so the configured state
        // is put back. setChecked does not emit triggered, so this handler is not entered again.
        Form->actEditMode->setChecked(InventoryOptions().Config.EditMode);
        NotAvailableYet();
    });
    connect(Form->actOpenInWord, &QAction::triggered, this, [this](bool checked) {
        Trace("IU.TIF.actOpenInWordExecute");
        InventoryOptions().Config.OpenInWord = checked;
    });
    connect(Form->menuExpandDepartment, &QAction::triggered, this, [this] {
        Trace("IU.TIF.menuExpandDepartmentClick");
        // The selected department, or the one of the selected computer.
        QTreeWidgetItem* node = Form->edList->currentItem();
        // Role value 0 marks a department node; any other value is a computer, whose parent is the
        // department to open or close. With nothing selected the command does nothing.
        if (node && node->data(0, Qt::UserRole).toInt() != 0)
            node = node->parent();
        if (node)
            node->setExpanded(!node->isExpanded());
    });
    connect(Form->actImport, &QAction::triggered, this, [this] { actImportExecute(); });
    connect(Form->actDelete, &QAction::triggered, this, [this] { actDeleteExecute(); });
    connect(Form->actCopy, &QAction::triggered, this, [this] { actCopyExecute(); });
    connect(Form->actHelp, &QAction::triggered, this, [] {
        Trace("IU.TIF.actHelpExecute");
        ShowHelpTopic("Inventory");
    });
    connect(Form->actFAQ, &QAction::triggered, this, [] {
        Trace("IU.TIF.actFAQExecute");
        ShowHelpTopic("FAQInventory");
    });
    connect(Form->actWhatsNew, &QAction::triggered, this, [this] { actWhatsNewExecute(); });
}

void TInventoryForm::actImportExecute() {
    Trace("IU.TIF.actImportExecute");
    if (IsAppInactive())
        return;
    std::string folder;
    // The folder is passed empty, so the browser gets no starting folder; cancelling ends the
    // command without a message.
    if (!BrowseForFolder(ToQString(MessageText("ChooseFolder")), folder))
        return;
    const std::string hostNames = ImportFolder(folder);
    // An empty list of host names means nothing was imported: the message goes into an error box
    // and the tree is left as it is.
    if (hostNames.empty()) {
        UserInteraction().ShowErrorBox(ImportResultMessage(hostNames));
        return;
    }
    Resort();
    UserInteraction().ShowInfoBox(ImportResultMessage(hostNames));
}

void TInventoryForm::actDeleteExecute() {
    Trace("IU.TIF.actDeleteExecute");
    // An inactive program is treated like an empty selection, so one test covers both.
    TInventoryData* record = IsAppInactive() ? nullptr : CurrentData();
    if (!record)
        return;
    const std::string hostName = record->Inventory->HostName;
    if (!UserInteraction().AskYesNo(FormatText(MessageText("DeleteFromInventory"), {hostName}),
                                    TDefaultAnswer::No))
        return;
    // Taken before the deletion, so that the error box does not have to ask the record for its
    // path afterwards.
    const std::string path = record->FileName();
    // The stored record goes first and the tree node only after success; a failed deletion
    // therefore leaves the computer visible in the tree.
    if (!InventoryDatas().Delete(*record)) {
        UserInteraction().ShowErrorBox(FormatText(MessageText("UnableToDeleteFile"), {path}));
        return;
    }
    // Deleting a QTreeWidgetItem also takes it out of its tree.
    delete ComputerTree().currentItem();
    // This computer's own record went: it is collected anew.
    if (LocalInventory)
        ShowCurrentInventory();
    else
        Refresh();
}

void TInventoryForm::actCopyExecute() {
    Trace("IU.TIF.actCopyExecute");
    // The tree in PopupTree takes precedence over the one with the focus. A focused widget that is
    // not a tree gives null, and nothing is copied.
    QTreeWidget* tree = PopupTree;
    if (!tree)
        tree = qobject_cast<QTreeWidget*>(focusWidget());
    // The computer list is left out, and only the first column's text is copied; the clipboard
    // keeps its content when no node is current.
    if (tree && tree != Form->edList && tree->currentItem())
        QGuiApplication::clipboard()->setText(tree->currentItem()->text(0));
}

void TInventoryForm::actWhatsNewExecute() {
    Trace("IU.TIF.actWhatsNewExecute");
    const bool russian = SameText(InventoryOptions().Config.Language, "russian");
    // Russian has its own history in the Languages folder, and every other language gets
    // History.txt. The file name is appended directly, so the folder path has to end with a
    // separator.
    const std::string path =
        russian ? ProgramFolderPath("Languages") + "History.rus" : ProgramFilePath("History.txt");
    OpenDocument(path, true, TDocumentSource::Program);
}

} // namespace quillery
