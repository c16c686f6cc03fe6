#pragma once

class MainWindow;

// Shows every error that leaves an event handler of the window's form in a modal box over the
// window: the application's name as caption, the error icon, one OK button.
void InstallErrorBox(MainWindow* window);
