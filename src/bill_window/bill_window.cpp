/*
 * Runs the bill's window: it builds the toolbar, menus, table and header fields, and turns user
 * actions into steps on an undo stack. Pushing a step carries it out at once, so code after a push
 * already sees the new bill. The bill itself lives in the table model; steps change it there, then
 * refresh the totals and schedule a save. Row steps replay small changes, a new list swaps whole
 * bills, and VAT and the parties have a step of their own. The autosaver copies the bill from the
 * model when it writes and reports the outcome to showSaved, which feeds the warning line and the
 * question asked on closing.
 */
#include "bill_window/bill_window.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QCloseEvent>
#include <QComboBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QKeySequence>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QMessageBox>
#include <QSpinBox>
#include <QStyle>
#include <QTableView>
#include <QToolBar>
#include <QUndoCommand>
#include <QUndoStack>
#include <QVBoxLayout>
#include <algorithm>

#include "bill_of_materials/trade_name.h"
#include "bill_window/autosaver.h"
#include "bill_window/bill_table_model.h"
#include "bill_window/profile_delegate.h"
#include "bill_window/row_command.h"
#include "bill_window/terms_command.h"
#include "form_logic/form3.h"
#include "foundation/decimal_text.h"
#include "qt_common/program_settings.h"
#include "qt_common/qt_text.h"

namespace {

const QString kTitle = QStringLiteral("Спецификация");

// Used for the whole bill and for each material's subtotal. An overflow replaces the entire line,
// as no figure in it could be relied on. Tonnes are the grams shown with six decimals: 1234567 g
// is 1,234567 т.
QString TotalsLine(const BillTotals& totals) {
  if (totals.overflow) return QStringLiteral("сумма слишком велика");
  QString line = QStringLiteral("%1 кг (%2 т)")
                     .arg(Text(MassText(totals.grams)), Text(GroupedFixedText(totals.grams, 6)));
  // The sum is left out when no row has a price, rather than shown as zero.
  if (totals.rows > totals.unpricedRows)
    line += QStringLiteral(", %1 руб").arg(Text(GroupedMoneyText(totals.costKopecks)));
  if (totals.unpricedRows > 0)
    line += QStringLiteral(", без цены строк: %1 (в сумму не вошли)")
                .arg(Text(IntegerText(totals.unpricedRows)));
  if (totals.errorRows > 0)
    line += QStringLiteral(", строк с ошибкой: %1").arg(Text(IntegerText(totals.errorRows)));
  return line;
}

// "Итого: 124,95 руб; в т. ч. НДС 20 %: 20,83 руб; Всего к оплате: 124,95 руб".
QString VatLine(const BillOfMaterials& bill, const BillTotals& totals) {
  // Empty when there is nothing priced, which includes an empty bill (0 rows, 0 unpriced), or when
  // TotalsLine already reports the overflow.
  if (totals.rows == totals.unpricedRows || totals.overflow) return {};
  const auto vat = ComputeVat(totals.costKopecks, bill.Vat());
  // The sum itself may fit while the VAT calculation does not, so this failure has its own
  // message.
  if (!vat) return QStringLiteral("Сумма к оплате слишком велика");
  return QStringLiteral("%1: %2 руб; Всего к оплате: %3 руб")
      .arg(Text(VatCaption(bill.Vat())), Text(GroupedMoneyText(vat->vat)),
           Text(GroupedMoneyText(vat->payable)));
}

}  // namespace

// The bill before and after: a value, so undo is exact whatever the change was.
class BillCommand : public QUndoCommand {
 public:
  // Holds two full copies of the bill, so it suits changes that touch everything; single rows use
  // RowCommand, which is lighter on a long list.
  BillCommand(BillOfMaterialsWindow* window, BillOfMaterials before, BillOfMaterials after,
              const QString& what, int selectRow)
      : QUndoCommand(what),
        window_(window),
        before_(std::move(before)),
        after_(std::move(after)),
        selectRow_(selectRow) {}

  void redo() override { window_->apply(after_, selectRow_); }
  // -1 asks for no row to be selected, since the remembered row belongs to the bill after the
  // change.
  void undo() override { window_->apply(before_, -1); }

