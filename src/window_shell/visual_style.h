#pragma once

#include <QString>

// The look the window is shown in.
inline const QString kVisualStyleName = QStringLiteral("Aqua Light Slate");

// The style sheet carried in the resources under that name, matched without regard to case;
// empty when there is none.
QString FindStyleSheet(const QString& name);

// Applies the named style to the application. When no style has that name, tells the user in a
// dialog and leaves the system's look; returns whether the style was found.
bool ApplyVisualStyle(const QString& name);
