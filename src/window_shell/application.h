#pragma once

#include <QObject>
#include <functional>
#include <memory>

class MainWindow;

// Whatever the program builds around the calculator's window (other windows and their wiring);
// it is kept while the program runs and goes before the window.
using WindowComposer = std::function<std::unique_ptr<QObject>(MainWindow&)>;

// Starts the calculator: application, style, main window, event loop. Returns the exit code.
int RunCalculator(int argc, char** argv, const WindowComposer& compose = {});