 private:
  // Not owned. The undo stack is the window's child, so its commands do not outlive the window's
  // use of them.
  BillOfMaterialsWindow* window_;
  BillOfMaterials before_;
  BillOfMaterials after_;
  int selectRow_;
};

// The order of the calls matters. The toolbar comes first because buildMenus looks its actions up
// by name, and layOut creates the header fields that showHeaderFields later fills. Plan offers are
// judged last, once their actions exist and load() has run.
BillOfMaterialsWindow::BillOfMaterialsWindow(std::vector<PlanOffer> offers, QWidget* parent)
    : QWidget(parent, Qt::Window),
      model_(new BillTableModel(this)),
      table_(new QTableView(this)),
      undoStack_(new QUndoStack(this)),
      totals_(new QLabel(this)),
      subtotals_(new QLabel(this)),
      status_(new QLabel(this)),
      warning_(new QLabel(this)),
      menuBar_(new QMenuBar(this)),
      saver_(new AutoSaver(
          StoragePath(), [this] { return model_->bill(); },
          [this](const Status& saved) { showSaved(saved); }, this)),
      offers_(std::move(offers)) {
  setObjectName(QStringLiteral("BillOfMaterialsWindow"));
  setWindowTitle(kTitle);
  QToolBar* toolbar = buildToolbar();
  buildTable();
  buildStatusLines();
  layOut(toolbar);
  buildMenus();
  resize(1100, 440);
  load();
  offerPlansFor(bill());
}

// The text doubles as the object name, and buildMenus finds actions by that name. Renaming a
// button therefore means renaming it in the menu lists too, or the lookup gives null.
QAction* BillOfMaterialsWindow::addTool(QToolBar* toolbar, const QString& text,
                                        QList<QKeySequence> keys,
                                        const std::function<void()>& triggered) {
  QAction* action = toolbar->addAction(text);
  action->setObjectName(text);
  action->setShortcuts(keys);
  action->setShortcutContext(Qt::WindowShortcut);
  connect(action, &QAction::triggered, this, triggered);
  return action;
}

QToolBar* BillOfMaterialsWindow::buildToolbar() {
  auto* toolbar = new QToolBar(this);
  toolbar->setObjectName(QStringLiteral("toolbar"));
  toolbar->setToolButtonStyle(Qt::ToolButtonTextOnly);
  const auto add = [this, toolbar](const QString& text, QList<QKeySequence> keys,
                                   const std::function<void()>& triggered) {
    return addTool(toolbar, text, std::move(keys), triggered);
  };
  add(QStringLiteral("Удалить"), {QKeySequence::Delete}, [this] { removeSelected(); });
  add(QStringLiteral("Вверх"), {QKeySequence(Qt::CTRL | Qt::Key_Up)}, [this] { moveSelected(-1); });
  add(QStringLiteral("Вниз"), {QKeySequence(Qt::CTRL | Qt::Key_Down)}, [this] { moveSelected(1); });
  toolbar->addSeparator();
  buildUndoActions(toolbar);
  toolbar->addSeparator();
  add(QStringLiteral("Открыть…"), {QKeySequence(Qt::CTRL | Qt::Key_O)}, [this] { openChosen(); });
  add(QStringLiteral("Сохранить как…"), {QKeySequence(Qt::CTRL | Qt::Key_S)},
      [this] { saveChosen(); });
  add(QStringLiteral("Экспорт в Excel…"), {}, [this] { exportXlsxChosen(); });
  add(QStringLiteral("Экспорт в CSV…"), {}, [this] { exportCsvChosen(); });
  add(QStringLiteral("PDF…"), {}, [this] { exportPdfChosen(); });
  add(QStringLiteral("Печать…"), {QKeySequence(Qt::CTRL | Qt::Key_P)}, [this] { printPreview(); });
  toolbar->addSeparator();
  buildPlanOffers(toolbar);
  add(QStringLiteral("Копировать"), {QKeySequence(Qt::CTRL | Qt::Key_C)},
      [this] { copySelected(); });
  // In the File menu only: a toolbar button would invite a slip.
  QAction* newListAction = add(QStringLiteral("Новый список"), {QKeySequence(Qt::CTRL | Qt::Key_N)},
                               [this] { newList(); });
  // Off the toolbar, the action is still its child, so buildMenus can find it. Adding it to the
  // window keeps Ctrl+N working.
  toolbar->removeAction(newListAction);
  addAction(newListAction);
  return toolbar;
}

