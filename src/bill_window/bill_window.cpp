#include "bill_window/bill_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QMessageBox>
#include <QPrintPreviewDialog>
#include <QPrinter>
#include <QSaveFile>
#include <QStandardPaths>
#include <QStyledItemDelegate>
#include <QTableView>
#include <QToolBar>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>

#include "bill_of_materials/atomic_file.h"
#include "bill_of_materials/csv_format.h"
#include "bill_of_materials/decimal_text.h"
#include "bill_of_materials/json_format.h"
#include "bill_of_materials/xlsx_format.h"
#include "form_logic/form3.h"
#include "bill_window/bill_document.h"
#include "bill_window/bill_table_model.h"

namespace {

const QString kTitle = QStringLiteral("Спецификация");
const QString kJsonFilter = QStringLiteral("Спецификация (*.json);;Все файлы (*)");

QString Text(const std::string& text) { return QString::fromStdString(text); }

// Atomic, so a crash mid-write never leaves half a file in place of the old one.
QString WriteWhole(const QString& path, const std::string& bytes) {
  const Status written = WriteFileAtomically(QFile::encodeName(path).toStdString(), bytes);
  return written ? QString() : Text(written.Error());
}

QString TotalsLine(const BillTotals& totals) {
  if (totals.overflow) return QStringLiteral("сумма слишком велика");
  QString line = QStringLiteral("%1 кг (%2 т)")
                     .arg(Text(FixedText(totals.grams, 3)), Text(FixedText(totals.grams, 6)));
  if (totals.rows > totals.unpricedRows)
    line += QStringLiteral(", %1 руб").arg(Text(MoneyText(totals.costKopecks)));
  if (totals.unpricedRows > 0)
    line += QStringLiteral(", без цены строк: %1").arg(Text(IntegerText(totals.unpricedRows)));
  if (totals.errorRows > 0)
    line += QStringLiteral(", строк с ошибкой: %1").arg(Text(IntegerText(totals.errorRows)));
  return line;
}

// The items of the row's material or grade list, as the page offers them (for an I-beam, those
// of the row's family).
QStringList ProfileChoices(const ItemInputs& inputs) {
  ItemInputs placed = inputs;
  const int family = PlaceItem(placed).Ok() || placed.familyRow >= 0 ? placed.familyRow : 0;
  QStringList choices;
  for (const std::string& item : ProfileItems(inputs.page, family)) choices << Text(item);
  return choices;
}

// A drop-down of the page's items for the profile column; other columns edit as text.
class ProfileDelegate : public QStyledItemDelegate {
 public:
  ProfileDelegate(const BillTableModel* model, QObject* parent)
      : QStyledItemDelegate(parent), model_(model) {}

  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option,
                        const QModelIndex& index) const override {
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

  void setEditorData(QWidget* editor, const QModelIndex& index) const override {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
      const QVariant row = index.data(BillTableModel::kListRowRole);
      box->setCurrentIndex(row.isValid() ? row.toInt()
                                         : box->findText(index.data(Qt::EditRole).toString()));
      return;
    }
    QStyledItemDelegate::setEditorData(editor, index);
  }

  void setModelData(QWidget* editor, QAbstractItemModel* model,
                    const QModelIndex& index) const override {
    if (auto* box = qobject_cast<QComboBox*>(editor)) {
      // By position: a grade its list holds twice is still the one picked.
      if (box->currentIndex() >= 0)
        model->setData(index, box->currentIndex(), BillTableModel::kListRowRole);
      return;
    }
    QStyledItemDelegate::setModelData(editor, model, index);
  }

 private:
  const BillTableModel* model_;
};

}  // namespace

// The bill before and after: a value, so undo is exact whatever the change was.
class BillCommand : public QUndoCommand {
 public:
  BillCommand(BillOfMaterialsWindow* window, BillOfMaterials before, BillOfMaterials after,
              const QString& what, int selectRow)
      : QUndoCommand(what),
        window_(window),
        before_(std::move(before)),
        after_(std::move(after)),
        selectRow_(selectRow) {}

