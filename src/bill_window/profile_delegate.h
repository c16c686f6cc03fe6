#pragma once

#include <QStyledItemDelegate>

class BillTableModel;

// A drop-down of the page's items for the bill's profile column; other columns edit as text.
class ProfileDelegate : public QStyledItemDelegate {
 public:
  ProfileDelegate(const BillTableModel* model, QObject* parent);

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override;

 private:
  const BillTableModel* model_;
};
