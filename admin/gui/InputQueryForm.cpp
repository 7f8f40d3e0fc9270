/*
 * Shows a one-line question whose caller fills it with SetQuery, runs the dialog and, after
 * acceptance, reads the edit through Value.
 */
#include "admin/gui/InputQueryForm.h"

#include "admin/gui/WindowTranslation.h"
#include "ui_InputQueryForm.h"

namespace quillery {

TInputQueryForm::TInputQueryForm(QWidget* parent)
    : QDialog(parent), Form(std::make_unique<Ui::InputQueryForm>()) {
    Form->setupUi(this);
    // The buttons take the messages OK and Cancel.
    Process(*this);
    connect(Form->btOK, &QPushButton::clicked, this, &QDialog::accept);
    connect(Form->btCancel, &QPushButton::clicked, this, &QDialog::reject);
}

// Defined here because unique_ptr needs the complete generated form type to delete it, and the
// header only declares that type.
TInputQueryForm::~TInputQueryForm() = default;

void TInputQueryForm::SetQuery(const QString& prompt, const QString& value) {
    Form->lbPrompt->setText(prompt);
    Form->edValue->setText(value);
    Form->edValue->selectAll();
    Form->edValue->setFocus();
}

QString TInputQueryForm::Value() const {
    return Form->edValue->text();
}

} // namespace quillery