  void redo() override { window_->apply(after_, selectRow_); }
  void undo() override { window_->apply(before_, -1); }

 private:
  BillOfMaterialsWindow* window_;
  BillOfMaterials before_;
  BillOfMaterials after_;
  int selectRow_;
};

BillOfMaterialsWindow::BillOfMaterialsWindow(QWidget* parent)
    : QWidget(parent, Qt::Window),
      model_(new BillTableModel(this)),
      table_(new QTableView(this)),
      undoStack_(new QUndoStack(this)),
      totals_(new QLabel(this)),
      subtotals_(new QLabel(this)),
      status_(new QLabel(this)) {
  setObjectName(QStringLiteral("BillOfMaterialsWindow"));
  setWindowTitle(kTitle);

  auto* toolbar = new QToolBar(this);
  toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  const auto add = [this, toolbar](const QString& text, QList<QKeySequence> keys, auto slot) {
    QAction* action = toolbar->addAction(text);
    action->setShortcuts(keys);
    action->setShortcutContext(Qt::WindowShortcut);
    connect(action, &QAction::triggered, this, slot);
    return action;
  };
  add(QStringLiteral("Удалить"), {QKeySequence::Delete}, [this] { removeSelected(); });
  add(QStringLiteral("Вверх"), {QKeySequence(Qt::CTRL | Qt::Key_Up)}, [this] { moveSelected(-1); });
  add(QStringLiteral("Вниз"), {QKeySequence(Qt::CTRL | Qt::Key_Down)}, [this] { moveSelected(1); });
  toolbar->addSeparator();
  QAction* undoAction =
      add(QStringLiteral("Отменить"), {QKeySequence(Qt::CTRL | Qt::Key_Z)}, [this] { undo(); });
  QAction* redoAction =
      add(QStringLiteral("Повторить"),
          {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
          [this] { redo(); });
  undoAction->setEnabled(false);
  redoAction->setEnabled(false);
  connect(undoStack_, &QUndoStack::canUndoChanged, undoAction, &QAction::setEnabled);
  connect(undoStack_, &QUndoStack::canRedoChanged, redoAction, &QAction::setEnabled);
  toolbar->addSeparator();
  add(QStringLiteral("Открыть…"), {QKeySequence(Qt::CTRL | Qt::Key_O)}, [this] { openChosen(); });
  add(QStringLiteral("Сохранить как…"), {QKeySequence(Qt::CTRL | Qt::Key_S)},
      [this] { saveChosen(); });
  add(QStringLiteral("Экспорт в Excel…"), {}, [this] { exportXlsxChosen(); });
  add(QStringLiteral("Экспорт в CSV…"), {}, [this] { exportCsvChosen(); });
  add(QStringLiteral("PDF…"), {}, [this] { exportPdfChosen(); });
  add(QStringLiteral("Печать…"), {QKeySequence(Qt::CTRL | Qt::Key_P)}, [this] { printPreview(); });
  toolbar->addSeparator();
  add(QStringLiteral("Копировать"), {QKeySequence(Qt::CTRL | Qt::Key_C)},
      [this] { copySelected(); });

  table_->setModel(model_);
  table_->setItemDelegate(new ProfileDelegate(model_, table_));
  table_->setSelectionBehavior(QAbstractItemView::SelectRows);
  table_->setSelectionMode(QAbstractItemView::ExtendedSelection);
  table_->setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                          QAbstractItemView::AnyKeyPressed);
  table_->verticalHeader()->hide();
  table_->setAlternatingRowColors(true);
  table_->horizontalHeader()->setStretchLastSection(true);
  table_->setWordWrap(false);
  table_->verticalHeader()->setDefaultSectionSize(table_->fontMetrics().height() + 8);

  model_->setEditHandlers(
      [this](int row, const ItemInputs& inputs) {
        BillOfMaterials after = bill_;
        after.Replace(static_cast<std::size_t>(row), inputs);
        change(after, QStringLiteral("Изменение строки %1").arg(row + 1), row);
        const ItemResult& result = bill_.Items()[static_cast<std::size_t>(row)].result;
        showStatus(result.Ok() ? QString()
                               : QStringLiteral("Строка %1: %2")
                                     .arg(Text(IntegerText(row + 1)), Text(result.error)));
        return true;
      },
      [this](const QString& reason) { showStatus(reason); });

  totals_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  subtotals_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  subtotals_->setWordWrap(true);
  status_->setObjectName(QStringLiteral("status"));
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(toolbar);
  layout->addWidget(table_, 1);
  layout->addWidget(totals_);
  layout->addWidget(subtotals_);
  layout->addWidget(status_);

  resize(1280, 440);
  load();
}

