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
  std::string stage;             // Russian, for a status line
  std::int64_t bestBars = 0;     // bars of the best plan so far (before surplus pieces are
                                 // dropped, which may free a bar), 0 before the first
  std::int64_t boundBars = 0;    // no plan needs fewer bars
};

struct SolveOptions {
  double timeLimitSeconds = 10;
  const std::atomic<bool>* cancel = nullptr;
  std::function<void(const SolveProgress&)> progress;
};

// The clock of one solve, used only to stop it.
class SolveClock {
 public:
  explicit SolveClock(const SolveOptions& options);
  double Elapsed() const;
  // Seconds left before the safety stop, for a library that takes a limit of its own.
  double Remaining() const;
  bool Cancelled() const;
  // Time is up or the caller cancelled: stop improving, finish what is in hand.
  bool MustStop() const;
  // A library's own time limit fired: the search was cut short by the clock.
  void NoteTimeLimit() const { timedOut_ = true; }
  bool StoppedByTimeLimit() const { return timedOut_; }
  void Report(const SolveProgress& progress) const;

 private:
  std::chrono::steady_clock::time_point start_;
  const SolveOptions& options_;
  mutable bool timedOut_ = false;
};
