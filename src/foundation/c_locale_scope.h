#pragma once

#include <locale.h>

// Holds the calling thread in the C locale while it lives, then gives it back the locale it
// had. Qt sets the C library's locale from the user's, and a library that prints numbers with
// printf (libxlsxwriter) would then write "0,7" under a Russian locale, which readers refuse.
// uselocale is per thread, so other threads keep theirs and a worker thread may hold one too.
class CLocaleScope {
 public:
  CLocaleScope();
  ~CLocaleScope();
  CLocaleScope(const CLocaleScope&) = delete;
  CLocaleScope& operator=(const CLocaleScope&) = delete;

 private:
  locale_t previous_;
};
