/*
 * Fills the main window's tabs from one TInventoryData and keeps the detail panels in step with
 * what is selected. Show stores the record pointer and rebuilds the pages in turn; later selection
 * signals come back through the Update methods, which read the same pointer. List and tree items
 * carry an index into their source list, so a sorted or grouped view still leads back to the right
 * entry. While lists and trees are refilled, a TUpdating holds the shared UpdatingCount above
 * zero, and the user, journal and expand handlers then do nothing.
 */
#include "admin/gui/InventoryPages.h"

#include "admin/core/DriveRows.h"
#include "admin/core/HardwareView.h"
#include "admin/core/HistoryView.h"
#include "admin/core/ImageCatalogue.h"
#include "admin/core/SoftwareDetail.h"
#include "admin/gui/ImageIcons.h"
#include "admin/gui/OpenDocument.h"
#include "admin/gui/QtText.h"
#include "admin/gui/Updating.h"
#include "database/departments/Departments.h"
#include "database/properties/ICPEditor.h"
#include "database/properties/ICPPropertyDefinitions.h"
#include "database/records/InventoryData.h"
#include "localization/Localization.h"
#include "ui_InventoryForm.h"
#include "util/StringUtils.h"
#include "util/Trace.h"

#include <QFormLayout>
#include <QLabel>
#include <QScrollArea>
#include <QScrollBar>

#include <algorithm>
#include <numeric>

namespace quillery {

namespace {

constexpr int DataRole = Qt::UserRole;

void SetBold(QTreeWidgetItem& item) {
    QFont font = item.font(0);
    font.setBold(true);
    item.setFont(0, font);
}

// A null parent makes a top-level node. The data value is the entry's position in its source list;
// ItemIndex reads it back, and StoreExpanded and GetCurrentJournalAndRecord index with it.
QTreeWidgetItem* AddNode(QTreeWidget& tree, QTreeWidgetItem* parent, const std::string& text,
                         int image, int data) {
    auto* item = parent ? new QTreeWidgetItem(parent) : new QTreeWidgetItem(&tree);
    item->setText(0, ToQString(text));
    item->setIcon(0, ImageIcon(image));
    item->setData(0, DataRole, data);
    return item;
}

void SelectFirst(QTreeWidget& tree) {
    if (tree.topLevelItemCount() > 0)
        tree.setCurrentItem(tree.topLevelItem(0));
}

// Gives -1 for no item. Callers cast the result to std::size_t, where -1 becomes the largest
// value, so their single "index < Count()" test also rejects it.
int ItemIndex(const QTreeWidgetItem* item) {
    return item ? item->data(0, DataRole).toInt() : -1;
}

// Positions of the lists in the order of their names (the shared case-insensitive order).
std::vector<std::size_t> ByName(const TICPListOfValues& lists) {
    // Positions are sorted, not the lists, because the items must keep the index into the unsorted
    // source. Names "bob", "Ann", "carl" at 0, 1, 2 give the order 1, 0, 2; the stable sort leaves
    // equal names in stored order.
    std::vector<std::size_t> order(lists.Count());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&lists](std::size_t a, std::size_t b) {
        return CompareText(lists.Get(a).Name, lists.Get(b).Name) < 0;
    });
    return order;
}

} // namespace

TInventoryPages::TInventoryPages(Ui::InventoryForm& form, int& updatingCount, QObject* parent)
    : QObject(parent), Form(form), UpdatingCount(updatingCount) {
    SetPageIcons();
    ConnectExpandStates();
    // This handler does not look at UpdatingCount, so it can also run during filling;
    // CurrentSoftware checks the item, its selection and its index by itself.
    connect(Form.edSoftware, &QListWidget::itemSelectionChanged, this,
            [this] { UpdateSoftwareDetail(); });
    connect(Form.btGo, &QPushButton::clicked, this, [this] { OpenHomePage(); });
    // Passing true skips the rebuild when the signal leads to the user already shown, so the panel
    // keeps its scroll position.
    connect(Form.edUsers, &QListWidget::itemSelectionChanged, this, [this] {
        if (UpdatingCount == 0)
            UpdateUserDetail(true);
    });
    connect(Form.edJournals, &QTreeWidget::itemSelectionChanged, this, [this] {
        if (UpdatingCount == 0)
            UpdateRecordDetail(true);
    });
}

