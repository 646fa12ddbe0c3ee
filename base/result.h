// A value, or the status that says why there is none.
#pragma once

#include <optional>
#include <type_traits>
#include <utility>

#include "uefi/status.h"

// Leaves a function that returns EFI_STATUS or Result<T> when the status expression is an error.
#define RETURN_IF_ERROR(expression)                                                                      \
    do {                                                                                                 \
        if (const EFI_STATUS status_ = (expression); EFI_ERROR(status_)) return ::foyer::Error(status_); \
    } while (false)

namespace foyer {

// A failure on its way out. It has a type of its own because a status and a size are the same integer.
class Error {
public:
    constexpr explicit Error(EFI_STATUS status) : status_(status) {}
    constexpr operator EFI_STATUS() const { return status_; }

private:
    EFI_STATUS status_;
};

template <typename T>
class [[nodiscard]] Result {
public:
    Result(T&& value) : value_(std::move(value)) {}
    Result(const T& value) : value_(value) {}
    Result(Error error) : status_(error) {}

    explicit operator bool() const { return value_.has_value(); }
    EFI_STATUS Status() const { return status_; }

    T& operator*() & { return *value_; }
    const T& operator*() const& { return *value_; }
    T operator*() && { return std::move(*value_); }
    T* operator->() { return &*value_; }
    const T* operator->() const { return &*value_; }

    T ValueOr(T fallback) && { return value_ ? std::move(*value_) : std::move(fallback); }
    T ValueOr(T fallback) const& { return value_ ? *value_ : std::move(fallback); }

private:
    std::optional<T> value_;
    EFI_STATUS status_ = EFI_SUCCESS;
};

}  // namespace foyer
