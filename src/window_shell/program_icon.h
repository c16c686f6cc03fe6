#pragma once

#include <QIcon>

// The program's icon, a grey shaded ball, drawn from its vectors in the five sizes a desktop
// asks for.
QIcon ProgramIcon();
