#pragma once

#include <optional>
#include <string>
#include <type_traits>
#include <utility>

// The one way to fail outside the form's handlers: a value, or a message in Russian saying
// what went wrong. The form's handlers keep their exceptions, which are the form's events.

struct Failure {
  std::string message;
};

inline Failure Fail(std::string message) { return Failure{std::move(message)}; }

template <class T>
class [[nodiscard]] Expected {
 public:
  Expected(T value) : value_(std::move(value)) {}  // NOLINT: implicit, like std::expected
  Expected(Failure failure) : error_(std::move(failure.message)) {}  // NOLINT

  bool Ok() const { return value_.has_value(); }
  explicit operator bool() const { return Ok(); }

  T& Value() & { return *value_; }
  const T& Value() const& { return *value_; }
  T&& Value() && { return std::move(*value_); }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  T& operator*() & { return *value_; }
  const T& operator*() const& { return *value_; }

  // Empty when Ok().
  const std::string& Error() const { return error_; }

 private:
  std::optional<T> value_;
  std::string error_;
};

// For operations that give nothing back but may fail.
struct Done {};
using Status = Expected<Done>;
inline Status Success() { return Done{}; }