void TInventoryPages::SetPageIcons() {
    // The icons follow the order of the tabs in the form. The loops run to the tab count, so
    // PageControl1 may have at most six tabs and PageControl2 at most three; a new tab needs an
    // entry here first.
    const int pages[] = {imgGeneral,  imgMisc,         imgComputer,
                         imgSoftware, imgHistoryGroup, imgAdditional};
    for (int i = 0; i < Form.PageControl1->count(); ++i)
        Form.PageControl1->setTabIcon(i, ImageIcon(pages[i]));
    const int additional[] = {imgComputer, imgUser, imgJournals};
    for (int i = 0; i < Form.PageControl2->count(); ++i)
        Form.PageControl2->setTabIcon(i, ImageIcon(additional[i]));
}

void TInventoryPages::Show(TInventoryData* data) {
    Trace("IU.TIP.Show");
    // Stored before the null test, so that after Show(nullptr) the methods that check Data find no
    // record. The private Show methods called below dereference Data unchecked and rely on the
    // return here.
    Data = data;
    if (!Data)
        return;
    ShowDepartment();
    {
        // ShowFields does not raise the count itself, so it is raised here; handlers that test it
        // can then tell this filling from the user's typing.
        const TUpdating updating(UpdatingCount);
        ShowFields();
    }
    ShowCurrentHardwares();
    ShowDrives();
    Form.edDisplaySettings->setText(ToQString(Data->GetDisplaySettingsAsStr()));
    ShowSoftware();
    Form.edCollectionTime->setText(ToQString(Data->GetUpdatingTimeToDisplay()));
    UpdateHistory();
    ShowValues(*Form.pnComputerValues, &Data->ComputerValues);
    ShowUsers();
    ShowJournals();
}

void TInventoryPages::ShowDepartment() {
    const TUpdating updating(UpdatingCount);
    const TDepartments& departments = Departments();
    QComboBox& combo = *Form.edDepartment;
    combo.clear();
    for (const auto& department : departments)
        combo.addItem(ToQString(department->Name));
    // The items were added in the order of Departments(), so a department's index there is also
    // its row in the combo box.
    combo.setCurrentIndex(
        departments.IndexOf(departments.FindByHostName(Data->Inventory->HostName)));
    // Hidden widgets take no room in the group's layout: the rows below move up.
    const bool any = departments.Count() > 0;
    Form.lbDepartment->setVisible(any);
    combo.setVisible(any);
    Form.btDepartments->setVisible(any);
}

void TInventoryPages::ShowFields() {
    const TInventory& inventory = *Data->Inventory;
    Form.edUserName->setText(ToQString(inventory.UserName));
    Form.edHostName->setText(ToQString(inventory.HostName));
    Form.edIPAddresses->setText(ToQString(inventory.IPAddresses));
    Form.edMACAddresses->setText(ToQString(inventory.MACAddresses));
    Form.edWindowsName->setText(ToQString(inventory.WindowsName));
    Form.edWindowsSP->setText(ToQString(inventory.WindowsSP));
    Form.edTotalSpace->setText(ToQString(TotalSpaceText(inventory)));
    Form.edFreeSpace->setText(ToQString(FreeSpaceText(inventory)));
}

void TInventoryPages::ShowCurrentHardwares() {
    const TUpdating updating(UpdatingCount);
    QTreeWidget& tree = *Form.edHardWare;
    tree.clear();
    // The method is public and can be called without Show, so it makes its own check; the tree is
    // then left empty.
    if (!Data)
        return;
    for (const THardwareClassNode& node : HardwareView(*Data->Inventory)) {
        const TDeviceClass& deviceClass = *node.DeviceClass;
        // Position goes into the node because StoreExpanded uses it as the index into
        // DeviceClassTable(); the node's row in the tree need not match it. Device nodes get -1,
        // as they stand for no class.
        QTreeWidgetItem* top = AddNode(tree, nullptr, deviceClass.Caption, deviceClass.ImageIndex,
                                       deviceClass.Position);
        SetBold(*top);
        for (const std::string& device : node.Devices)
            AddNode(tree, top, device, deviceClass.ImageIndex, -1);
        // This emits itemExpanded for an expanded class. The raised count makes StoreExpanded
        // ignore it.
        top->setExpanded(deviceClass.Expanded);
    }
    SelectFirst(tree);
}

