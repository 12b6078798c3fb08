#pragma once
// What an operation that can fail returns: its value, or the reason it failed as one line for a
// log or a message ("FILE:LINE: reason", "--frames needs a whole number"). Result<> has no value.
//
//   Result<Script> s = Script::Load(path);
//   if (!s) return Report(s.error());
//   Run(*s);
#include <optional>
#include <string>
#include <utility>

namespace engine {

// The failing side of a Result, convertible to a Result of any type: `return Fail("why");`.
struct [[nodiscard]] Failure {
    std::string reason;
};
inline Failure Fail(std::string reason) { return Failure{std::move(reason)}; }

template <class T = void>
class [[nodiscard]] Result {
public:
    Result(T value) : value_(std::move(value)) {}
    Result(Failure failure) : error_(std::move(failure.reason)) {}

    bool ok() const { return value_.has_value(); }
    explicit operator bool() const { return ok(); }
    // The value; only on success.
    T& value() & { return *value_; }
    const T& value() const& { return *value_; }
    T&& value() && { return std::move(*value_); }
    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }
    // The reason; empty on success.
    const std::string& error() const { return error_; }

private:
    std::optional<T> value_;
    std::string error_;
};

template <>
class [[nodiscard]] Result<void> {
public:
    Result() = default;
    Result(Failure failure) : ok_(false), error_(std::move(failure.reason)) {}

    bool ok() const { return ok_; }
    explicit operator bool() const { return ok_; }
    const std::string& error() const { return error_; }

private:
    bool ok_ = true;
    std::string error_;
};

}  // namespace engine
