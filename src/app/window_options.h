#pragma once

#include <optional>
#include <string>
#include <vector>

// The first argument the calculator's window would not understand: it takes none of its own,
// only Qt's (-style, -platform, -session, ...) and their values, and no file names. Said in
// Russian with exit 2 before Qt is started, which would otherwise abort in English without a
// display, or ignore it.
std::optional<std::string> UnknownWindowOption(const std::vector<std::string>& args);
