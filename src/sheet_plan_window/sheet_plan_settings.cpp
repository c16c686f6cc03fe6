/*
 * Builds the settings form from the remembered values and turns its fields into checked choices,
 * or into the first error. The fixed fields are made once; the sizes fields are rebuilt by
 * showThicknesses for each new set of groups, so it has to run before read or remember has any
 * sizes to walk. sizeEdits_ lists the fields now on show, while sizes_ keeps the text of every
 * thickness loaded or shown before.
 */
#include "sheet_plan_window/sheet_plan_settings.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

#include "bill_sheets/sheet_sizes.h"
#include "cutting_plan/length_text.h"
#include "qt_common/program_settings.h"
#include "qt_common/qt_text.h"

namespace {

constexpr SettingField kTrim{"trim", "Обрезка кромки, мм", "5"};
constexpr SettingField kKeep{"keep", "Деловой остаток от, мм", "300×300"};

// No sizes are set here: a thickness without remembered text gets its usual sizes in
// showThicknesses.
program_settings::SheetWindowSettings Defaults() {
  program_settings::SheetWindowSettings defaults;
  defaults.kerf = QString::fromUtf8(kKerfField.byDefault);
  defaults.trim = QString::fromUtf8(kTrim.byDefault);
  defaults.keep = QString::fromUtf8(kKeep.byDefault);
  defaults.mayRotate = true;
  defaults.stages = 3;
  return defaults;
}

QString SizesText(const std::vector<SheetSize>& sizes) { return Text(SheetSizesText(sizes)); }

}  // namespace

SheetPlanSettingsForm::SheetPlanSettingsForm(QWidget* parent) : PlanSettingsForm(parent) {
  // Kept in a member because its rows are replaced later, unlike those of the other column.
  sizesForm_ = addColumn(3);
  QFormLayout* form = addColumn(2);

  const program_settings::SheetWindowSettings loaded =
      program_settings::LoadSheetWindowSettings(Defaults());
  sizes_ = loaded.sizesByThickness;
  kerf_ = addField(form, kKerfField, loaded.kerf);
  trim_ = addField(form, kTrim, loaded.trim);
  trim_->setToolTip(QStringLiteral("Срезается с каждой кромки листа, рез включён"));
  keep_ = addField(form, kKeep, loaded.keep);
  keep_->setToolTip(QStringLiteral(
      "Кусок не меньше этого (в любую сторону) — деловой остаток, меньше — отход; 0 — не "
      "оставлять"));
  stages_ = new QComboBox(this);
  stages_->setObjectName(QStringLiteral("stages"));
  // The number of stages travels as the item's data, so read and remember do not depend on the
  // wording or order of the items.
  stages_->addItem(QStringLiteral("2 — полосы, затем детали"), 2);
  stages_->addItem(QStringLiteral("3 — полосы, куски, детали"), 3);
  // Any remembered value other than 2 selects three stages.
  stages_->setCurrentIndex(loaded.stages == 2 ? 0 : 1);
  form->addRow(QStringLiteral("Стадии резки"), stages_);
  rotate_ =
      addCheck(form, "rotate", QStringLiteral("Детали можно поворачивать"),
               QStringLiteral("Без отметки длина детали идёт вдоль длины листа (по прокату)"));
  rotate_->setChecked(loaded.mayRotate);
}

void SheetPlanSettingsForm::showThicknesses(const std::vector<BillSheetGroup>& groups) {
  // Typed text has to be saved first: removing a row deletes its field, and the pointers in
  // sizeEdits_ are then dead until the list is cleared.
  for (const auto& [thickness, field] : sizeEdits_) sizes_[Text(thickness)] = field->text();
  while (sizesForm_->rowCount() > 0) sizesForm_->removeRow(0);
  sizeEdits_.clear();
  for (const BillSheetGroup& group : groups) {
    // The list was emptied above, so a hit means an earlier group of this call has the same
    // thickness; both share one field.
    if (sizesEdit(group.thicknessText)) continue;
    const QString thickness = Text(group.thicknessText);
    // The usual sizes are used just where sizes_ has no entry for the thickness; a field the user
    // blanked stays blank.
    auto* field =
        new QLineEdit(sizes_.value(thickness, SizesText(DefaultSheetSizes(group.thickness))), this);
    field->setObjectName(QStringLiteral("sizes ") + thickness);
    field->setToolTip(QStringLiteral(
        "Ширина × длина листа через точку с запятой; после двоеточия — сколько таких листов "
        "есть: 1500×3000; 1500×6000:4"));
    sizesForm_->addRow(QStringLiteral("Листы %1 мм").arg(thickness), field);
    // The key is the thickness as the bill writes it, the same text by which the window later
    // looks up the sizes of a group.
    sizeEdits_.emplace_back(group.thicknessText, field);
  }
  if (sizeEdits_.empty()) {
    sizesForm_->addRow(new QLabel(QStringLiteral("Строк листового проката нет"), this));
  }
}

// The pointer is good until the next showThicknesses, which deletes the fields.
QLineEdit* SheetPlanSettingsForm::sizesEdit(const std::string& thickness) const {
  for (const auto& [shown, field] : sizeEdits_) {
    if (shown == thickness) return field;
  }
  return nullptr;
}

// Stops at the first bad field, in the order sizes, kerf, trim, least offcut, so the caller gets
// either complete choices or one message.
Expected<SheetPlanChoices> SheetPlanSettingsForm::read() const {
  SheetPlanChoices choices;
  for (const auto& [thickness, field] : sizeEdits_) {
    const Expected<std::vector<SheetSize>> sizes = ParseSheetSizes(field->text().toStdString());
    if (!sizes) return Fail("Листы " + thickness + " мм: " + sizes.Error());
    choices.sizesByThickness[thickness] = *sizes;
  }
  const Expected<Tenths> kerf = ReadField(kKerfField, kerf_, LengthTenths);
  if (!kerf) return Fail(kerf.Error());
  const Expected<Tenths> trim = ReadField(kTrim, trim_, LengthTenths);
  if (!trim) return Fail(trim.Error());
  const Expected<KeepSize> keep = ParseKeepSize(keep_->text().toStdString());
  if (!keep) return Fail(keep.Error());
  choices.settings.kerf = *kerf;
  choices.settings.trim = *trim;
  choices.settings.keepLength = keep->length;
  choices.settings.keepWidth = keep->width;
  choices.settings.stages = stages_->currentData().toInt();
  choices.mayRotate = rotate_->isChecked();
  return choices;
}

// Saves the text as typed, without parsing it, and passes on the sizes of the thicknesses now on
// show.
void SheetPlanSettingsForm::remember() const {
  program_settings::SheetWindowSettings saved;
  saved.kerf = kerf_->text();
  saved.trim = trim_->text();
  saved.keep = keep_->text();
  saved.mayRotate = rotate_->isChecked();
  saved.stages = stages_->currentData().toInt();
  for (const auto& [thickness, field] : sizeEdits_)
    saved.sizesByThickness[Text(thickness)] = field->text();
  program_settings::SaveSheetWindowSettings(saved);
}
