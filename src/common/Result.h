#pragma once

#include <optional>
#include <string>
#include <utility>

namespace bruitel {

// The outcome of an operation that can fail: a value, or the reason it failed.
// Core code returns these; only windows turn a reason into a message.
template <class T> class Result {
public:
    Result(T value) : m_value(std::move(value)) {}
    static Result failure(std::string reason) {
        Result r;
        r.m_error = std::move(reason);
        return r;
    }

    bool ok() const { return m_value.has_value(); }
    explicit operator bool() const { return ok(); }
    const T& value() const& { return *m_value; }
    T& value() & { return *m_value; }
    T&& value() && { return std::move(*m_value); }
    const T& operator*() const& { return *m_value; }
    const T* operator->() const { return &*m_value; }
    const std::string& error() const { return m_error; }

private:
    Result() = default;
    std::optional<T> m_value;
    std::string m_error;
};

// The outcome of an operation with no value.
class Status {
public:
    Status() = default;
    static Status failure(std::string reason) {
        Status s;
        s.m_failed = true;
        s.m_error = std::move(reason);
        return s;
    }
    bool ok() const { return !m_failed; }
    explicit operator bool() const { return ok(); }
    const std::string& error() const { return m_error; }

private:
    bool m_failed = false;
    std::string m_error;
};

} // namespace bruitel
