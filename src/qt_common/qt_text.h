#pragma once

#include <QString>
#include <string>

// The program's texts are UTF-8 std::strings below Qt; this is where they cross.
inline QString Text(const std::string& text) { return QString::fromStdString(text); }