void TInventoryPages::ShowDrives() {
    const TUpdating updating(UpdatingCount);
    QTreeWidget& list = *Form.edDrives;
    list.clear();
    for (const TDiskDrive& drive : Data->Inventory->Drives) {
        const TDriveRow row = DriveRow(drive);
        auto* item = new QTreeWidgetItem(&list);
        const std::string cells[] = {row.Disk, row.Type,    row.Free,
                                     row.Size, row.Percent, row.FileSystem};
        // The cells stand in column order, and the array size, this bound and the form's columns
        // must agree. Columns 2 to 4 (free, size, percent) are right-aligned below so that their
        // digits line up.
        for (int column = 0; column < 6; ++column)
            item->setText(column, ToQString(cells[column]));
        for (int column = 2; column < 5; ++column)
            item->setTextAlignment(column, Qt::AlignRight | Qt::AlignVCenter);
        item->setIcon(0, ImageIcon(row.Image));
    }
}

void TInventoryPages::ShowSoftware() {
    {
        const TUpdating updating(UpdatingCount);
        QListWidget& list = *Form.edSoftware;
        list.clear();
        const std::vector<TSoftware>& software = Data->Inventory->Software;
        for (std::size_t index : SoftwareListOrder(software)) {
            auto* item = new QListWidgetItem(ToQString(software[index].Name), &list);
            // SoftwareListOrder decides the row, so the row number says nothing about the place in
            // the vector; CurrentSoftware needs this stored index.
            item->setData(DataRole, static_cast<int>(index));
            if (IsSoftwareBad(software[index].Name))
                item->setForeground(Qt::red);
        }
    }
    // Called directly because the refilled list may have no selection, and the fields would
    // otherwise go on showing an entry of the former list.
    UpdateSoftwareDetail();
}

const TSoftware* TInventoryPages::CurrentSoftware() const {
    const QListWidgetItem* item = Form.edSoftware->currentItem();
    // In Qt an item can stay current after it has been deselected, so being current is not enough.
    // The returned pointer leads into the record's Software vector and holds only as long as that
    // vector is unchanged.
    if (!Data || !item || !item->isSelected())
        return nullptr;
    const auto index = static_cast<std::size_t>(item->data(DataRole).toInt());
    const std::vector<TSoftware>& software = Data->Inventory->Software;
    return index < software.size() ? &software[index] : nullptr;
}

void TInventoryPages::UpdateSoftwareDetail() {
    const TSoftwareDetail detail = SoftwareDetail(CurrentSoftware());
    const std::pair<QLineEdit*, const std::string*> fields[] = {
        {Form.edSoftwareName, &detail.Name},
        {Form.edSoftwareVersion, &detail.Version},
        {Form.edSoftwareDeveloper, &detail.Developer},
        {Form.edSoftwareHomePage, &detail.HomePage}};
    for (const auto& [field, text] : fields) {
        field->setText(ToQString(*text));
        // setText leaves the cursor at the end, which would scroll a long text to its tail;
        // position 0 shows its beginning.
        field->setCursorPosition(0);
    }
    Form.btGo->setEnabled(detail.GoEnabled);
    // A hidden button leaves its cell to the field.
    Form.btGo->setVisible(detail.GoVisible);
    Form.lbSoftwareHomePage->setText(ToQString(MessageText(detail.HomePageLabelKey)));
}

void TInventoryPages::OpenHomePage() {
    Trace("IU.TIP.btGoClick");
    // The address comes from the record, not from the program, so OpensAsWebPage is asked again
    // here whatever state the button is in, and the call names Data as the source.
    if (const TSoftware* software = CurrentSoftware();
        software && OpensAsWebPage(software->HomePage))
        OpenDocument(software->HomePage, true, TDocumentSource::Data);
}