void BillOfMaterialsWindow::buildUndoActions(QToolBar* toolbar) {
  QAction* undoAction = addTool(toolbar, QStringLiteral("Отменить"),
                                {QKeySequence(Qt::CTRL | Qt::Key_Z)}, [this] { undo(); });
  QAction* redoAction =
      addTool(toolbar, QStringLiteral("Повторить"),
              {QKeySequence(Qt::CTRL | Qt::Key_Y), QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_Z)},
              [this] { redo(); });
  // The stack starts empty and signals only changes, so the first state has to be set by hand.
  undoAction->setEnabled(false);
  redoAction->setEnabled(false);
  connect(undoStack_, &QUndoStack::canUndoChanged, undoAction, &QAction::setEnabled);
  connect(undoStack_, &QUndoStack::canRedoChanged, redoAction, &QAction::setEnabled);
}

// Adds one action per offer in the same order, so that planActions_[i] belongs to offers_[i];
// offerPlansFor relies on this.
void BillOfMaterialsWindow::buildPlanOffers(QToolBar* toolbar) {
  for (const PlanOffer& offer : offers_) {
    // The offer's function is copied into the handler, while bill() is read at the click, so the
    // plan opens on the current list.
    QAction* action = addTool(toolbar, offer.text, {offer.keys},
                              [this, open = offer.open] { open(bill(), this); });
    if (!offer.toolTip.isEmpty()) action->setToolTip(offer.toolTip);
    planActions_.push_back(action);
  }
}

void BillOfMaterialsWindow::offerPlansFor(const BillOfMaterials& bill) {
  for (std::size_t i = 0; i < offers_.size(); ++i) {
    // An offer without a condition is never touched here and stays enabled.
    if (offers_[i].enabledFor) planActions_[i]->setEnabled(offers_[i].enabledFor(bill));
  }
}

void BillOfMaterialsWindow::buildTable() {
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
  table_->horizontalHeader()->setResizeContentsPrecision(200);  // a long list is not measured
  // The model hands edits over instead of applying them, so that they pass through the undo stack.
  // The answer is true even when the new inputs fail to compute: the row is kept, and its error is
  // shown.
  model_->setEditHandlers(
      [this](int row, const ItemInputs& inputs) {
        pushRowEdit(row, inputs);
        return true;
      },
      [this](const QString& reason) { showStatus(reason); });
}

// A cell typed in the table, as one undoable step.
void BillOfMaterialsWindow::pushRowEdit(int row, const ItemInputs& inputs) {
  // Copied before the push, because the push replaces the row. The last prices are copied as well,
  // since replacing a row can alter them and undo has to put both back.
  const ItemInputs before = bill().Items()[static_cast<std::size_t>(row)].inputs;
  const auto prices = bill().LastPrices();
  undoStack_->push(new RowCommand(
      QStringLiteral("Изменение строки %1").arg(row + 1),
      [this, row, inputs] {
        model_->replaceRow(row, inputs);
        changed(row);
      },
      [this, row, before, prices] {
        model_->replaceRow(row, before);
        model_->setLastPrices(prices);
        changed(row);
      }));
  // Read after the push, so this is the result of the new inputs. A good result clears the status
  // line, removing the message of an earlier failed edit.
  const ItemResult& result = bill().Items()[static_cast<std::size_t>(row)].result;
  showStatus(
      result.Ok()
          ? QString()
          : QStringLiteral("Строка %1: %2").arg(Text(IntegerText(row + 1)), Text(result.error)));
}

