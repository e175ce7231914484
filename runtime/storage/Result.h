#pragma once
// The outcome of a call that can fail on outside input (a file, a folder, bytes from a server):
// either a value or a message saying what went wrong. Used by storage and AMF3 so a failure is a
// value the caller looks at, never an exception or a crash.

#include <optional>
#include <string>
#include <utility>
#include <variant>

namespace rt {

/// Why a call failed, in words fit for a log line.
struct Error {
  std::string message;
};

/// A value of T or an Error. Reading value() of a failed result is a programming error (asserted
/// by std::get); check ok() first.
template <class T>
class Result {
 public:
  Result(T value) : v_(std::move(value)) {}
  Result(Error error) : v_(std::move(error)) {}

  bool ok() const { return v_.index() == 0; }
  explicit operator bool() const { return ok(); }
  T& value() & { return std::get<0>(v_); }
  const T& value() const& { return std::get<0>(v_); }
  T&& value() && { return std::get<0>(std::move(v_)); }
  T* operator->() { return &value(); }
  const T* operator->() const { return &value(); }
  T& operator*() & { return value(); }
  const T& operator*() const& { return value(); }
  /// The failure's message; empty for a success.
  const std::string& error() const {
    static const std::string none;
    return ok() ? none : std::get<1>(v_).message;
  }

 private:
  std::variant<T, Error> v_;
};

/// Success or an Error, for calls with nothing to return.
class Status {
 public:
  Status() = default;
  Status(Error error) : error_(std::move(error)) {}
  static Status success() { return {}; }

  bool ok() const { return !error_; }
  explicit operator bool() const { return ok(); }
  const std::string& error() const {
    static const std::string none;
    return error_ ? error_->message : none;
  }

 private:
  std::optional<Error> error_;
};

}  // namespace rt
