// Measures the calculator's window against a bare Qt window of the same size:
//   window_probe startup calculator|bare    time from process start to a shown, painted and
//                                           (calculator) fully computed window; resident memory
//   window_probe keystroke calculator|bare  median time of one key press in an edit plus the
//                                           synchronous repaint of two result fields
// Prints one line of key=value pairs. Meant for QT_QPA_PLATFORM=offscreen.
//
// The start is taken from METALCALC_PROBE_START_NS (CLOCK_MONOTONIC, ns) when a launcher sets
// it; otherwise the probe sets it and executes itself again, so the figure still covers loading
// the program and its libraries.

#include <sys/resource.h>
#include <unistd.h>

#include <QApplication>
#include <QEventLoop>
#include <QKeyEvent>
#include <QLineEdit>
#include <QTabWidget>
#include <QTimer>
#include <QWindow>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "form_logic/page_layouts.h"
#include "window_shell/design_scale.h"
#include "window_shell/error_box.h"
#include "window_shell/main_window.h"
#include "window_shell/program_icon.h"
#include "window_shell/visual_style.h"

namespace {

constexpr const char* kStartVariable = "METALCALC_PROBE_START_NS";
// CPU time spent before the re-exec (the first loading of the libraries), not to be counted.
constexpr const char* kStartCpuVariable = "METALCALC_PROBE_START_CPU_MS";

long long NowNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}

// CPU time of the process so far (user and system): on a busy machine it varies far less
// than the elapsed time.
double CpuMs() {
  rusage usage{};
  getrusage(RUSAGE_SELF, &usage);
  const auto ms = [](const timeval& t) { return t.tv_sec * 1e3 + t.tv_usec / 1e3; };
  return ms(usage.ru_utime) + ms(usage.ru_stime);
}

// Same clock as CLOCK_MONOTONIC on Linux, which is what a launcher passes.
long long StartNs(char** argv) {
  if (const char* given = std::getenv(kStartVariable)) return std::atoll(given);
  const std::string now = std::to_string(NowNs());
  setenv(kStartVariable, now.c_str(), 1);
  setenv(kStartCpuVariable, std::to_string(CpuMs()).c_str(), 1);
  execv("/proc/self/exe", argv);
  std::fprintf(stderr, "window_probe: re-exec failed, start counted from here\n");
  return std::atoll(now.c_str());
}

long long ThreadCpuNs() {
  timespec t{};
  clock_gettime(CLOCK_THREAD_CPUTIME_ID, &t);
  return t.tv_sec * 1000000000LL + t.tv_nsec;
}

long ResidentKb() {
  std::ifstream status("/proc/self/status");
  std::string line;
  while (std::getline(status, line)) {
    if (line.rfind("VmRSS:", 0) == 0) return std::atol(line.c_str() + 6);
  }
  return -1;
}

// Milestones of the start-up, in ms since process start, printed in order.
class Milestones {
 public:
  explicit Milestones(long long startNs) : start_(startNs) {}
  void Mark(const char* name) { marks_.push_back({name, NowNs()}); }
  double MsAt(long long ns) const { return (ns - start_) / 1e6; }
  std::string Text() const {
    std::string text;
    for (const auto& [name, ns] : marks_) {
      char item[64];
      std::snprintf(item, sizeof item, " %s_ms=%.2f", name, MsAt(ns));
      text += item;
    }
    return text;
  }

 private:
  long long start_;
  std::vector<std::pair<const char*, long long>> marks_;
};

// Notes the first paint of the top-level window; its children paint in the same pass.
class PaintWatch : public QObject {
 public:
  bool painted = false;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    if (event->type() == QEvent::Paint) painted = true;
    return QObject::eventFilter(watched, event);
  }
};

QRect Scaled(const DesignRect& design) { return DesignScale::ForPrimaryScreen()(design); }

QSize WindowSize() {
  const DesignScale scale = DesignScale::ForPrimaryScreen();
  return {scale(WindowPlacement::kClientArea.width()),
          scale(WindowPlacement::kClientArea.height())};
}

