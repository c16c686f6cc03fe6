/*
 * Builds the columns of captioned edits and check boxes that a derived form asks for, and gives
 * back an edit's text as UTF-8 for parsing.
 */
#include "plan_window_common/plan_settings_form.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>

PlanSettingsForm::PlanSettingsForm(QWidget* parent)
    : QWidget(parent), columns_(new QHBoxLayout(this)) {
  columns_->setContentsMargins(0, 0, 0, 0);
}

QFormLayout* PlanSettingsForm::addColumn(int stretch) {
  auto* column = new QFormLayout;
  columns_->addLayout(column, stretch);
  return column;
}

// Shows the caller's `text`; `field.byDefault` plays no part here. The caption is read as UTF-8
// for its Russian letters, the object name as Latin-1.
QLineEdit* PlanSettingsForm::addField(QFormLayout* column, const SettingField& field,
                                      const QString& text) {
  auto* edit = new QLineEdit(text, this);
  edit->setObjectName(QString::fromLatin1(field.name));
  column->addRow(QString::fromUtf8(field.caption), edit);
  return edit;
}

QCheckBox* PlanSettingsForm::addCheck(QFormLayout* column, const char* name, const QString& text,
                                      const QString& toolTip) {
  auto* box = new QCheckBox(text, this);
  box->setObjectName(QString::fromLatin1(name));
  box->setToolTip(toolTip);
  // The empty label keeps the box in line with the edits.
  column->addRow(QString(), box);
  return box;
}

std::string PlanSettingsForm::FieldText(const QLineEdit* edit) {
  return edit->text().toStdString();
}