void BillOfMaterialsWindow::buildStatusLines() {
  totals_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  subtotals_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  subtotals_->setWordWrap(true);
  status_->setObjectName(QStringLiteral("status"));
  status_->setWordWrap(true);
  status_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  // Stays until its cause is gone, unlike the status line that the next action rewrites.
  warning_->setObjectName(QStringLiteral("warning"));
  warning_->setWordWrap(true);
  warning_->setTextInteractionFlags(Qt::TextSelectableByMouse);
  warning_->setStyleSheet(
      QStringLiteral("QLabel { background: #fff3cd; color: #7a1f00; border: 1px solid #e0a800;"
                     " padding: 4px; }"));
  warning_->hide();
}

void BillOfMaterialsWindow::layOut(QToolBar* toolbar) {
  auto* layout = new QVBoxLayout(this);
  layout->setMenuBar(menuBar_);
  layout->addWidget(toolbar);
  layout->addWidget(warning_);
  layout->addWidget(buildHeaderFields());
  // The table alone has a stretch factor, so it takes the height left over when the window grows.
  layout->addWidget(table_, 1);
  layout->addWidget(totals_);
  layout->addWidget(subtotals_);
  layout->addWidget(status_);
}

// Called with the outcome of every save. Success empties both texts, which removes the warning;
// the bare error is kept separately for the question in closeEvent.
void BillOfMaterialsWindow::showSaved(const Status& saved) {
  const QString error = saved ? QString() : Text(saved.Error());
  saveError_ = error;
  saveWarning_ = saved ? QString()
                       : QStringLiteral(
                             "Спецификация не сохранена: %1. Изменения пока только в этом окне; "
                             "сохраните их через «Файл → Сохранить как…».")
                             .arg(error);
  showWarnings();
}

BillOfMaterialsWindow::~BillOfMaterialsWindow() {
  // Nothing typed is lost when the program ends: the last change is written now.
  saver_->flush();
}

const BillOfMaterials& BillOfMaterialsWindow::bill() const { return model_->bill(); }

QWidget* BillOfMaterialsWindow::buildHeaderFields() {
  auto* box = new QWidget(this);
  auto* row = new QHBoxLayout(box);
  row->setContentsMargins(0, 0, 0, 0);
  vatRate_ = new QSpinBox(box);
  vatRate_->setObjectName(QStringLiteral("vatRate"));
  vatRate_->setRange(0, kMaxVatPercent);
  vatRate_->setSuffix(QStringLiteral(" %"));
  vatIncluded_ = new QComboBox(box);
  vatIncluded_->setObjectName(QStringLiteral("vatIncluded"));
  // The order is a rule: index 0 means prices include VAT, index 1 that they do not. vatChanged
  // and showHeaderFields both depend on it. The 20 serves just to obtain the captions.
  vatIncluded_->addItems({Text(PricesCaption({20, true})), Text(PricesCaption({20, false}))});
  supplier_ = new QLineEdit(box);
  supplier_->setObjectName(QStringLiteral("supplier"));
  supplier_->setPlaceholderText(QStringLiteral("не обязательно"));
  customer_ = new QLineEdit(box);
  customer_->setObjectName(QStringLiteral("customer"));
  customer_->setPlaceholderText(QStringLiteral("не обязательно"));
  const auto label = [box](const QString& text, QWidget* buddy) {
    auto* caption = new QLabel(text, box);
    caption->setBuddy(buddy);
    return caption;
  };
  row->addWidget(label(QStringLiteral("&НДС:"), vatRate_));
  row->addWidget(vatRate_);
  row->addWidget(vatIncluded_);
  row->addSpacing(16);
  row->addWidget(label(QStringLiteral("Поста&вщик:"), supplier_));
  row->addWidget(supplier_, 1);
  row->addWidget(label(QStringLiteral("Пок&упатель:"), customer_));
  row->addWidget(customer_, 1);
  const auto vatChanged = [this] {
    setVat({vatRate_->value(), vatIncluded_->currentIndex() == 0});
  };
  connect(vatRate_, &QSpinBox::valueChanged, this, vatChanged);
  connect(vatIncluded_, &QComboBox::currentIndexChanged, this, vatChanged);
  const auto partiesChanged = [this] { setParties(supplier_->text(), customer_->text()); };
  // editingFinished comes on Enter or when the field loses focus, so a typed name makes one undo
  // step and not one per letter.
  connect(supplier_, &QLineEdit::editingFinished, this, partiesChanged);
  connect(customer_, &QLineEdit::editingFinished, this, partiesChanged);
  return box;
}

