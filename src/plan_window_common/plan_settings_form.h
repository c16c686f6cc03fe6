#pragma once

#include <QString>
#include <QWidget>
#include <string>

#include "foundation/expected.h"

class QCheckBox;
class QFormLayout;
class QHBoxLayout;
class QLineEdit;

// A setting's edit: its object name, the caption beside it and its first text.
struct SettingField {
  const char* name;
  const char* caption;
  const char* byDefault;
};

// The saw's cut, the same in both plan windows, and its first text there (the command line's
// own default stays with its options).
inline constexpr SettingField kKerfField{"kerf", "Ширина реза, мм", "2"};

// The settings beside a plan window's buttons: columns of captioned fields, loaded when made
// and remembered once a plan is run. Each window's form says which fields, and reads them.
class PlanSettingsForm : public QWidget {
 public:
  // Remembers the fields as typed, for the next window.
  virtual void remember() const = 0;

 protected:
  explicit PlanSettingsForm(QWidget* parent);

  QFormLayout* addColumn(int stretch);
  QLineEdit* addField(QFormLayout* column, const SettingField& field, const QString& text);
  QCheckBox* addCheck(QFormLayout* column, const char* name, const QString& text,
                      const QString& toolTip);

  // A field read by `parse` (a length, say); what is wrong said as "Caption: «text» — why".
  template <class Parse>
  static auto ReadField(const SettingField& field, const QLineEdit* edit, Parse parse)
      -> decltype(parse(std::string())) {
    const std::string text = FieldText(edit);
    auto value = parse(text);
    if (!value) return Fail(std::string(field.caption) + ": «" + text + "» — " + value.Error());
    return value;
  }
  static std::string FieldText(const QLineEdit* edit);

 private:
  QHBoxLayout* columns_;
};
