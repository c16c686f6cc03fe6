#include "foundation/c_locale_scope.h"

namespace {

// Made once and kept for the life of the process: every scope on every thread shares it.
locale_t CLocale() {
  static const locale_t c = newlocale(LC_ALL_MASK, "C", static_cast<locale_t>(nullptr));
  return c;
}

}  // namespace

CLocaleScope::CLocaleScope()
    : previous_(CLocale() ? uselocale(CLocale()) : static_cast<locale_t>(nullptr)) {}

CLocaleScope::~CLocaleScope() {
  if (previous_) uselocale(previous_);
}
