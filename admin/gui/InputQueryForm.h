// The one-line input box: a prompt, an edit pre-filled with the current value, OK and Cancel.
#pragma once

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class InputQueryForm;
}

namespace quillery {

class TInputQueryForm : public QDialog {
    Q_OBJECT

public:
    explicit TInputQueryForm(QWidget* parent = nullptr);
    ~TInputQueryForm() override;

    // The prompt is plain text; the value is selected so that typing replaces it.
    void SetQuery(const QString& prompt, const QString& value);
    QString Value() const;

private:
    std::unique_ptr<Ui::InputQueryForm> Form;
};

} // namespace quillery
