/*
 * Shows a bill of materials as a flat Qt table over the model's own copy of the bill, bill_. The
 * methods that add, remove, move or replace rows change bill_ and send Qt the matching signals, so
 * that attached views stay in step. An edit typed into a cell goes another way: setData changes
 * one field in a copy of the row's inputs, checks it and passes the copy to the handler from
 * setEditHandlers, never writing bill_ itself. Captions and number alignment come from the sheet's
 * columns through kSheetColumns, whose order must match the table's column numbers.
 */
#include "bill_window/bill_table_model.h"

#include <QBrush>
#include <QColor>
#include <algorithm>

#include "bill_of_materials/sheet.h"
#include "bill_of_materials/sizes_text.h"
#include "bill_of_materials/trade_name.h"
#include "foundation/decimal_text.h"
#include "qt_common/qt_text.h"

namespace {

// The sheet's column for each of the table's, so both show the same captions.
const SheetColumn kSheetColumns[BillTableModel::kColumnCount] = {
    kColumnNumber,  kColumnName,   kColumnLength,       kColumnSizes,          kColumnCount,
    kColumnMass,    kColumnPrice,  kColumnCost,         kColumnError,          kColumnPage,
    kColumnProfile, kColumnVolume, kColumnMassPerMetre, kColumnMetresPerTonne,
};

// The index is not checked, so the column must come from a valid model index.
bool Numeric(int column) { return IsNumberColumn(kSheetColumns[column]); }

}  // namespace

BillTableModel::BillTableModel(QObject* parent) : QAbstractTableModel(parent) {}

void BillTableModel::setBill(const BillOfMaterials& bill) {
  // Same row count: keep the view's selection and current cell.
  if (bill.Size() == bill_.Size()) {
    bill_ = bill;
    // An empty bill has no last row, and the range would end at row -1.
    if (!bill_.Items().empty())
      emit dataChanged(index(0, 0), index(rowCount() - 1, kColumnCount - 1));
    // Captions depend on the VAT settings, which come with the new bill.
    emit headerDataChanged(Qt::Horizontal, 0, kColumnCount - 1);
    return;
  }
  // With another row count the old rows cannot be matched to the new ones, so views start afresh
  // and lose their selection.
  beginResetModel();
  bill_ = bill;
  endResetModel();
}

std::size_t BillTableModel::appendRow(const ItemInputs& inputs) {
  const int row = rowCount();
  // Qt must hear of the new row before the bill grows: with 3 rows present, the new one is row 3.
  beginInsertRows({}, row, row);
  const std::size_t added = bill_.Add(inputs);
  endInsertRows();
  return added;
}

void BillTableModel::insertItem(int row, const BillItem& item) {
  beginInsertRows({}, row, row);
  bill_.Insert(static_cast<std::size_t>(row), item);
  endInsertRows();
  // Rows below the new one moved down, so their numbers changed: inserting at 2 refreshes from 3.
  renumberFrom(row + 1);
}

void BillTableModel::removeItem(int row) {
  beginRemoveRows({}, row, row);
  bill_.Remove(static_cast<std::size_t>(row));
  endRemoveRows();
  // The row that followed now stands at this position and needs a new number.
  renumberFrom(row);
}

void BillTableModel::replaceRow(int row, const ItemInputs& inputs) {
  bill_.Replace(static_cast<std::size_t>(row), inputs);
  // The whole row, since its computed cells follow from the inputs.
  emit dataChanged(index(row, 0), index(row, kColumnCount - 1));
}

void BillTableModel::moveRow(int from, int to) {
  // Qt refuses to begin a move onto the same place, and endMoveRows must not follow a refused
  // beginning.
  if (from == to) return;
  // Qt counts the destination before the move: one further down when moving down.
  beginMoveRows({}, from, from, {}, to > from ? to + 1 : to);
  // The bill gets the final position itself: moving 1 to 3 passes 3 here and 4 to Qt.
  bill_.Move(static_cast<std::size_t>(from), static_cast<std::size_t>(to));
  endMoveRows();
  // Only rows between the two places change number: moving 4 to 1 refreshes 1 to 4.
  const int first = std::min(from, to);
  emit dataChanged(index(first, kNumber), index(std::max(from, to), kNumber));
}

void BillTableModel::setLastPrices(const std::map<std::string, std::int64_t>& prices) {
  bill_.SetLastPrices(prices);
}