// The calculator as RunCalculator starts it.
std::unique_ptr<MainWindow> StartCalculator(Milestones& marks) {
  QApplication::setWindowIcon(ProgramIcon());
  QGuiApplication::setDesktopFileName(QStringLiteral("metal-calculator"));
  marks.Mark("icon");
  ApplyVisualStyle(kVisualStyleName);
  marks.Mark("style");
  auto window = std::make_unique<MainWindow>();
  InstallErrorBox(window.get());
  marks.Mark("window");
  window->show();
  window->activateWindow();
  marks.Mark("show");
  return window;
}

// The same frame without the calculator: twelve empty pages under the same captions.
std::unique_ptr<QWidget> StartBare(Milestones& marks) {
  auto window = std::make_unique<QWidget>();
  window->setFixedSize(WindowSize());
  auto* tabs = new QTabWidget(window.get());
  tabs->setGeometry(Scaled(WindowPlacement::kPageControl));
  for (const PageLayout& layout : PageLayouts()) {
    tabs->addTab(new QWidget, QString::fromUtf8(PageOf(layout.page).caption));
  }
  marks.Mark("window");
  window->show();
  window->activateWindow();
  marks.Mark("show");
  return window;
}

// Runs the event loop until the window is exposed and painted and ready() holds.
void WaitUntilReady(QWidget& window, const std::function<bool()>& ready) {
  PaintWatch watch;
  window.installEventFilter(&watch);
  // A local loop: quitting the application's own loop would close every window.
  QEventLoop loop;
  QTimer poll;
  poll.setInterval(0);
  QObject::connect(&poll, &QTimer::timeout, [&] {
    const QWindow* handle = window.windowHandle();
    if (watch.painted && handle && handle->isExposed() && ready()) loop.quit();
  });
  poll.start();
  loop.exec();
  window.removeEventFilter(&watch);
}

bool CalculatorFilled(MainWindow& window) {
  // The pyramid is computed next to last and the I-beam last in the start-up fill.
  return !window.form().mp.Text().empty() && !window.form().mdv.Text().empty();
}

int Startup(bool calculator, long long startNs) {
  Milestones marks(startNs);
  marks.Mark("main");
  int argc = 1;
  char name[] = "window_probe";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);
  marks.Mark("app");
  if (calculator) {
    auto window = StartCalculator(marks);
    WaitUntilReady(*window, [&] { return CalculatorFilled(*window); });
  } else {
    auto window = StartBare(marks);
    WaitUntilReady(*window, [] { return true; });
  }
  const long long readyNs = NowNs();
  const char* cpuBefore = std::getenv(kStartCpuVariable);
  const double cpu = CpuMs() - (cpuBefore ? std::atof(cpuBefore) : 0.0);
  const long rss = ResidentKb();
  std::printf("startup %s total_ms=%.2f cpu_ms=%.1f rss_kb=%ld%s\n",
              calculator ? "calculator" : "bare", marks.MsAt(readyNs), cpu, rss,
              marks.Text().c_str());
  return 0;
}

