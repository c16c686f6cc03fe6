#pragma once

#include <atomic>
#include <chrono>
#include <cstdint>
#include <functional>
#include <string>

// What a caller (the command line, or a window solving one group at a time) may ask of a
// running solve: a time limit, a cancel flag set from another thread, and progress reports.
// Every stage of a solve is bounded by its own amount of work (nodes, pricing rounds, arcs), so
// the same job gives the same plan on any machine; the time limit is only a safety stop, and a
// plan it cut short says so.

struct SolveProgress {
  std::string stage;           // Russian, for a status line
  std::int64_t bestBars = 0;   // bars of the best plan so far (before surplus pieces are
                               // dropped, which may free a bar), 0 before the first
  std::int64_t boundBars = 0;  // no plan needs fewer bars
};

struct SolveOptions {
  double timeLimitSeconds = 10;
  const std::atomic<bool>* cancel = nullptr;
  std::function<void(const SolveProgress&)> progress;
};

// The clock of one solve, used only to stop it, and the work the solve has done, counted the
// same on every machine: simplex pivots times the rows (or columns) each passes over, knapsack
// nodes and arcs looked at, in units of about a tenth of a microsecond. A stage bounds its own
// work with a WorkLimit.
class SolveClock {
 public:
  explicit SolveClock(const SolveOptions& options);
  double Elapsed() const;
  // Seconds left before the safety stop, for a library that takes a limit of its own.
  double Remaining() const;
  bool Cancelled() const;
  // Time is up, the caller cancelled, or the stage's work is done: stop improving, finish what
  // is in hand.
  bool MustStop() const;
  // A library's own time limit fired: the search was cut short by the clock.
  void NoteTimeLimit() const { timedOut_ = true; }
  bool StoppedByTimeLimit() const { return timedOut_; }
  void Report(const SolveProgress& progress) const;

  // Each step of the solve counts the work it did.
  void Spend(std::int64_t units) const { work_ += units; }
  std::int64_t Work() const { return work_; }
  // The work the stage in hand may still do before MustStop() says so.
  std::int64_t WorkLeft() const { return workLimit_ - work_; }

 private:
  friend class WorkLimit;
  std::chrono::steady_clock::time_point start_;
  const SolveOptions& options_;
  mutable bool timedOut_ = false;
  mutable std::int64_t work_ = 0;
  mutable std::int64_t workLimit_ = INT64_MAX;
};

// A stage's budget: within the scope, the solve may do `units` more work (no more than an
// enclosing limit leaves), then MustStop() holds.
class WorkLimit {
 public:
  WorkLimit(const SolveClock& clock, std::int64_t units);
  ~WorkLimit();
  WorkLimit(const WorkLimit&) = delete;
  WorkLimit& operator=(const WorkLimit&) = delete;

 private:
  const SolveClock& clock_;
  std::int64_t outer_;
};