void BillOfMaterialsWindow::setVat(const VatSettings& vat) {
  // Starts from the current terms, so that the supplier and customer pass through unchanged;
  // setParties does the same for VAT.
  BillTerms after = terms();
  after.vat = vat;
  setTerms(after, QStringLiteral("Изменение НДС"));
}

void BillOfMaterialsWindow::setParties(const QString& supplier, const QString& customer) {
  BillTerms after = terms();
  after.supplier = supplier.toStdString();
  after.customer = customer.toStdString();
  setTerms(after, QStringLiteral("Изменение поставщика или покупателя"));
}

BillTerms BillOfMaterialsWindow::terms() const {
  return {bill().Vat(), bill().Supplier(), bill().Customer()};
}

void BillOfMaterialsWindow::setTerms(const BillTerms& after, const QString& what) {
  // Leaving a field without changing it still signals, and this keeps such a signal from adding an
  // empty undo step.
  if (after == terms()) return;
  // One function serves both directions: the command passes it the terms to show, old or new. The
  // header fields are refilled because undo changes the bill without the user touching them.
  undoStack_->push(new TermsCommand(what, terms(), after, [this](const BillTerms& shown) {
    model_->setVat(shown.vat);
    model_->setParties(shown.supplier, shown.customer);
    fitHeaders();
    showHeaderFields();
    updateTotals();
    saver_->schedule();
  }));
}

void BillOfMaterialsWindow::showHeaderFields() {
  // Shown, not typed: the fields' own change signals would write them back.
  const QSignalBlocker rate(vatRate_);
  const QSignalBlocker included(vatIncluded_);
  vatRate_->setValue(bill().Vat().percent);
  vatIncluded_->setCurrentIndex(bill().Vat().pricesIncludeVat ? 0 : 1);
  // The text fields need no blocker: setText does not emit editingFinished, the one signal
  // connected here.
  supplier_->setText(Text(bill().Supplier()));
  customer_->setText(Text(bill().Customer()));
}

// Reuses the toolbar's actions, so a menu entry, its button and its shortcut share one enabled
// state. It must run after buildToolbar, which creates them and fills planActions_.
void BillOfMaterialsWindow::buildMenus() {
  const auto named = [this](const QString& text) {
    return findChild<QAction*>(text, Qt::FindChildrenRecursively);
  };
  QMenu* file = menuBar_->addMenu(QStringLiteral("&Файл"));
  file->addAction(named(QStringLiteral("Новый список")));
  file->addSeparator();
  for (const char* name : {"Открыть…", "Сохранить как…"})
    file->addAction(named(QString::fromUtf8(name)));
  file->addSeparator();
  for (const char* name : {"Экспорт в Excel…", "Экспорт в CSV…", "PDF…", "Печать…"})
    file->addAction(named(QString::fromUtf8(name)));
  file->addSeparator();
  for (QAction* plan : planActions_) file->addAction(plan);
  file->addSeparator();
  // Goes through close(), and so through the save and the question in closeEvent.
  file->addAction(QStringLiteral("Закрыть окно"), QKeySequence(Qt::CTRL | Qt::Key_W), this,
                  [this] { close(); });
  editMenu_ = menuBar_->addMenu(QStringLiteral("&Правка"));
  for (const char* name : {"Отменить", "Повторить"})
    editMenu_->addAction(named(QString::fromUtf8(name)));
  editMenu_->addSeparator();
  for (const char* name : {"Копировать", "Удалить", "Вверх", "Вниз"})
    editMenu_->addAction(named(QString::fromUtf8(name)));
  viewMenu_ = menuBar_->addMenu(QStringLiteral("&Вид"));
  viewMenu_->addAction(QStringLiteral("Подогнать ширину столбцов"), this, [this] {
    columnsFitted_ = false;
    fitColumns();
  });
  QAction* subtotals = viewMenu_->addAction(QStringLiteral("Итоги по материалам"));
  subtotals->setCheckable(true);
  subtotals->setChecked(true);
  connect(subtotals, &QAction::toggled, this, [this](bool on) {
    // The wish is kept apart from the label's visibility, because updateTotals also hides the
    // label when there is nothing to list.
    subtotals_->setProperty("wanted", on);
    updateTotals();
  });
  // Set directly, as the box was ticked before its signal was connected. An unset property would
  // read as false and hide the subtotals.
  subtotals_->setProperty("wanted", true);
  // The row actions at hand on a right click in the table too.
  table_->setContextMenuPolicy(Qt::ActionsContextMenu);
  for (const char* name : {"Копировать", "Удалить", "Вверх", "Вниз"})
    table_->addAction(named(QString::fromUtf8(name)));
  auto* separator = new QAction(table_);
  separator->setSeparator(true);
  table_->addAction(separator);
  for (const char* name : {"Отменить", "Повторить"})
    table_->addAction(named(QString::fromUtf8(name)));
  for (QAction* plan : planActions_) table_->addAction(plan);
}

