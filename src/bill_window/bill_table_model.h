#pragma once

#include <QAbstractTableModel>
#include <functional>

#include "bill_of_materials/bill.h"

// The bill's rows as a table, and the one place the bill is kept. An edit in the table becomes
// new inputs for the row, handed to the owner, which applies them through its undo stack; the
// owner's changes come back here row by row, so a long list is never laid out afresh.
class BillTableModel : public QAbstractTableModel {
 public:
  // The profile column's position in its list, as data: read for the editor, set by a pick.
  static constexpr int kListRowRole = Qt::UserRole + 1;

  // The buyer's columns first; how the row was given (page, list item, volume) after them.
  enum Column {
    kNumber,
    kName,
    kLength,
    kSizes,
    kCount,
    kMass,
    kPrice,
    kCost,
    kError,
    kPage,
    kProfile,
    kVolume,
    kMassPerMetre,
    kMetresPerTonne,
    kColumnCount,
  };

  // Applies new inputs to a row; false when they were not applied.
  using ReplaceRequest = std::function<bool(int row, const ItemInputs& inputs)>;
  // Tells the user why an edit was refused.
  using Refusal = std::function<void(const QString& reason)>;

  explicit BillTableModel(QObject* parent = nullptr);

  const BillOfMaterials& bill() const { return bill_; }
  // The whole list at once (opening a file, a new list).
  void setBill(const BillOfMaterials& bill);
  // One row at a time, with row-level signals.
  std::size_t appendRow(const ItemInputs& inputs);
  void insertItem(int row, const BillItem& item);
  void removeItem(int row);
  void replaceRow(int row, const ItemInputs& inputs);
  void moveRow(int from, int to);
  void setLastPrices(const std::map<std::string, std::int64_t>& prices);
  void setVat(const VatSettings& vat);
  void setParties(const std::string& supplier, const std::string& customer);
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
  void renumberFrom(int row);

  BillOfMaterials bill_;
  ReplaceRequest replace_;
  Refusal refuse_;
};
