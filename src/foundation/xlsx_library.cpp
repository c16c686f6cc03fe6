/*
 * Runs a workbook writer against a temporary path and checks its result within
 * ReplaceFileAtomically. While the writer runs, the thread's locale is C and standard error goes
 * to /dev/null. The row count the writer returns is what the check then expects to find in the
 * file.
 */
#include "foundation/xlsx_library.h"

#include <fcntl.h>
#include <unistd.h>

#include <cstdio>

#include "foundation/atomic_file.h"
#include "foundation/c_locale_scope.h"
#include "foundation/xlsx_check.h"

namespace {

// Standard error is the process's: held only around the library's calls.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    // Redirects only when the old descriptor was saved, since otherwise it could not be put back.
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    // Text still buffered must go to /dev/null before the descriptor is restored.
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};

}  // namespace

std::string XlsxErrorText(lxw_error error) {
  switch (error) {
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED:
      return "в ячейке больше 32 767 знаков";
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE:
      return "файл не создаётся";
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD:
      return "не удалось записать данные (нет места или прав?)";
    default:
      return "ошибка библиотеки libxlsxwriter " + std::to_string(static_cast<int>(error));
  }
}

Status ReplaceWorkbook(
    const std::string& path,
    const std::function<Expected<std::size_t>(const std::string& temporaryPath)>& write) {
  return ReplaceFileAtomically(path, [&](const std::string& temporaryPath) -> Status {
    // The lambda bounds both guards, so locale and standard error are restored before the check.
    Expected<std::size_t> rows = [&] {
      const CLocaleScope numbersAsC;
      const QuietStandardError quiet;
      return write(temporaryPath);
    }();
    if (!rows) return Fail(rows.Error());
    // Reads the temporary file but names the user's own path in messages.
    return CheckWrittenWorkbook(temporaryPath, *rows, path);
  });
}
