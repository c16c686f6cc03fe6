#pragma once

#include <string>

#include "app/command_line.h"

// The --help text of the command-line modes: how to run them, the options as the parser lists
// them, and what the files hold.
std::string CommandLineHelp(HelpLanguage language);
