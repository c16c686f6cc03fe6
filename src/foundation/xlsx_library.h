#pragma once

#include <fcntl.h>
#include <unistd.h>

#include <xlsxwriter.h>

#include <cstdio>
#include <string>

// What a libxlsxwriter error means, in Russian.
std::string XlsxErrorText(lxw_error error);

// libxlsxwriter prints its own English messages on standard error; the user gets the Russian
// reason from the error code instead, so they are kept off the terminal while it works.
// Standard error is the process's: hold one only around such a library call.
class QuietStandardError {
 public:
  QuietStandardError() : saved_(::dup(STDERR_FILENO)) {
    const int null = ::open("/dev/null", O_WRONLY | O_CLOEXEC);
    if (saved_ >= 0 && null >= 0) ::dup2(null, STDERR_FILENO);
    if (null >= 0) ::close(null);
  }
  ~QuietStandardError() {
    if (saved_ < 0) return;
    std::fflush(stderr);
    ::dup2(saved_, STDERR_FILENO);
    ::close(saved_);
  }
  QuietStandardError(const QuietStandardError&) = delete;
  QuietStandardError& operator=(const QuietStandardError&) = delete;

 private:
  int saved_;
};
