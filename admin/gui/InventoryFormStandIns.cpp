// The simplest forms of the computer tree's and the pages' operations, which the commands of
// the window call: one top-level node per data file, the record of the selected node, and
// nothing shown yet. The tree and the pages bring the real ones.
#include "admin/gui/InventoryForm.h"
#include "admin/gui/QtText.h"
#include "database/records/InventoryDatas.h"
#include "engine/files/ProgramPaths.h"
#include "ui_InventoryForm.h"
#include "util/StringUtils.h"

#include <QTreeWidget>

#include <algorithm>
#include <filesystem>
#include <system_error>

namespace quillery {

QTreeWidget& TInventoryForm::ComputerTree() {
    return *Form->edList;
}

TInventoryData* TInventoryForm::CurrentData() const {
    const QTreeWidgetItem* item = Form->edList->currentItem();
    if (!item || item->data(0, Qt::UserRole).toInt() != 1)
        return nullptr;
    return InventoryDatas().FindByHostName(FromQString(item->text(0)));
}

void TInventoryForm::ShowCurrentInventory() {}

void TInventoryForm::Refresh() {
    std::vector<std::string> names;
    std::error_code error;
    for (std::filesystem::directory_iterator it(ProgramFolderPath("Inventory"), error), end;
         !error && it != end; it.increment(error))
        if (SameText(it->path().extension().string(), ".ini"))
            names.push_back(it->path().stem().string());
    std::sort(names.begin(), names.end(),
              [](const std::string& a, const std::string& b) { return CompareText(a, b) < 0; });
    Form->edList->clear();
    for (const std::string& name : names) {
        auto* node = new QTreeWidgetItem(Form->edList, {ToQString(name)});
        node->setData(0, Qt::UserRole, 1);
    }
}

void TInventoryForm::Resort() {
    const QString selected =
        Form->edList->currentItem() ? Form->edList->currentItem()->text(0) : QString();
    Refresh();
    const QList<QTreeWidgetItem*> found = Form->edList->findItems(selected, Qt::MatchExactly);
    if (!found.isEmpty())
        Form->edList->setCurrentItem(found.first());
}

} // namespace quillery
