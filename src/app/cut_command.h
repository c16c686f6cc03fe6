#pragma once

#include <ostream>
#include <string>
#include <vector>

// The cutting plan from the command line: reads the pieces from CSV, solves the plan and
// writes it as JSON, CSV, Excel or readable text, with no window and no display.

// Whether the arguments (without the program name) ask for it; --help also comes here, since
// its text covers every command-line mode.
bool WantsCutCommand(const std::vector<std::string>& args);

// Runs it. Returns 0 when the plan was written, 2 on bad input, a usage or a file error.
int RunCutCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
