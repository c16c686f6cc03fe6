#pragma once

#include <QLabel>
#include <QMessageBox>
#include <QVBoxLayout>
#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "foundation/decimal_text.h"
#include "foundation/expected.h"
#include "plan_window_common/plan_settings_form.h"
#include "plan_window_common/plan_window.h"
#include "qt_common/qt_text.h"

// A plan window of `Group`s, each planned as a `Plan`, with the settings of a `Form` (a
// PlanSettingsForm whose `read()` gives `Expected<typename Form::Choices>`): keeps the groups and
// what became of them, solves them one after another, and hands the base what it asks of them.
// A group has a `title` and its rows left out (`leftOut`, each with a `row` and a `reason`).
template <class Group, class Plan, class Form>
class GroupPlanWindow : public PlanWindow {
 public:
  // What became of one group after "Рассчитать": its plan, or why there is none, in Russian.
  using Outcome = Expected<Plan>;

  ~GroupPlanWindow() override { stopRun(); }

  Form* settingsForm() const { return form_; }
  const std::vector<Group>& groups() const { return groups_; }
  const std::vector<Outcome>& outcomes() const { return outcomes_; }
  // The plans of the last run that were made, in group order.
  std::vector<Plan> plans() const {
    std::vector<Plan> made;
    for (const Outcome& outcome : outcomes_) {
      if (outcome) made.push_back(*outcome);
    }
    return made;
  }

 protected:
  using Choices = typename Form::Choices;
  // What the window makes of one group that has something to cut: its job made, solved
  // (stopping once `cancel` is set) and priced. Runs off the widget thread, touching no
  // widget, the groups in turn, so it may keep what one group leaves for the next.
  using GroupSolve = std::function<Outcome(const Group&, const std::atomic<bool>& cancel)>;
  // Whether a group has nothing this window cuts.
  using NothingToCut = bool (*)(const Group&);

  GroupPlanWindow(QWidget* parent, PlanWindowTexts texts, std::vector<Group> groups,
                  NothingToCut nothingToCut)
      : PlanWindow(parent, std::move(texts)),
        groups_(std::move(groups)),
        nothingToCut_(nothingToCut) {}

  // Lays the window out with `form` for its settings (see PlanWindow::buildWindow).
  void buildWindow(Form* form, const std::vector<PlanExport>& exports) {
    form_ = form;
    PlanWindow::buildWindow(form, exports);
  }

  // The groups made again from a changed bill.
  void setGroups(std::vector<Group> groups) {
    const bool wanted = planWanted(!outcomes_.empty());
    groups_ = std::move(groups);
    groupsChanged(wanted);
  }

  // How the groups are solved with the settings read.
  virtual GroupSolve solveWith(const Choices& choices) const = 0;

  // The export of the plans made; false after telling the user why.
  bool exportWith(const QString& path,
                  const std::function<Status(const std::vector<Plan>&)>& write) {
    return exportPlans(path, [&] { return write(plans()); });
  }

  // A group's panel begun: its title, bold.
  static void AddTitle(QLabel* title) {
    QFont bold = title->font();
    bold.setBold(true);
    title->setFont(bold);
  }
  // "Строка 4 не вошла в раскрой: …", one line a row the group leaves out.
  template <class AddLabel>
  static void AddLeftOut(const Group& group, const AddLabel& label) {
    for (const auto& left : group.leftOut) {
      ShowAsWarning(label("Строка " + IntegerText(static_cast<std::int64_t>(left.row) + 1) +
                              " не вошла в раскрой: " + left.reason,
                          "leftOut"));
    }
  }

 private:
  std::optional<Run> prepareRun() final {
    const Expected<Choices> choices = form_->read();
    if (!choices) {
      QMessageBox::warning(this, title(), Text(choices.Error()));
      return std::nullopt;
    }
    form_->remember();
    return Run([this, groups = groups_, nothingToCut = nothingToCut_, solve = solveWith(*choices)](
                   const std::atomic<bool>& cancel, const std::function<void(int)>& progress) {
      std::vector<Outcome> outcomes;
      outcomes.reserve(groups.size());
      for (std::size_t i = 0; i < groups.size(); ++i) {
        progress(static_cast<int>(i));
        outcomes.push_back(OutcomeOf(groups[i], nothingToCut, solve, cancel));
      }
      return std::function<void()>(
          [this, outcomes = std::move(outcomes)] { outcomes_ = outcomes; });
    });
  }
  static Outcome OutcomeOf(const Group& group, NothingToCut nothingToCut, const GroupSolve& solve,
                           const std::atomic<bool>& cancel) {
    if (cancel) return Fail(kCancelled);
    if (nothingToCut(group))
      return Fail("Нет деталей для раскроя: ни одна строка группы не подходит");
    Outcome outcome = solve(group, cancel);
    if (!outcome && cancel) return Fail(kCancelled);
    return outcome;
  }
  void clearOutcomes() final { outcomes_.clear(); }
  std::size_t groupCount() const final { return groups_.size(); }
  std::string groupTitle(std::size_t group) const final { return groups_[group].title; }
  std::size_t outcomeCount() const final { return outcomes_.size(); }
  std::size_t plannedCount() const final {
    std::size_t planned = 0;
    for (const Outcome& outcome : outcomes_) planned += outcome ? 1 : 0;
    return planned;
  }

  std::vector<Group> groups_;
  NothingToCut nothingToCut_;
  Form* form_ = nullptr;
  std::vector<Outcome> outcomes_;
};