// Appends the calculator's own actions to menus that the constructor has already built. A menu
// does not take ownership of an action added this way, so the caller keeps both alive.
void BillOfMaterialsWindow::addCalculatorActions(QAction* addFromPage, QAction* showBill) {
  editMenu_->addSeparator();
  editMenu_->addAction(addFromPage);
  viewMenu_->addSeparator();
  viewMenu_->addAction(showBill);
}

void BillOfMaterialsWindow::closeEvent(QCloseEvent* event) {
  // Saves first and asks only on failure. The failed save has by then passed through showSaved, so
  // saveError_ holds the reason. Cancel is the default button, and any answer but Close keeps the
  // window open.
  if (!saveNow()) {
    const auto answer = QMessageBox::warning(
        this, kTitle,
        QStringLiteral("Спецификация не сохранена: %1\n\nЗакрыть окно? Изменения останутся, "
                       "пока программа открыта, но после выхода пропадут.")
            .arg(saveError_),
        QMessageBox::Close | QMessageBox::Cancel, QMessageBox::Cancel);
    if (answer != QMessageBox::Close) {
      event->ignore();
      return;
    }
  }
  rememberLayout();
  QWidget::closeEvent(event);
}

// True when the file holds the current list; waits for a write already under way.
bool BillOfMaterialsWindow::saveNow() { return saver_->flush(); }

void BillOfMaterialsWindow::newList() {
  // An empty list is replaced without asking, as there are no rows to lose.
  if (bill().Size() > 0) {
    const auto answer = QMessageBox::question(
        this, kTitle,
        QStringLiteral("Начать новый список? Строк в нынешнем: %1. Это можно отменить "
                       "(Ctrl+Z).")
            .arg(bill().Size()),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::No);
    if (answer != QMessageBox::Yes) return;
  }
  BillOfMaterials empty;
  // VAT, the parties and the last prices carry over; just the rows are dropped. The swap goes
  // through change(), so one undo brings them back.
  empty.SetVat(bill().Vat());
  empty.SetParties(bill().Supplier(), bill().Customer());
  empty.SetLastPrices(bill().LastPrices());
  change(empty, QStringLiteral("Новый список"));
  showStatus(QStringLiteral("Начат новый список"));
}

QString BillOfMaterialsWindow::StoragePath() { return program_settings::SavedBillPath(); }

QString BillOfMaterialsWindow::statusText() const { return status_->text(); }
QString BillOfMaterialsWindow::warningText() const { return warning_->text(); }

// Two independent causes share one label, so it is rebuilt from both: a successful save clears its
// own line and leaves a loading warning in place.
void BillOfMaterialsWindow::showWarnings() {
  QStringList lines;
  for (const QString& line : {loadWarning_, saveWarning_})
    if (!line.isEmpty()) lines << line;
  warning_->setText(lines.join(QLatin1Char('\n')));
  warning_->setVisible(!lines.isEmpty());
}
QString BillOfMaterialsWindow::totalsText() const {
  return totals_->text() + QLatin1Char('\n') + subtotals_->text();
}

