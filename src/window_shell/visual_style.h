#pragma once

#include <QString>
#include <memory>

class QStyle;

// The look the program's windows are shown in.
inline const QString kVisualStyleName = QStringLiteral("Aqua Light Slate");

// A new instance of the style of that name, matched without regard to case; null when the
// program carries no style of that name.
std::unique_ptr<QStyle> FindVisualStyle(const QString& name);

// Applies the named style, with its palette, to the whole application, so every window (the
// calculator's, the bill's, message boxes) wears it. When no style has that name, tells the
// user in a dialog and leaves the system's look; returns whether the style was found.
bool ApplyVisualStyle(const QString& name);
