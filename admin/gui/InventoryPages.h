// The six pages of the main window filled from one computer's record: general and network
// fields, drives, hardware by class, software with its detail, history, and the additional
// properties of the computer, its users and its journal records. Expanding a class, history
// group or journal node by hand stores its state; what the pages build themselves changes no
// data.
#pragma once

#include <QObject>

#include <utility>

class QScrollArea;
class QTreeWidgetItem;

namespace Ui {
class InventoryForm;
}

namespace quillery {

class TICPEditors;
class TICPValues;
class TInventoryData;
struct TSoftware;

class TInventoryPages : public QObject {
    Q_OBJECT

public:
    // The form's widgets and its updating count, both outliving the pages.
    TInventoryPages(Ui::InventoryForm& form, int& updatingCount, QObject* parent = nullptr);

    // The record's pages, the department combo box first; none shows nothing.
    void Show(TInventoryData* data);

    void ShowCurrentHardwares();
    void UpdateSoftwareDetail();
    void UpdateHistory();
    void UpdateUserDetail(bool onlyIfChanged);
    void UpdateRecordDetail(bool onlyIfChanged);

    // The selected software entry, or none.
    const TSoftware* CurrentSoftware() const;
    // The selected journal and record: a journal node gives its journal and no record.
    std::pair<TICPEditors*, TICPValues*> GetCurrentJournalAndRecord() const;

private:
    void SetPageIcons();
    void ShowDepartment();
    void ShowFields();
    void ShowDrives();
    void ShowSoftware();
    void ShowUsers();
    void ShowJournals();
    void ConnectExpandStates();
    void StoreExpanded(QTreeWidgetItem* item, bool expanded);
    void OpenHomePage();
    // The placeholder of a property panel until values can be edited there: each property's
    // caption and its text.
    static void ShowValues(QScrollArea& panel, const TICPValues* values);

    Ui::InventoryForm& Form;
    int& UpdatingCount;
    TInventoryData* Data = nullptr;
    const TICPValues* ShownUser = nullptr;
    const TICPValues* ShownRecord = nullptr;
};

} // namespace quillery
