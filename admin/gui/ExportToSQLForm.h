// The options dialog of the SQL script export: the script file, how date-times are written
// (with a live example) and what ends a statement.
#pragma once

#include "options/InventoryOptions.h"

#include <QDialog>

#include <memory>

namespace Ui {
class ExportToSQLForm;
}

namespace quillery {

class TExportToSQLForm : public QDialog {
    Q_OBJECT

public:
    // Made and translated; filled by Load.
    explicit TExportToSQLForm(QWidget* parent = nullptr);
    ~TExportToSQLForm() override;

    void Load(const TExportToSQLOptions& options);
    // The five options as the elements show them.
    TExportToSQLOptions Options() const;

    // Shows the dialog over the configured options; OK stores them and saves the configuration
    // at once. True when OK was chosen.
    static bool ChangeData(QWidget* parent);

private:
    // The custom edits follow their radio buttons; the example follows the date-time choice.
    void UpdateControls();
    void edSQLFileBrowse();

    std::unique_ptr<Ui::ExportToSQLForm> Form;
};

} // namespace quillery
