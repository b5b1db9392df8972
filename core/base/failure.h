// One value for what went wrong in a building block: the action, the path it concerns, and the
// system's error code taken right at the failing call.
#pragma once

#include <optional>
#include <string>
#include <utility>

struct Failure {
  std::string what;     // the action that failed, in words: "cannot read the source file"
  std::string path;     // the path it concerns, as the program holds it; may be empty
  int systemError = 0;  // errno or GetLastError() at the failing call; 0 when the system said nothing
};

// Success, or the failure that prevented it.
class [[nodiscard]] Status {
 public:
  Status() = default;
  Status(Failure failure) : failure_(std::move(failure)) {}  // NOLINT: a failure converts implicitly

  explicit operator bool() const { return !failure_.has_value(); }
  const Failure& failure() const { return *failure_; }

 private:
  std::optional<Failure> failure_;
};

// A value, or the failure that prevented it.
template <class T>
class [[nodiscard]] Outcome {
 public:
  Outcome(T value) : value_(std::move(value)) {}           // NOLINT
  Outcome(Failure failure) : failure_(std::move(failure)) {}  // NOLINT

  explicit operator bool() const { return value_.has_value(); }
  T& value() { return *value_; }
  const T& value() const { return *value_; }
  T& operator*() { return *value_; }
  const T& operator*() const { return *value_; }
  T* operator->() { return &*value_; }
  const T* operator->() const { return &*value_; }
  const Failure& failure() const { return failure_; }
  T valueOr(T fallback) && { return value_ ? std::move(*value_) : std::move(fallback); }

 private:
  std::optional<T> value_;
  Failure failure_;
};
