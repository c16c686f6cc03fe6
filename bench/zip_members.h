#pragma once

#include <string>
#include <vector>

#include "foundation/expected.h"

// A zip archive's members, read with `unzip` (scripts/packages.txt) so that nothing is
// written to disk.

// The files in the archive, as its listing names them (folders left out).
Expected<std::vector<std::string>> ZipMemberNames(const std::string& zip);

// One member's whole text.
Expected<std::string> ZipMemberText(const std::string& zip, const std::string& member);