void BillTableModel::setVat(const VatSettings& vat) {
  bill_.SetVat(vat);
  // headerData builds the price caption from the VAT settings, so the view has to ask for it
  // again.
  emit headerDataChanged(Qt::Horizontal, kPrice, kPrice);
}

void BillTableModel::setParties(const std::string& supplier, const std::string& customer) {
  bill_.SetParties(supplier, customer);
}

void BillTableModel::renumberFrom(int row) {
  // After the last row is removed, or one is added at the end, nothing lies below and the range
  // would run backwards.
  if (row < rowCount()) emit dataChanged(index(row, kNumber), index(rowCount() - 1, kNumber));
}

// Without a replace handler setData turns down every edit; the refusal handler may be empty, and
// then the reason is not shown.
void BillTableModel::setEditHandlers(ReplaceRequest replace, Refusal refuse) {
  replace_ = std::move(replace);
  refuse_ = std::move(refuse);
}

int BillTableModel::rowCount(const QModelIndex& parent) const {
  // Rows have no children, so a valid parent has none to count.
  return parent.isValid() ? 0 : static_cast<int>(bill_.Size());
}

int BillTableModel::columnCount(const QModelIndex& parent) const {
  return parent.isValid() ? 0 : kColumnCount;
}

QString BillTableModel::cellText(int row, int column) const {
  const BillItem& item = bill_.Items().at(static_cast<std::size_t>(row));
  const ItemInputs& in = item.inputs;
  const ItemResult& out = item.result;
  switch (column) {
    case kNumber:
      return Text(IntegerText(row + 1));
    case kName:
      return Text(RowName(in, out));
    case kLength:
      return Text(LengthText(in));
    case kPage:
      return QString::fromUtf8(PageOf(in.page).caption);
    case kProfile:
      // The I-beam grade alone is ambiguous across families.
      return in.family.empty() ? Text(ProfileCellText(in))
                               : Text(ProfileCellText(in) + " (" + in.family + ")");
    case kSizes:
      return Text(CaptionedSizesText(in));
    case kCount:
      return Text(in.count);
    case kVolume:
      return Text(out.volume);
    case kMass:
      // A failed row has no mass to format from grams and shows the result's own text instead.
      return out.Ok() ? Text(MassText(out.grams)) : Text(out.mass);
    case kMassPerMetre:
      return Text(ShownMassText(out.massPerMetre));
    case kMetresPerTonne:
      return Text(out.metresPerTonne);
    case kPrice:
      // An empty cell means no price, and setData reads an emptied cell the same way.
      return in.pricePerTonneKopecks ? Text(GroupedMoneyText(*in.pricePerTonneKopecks)) : QString();
    case kCost:
      // A failed row leaves the cost blank, while a sound row without a price says so in words.
      if (!out.Ok()) return {};
      return out.costKopecks ? Text(GroupedMoneyText(*out.costKopecks))
                             : QString::fromUtf8(kNoPriceText);
    case kError:
      return Text(out.error);
    default:
      return {};
  }
}

QVariant BillTableModel::data(const QModelIndex& index, int role) const {
  if (!index.isValid() || index.row() >= rowCount()) return {};
  const BillItem& item = bill_.Items().at(static_cast<std::size_t>(index.row()));
  switch (role) {
    case Qt::DisplayRole:
      return cellText(index.row(), index.column());
    case kListRowRole:
      // Empty for a profile named by text, whose profileRow is -1, so an editor can tell it from
      // one picked in the list.
      if (index.column() != kProfile || item.inputs.profileRow < 0) return {};
      return item.inputs.profileRow;
    case Qt::EditRole:
      // The profile is edited without the family shown beside it.
      if (index.column() == kProfile) return Text(item.inputs.profile);
      // Editing starts from the shown text, so setData has to read back what cellText writes, such
      // as a price with grouped digits.
      return cellText(index.row(), index.column());
    case Qt::ToolTipRole:
      // The reason for a failure comes before the cell's own text, in whichever column the pointer
      // rests.
      if (!item.result.Ok()) return Text(item.result.error);
      if (index.column() == kProfile || index.column() == kSizes || index.column() == kName)
        return cellText(index.row(), index.column());
      return {};
    case Qt::ForegroundRole:
      // The whole row, so a row left out of the totals is seen at a glance.
      if (!item.result.Ok()) return QBrush(QColor(0xC0, 0, 0));
      return {};
    case Qt::TextAlignmentRole:
      return QVariant::fromValue(Numeric(index.column()) ? Qt::AlignRight | Qt::AlignVCenter
                                                         : Qt::AlignLeft | Qt::AlignVCenter);
    default:
      return {};
  }
}

