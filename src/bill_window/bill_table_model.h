#pragma once

#include <QAbstractTableModel>
#include <functional>

#include "bill_of_materials/bill.h"

// The bill's rows as a table. It shows a copy of the bill and never changes it: an edit becomes
// new inputs for the row, handed to the owner, which applies them through its undo stack.
class BillTableModel : public QAbstractTableModel {
 public:
  // The profile column's position in its list, as data: read for the editor, set by a pick.
  static constexpr int kListRowRole = Qt::UserRole + 1;

  enum Column {
    kNumber,
    kPage,
    kProfile,
    kSizes,
    kCount,
    kVolume,
    kMass,
    kMassPerMetre,
    kMetresPerTonne,
    kPrice,
    kCost,
    kError,
    kColumnCount,
  };

  // Applies new inputs to a row; false when they were not applied.
  using ReplaceRequest = std::function<bool(int row, const ItemInputs& inputs)>;
  // Tells the user why an edit was refused.
  using Refusal = std::function<void(const QString& reason)>;

  explicit BillTableModel(QObject* parent = nullptr);

  void setBill(const BillOfMaterials& bill);
  const BillOfMaterials& bill() const { return bill_; }
  void setEditHandlers(ReplaceRequest replace, Refusal refuse);

  int rowCount(const QModelIndex& parent = {}) const override;
  int columnCount(const QModelIndex& parent = {}) const override;
  QVariant data(const QModelIndex& index, int role = Qt::DisplayRole) const override;
  QVariant headerData(int section, Qt::Orientation orientation,
                      int role = Qt::DisplayRole) const override;
  Qt::ItemFlags flags(const QModelIndex& index) const override;
  bool setData(const QModelIndex& index, const QVariant& value, int role = Qt::EditRole) override;

  // The text a cell shows, as copied to the clipboard.
  QString cellText(int row, int column) const;

 private:
  bool setProfileRow(int row, int listRow);

  BillOfMaterials bill_;
  ReplaceRequest replace_;
  Refusal refuse_;
};
