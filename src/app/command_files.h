#pragma once

#include <initializer_list>
#include <optional>
#include <string>

#include "foundation/expected.h"

// What the command-line modes share about the files they are given.

// The kinds of file the commands write.
enum class FileFormat { Csv, Xlsx, Json, Pdf, Dxf };

// The format whose extension the name ends in, whatever its letter case, if it is one of those
// accepted.
std::optional<FileFormat> FormatByExtension(const std::string& name,
                                            std::initializer_list<FileFormat> accepted);

// The whole file, or why it cannot be read.
Expected<std::string> ReadWholeFile(const std::string& path);
