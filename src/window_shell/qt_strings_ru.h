#pragma once

#include <QTranslator>

// Qt's own words that its Russian catalogue (qtbase_ru) lacks, such as the file dialog's
// "Folder" column: installed after it, so that the dialogs speak Russian throughout.
class QtStringsRu : public QTranslator {
 public:
  using QTranslator::QTranslator;

  bool isEmpty() const override { return false; }
  QString translate(const char* context, const char* sourceText, const char* disambiguation,
                    int n) const override;
};