BillOfMaterialsWindow::~BillOfMaterialsWindow() = default;

QString BillOfMaterialsWindow::StoragePath() {
  return QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) +
         QStringLiteral("/bill-of-materials.json");
}

QString BillOfMaterialsWindow::statusText() const { return status_->text(); }
QString BillOfMaterialsWindow::totalsText() const {
  return totals_->text() + QLatin1Char('\n') + subtotals_->text();
}

void BillOfMaterialsWindow::showStatus(const QString& text) { status_->setText(text); }

void BillOfMaterialsWindow::load() {
  const QString path = StoragePath();
  QFile file(path);
  if (file.exists()) {
    QString error;
    if (!file.open(QIODevice::ReadOnly)) {
      error = file.errorString();
    } else {
      const QByteArray bytes = file.readAll();
      file.close();
      const Expected<BillOfMaterials> read =
          ReadBillJson(std::string_view(bytes.constData(), bytes.size()));
      if (read)
        bill_ = *read;
      else
        error = Text(read.Error());
    }
    if (!error.isEmpty()) {
      // Kept aside, never deleted: the user may still want what is in it.
      const QString aside = path + QStringLiteral(".unreadable");
      QFile::remove(aside);
      const bool moved = QFile::rename(path, aside);
      showStatus(QStringLiteral("Сохраненная спецификация не прочитана: %1. %2")
                     .arg(error, moved ? QStringLiteral("Файл отложен как %1.").arg(aside)
                                       : QStringLiteral("Файл не удалось отложить.")));
    }
  }
  model_->setBill(bill_);
  fitColumns();
  updateTotals();
}

void BillOfMaterialsWindow::fitColumns() {
  table_->resizeColumnsToContents();
  // Long size lists and errors would push the numbers out of sight; the tooltip has them.
  const int widest = table_->fontMetrics().horizontalAdvance(QLatin1Char('0')) * 28;
  for (int column : {BillTableModel::kProfile, BillTableModel::kSizes})
    table_->setColumnWidth(column, std::min(table_->columnWidth(column), widest));
}

void BillOfMaterialsWindow::save() {
  const QString path = StoragePath();
  QDir().mkpath(QFileInfo(path).absolutePath());
  const QString error = WriteWhole(path, WriteBillJson(bill_));
  if (!error.isEmpty()) showStatus(QStringLiteral("Спецификация не сохранена: ") + error);
}