void BillOfMaterialsWindow::showStatus(const QString& text) { status_->setText(text); }

// Replaces the whole bill, for BillCommand in either direction. The header fields are refilled
// too, since the VAT and parties may differ between the two bills.
void BillOfMaterialsWindow::apply(const BillOfMaterials& bill, int selectRow) {
  model_->setBill(bill);
  showHeaderFields();
  changed(selectRow);
}

// The common end of row steps and whole-bill swaps, called after the model has changed, since
// everything here reads the new bill.
void BillOfMaterialsWindow::changed(int selectRow) {
  fitColumns();
  updateTotals();
  saver_->schedule();
  offerPlansFor(bill());
  emit billChanged();
  // -1 leaves the selection alone. The upper bound guards against a row number that the list no
  // longer has.
  if (selectRow >= 0 && selectRow < model_->rowCount()) {
    table_->selectionModel()->setCurrentIndex(
        model_->index(selectRow, 0),
        QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
    table_->scrollTo(model_->index(selectRow, 0));
  }
}

void BillOfMaterialsWindow::change(const BillOfMaterials& after, const QString& what,
                                   int selectRow) {
  // Copies the present bill as the state to return to. The push runs redo() at once, which applies
  // the new one, so the caller must not apply it as well.
  undoStack_->push(new BillCommand(this, bill(), after, what, selectRow));
}

void BillOfMaterialsWindow::updateTotals() {
  const BillTotals totals = bill().Totals();
  const QString vat = VatLine(bill(), totals);
  totals_->setText(QStringLiteral("Итого: ") + TotalsLine(totals) +
                   (vat.isEmpty() ? QString() : QLatin1Char('\n') + vat));
  QStringList lines;
  const auto subtotals =
      subtotals_->property("wanted").toBool() ? bill().Subtotals() : std::vector<BillSubtotal>{};
  // A single group would merely repeat the total above, so subtotals start at two.
  if (subtotals.size() > 1) {
    for (const BillSubtotal& subtotal : subtotals)
      lines << QStringLiteral("%1: %2").arg(Text(subtotal.group).simplified(),
                                            TotalsLine(subtotal.totals));
  }
  subtotals_->setText(lines.join(QLatin1Char('\n')));
  subtotals_->setVisible(!lines.isEmpty());
}

void BillOfMaterialsWindow::addFromPage(const TForm3& form, int pageIndex) {
  // Checked before the cast, so that a number outside the pages never becomes a PageId.
  if (pageIndex < 0 || pageIndex >= kPageCount) return;
  addRow(CaptureInputs(form, static_cast<PageId>(pageIndex)));
}

bool BillOfMaterialsWindow::addRow(const ItemInputs& inputs) {
  // Computed once beforehand: inputs that fail are refused and leave no undo step, unlike an edit
  // in the table, where a failing row stays with its error.
  const ItemResult checked = ComputeItem(inputs);
  if (!checked.Ok()) {
    showStatus(QStringLiteral("Не добавлено: ") + Text(checked.error));
    showWarnings();
    // The window is opened on a refusal too, because the reason is shown in its status line.
    if (!isVisible()) showBeside();
    return false;
  }
  const auto prices = bill().LastPrices();
  // The count before adding is the number the new row will get. Undo can rely on it, because later
  // steps are undone first and the row is then back at the end.
  const int row = model_->rowCount();
  undoStack_->push(new RowCommand(
      QStringLiteral("Добавление строки"),
      [this, inputs] {
        changed(static_cast<int>(model_->appendRow(inputs)));
        // changed() has just scheduled a save after the usual delay; this restarts the timer at
        // zero.
        saver_->saveSoon();  // a new row is worth the most: on disk before the next keystroke
      },
      [this, row, prices] {
        model_->removeItem(row);
        model_->setLastPrices(prices);
        changed(-1);
      }));
  const ItemResult& result = bill().Items()[static_cast<std::size_t>(row)].result;
  showStatus(QStringLiteral("Добавлено: %1, %2 кг")
                 .arg(Text(RowName(bill().Items()[static_cast<std::size_t>(row)].inputs, result)),
                      Text(MassText(result.grams))));
  if (!isVisible()) showBeside();
  return true;
}

void BillOfMaterialsWindow::showBeside() {
  // Shown without taking the focus: the user goes on typing in the calculator.
  setAttribute(Qt::WA_ShowWithoutActivating, true);
  show();
  // Cleared again, so that a later ordinary show() may activate the window.
  setAttribute(Qt::WA_ShowWithoutActivating, false);
}

// The current row wins if it is selected. It need not be: a Ctrl+click that deselects a row leaves
// it current. Otherwise the first selected row reported is used, or -1 when there is none.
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
  // The selection comes in no promised order, and both the removal and its undo need ascending
  // rows.
  std::sort(rows.begin(), rows.end());
  std::vector<std::pair<int, BillItem>> removed;
  // Items are copied whole with their row numbers, so that undo can put them back without the
  // user's inputs being asked for again.
  for (int row : rows) removed.emplace_back(row, bill().Items()[static_cast<std::size_t>(row)]);
  // The row to select afterwards, counted in the shortened list. Of 5 rows, removing 1 and 3 gives
  // min(1, 2) = 1; removing 3 and 4 gives min(3, 2) = 2, the new last row. Removing all gives -1,
  // no selection.
  const int next = std::min(rows.first(), model_->rowCount() - static_cast<int>(rows.size()) - 1);
  undoStack_->push(new RowCommand(
      QStringLiteral("Удаление строк"),
      [this, removed, next] {
        // From the bottom up, so that a removal does not shift the rows still to go: for 1 and 3,
        // row 3 goes first and 1 keeps its number.
        for (auto it = removed.rbegin(); it != removed.rend(); ++it) model_->removeItem(it->first);
        changed(next);
      },
      [this, removed] {
        // Top down, the reverse order: with row 1 back in place, number 3 is again the right spot
        // for the other item.
        for (const auto& [row, item] : removed) model_->insertItem(row, item);
        changed(removed.front().first);
      }));
}

