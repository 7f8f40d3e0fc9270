// The database connection's editor: the ODBC connection string with its password hidden, the
// installed drivers and data sources, builders for an SQLite file and a PostgreSQL server, and
// a trial connection that shows what the driver said.
#pragma once

#include <QDialog>

#include <memory>
#include <string>

namespace Ui {
class ConnectionStringForm;
}

namespace quillery {

class TConnectionStringForm : public QDialog {
    Q_OBJECT

public:
    explicit TConnectionStringForm(QWidget* parent = nullptr);
    ~TConnectionStringForm() override;

    // Shown with its password masked; the builders take the fields it has.
    void SetConnectionString(const std::string& connectionString);
    // The string as edited, its password as it was unless one was typed; "DSN=" and "FILEDSN="
    // strings as written.
    std::string ConnectionString() const;

private:
    void ShowString(const std::string& connectionString);
    void FillBuilders(const std::string& connectionString);
    void btUseSqliteClick();
    void btUsePostgresClick();
    void btBrowseSqliteClick();
    void btTestClick();

    std::unique_ptr<Ui::ConnectionStringForm> Form;
    // The string the edit shows masked, password included.
    std::string Shown;
};

} // namespace quillery
