#include "qt_common/read_only_question.h"

#include <QDir>
#include <QFile>
#include <string>
#include <utility>

#include "foundation/atomic_file.h"

AskedWrite WriteAskingAboutReadOnly(const std::function<Status()>& write,
                                    const std::function<bool(const QString& question)>& ask) {
  bool declined = false;
  const ReadOnlyReplacement replacement([&](const std::string& path) {
    const QString shown =
        QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path)));
    const bool replace = ask(
        QStringLiteral("Файл «%1» только для чтения. Заменить его? Он останется только для чтения.")
            .arg(shown));
    declined = declined || !replace;
    return replace;
  });
  Status status = write();
  const bool stopped = declined && !status;
  return {std::move(status), stopped};
}
