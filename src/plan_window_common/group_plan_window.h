#pragma once

#include <atomic>
#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "plan_window_common/plan_window.h"

// What became of one group after "Рассчитать".
template <class Plan>
struct PlanOutcome {
  std::optional<Plan> plan;
  std::string error;  // Russian; empty when planned
};

// A plan window of `Group`s, each planned as a `Plan` (a group has a `title`): keeps the groups
// and what became of them, and hands the base what it asks of them.
template <class Group, class Plan>
class GroupPlanWindow : public PlanWindow {
 public:
  using Outcome = PlanOutcome<Plan>;

  ~GroupPlanWindow() override { stopRun(); }

  const std::vector<Group>& groups() const { return groups_; }
  const std::vector<Outcome>& outcomes() const { return outcomes_; }
  // The plans of the last run that were made, in group order.
  std::vector<Plan> plans() const {
    std::vector<Plan> made;
    for (const Outcome& outcome : outcomes_) {
      if (outcome.plan) made.push_back(*outcome.plan);
    }
    return made;
  }

 protected:
  // Solves the groups one after another, off the widget thread and touching no widget.
  using GroupsRun =
      std::function<std::vector<Outcome>(const std::vector<Group>&, const std::atomic<bool>& cancel,
                                         const std::function<void(int)>& progress)>;

  GroupPlanWindow(QWidget* parent, PlanWindowTexts texts, std::vector<Group> groups)
      : PlanWindow(parent, std::move(texts)), groups_(std::move(groups)) {}

  // The groups made again from a changed bill.
  void setGroups(std::vector<Group> groups) {
    const bool wanted = planWanted(!outcomes_.empty());
    groups_ = std::move(groups);
    groupsChanged(wanted);
  }

  // Reads the settings (false after telling the user why), remembers them, and gives the run.
  virtual std::optional<GroupsRun> prepareGroupsRun() = 0;

 private:
  std::optional<Run> prepareRun() final {
    std::optional<GroupsRun> run = prepareGroupsRun();
    if (!run) return std::nullopt;
    return Run([this, groups = groups_, run = std::move(*run)](
                   const std::atomic<bool>& cancel, const std::function<void(int)>& progress) {
      std::vector<Outcome> outcomes = run(groups, cancel, progress);
      return std::function<void()>(
          [this, outcomes = std::move(outcomes)] { outcomes_ = outcomes; });
    });
  }
  void clearOutcomes() final { outcomes_.clear(); }
  std::size_t groupCount() const final { return groups_.size(); }
  std::string groupTitle(std::size_t group) const final { return groups_[group].title; }
  std::size_t outcomeCount() const final { return outcomes_.size(); }
  std::size_t plannedCount() const final {
    std::size_t planned = 0;
    for (const Outcome& outcome : outcomes_) planned += outcome.plan ? 1 : 0;
    return planned;
  }

  std::vector<Group> groups_;
  std::vector<Outcome> outcomes_;
};