void TInventoryPages::UpdateHistory() {
    const TUpdating updating(UpdatingCount);
    QTreeWidget& tree = *Form.edHistory;
    // Stops repainting during the rebuild. It has to be switched on again at the end, which is why
    // a missing record skips the loop instead of returning early.
    tree.setUpdatesEnabled(false);
    tree.clear();
    if (Data) {
        for (const THistoryGroupNode& group : HistoryView(Data->History)) {
            // The group's index is kept for StoreExpanded, which looks it up in Data->History.
            QTreeWidgetItem* top =
                AddNode(tree, nullptr, group.Time, imgHistoryGroup, static_cast<int>(group.Group));
            SetBold(*top);
            for (const THistoryEventNode& event : group.Events) {
                QTreeWidgetItem* item =
                    AddNode(tree, top, event.Caption, event.Image, static_cast<int>(event.Event));
                // An event type for which EventColour returns false keeps the tree's normal text
                // colour.
                if (TRgbColour colour; EventColour(event.EventType, colour))
                    item->setForeground(0, QColor(colour.Red, colour.Green, colour.Blue));
            }
            top->setExpanded(group.Expanded);
        }
    }
    SelectFirst(tree);
    tree.setUpdatesEnabled(true);
}

void TInventoryPages::ShowUsers() {
    {
        const TUpdating updating(UpdatingCount);
        QListWidget& list = *Form.edUsers;
        list.clear();
        for (std::size_t index : ByName(Data->UserValues)) {
            auto* item = new QListWidgetItem(ToQString(Data->UserValues.Get(index).Name), &list);
            item->setData(DataRole, static_cast<int>(index));
        }
        // The old pointer leads into the values shown before. Clearing it keeps a new user that
        // happens to lie at the same address from passing for the one already on the panel.
        ShownUser = nullptr;
    }
    UpdateUserDetail(false);
}

// Selects a user if none is selected, sets the buttons, then rebuilds the panel. With
// onlyIfChanged the rebuild is skipped for the same user, compared by address; after a change to
// that user's own values, pass false.
void TInventoryPages::UpdateUserDetail(bool onlyIfChanged) {
    QListWidget& list = *Form.edUsers;
    if (list.count() > 0 && list.selectedItems().isEmpty()) {
        // Selecting the row emits itemSelectionChanged; without the raised count the handler would
        // enter this method a second time.
        const TUpdating updating(UpdatingCount);
        list.setCurrentRow(0);
    }
    const QListWidgetItem* item = list.selectedItems().isEmpty() ? nullptr : list.currentItem();
    Form.btDeleteUser->setEnabled(item != nullptr);
    Form.btEditUser->setEnabled(item != nullptr);
    const TICPValues* user = nullptr;
    if (Data && item) {
        const auto index = static_cast<std::size_t>(item->data(DataRole).toInt());
        if (index < Data->UserValues.Count())
            user = &Data->UserValues.Get(index);
    }
    // A null user is never skipped, so the panel is emptied when the last user has gone.
    if (onlyIfChanged && user && user == ShownUser)
        return;
    ShowValues(*Form.pnUserValues, user);
    ShownUser = user;
}

void TInventoryPages::ShowJournals() {
    {
        const TUpdating updating(UpdatingCount);
        QTreeWidget& tree = *Form.edJournals;
        tree.clear();
        const TJournals& journals = Journals();
        for (std::size_t j = 0; j < journals.Count(); ++j) {
            const TICPEditors& journal = journals.Get(j);
            QTreeWidgetItem* top =
                AddNode(tree, nullptr, journal.Name, journal.Icon, static_cast<int>(j));
            SetBold(*top);
            // JournalRecords is one flat list for all journals, and the child keeps its index in
            // that whole list. With JournalIDs 5, 7, 5, the journal with ID 5 gets children
            // holding 0 and 2.
            for (std::size_t r = 0; r < Data->JournalRecords.Count(); ++r) {
                const TICPValues& record = Data->JournalRecords.Get(r);
                if (record.JournalID == journal.ID)
                    AddNode(tree, top, record.Name, journal.Icon, static_cast<int>(r));
            }
            top->setExpanded(journal.Opened);
        }
        ShownRecord = nullptr;
    }
    UpdateRecordDetail(false);
}

