#pragma once

#include <ostream>
#include <string>
#include <vector>

// The command-line mode: computes a list read from CSV and writes it with totals, with no
// window and no display.

// Whether the arguments (without the program name) ask for the command-line mode.
bool WantsBillCommand(const std::vector<std::string>& args);

// Runs it on the arguments (without the program name). Returns 0 when every row was computed,
// 1 when some row failed (the output is still written), 2 on a usage or file error.
int RunBillCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
