#include "window_shell/qt_strings_ru.h"

#include <cstring>

namespace {

struct Phrase {
  const char* context;
  const char* source;
  const char* russian;
};

// Kinds of file the file dialog lists (QAbstractFileIconProvider moved them in Qt 6, and the
// Russian catalogue of Qt 6.4 does not have them yet).
constexpr Phrase kPhrases[] = {
    {"QAbstractFileIconProvider", "Folder", "Папка"},
    {"QAbstractFileIconProvider", "File", "Файл"},
    {"QAbstractFileIconProvider", "%1 File", "Файл %1"},
    {"QAbstractFileIconProvider", "Drive", "Диск"},
    {"QAbstractFileIconProvider", "Alias", "Псевдоним"},
    {"QAbstractFileIconProvider", "Shortcut", "Ярлык"},
};

}  // namespace

QString QtStringsRu::translate(const char* context, const char* sourceText, const char*,
                               int) const {
  if (!context || !sourceText) return {};
  for (const Phrase& phrase : kPhrases) {
    if (std::strcmp(context, phrase.context) == 0 && std::strcmp(sourceText, phrase.source) == 0)
      return QString::fromUtf8(phrase.russian);
  }
  return {};
}
