/*
 * Turns a libxlsxwriter error code into a Russian reason; a code with no wording of its own falls
 * to the default, which shows its number.
 */
#include "foundation/xlsx_library.h"

std::string XlsxErrorText(lxw_error error) {
  switch (error) {
    case LXW_ERROR_MAX_STRING_LENGTH_EXCEEDED: return "в ячейке больше 32 767 знаков";
    case LXW_ERROR_CREATING_XLSX_FILE:
    case LXW_ERROR_CREATING_TMPFILE: return "файл не создаётся";
    case LXW_ERROR_ZIP_FILE_OPERATION:
    case LXW_ERROR_ZIP_FILE_ADD: return "не удалось записать данные (нет места или прав?)";
    default: return "ошибка библиотеки libxlsxwriter " + std::to_string(static_cast<int>(error));
  }
}
