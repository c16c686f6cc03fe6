#pragma once

#include <QFutureWatcher>
#include <QPointer>
#include <QProgressDialog>
#include <QString>
#include <QThreadPool>
#include <QWidget>
#include <atomic>
#include <cstddef>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "foundation/expected.h"

class QLabel;
class QPushButton;
class QVBoxLayout;

// What a group says when its run was cancelled, and the status after such a run.
inline constexpr char kCancelled[] = "Расчёт отменён";

// What a plan window calls itself and says of its own.
struct PlanWindowTexts {
  QString title;
  QString objectName;
  QString progressLabel;  // over the progress bar while the groups are solved
  QString noGroups;       // the status when the bill has no rows for this window
};

// An export button: its text, the save dialog's caption, the file name offered, the filter and
// what writes the chosen file (false after telling the user why).
struct PlanExport {
  QString text;
  QString caption;
  QString fileName;
  QString filter;
  std::function<bool(const QString&)> write;
};

// A window that solves the bill's groups on a thread of its own with a cancellable progress
// dialog, shows each group and exports the plans. A plan of rows the bill no longer has is
// neither shown nor exported: a change of the bill drops it, and solves again when a plan had
// been asked for. The windows say what their groups are, how they are solved and shown.
class PlanWindow : public QWidget {
  Q_OBJECT

 public:
  ~PlanWindow() override;

  QPushButton* solveButton() const { return solveButton_; }
  QProgressDialog* progressDialog() const { return progress_; }
  QString statusText() const;
  bool solving() const { return watcher_.isRunning(); }
  // Whether the groups are newer than the plan shown: a run for them is pending or under way.
  bool planOutdated() const { return outdated_; }

  // Starts solving every group; false (after telling the user why) when the settings are bad.
  bool solve();
  void cancel();

 signals:
  void solveFinished();

 protected:
  // The solving of every group, off the widget thread and touching no widget; what it gives
  // back takes its outcomes into the window, on the widget thread.
  using Run = std::function<std::function<void()>(const std::atomic<bool>& cancel,
                                                  const std::function<void(int)>& progress)>;

  PlanWindow(QWidget* parent, PlanWindowTexts texts);

  // Lays the window out: the settings with the solve and export buttons beside them, the groups
  // under them and the status line at the bottom. Called once by the window's maker.
  void buildWindow(QWidget* settings, const std::vector<PlanExport>& exports);
  // Shows the groups and how many there are; the end of the window's making.
  void showFirst();
  // The groups were made again from a changed bill; `planWanted` when a plan had been asked
  // for the old ones.
  void groupsChanged(bool planWanted);
  bool planWanted(bool hasOutcomes) const { return solving() || hasOutcomes || outdated_; }
  // Stops a run under way and waits for it, before what it was given goes.
  void stopRun();

  // The groups' panels: cleared, then one framed panel a group, then the end.
  void clearGroupPanels();
  QVBoxLayout* addGroupPanel(std::size_t index);
  static QLabel* AddLabel(QVBoxLayout* panel, const std::string& text, const char* name);
  // A label that tells of something wrong: a row left out, a group with no plan.
  static QLabel* ShowAsWarning(QLabel* label);
  // Lines as one label's text.
  static std::string JoinedLines(const std::vector<std::string>& lines);
  void endGroupPanels();

  // Writes an export unless the plan is older than the bill; false after telling the user why.
  bool exportPlans(const QString& path, const std::function<Status()>& write);
  // The same for an export that writes files of its own beside the one chosen: `write` gives
  // the files it wrote, which the status line names.
  bool exportPlanFiles(const QString& path,
                       const std::function<Expected<std::vector<std::string>>()>& write);
  static std::string NativePath(const QString& path);
  // An export's `write` that calls the window's own member.
  template <class Window>
  static std::function<bool(const QString&)> Exporting(Window* window,
                                                       bool (Window::*write)(const QString&)) {
    return [window, write](const QString& path) { return (window->*write)(path); };
  }
  const QString& title() const { return texts_.title; }

  // Reads the settings (false after telling the user why), remembers them, and gives the run.
  virtual std::optional<Run> prepareRun() = 0;
  virtual void clearOutcomes() = 0;
  virtual void showGroups() = 0;
  virtual std::size_t groupCount() const = 0;
  virtual std::string groupTitle(std::size_t group) const = 0;
  virtual std::size_t outcomeCount() const = 0;
  virtual std::size_t plannedCount() const = 0;

 private:
  void onProgress(int group);
  void onFinished();
  void setStatus(const QString& text);
  void enableExports(bool enabled);
  void exportChosen(const PlanExport& chosen);

  PlanWindowTexts texts_;
  std::shared_ptr<std::atomic<bool>> cancel_;
  // A thread of the window's own: a solve that takes the shared pool's only thread (on one
  // core) would stall Qt's painting, which uses that pool too.
  QThreadPool solverThread_;
  QFutureWatcher<std::function<void()>> watcher_;

  QPushButton* solveButton_ = nullptr;
  std::vector<QPushButton*> exportButtons_;
  QWidget* groupsHost_ = nullptr;
  QVBoxLayout* groupsLayout_ = nullptr;
  QLabel* status_ = nullptr;
  QPointer<QProgressDialog> progress_;
  // Counts the bill's changes; a run made for an older count is thrown away when it ends.
  int billVersion_ = 0;
  int solvedVersion_ = 0;
  bool outdated_ = false;
};