void BillOfMaterialsWindow::apply(const BillOfMaterials& bill, int selectRow) {
  bill_ = bill;
  model_->setBill(bill_);
  fitColumns();
  updateTotals();
  save();
  if (selectRow >= 0 && selectRow < model_->rowCount()) {
    table_->selectionModel()->setCurrentIndex(
        model_->index(selectRow, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table_->scrollTo(model_->index(selectRow, 0));
  }
}

void BillOfMaterialsWindow::change(const BillOfMaterials& after, const QString& what,
                                   int selectRow) {
  undoStack_->push(new BillCommand(this, bill_, after, what, selectRow));
}

void BillOfMaterialsWindow::updateTotals() {
  totals_->setText(QStringLiteral("Итого: ") + TotalsLine(bill_.Totals()));
  QStringList lines;
  const auto subtotals = bill_.Subtotals();
  if (subtotals.size() > 1) {
    for (const BillSubtotal& subtotal : subtotals)
      lines << QStringLiteral("%1: %2").arg(Text(subtotal.group), TotalsLine(subtotal.totals));
  }
  subtotals_->setText(lines.join(QLatin1Char('\n')));
  subtotals_->setVisible(!lines.isEmpty());
}

void BillOfMaterialsWindow::addFromPage(const TForm3& form, int pageIndex) {
  if (pageIndex < 0 || pageIndex >= kPageCount) return;
  BillOfMaterials after = bill_;
  const std::size_t row = after.Add(CaptureInputs(form, static_cast<PageId>(pageIndex)));
  const ItemResult& result = after.Items()[row].result;
  if (!result.Ok()) {
    showStatus(QStringLiteral("Не добавлено: ") + Text(result.error));
    return;
  }
  change(after, QStringLiteral("Добавление строки"), static_cast<int>(row));
  showStatus(QStringLiteral("Добавлено: %1, %2, %3 кг")
                 .arg(model_->cellText(static_cast<int>(row), BillTableModel::kPage),
                      model_->cellText(static_cast<int>(row), BillTableModel::kProfile),
                      Text(result.mass)));
  // Not activated: the user goes on adding from the main window.
  show();
  raise();
}

int BillOfMaterialsWindow::selectedRow() const {
  const QModelIndex current = table_->selectionModel()->currentIndex();
  if (current.isValid() && table_->selectionModel()->isRowSelected(current.row(), {}))
    return current.row();
  const QModelIndexList rows = table_->selectionModel()->selectedRows();
  return rows.isEmpty() ? -1 : rows.first().row();
}

void BillOfMaterialsWindow::removeSelected() {
  QList<int> rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows()) rows << index.row();
  if (rows.isEmpty()) return;
  std::sort(rows.begin(), rows.end());
  BillOfMaterials after = bill_;
  for (auto it = rows.rbegin(); it != rows.rend(); ++it)
    after.Remove(static_cast<std::size_t>(*it));
  const int next = std::min(rows.first(), static_cast<int>(after.Size()) - 1);
  change(after, QStringLiteral("Удаление строк"), next);
}

void BillOfMaterialsWindow::moveSelected(int delta) {
  const int row = selectedRow();
  const int to = row + delta;
  if (row < 0 || to < 0 || to >= model_->rowCount()) return;
  BillOfMaterials after = bill_;
  after.Move(static_cast<std::size_t>(row), static_cast<std::size_t>(to));
  change(after, QStringLiteral("Перемещение строки"), to);
}

void BillOfMaterialsWindow::undo() { undoStack_->undo(); }
void BillOfMaterialsWindow::redo() { undoStack_->redo(); }

void BillOfMaterialsWindow::copySelected() {
  QList<int> rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows()) rows << index.row();
  std::sort(rows.begin(), rows.end());
  if (rows.isEmpty()) return;
  QStringList lines;
  for (int row : rows) {
    QStringList cells;
    for (int column = 0; column < BillTableModel::kColumnCount; ++column) {
      QString text = model_->cellText(row, column);
      // A tab or line break inside a cell would split it.
      text.replace(QLatin1Char('\t'), QLatin1Char(' '))
          .replace(QLatin1Char('\n'), QLatin1Char(' '));
      cells << text;
    }
    lines << cells.join(QLatin1Char('\t'));
  }
  QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
  showStatus(QStringLiteral("Скопировано строк: %1").arg(Text(IntegerText(rows.size()))));
}

