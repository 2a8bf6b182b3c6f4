#pragma once

// How the desktop code says "this failed": a value or the reason there is none. Modules return
// these at their edges instead of throwing; exceptions are left for programming errors.

#include <string>
#include <utility>
#include <variant>

namespace tarmelo {

// Why something failed, in words fit for the person who meets it (often a page's rejected
// command, or the start-up message).
struct Failure {
  std::string message;
};

template <typename T> class [[nodiscard]] Result {
public:
  Result(T value) : state_(std::move(value)) {}
  Result(Failure failure) : state_(std::move(failure)) {}

  bool ok() const { return state_.index() == 0; }
  explicit operator bool() const { return ok(); }

  T &value() { return std::get<0>(state_); }
  const T &value() const { return std::get<0>(state_); }
  T *operator->() { return &value(); }
  const T *operator->() const { return &value(); }
  T &operator*() { return value(); }
  const T &operator*() const { return value(); }

  const std::string &error() const { return std::get<1>(state_).message; }

private:
  std::variant<T, Failure> state_;
};

inline Failure fail(std::string message) { return Failure{std::move(message)}; }

// The outcome of a step that yields nothing but may fail.
struct Done {};
using Status = Result<Done>;

} // namespace tarmelo