// Sends one typed key to the edit, as the keyboard would.
void SendKey(QWidget* edit, int key, const QString& text) {
  QKeyEvent press(QEvent::KeyPress, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(edit, &press);
  QKeyEvent release(QEvent::KeyRelease, key, Qt::NoModifier, text);
  QCoreApplication::sendEvent(edit, &release);
}

int Keystroke(bool calculator, long long startNs, int count) {
  Milestones marks(startNs);
  int argc = 1;
  char name[] = "window_probe";
  char* argv[] = {name, nullptr};
  QApplication application(argc, argv);

  std::unique_ptr<QWidget> window;
  QLineEdit* input = nullptr;
  QLineEdit* results[2] = {};
  if (calculator) {
    auto main = StartCalculator(marks);
    MainWindow* raw = main.get();
    WaitUntilReady(*main, [raw] { return CalculatorFilled(*raw); });
    input = main->findChild<QLineEdit*>("d1");
    results[0] = main->findChild<QLineEdit*>("V");
    results[1] = main->findChild<QLineEdit*>("m");
    window = std::move(main);
  } else {
    window = std::make_unique<QWidget>();
    window->setFixedSize(WindowSize());
    input = new QLineEdit(QStringLiteral("13"), window.get());
    input->setGeometry(10, 10, 80, 22);
    for (int i = 0; i < 2; ++i) {
      results[i] = new QLineEdit(QStringLiteral("1234.567"), window.get());
      results[i]->setReadOnly(true);
      results[i]->setGeometry(10, 40 + 30 * i, 80, 22);
    }
    window->show();
    window->activateWindow();
    WaitUntilReady(*window, [] { return true; });
  }
  if (!input || !results[0] || !results[1]) {
    std::fprintf(stderr, "window_probe: fields d1, V or m not found\n");
    return 1;
  }
  input->setFocus();
  input->end(false);
  // From "13" to "1": then "15" and "1" both give a valid tube (outer diameter 17), so every
  // key writes new numbers into both results.
  SendKey(input, Qt::Key_Backspace, QString());
  QCoreApplication::processEvents();
  const QString before = results[0]->text();

  // Digit and Backspace alternate, so the text stays short; warm-up runs are not counted.
  const int warmUp = count / 10;
  std::vector<double> all, digits, backspaces, cpu;
  QString typed;
  for (int i = 0; i < warmUp + count; ++i) {
    const bool digit = i % 2 == 0;
    const long long c0 = ThreadCpuNs();
    const long long t0 = NowNs();
    if (digit) {
      SendKey(input, Qt::Key_5, QStringLiteral("5"));
    } else {
      SendKey(input, Qt::Key_Backspace, QString());
    }
    results[0]->repaint();
    results[1]->repaint();
    const long long t1 = NowNs();
    const long long c1 = ThreadCpuNs();
    if (i == 0) typed = results[0]->text();
    if (i >= warmUp) {
      all.push_back((t1 - t0) / 1e3);
      (digit ? digits : backspaces).push_back((t1 - t0) / 1e3);
      cpu.push_back((c1 - c0) / 1e3);
    }
    // Whatever else the key scheduled runs outside the timing.
    QCoreApplication::processEvents();
  }
  if (calculator && (typed == before || typed.isEmpty() || before.isEmpty())) {
    std::fprintf(stderr, "window_probe: the volume did not follow the key\n");
    return 1;
  }
  const auto at = [](std::vector<double> values, double q) {
    std::sort(values.begin(), values.end());
    return values[static_cast<std::size_t>(q * (values.size() - 1))];
  };
  std::printf(
      "keystroke %s median_us=%.1f p10_us=%.1f p90_us=%.1f digit_median_us=%.1f "
      "backspace_median_us=%.1f cpu_median_us=%.1f n=%d\n",
      calculator ? "calculator" : "bare", at(all, 0.5), at(all, 0.1), at(all, 0.9), at(digits, 0.5),
      at(backspaces, 0.5), at(cpu, 0.5), count);
  return 0;
}

int Usage() {
  std::fprintf(stderr,
               "usage: window_probe startup calculator|bare\n"
               "       window_probe keystroke calculator|bare [COUNT]\n");
  return 2;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc < 3) return Usage();
  // Without a display the default platform would abort.
  setenv("QT_QPA_PLATFORM", "offscreen", 0);
  const std::string mode = argv[1];
  const std::string flavour = argv[2];
  if (flavour != "calculator" && flavour != "bare") return Usage();
  const bool calculator = flavour == "calculator";
  if (mode == "startup") return Startup(calculator, StartNs(argv));
  if (mode == "keystroke") {
    const int count = argc > 3 ? std::max(10, std::atoi(argv[3])) : 2000;
    return Keystroke(calculator, NowNs(), count);
  }
  return Usage();
}
