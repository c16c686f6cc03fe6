#pragma once

#include <QKeySequence>
#include <QString>
#include <QWidget>
#include <functional>
#include <vector>

#include "bill_of_materials/bill.h"
#include "bill_window/terms_command.h"
#include "foundation/expected.h"

class AutoSaver;
class BillTableModel;
class QAction;
class QComboBox;
class QLabel;
class QLineEdit;
class QMenu;
class QMenuBar;
class QSpinBox;
class QTableView;
class QToolBar;
class QUndoStack;
class TForm3;

// A plan window the bill window offers, as one action in its toolbar, File menu and table menu:
// the action's text, keys and tooltip, whether the bill as it is gives the plan anything
// (always, when not said), and what opens it for the bill beside this window. The program's
// composition provides them; this window knows nothing of the plans.
struct PlanOffer {
  QString text;
  QKeySequence keys;
  QString toolTip;
  std::function<bool(const BillOfMaterials&)> enabledFor;
  std::function<void(const BillOfMaterials&, QWidget* near)> open;
};

// The "Спецификация" window: the bill of materials as a table with its totals. Every change is
// an undoable command, and the list is saved after each one, so it survives a restart.
class BillOfMaterialsWindow : public QWidget {
  Q_OBJECT

 public:
  // The offers stand in their given order wherever plans are offered.
  explicit BillOfMaterialsWindow(std::vector<PlanOffer> offers = {}, QWidget* parent = nullptr);
  ~BillOfMaterialsWindow() override;

  // Where the list is kept between runs.
  static QString StoragePath();

  const BillOfMaterials& bill() const;
  BillTableModel* model() const { return model_; }
  QTableView* table() const { return table_; }
  QUndoStack* undoStack() const { return undoStack_; }
  QString statusText() const;
  // The warnings that stay until their cause is gone: a failed save, a damaged saved list.
  QString warningText() const;
  QString totalsText() const;
  QMenuBar* menuBar() const { return menuBar_; }

  // Places the window beside the calculator's, at a size that fits its columns on the screen,
  // unless a size and place were remembered from an earlier run.
  void placeBeside(const QRect& calculator);
  // The calculator's own actions (add the page, show this window), offered in the menus too.
  void addCalculatorActions(QAction* addFromPage, QAction* showBill);
  // The offers' actions, in their order.
  const std::vector<QAction*>& planActions() const { return planActions_; }

  // Writes any pending change of the list now; false when it could not be saved.
  bool saveNow();
  // Asks, then empties the list (undoable).
  void newList();

  // Adds the page's current inputs as a row, unless the page has no result for them.
  void addFromPage(const TForm3& form, int pageIndex);
  // Adds a row unless it has no result; false after saying why in the status line.
  bool addRow(const ItemInputs& inputs);

  // Replaces the bill as one undoable step, then selects the row (if any).
  void change(const BillOfMaterials& after, const QString& what, int selectRow = -1);
  void removeSelected();
  // The tax and the parties, each change undoable.
  void setVat(const VatSettings& vat);
  void setParties(const QString& supplier, const QString& customer);
  void moveSelected(int delta);
  void copySelected();
  void undo();
  void redo();

  // For the files chosen in a dialog; false after telling the user why.
  bool openFile(const QString& path);
  bool saveFile(const QString& path);
  bool exportCsv(const QString& path);
  bool exportXlsx(const QString& path);
  bool exportPdf(const QString& path);

 signals:
  // The list's rows changed (a change undone or redone too).
  void billChanged();

 protected:
  void closeEvent(QCloseEvent* event) override;

 private:
  friend class BillCommand;
  void apply(const BillOfMaterials& bill, int selectRow);
  BillTerms terms() const;
  void setTerms(const BillTerms& after, const QString& what);
  void changed(int selectRow);
  QToolBar* buildToolbar();
  QAction* addTool(QToolBar* toolbar, const QString& text, QList<QKeySequence> keys,
                   const std::function<void()>& triggered);
  void buildPlanOffers(QToolBar* toolbar);
  void buildUndoActions(QToolBar* toolbar);
  void buildTable();
  void pushRowEdit(int row, const ItemInputs& inputs);
  void showSaved(const Status& saved);
  void buildStatusLines();
  void layOut(QToolBar* toolbar);
  void offerPlansFor(const BillOfMaterials& bill);
  void load();
  void showStatus(const QString& text);
  void showWarnings();
  void showBeside();
  void buildMenus();
  QWidget* buildHeaderFields();
  void showHeaderFields();
  void rememberLayout() const;
  bool restoreLayout();
  bool reportWritten(const QString& path, const std::function<Status()>& write,
                     const QString& done);
  void updateTotals();
  void fitColumns();
  void fitHeaders();
  int selectedRow() const;
  void openChosen();
  void saveChosen();
  void exportCsvChosen();
  void exportXlsxChosen();
  void exportPdfChosen();
  void printPreview();

  BillTableModel* model_;
  QTableView* table_;
  QUndoStack* undoStack_;
  QLabel* totals_;
  QLabel* subtotals_;
  QLabel* status_;
  QLabel* warning_;
  QMenuBar* menuBar_;
  QMenu* editMenu_ = nullptr;
  QMenu* viewMenu_ = nullptr;
  QSpinBox* vatRate_ = nullptr;
  QComboBox* vatIncluded_ = nullptr;
  QLineEdit* supplier_ = nullptr;
  QLineEdit* customer_ = nullptr;
  AutoSaver* saver_;
  QString loadWarning_;
  QString saveWarning_;
  QString saveError_;  // the writer's own words, for the question on closing
  bool columnsFitted_ = false;
  std::vector<PlanOffer> offers_;
  std::vector<QAction*> planActions_;
};
