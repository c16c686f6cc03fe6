/*
 * Fills the cutting settings form with the texts kept from the last saved run and turns its fields
 * into checked choices. Loading and saving pass the texts as typed; parsing happens only in
 * read(), which stops at the first field that fails.
 */
#include "cut_plan_window/cut_plan_settings.h"

#include <QCheckBox>
#include <QFormLayout>
#include <QLineEdit>
#include <utility>

#include "bill_cutting/group_plan.h"
#include "cutting_plan/length_text.h"
#include "qt_common/program_settings.h"
#include "qt_common/qt_text.h"

namespace {

constexpr SettingField kStock{"stock", "Длины заготовок, мм", "6000; 12000"};
constexpr SettingField kTrim{"trim", "Торцовка, мм", "0"};
constexpr SettingField kMinOffcut{"minOffcut", "Наименьший деловой остаток, мм", "500"};

}  // namespace

CutPlanSettingsForm::CutPlanSettingsForm(QWidget* parent) : PlanSettingsForm(parent) {
  // The values go by position: stock, kerf, trim, least offcut, shared stock. remember() saves in
  // the same order, and as four of them are plain texts, a swap would compile and put one field's
  // value into another.
  const program_settings::CutWindowSettings loaded = program_settings::LoadCutWindowSettings(
      {Text(kStock.byDefault), Text(kKerfField.byDefault), Text(kTrim.byDefault),
       Text(kMinOffcut.byDefault), false});
  QFormLayout* form = addColumn(1);
  stock_ = addField(form, kStock, loaded.stock);
  stock_->setToolTip(QStringLiteral(
      "Через точку с запятой; после двоеточия — сколько таких заготовок есть: 6000; 12000:4"));
  sharedStock_ = addCheck(
      form, "sharedStock", QStringLiteral("Наличие — на всю спецификацию"),
      QStringLiteral(
          "Без отметки число после двоеточия («12000:4») — сколько заготовок есть для каждой "
          "группы; с отметкой — для всех групп вместе: каждая следующая группа берёт из того, "
          "что осталось"));
  sharedStock_->setChecked(loaded.sharedStock);
  kerf_ = addField(form, kKerfField, loaded.kerf);
  trim_ = addField(form, kTrim, loaded.trim);
  minOffcut_ = addField(form, kMinOffcut, loaded.minOffcut);
}

Expected<CutPlanChoices> CutPlanSettingsForm::read() const {
  CutPlanChoices choices;
  Expected<std::vector<StockLength>> stock = ParseStockList(FieldText(stock_));
  // The stock list is read first, so its error is the one reported even when a length below is
  // wrong too.
  if (!stock) return Fail(stock.Error());
  choices.stock = std::move(*stock);
  choices.sharedStock = sharedStock_->isChecked();
  // Runs parallel to edits below: index 1 pairs the trim's description and target with trim_. A
  // length added to one array needs its edit at the same place in the other.
  const std::pair<const SettingField*, Tenths*> lengths[] = {
      {&kKerfField, &choices.settings.kerf},
      {&kTrim, &choices.settings.trim},
      {&kMinOffcut, &choices.settings.minOffcut}};
  const QLineEdit* edits[] = {kerf_, trim_, minOffcut_};
  for (std::size_t i = 0; i < std::size(lengths); ++i) {
    const Expected<Tenths> length = ReadField(*lengths[i].first, edits[i], LengthTenths);
    if (!length) return Fail(length.Error());
    *lengths[i].second = *length;
  }
  return choices;
}

// Keeps the texts, not the parsed values, so "6000; 12000:4" comes back as it was written.
void CutPlanSettingsForm::remember() const {
  program_settings::SaveCutWindowSettings({stock_->text(), kerf_->text(), trim_->text(),
                                           minOffcut_->text(), sharedStock_->isChecked()});
}