bool BillOfMaterialsWindow::openFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) {
    QMessageBox::warning(this, kTitle, QStringLiteral("Файл не открыт: ") + file.errorString());
    return false;
  }
  const QByteArray bytes = file.readAll();
  const Expected<BillOfMaterials> read =
      ReadBillJson(std::string_view(bytes.constData(), bytes.size()));
  if (!read) {
    QMessageBox::warning(this, kTitle, QStringLiteral("Файл не прочитан: ") + Text(read.Error()));
    return false;
  }
  change(*read, QStringLiteral("Открытие файла"), read->Size() ? 0 : -1);
  showStatus(QStringLiteral("Открыт файл %1").arg(QDir::toNativeSeparators(path)));
  return true;
}

bool BillOfMaterialsWindow::saveFile(const QString& path) {
  return reportWritten(path, WriteWhole(path, WriteBillJson(bill_)),
                       QStringLiteral("Сохранено в %1"));
}

bool BillOfMaterialsWindow::exportCsv(const QString& path) {
  return reportWritten(path, WriteWhole(path, WriteBillCsv(bill_)),
                       QStringLiteral("Выгружено в %1"));
}

bool BillOfMaterialsWindow::exportXlsx(const QString& path) {
  const Status written = WriteBillXlsx(bill_, QFile::encodeName(path).toStdString());
  return reportWritten(path, written ? QString() : Text(written.Error()),
                       QStringLiteral("Выгружено в %1"));
}

bool BillOfMaterialsWindow::exportPdf(const QString& path) {
  return reportWritten(path, WriteBillPdf(bill_, QDate::currentDate(), path),
                       QStringLiteral("Выгружено в %1"));
}

// A failed write is a warning the user must see; a done one goes to the status line.
bool BillOfMaterialsWindow::reportWritten(const QString& path, const QString& error,
                                          const QString& done) {
  if (!error.isEmpty()) {
    QMessageBox::warning(this, kTitle, QStringLiteral("Файл не сохранен: ") + error);
    return false;
  }
  showStatus(done.arg(QDir::toNativeSeparators(path)));
  return true;
}

void BillOfMaterialsWindow::exportPdfChosen() {
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Экспорт в PDF"),
                                                    QStringLiteral("Спецификация.pdf"),
                                                    QStringLiteral("PDF (*.pdf);;Все файлы (*)"));
  if (!path.isEmpty()) exportPdf(path);
}

void BillOfMaterialsWindow::printPreview() {
  QPrinter printer(QPrinter::HighResolution);
  QPrintPreviewDialog preview(&printer, this);
  const BillOfMaterials shown = bill_;
  connect(&preview, &QPrintPreviewDialog::paintRequested, this,
          [shown](QPrinter* target) { PrintBill(shown, QDate::currentDate(), target); });
  preview.exec();
}

void BillOfMaterialsWindow::openChosen() {
  const QString path =
      QFileDialog::getOpenFileName(this, QStringLiteral("Открыть спецификацию"), {}, kJsonFilter);
  if (!path.isEmpty()) openFile(path);
}

void BillOfMaterialsWindow::saveChosen() {
  const QString path =
      QFileDialog::getSaveFileName(this, QStringLiteral("Сохранить спецификацию"),
                                   QStringLiteral("Спецификация.json"), kJsonFilter);
  if (!path.isEmpty()) saveFile(path);
}

void BillOfMaterialsWindow::exportCsvChosen() {
  const QString path = QFileDialog::getSaveFileName(this, QStringLiteral("Экспорт в CSV"),
                                                    QStringLiteral("Спецификация.csv"),
                                                    QStringLiteral("CSV (*.csv);;Все файлы (*)"));
  if (!path.isEmpty()) exportCsv(path);
}

void BillOfMaterialsWindow::exportXlsxChosen() {
  const QString path = QFileDialog::getSaveFileName(
      this, QStringLiteral("Экспорт в Excel"), QStringLiteral("Спецификация.xlsx"),
      QStringLiteral("Книга Excel (*.xlsx);;Все файлы (*)"));
  if (!path.isEmpty()) exportXlsx(path);
}
