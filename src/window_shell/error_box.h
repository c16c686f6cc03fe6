#pragma once

class QWidget;

// Shows every error that leaves an event handler in a modal box over the owner: the
// application's name as caption, the error icon, one OK button.
void InstallErrorBox(QWidget* owner);
