#pragma once

#include <ostream>
#include <string>
#include <vector>

// Sheet cutting from the command line: reads the parts from CSV, solves the plan for the sheet
// sizes given and writes it as JSON, CSV, Excel, PDF cutting cards, a DXF drawing or readable
// text, with no window and no display.

// Whether the arguments (without the program name) ask for it: --cut-sheets is among them.
bool WantsSheetCommand(const std::vector<std::string>& args);

// Runs it. Returns 0 when the plan was written, 2 on bad input, a usage or a file error.
int RunSheetCommand(const std::vector<std::string>& args, std::ostream& out, std::ostream& err);
