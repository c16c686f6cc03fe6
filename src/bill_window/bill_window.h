#pragma once

#include <QString>
#include <QWidget>

#include "bill_of_materials/bill.h"

class BillTableModel;
class QLabel;
class QTableView;
class QUndoStack;
class TForm3;

// The "Спецификация" window: the bill of materials as a table with its totals. Every change is
// an undoable command, and the list is saved after each one, so it survives a restart.
class BillOfMaterialsWindow : public QWidget {
 public:
  explicit BillOfMaterialsWindow(QWidget* parent = nullptr);
  ~BillOfMaterialsWindow() override;

  // Where the list is kept between runs.
  static QString StoragePath();

  const BillOfMaterials& bill() const { return bill_; }
  BillTableModel* model() const { return model_; }
  QTableView* table() const { return table_; }
  QUndoStack* undoStack() const { return undoStack_; }
  QString statusText() const;
  QString totalsText() const;

  // Adds the page's current inputs as a row, unless the page has no result for them.
  void addFromPage(const TForm3& form, int pageIndex);

  // Replaces the bill as one undoable step, then selects the row (if any).
  void change(const BillOfMaterials& after, const QString& what, int selectRow = -1);
  void removeSelected();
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

 private:
  friend class BillCommand;
  void apply(const BillOfMaterials& bill, int selectRow);
  void load();
  void save();
  void showStatus(const QString& text);
  bool reportWritten(const QString& path, const QString& error, const QString& done);
  void updateTotals();
  void fitColumns();
  int selectedRow() const;
  void openChosen();
  void saveChosen();
  void exportCsvChosen();
  void exportXlsxChosen();
  void exportPdfChosen();
  void printPreview();

  BillOfMaterials bill_;
  BillTableModel* model_;
  QTableView* table_;
  QUndoStack* undoStack_;
  QLabel* totals_;
  QLabel* subtotals_;
  QLabel* status_;
};