QVariant BillTableModel::headerData(int section, Qt::Orientation orientation, int role) const {
  if (orientation != Qt::Horizontal || role != Qt::DisplayRole) return {};
  if (section < 0 || section >= kColumnCount) return {};
  // The section is the table's own column number and must be translated before it picks a sheet
  // caption.
  return Text(SheetColumnCaptions(bill_.Vat())[kSheetColumns[section]]);
}

Qt::ItemFlags BillTableModel::flags(const QModelIndex& index) const {
  Qt::ItemFlags result = QAbstractTableModel::flags(index);
  // These four columns are the ones setData has a case for; a new editable column needs both.
  switch (index.column()) {
    case kProfile:
    case kSizes:
    case kCount:
    case kPrice:
      result |= Qt::ItemIsEditable;
      break;
    default:
      break;
  }
  return result;
}

bool BillTableModel::setData(const QModelIndex& index, const QVariant& value, int role) {
  if (!index.isValid() || index.row() >= rowCount() || !replace_) return false;
  if (role == kListRowRole && index.column() == kProfile)
    return setProfileRow(index.row(), value.toInt());
  if (role != Qt::EditRole) return false;
  // Returns false so that a caller can report the reason and reject the edit in one statement.
  const auto refuse = [this](const QString& reason) {
    if (refuse_) refuse_(reason);
    return false;
  };
  // A copy, so a refused edit leaves the row as it was.
  ItemInputs inputs = bill_.Items().at(static_cast<std::size_t>(index.row())).inputs;
  const std::string text = value.toString().toStdString();
  switch (index.column()) {
    case kProfile:
      // Named by text: the first item of that text, as a file naming it would be read.
      inputs.profile = text;
      // Drops an earlier pick from the list, which would otherwise still point at the old item.
      inputs.profileRow = -1;
      inputs.firstOfRepeated = false;
      break;
    case kSizes: {
      auto sizes = ReadSizes(PageOf(inputs.page), text);
      if (!sizes) return refuse(QStringLiteral("Размеры не изменены: ") + Text(sizes.Error()));
      inputs.sizes = std::move(sizes).Value();
      // ReadSizes judges the text alone; this looks at the new sizes together with the row's other
      // inputs.
      const Status shape = CheckShape(inputs);
      if (!shape) return refuse(QStringLiteral("Размеры не изменены: ") + Text(shape.Error()));
      break;
    }
    case kCount:
      inputs.count = text;
      break;
    case kPrice:
      // Spaces alone count as empty and clear the price instead of failing as a bad number.
      if (value.toString().trimmed().isEmpty()) {
        inputs.pricePerTonneKopecks.reset();
      } else {
        const auto price = ParsePrice(text);
        if (!price)
          return refuse(QStringLiteral("Цена не изменена: «%1» не цена за тонну в рублях, "
                                       "например 85000 или 85 000,50")
                            .arg(value.toString()));
        inputs.pricePerTonneKopecks = price;
      }
      break;
    default:
      return false;
  }
  // Closing an editor without a change succeeds, but the handler is not called.
  if (inputs == bill_.Items().at(static_cast<std::size_t>(index.row())).inputs) return true;
  return replace_(index.row(), inputs);
}

bool BillTableModel::setProfileRow(int row, int listRow) {
  ItemInputs inputs = bill_.Items().at(static_cast<std::size_t>(row)).inputs;
  const int family = FamilyRowOf(inputs);
  const auto& items = ProfileItems(inputs.page, family);
  // The position must lie within the list for this row's page and family: with 10 items, 0 to 9.
  if (listRow < 0 || static_cast<std::size_t>(listRow) >= items.size()) return false;
  // Family, position and text are set together so that they name the same item; the position tells
  // apart items with equal text.
  inputs.familyRow = family;
  inputs.profileRow = listRow;
  inputs.profile = items[static_cast<std::size_t>(listRow)];
  inputs.firstOfRepeated = false;
  if (inputs == bill_.Items().at(static_cast<std::size_t>(row)).inputs) return true;
  return replace_(row, inputs);
}
