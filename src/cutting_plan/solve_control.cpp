/*
 * Decides when a solve must stop: MustStop() combines the cancel flag, the time limit and a work
 * limit that nested WorkLimit scopes lower and then restore.
 */
#include "cutting_plan/solve_control.h"

#include <algorithm>

SolveClock::SolveClock(const SolveOptions& options)
    : start_(std::chrono::steady_clock::now()), options_(options) {}

double SolveClock::Elapsed() const {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start_).count();
}

double SolveClock::Remaining() const { return options_.timeLimitSeconds - Elapsed(); }

bool SolveClock::Cancelled() const {
  return options_.cancel && options_.cancel->load(std::memory_order_relaxed);
}

bool SolveClock::MustStop() const {
  if (Cancelled()) return true;
  // Once set it stays set; a cancel returns earlier, so it is not recorded here as a timeout.
  if (!timedOut_ && Remaining() <= 0) timedOut_ = true;
  return timedOut_ || work_ >= workLimit_;
}

void SolveClock::Report(const SolveProgress& progress) const {
  if (options_.progress) options_.progress(progress);
}

WorkLimit::WorkLimit(const SolveClock& clock, std::int64_t units)
    : clock_(clock), outer_(clock.workLimit_) {
  const std::int64_t room = std::max<std::int64_t>(units, 0);
  // With 100 units done, 50 more give 150, or 120 under an outer limit of 120; the first test
  // avoids overflow.
  clock.workLimit_ = clock.work_ > INT64_MAX - room ? outer_ : std::min(outer_, clock.work_ + room);
}

WorkLimit::~WorkLimit() { clock_.workLimit_ = outer_; }