void BillOfMaterialsWindow::moveSelected(int delta) {
  const int row = selectedRow();
  const int to = row + delta;
  // Without a selection row is -1, and moving down would give a target of 0, which looks valid;
  // hence the separate check of row. At either end of the list nothing happens and no undo step is
  // added.
  if (row < 0 || to < 0 || to >= model_->rowCount()) return;
  undoStack_->push(new RowCommand(
      QStringLiteral("Перемещение строки"),
      [this, row, to] {
        model_->moveRow(row, to);
        changed(to);
      },
      [this, row, to] {
        // Moving back from the target restores the old order, so no copy of the row is needed.
        model_->moveRow(to, row);
        changed(row);
      }));
}

void BillOfMaterialsWindow::undo() { undoStack_->undo(); }
void BillOfMaterialsWindow::redo() { undoStack_->redo(); }

void BillOfMaterialsWindow::copySelected() {
  QList<int> rows;
  for (const QModelIndex& index : table_->selectionModel()->selectedRows()) rows << index.row();
  // Rows are copied in the table's order, whatever order they were selected in.
  std::sort(rows.begin(), rows.end());
  if (rows.isEmpty()) return;
  QStringList lines;
  for (int row : rows) {
    QStringList cells;
    // Goes through every column of the model, as the cells show them, so a pasted row has a fixed
    // number of fields.
    for (int column = 0; column < BillTableModel::kColumnCount; ++column) {
      QString text = model_->cellText(row, column);
      // A tab or line break inside a cell would split it.
      text.replace(QLatin1Char('\t'), QLatin1Char(' '))
          .replace(QLatin1Char('\n'), QLatin1Char(' '));
      cells << text;
    }
    lines << cells.join(QLatin1Char('\t'));
  }
  // Tabs between cells and line breaks between rows are what spreadsheets split pasted text by;
  // the last row ends with a break too.
  QApplication::clipboard()->setText(lines.join(QLatin1Char('\n')) + QLatin1Char('\n'));
  showStatus(QStringLiteral("Скопировано строк: %1").arg(Text(IntegerText(rows.size()))));
}
