#pragma once

#include <string>

#include "foundation/expected.h"

// What the command-line modes share about the files they are given.

// Whether the name ends in the suffix (given in lower case), whatever the case of the name.
bool EndsWithNoCase(const std::string& name, const std::string& lowerSuffix);

// The whole file, or why it cannot be read.
Expected<std::string> ReadWholeFile(const std::string& path);
