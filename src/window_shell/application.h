#pragma once

// Starts the calculator: application, style, main window, event loop. Returns the exit code.
int RunCalculator(int argc, char** argv);
