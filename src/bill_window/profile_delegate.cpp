#include "bill_window/profile_delegate.h"

#include <QComboBox>

#include "bill_of_materials/item_inputs.h"
#include "bill_window/bill_table_model.h"

namespace {

// The items of the row's material or grade list, as the page offers them (for an I-beam, those
// of the row's family).
QStringList ProfileChoices(const ItemInputs& inputs) {
  const int family = FamilyRowOf(inputs);
  QStringList choices;
  for (const std::string& item : ProfileItems(inputs.page, family))
    choices << QString::fromStdString(item);
  return choices;
}

}  // namespace

ProfileDelegate::ProfileDelegate(const BillTableModel* model, QObject* parent)
    : QStyledItemDelegate(parent), model_(model) {}

QWidget* ProfileDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                                       const QModelIndex& index) const {
  const auto row = static_cast<std::size_t>(index.row());
  if (index.column() != BillTableModel::kProfile || row >= model_->bill().Size())
    return QStyledItemDelegate::createEditor(parent, option, index);
  auto* box = new QComboBox(parent);
  box->addItems(ProfileChoices(model_->bill().Items()[row].inputs));
  // A pick from the drop-down is the whole edit.
  auto* self = const_cast<ProfileDelegate*>(this);  // signals are non-const
  connect(box, &QComboBox::activated, self, [self, box] {
    emit self->commitData(box);
    emit self->closeEditor(box);
  });
  return box;
}

void ProfileDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    const QVariant row = index.data(BillTableModel::kListRowRole);
    box->setCurrentIndex(row.isValid() ? row.toInt()
                                       : box->findText(index.data(Qt::EditRole).toString()));
    return;
  }
  QStyledItemDelegate::setEditorData(editor, index);
}

void ProfileDelegate::setModelData(QWidget* editor, QAbstractItemModel* model,
                                   const QModelIndex& index) const {
  if (auto* box = qobject_cast<QComboBox*>(editor)) {
    // By position: a grade its list holds twice is still the one picked.
    if (box->currentIndex() >= 0)
      model->setData(index, box->currentIndex(), BillTableModel::kListRowRole);
    return;
  }
  QStyledItemDelegate::setModelData(editor, model, index);
}
