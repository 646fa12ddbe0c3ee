// The values of expressions, and the stack on which they are worked out.
#pragma once

#include <optional>
#include <string>
#include <variant>
#include <vector>

#include "uefi/status.h"

namespace foyer {

// Undefined, a number, a boolean or a text. Texts are held here, so an evaluation leaves no strings in the database.
class ExprValue {
public:
    ExprValue() = default;
    static ExprValue Number(uint64_t number) { return ExprValue(Variant(std::in_place_type<uint64_t>, number)); }
    static ExprValue Boolean(bool boolean) { return ExprValue(Variant(std::in_place_type<bool>, boolean)); }
    static ExprValue Text(std::u16string text) { return ExprValue(std::move(text)); }

    bool operator==(const ExprValue&) const = default;

    bool IsUndefined() const { return std::holds_alternative<std::monostate>(value_); }
    const uint64_t* AsNumber() const { return std::get_if<uint64_t>(&value_); }
    const bool* AsBoolean() const { return std::get_if<bool>(&value_); }
    const std::u16string* AsText() const { return std::get_if<std::u16string>(&value_); }
    std::optional<uint64_t> AsInteger() const;  // a number, or a boolean as 0 or 1

private:
    using Variant = std::variant<std::monostate, uint64_t, bool, std::u16string>;
    explicit ExprValue(Variant value) : value_(std::move(value)) {}

    Variant value_;
};

// Negative, zero or positive: for numbers, the sign of their 64-bit wrapping difference. Nothing if either is
// undefined, or only one is a text.
std::optional<int> CompareExprValues(const ExprValue& left, const ExprValue& right);

// The first fault sticks and later pops give zeros, so an operator pops all it needs and the caller asks Status() once.
class ExprStack {
public:
    EFI_STATUS Status() const { return status_; }
    ExprValue Fail(EFI_STATUS status);  // returns the undefined value
    size_t Size() const { return values_.size(); }

    void PushExprValue(ExprValue value);

    ExprValue PopExprValue();
    uint64_t PopInteger();
    bool PopBoolean();
    uint64_t PopNumber();
    std::u16string PopText();
    uint16_t PopId();  // of a question or a string

private:
    std::vector<ExprValue> values_;
    EFI_STATUS status_ = EFI_SUCCESS;
};

}  // namespace foyer