std::pair<TICPEditors*, TICPValues*> TInventoryPages::GetCurrentJournalAndRecord() const {
    const QTreeWidgetItem* item = Form.edJournals->currentItem();
    if (!item || !Data)
        return {nullptr, nullptr};
    // A record's node finds its journal through its parent, while a top-level node is itself the
    // journal. The indexes of the two levels refer to different lists: Journals() and
    // Data->JournalRecords.
    const QTreeWidgetItem* journalNode = item->parent() ? item->parent() : item;
    const auto journal = static_cast<std::size_t>(ItemIndex(journalNode));
    if (journal >= Journals().Count())
        return {nullptr, nullptr};
    TICPValues* record = nullptr;
    if (item->parent()) {
        const auto index = static_cast<std::size_t>(ItemIndex(item));
        if (index < Data->JournalRecords.Count())
            record = &Data->JournalRecords.Get(index);
    }
    return {&Journals().Get(journal), record};
}

// Works like UpdateUserDetail, but the node chosen by default is a journal, so the panel stays
// empty until a record is picked. Adding needs only a journal; deleting needs a record.
void TInventoryPages::UpdateRecordDetail(bool onlyIfChanged) {
    QTreeWidget& tree = *Form.edJournals;
    if (!tree.currentItem()) {
        const TUpdating updating(UpdatingCount);
        SelectFirst(tree);
    }
    const auto [journal, record] = GetCurrentJournalAndRecord();
    Form.btDeleteRecord->setEnabled(record != nullptr);
    Form.btAddRecord->setEnabled(journal != nullptr);
    if (onlyIfChanged && record && record == ShownRecord)
        return;
    ShowValues(*Form.pnRecordValues, record);
    ShownRecord = record;
}

void TInventoryPages::ShowValues(QScrollArea& panel, const TICPValues* values) {
    // A fresh widget is built on every call. QScrollArea::setWidget takes ownership of it and
    // deletes the previous one together with its labels, so no pointer to them may be kept. Null
    // values give an empty panel.
    auto* area = new QWidget;
    auto* layout = new QFormLayout(area);
    layout->setLabelAlignment(Qt::AlignRight);
    if (values) {
        for (const auto& value : *values) {
            if (!value->Editor)
                continue;
            auto* caption = new QLabel(ToQString(value->Editor->Caption + ":"));
            auto* text = new QLabel(ToQString(value->GetAsStr()));
            // Plain text keeps QLabel from reading collected values as rich text: a value
            // "<b>x</b>" appears exactly so.
            caption->setTextFormat(Qt::PlainText);
            text->setTextFormat(Qt::PlainText);
            text->setTextInteractionFlags(Qt::TextSelectableByMouse);
            layout->addRow(caption, text);
        }
    }
    // The layout has to be set before this call, or the area would not show the widget.
    panel.setWidget(area);
    panel.verticalScrollBar()->setValue(0);
}

void TInventoryPages::ConnectExpandStates() {
    for (QTreeWidget* tree : {Form.edHardWare, Form.edHistory, Form.edJournals}) {
        connect(tree, &QTreeWidget::itemExpanded, this,
                [this](QTreeWidgetItem* item) { StoreExpanded(item, true); });
        connect(tree, &QTreeWidget::itemCollapsed, this,
                [this](QTreeWidgetItem* item) { StoreExpanded(item, false); });
    }
}

// The tree that owns the node decides where the flag goes: the device class table, the record's
// history or the journals. Only top-level nodes have such a flag, hence the parent test.
void TInventoryPages::StoreExpanded(QTreeWidgetItem* item, bool expanded) {
    // Only the user's expanding counts; the pages' own building leaves every flag alone.
    if (UpdatingCount > 0 || !Data || item->parent())
        return;
    const auto index = static_cast<std::size_t>(ItemIndex(item));
    const QTreeWidget* tree = item->treeWidget();
    if (tree == Form.edHardWare && index < DeviceClassTable().Count())
        DeviceClassTable().At(index).Expanded = expanded;
    else if (tree == Form.edHistory && index < Data->History.Count())
        Data->History.Get(index).Expanded = expanded;
    else if (tree == Form.edJournals && index < Journals().Count())
        Journals().Get(index).Opened = expanded;
}

} // namespace quillery
