/*
 * Finds what kind of file a name stands for and loads a file's bytes for the command-line modes.
 * FormatByExtension tries the accepted formats in turn, comparing the end of the name with each
 * extension, and ReadWholeFile returns either the contents or one Russian message that names the
 * path.
 */
#include "app/command_files.h"

#include <filesystem>
#include <fstream>
#include <iterator>

namespace {

// Whether the name ends in the suffix (given in lower case), whatever the case of the name.
bool EndsWithNoCase(const std::string& name, const std::string& lowerSuffix) {
  if (name.size() < lowerSuffix.size()) return false;
  for (std::size_t i = 0; i < lowerSuffix.size(); ++i) {
    // For "PLAN.XLSX" and ".xlsx" the comparison starts at index 9 - 5 = 4. Only A to Z are
    // folded, so other bytes have to match as they are.
    char c = name[name.size() - lowerSuffix.size() + i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowerSuffix[i]) return false;
  }
  return true;
}

const char* Extension(FileFormat format) {
  switch (format) {
    case FileFormat::Csv:
      return ".csv";
    case FileFormat::Xlsx:
      return ".xlsx";
    case FileFormat::Json:
      return ".json";
    case FileFormat::Pdf:
      return ".pdf";
    case FileFormat::Dxf:
      return ".dxf";
  }
  return "";
}

}  // namespace

std::optional<FileFormat> FormatByExtension(const std::string& name,
                                            std::initializer_list<FileFormat> accepted) {
  for (const FileFormat format : accepted) {
    if (EndsWithNoCase(name, Extension(format))) return format;
  }
  return std::nullopt;
}

Expected<std::string> ReadWholeFile(const std::string& path) {
  const std::string failure = "Не удалось прочитать файл «" + path + "»";
  std::error_code code;
  // Turns away directories and missing paths, and the error code overload reports trouble without
  // throwing.
  if (!std::filesystem::is_regular_file(path, code)) return Fail(failure);
  std::ifstream in(path, std::ios::binary);
  if (!in) return Fail(failure);
  // Binary mode keeps line ends as stored; an empty file gives an empty string, which is a
  // success.
  std::string bytes((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  if (in.bad()) return Fail(failure);
  return bytes;
}
