#include <QHashFunctions>
#include <iostream>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "app/bill_beside_calculator.h"
#include "app/bill_command.h"
#include "app/cut_command.h"
#include "app/sheet_command.h"
#include "app/window_options.h"
#include "window_shell/application.h"

int main(int argc, char** argv) {
  // Qt seeds its hashes at random per process, and the PDF writer lists a document's fonts in
  // hash order: the same plan would give cutting cards that differ from run to run.
  QHashSeed::setDeterministicGlobalSeed();
  // The command-line modes create no Qt application (their option parser needs none), so they
  // run without a display.
  const std::vector<std::string> args(argv + 1, argv + argc);
  if (WantsSheetCommand(args)) return RunSheetCommand(args, std::cout, std::cerr);
  if (WantsCutCommand(args)) return RunCutCommand(args, std::cout, std::cerr);
  if (WantsBillCommand(args)) return RunBillCommand(args, std::cout, std::cerr);
  if (const std::optional<std::string> unknown = UnknownWindowOption(args)) {
    std::cerr << "metal-calculator: неизвестный параметр «" << *unknown
              << "»\nСправка: metal-calculator --help\n";
    return 2;
  }
  return RunCalculator(argc, argv, [](MainWindow& calculator) {
    return std::make_unique<BillBesideCalculator>(calculator);
  });
}
