/*
 * Turns the path of a read-only file into a question for the user, hands the answer back to the
 * replacement hook and remembers a refusal.
 */
#include "qt_common/read_only_question.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <string>
#include <utility>

ReadOnlyQuestion::ReadOnlyQuestion(std::function<bool(const QString& question)> ask)
    : ask_(std::move(ask)), replacement_([this](const std::string& path) {
        const QString shown =
            QDir::toNativeSeparators(QFile::decodeName(QByteArray::fromStdString(path)));
        const bool replace = ask_(QStringLiteral("Файл «%1» только для чтения. Заменить его? "
                                                 "Он останется только для чтения.")
                                      .arg(shown));
        // A refusal sticks: a later yes within the same object's life does not clear it.
        declined_ = declined_ || !replace;
        return replace;
      }) {}
