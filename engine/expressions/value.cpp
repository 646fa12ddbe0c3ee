#include "engine/expressions/value.h"

namespace foyer {
namespace {

// Far beyond any real form, but a few DUP and CATENATE ops must not be able to fill the memory.
constexpr size_t kMaxStackDepth = 256;
constexpr size_t kMaxTextLength = 4096;

}  // namespace

std::optional<uint64_t> ExprValue::AsInteger() const {
    if (AsNumber()) return *AsNumber();
    if (AsBoolean()) return *AsBoolean();
    return std::nullopt;
}

std::optional<int> CompareExprValues(const ExprValue& left, const ExprValue& right) {
    if (left.AsText() && right.AsText()) return left.AsText()->compare(*right.AsText());
    const auto a = left.AsInteger();
    const auto b = right.AsInteger();
    if (!a || !b) return std::nullopt;
    // The sign of the wrapping difference, so that a value that went below zero is less than zero.
    const auto difference = static_cast<int64_t>(*a - *b);
    return (difference > 0) - (difference < 0);
}

ExprValue ExprStack::Fail(EFI_STATUS status) {
    if (!EFI_ERROR(status_)) status_ = status;
    return {};
}

void ExprStack::PushExprValue(ExprValue value) {
    if (values_.size() == kMaxStackDepth || (value.AsText() && value.AsText()->size() > kMaxTextLength)) {
        Fail(EFI_OUT_OF_RESOURCES);
        return;
    }
    values_.push_back(std::move(value));
}

ExprValue ExprStack::PopExprValue() {
    if (values_.empty()) return Fail(EFI_ACCESS_DENIED);
    ExprValue value = std::move(values_.back());
    values_.pop_back();
    return value;
}

uint64_t ExprStack::PopInteger() {
    const auto integer = PopExprValue().AsInteger();
    if (!integer) Fail(EFI_INVALID_PARAMETER);
    return integer.value_or(0);
}

bool ExprStack::PopBoolean() {
    const ExprValue value = PopExprValue();
    if (!value.AsBoolean()) Fail(EFI_INVALID_PARAMETER);
    return value.AsBoolean() && *value.AsBoolean();
}

uint64_t ExprStack::PopNumber() {
    const ExprValue value = PopExprValue();
    if (!value.AsNumber()) Fail(EFI_UNSUPPORTED);
    return value.AsNumber() ? *value.AsNumber() : 0;
}

std::u16string ExprStack::PopText() {
    const ExprValue value = PopExprValue();
    if (!value.AsText()) Fail(EFI_UNSUPPORTED);
    return value.AsText() ? *value.AsText() : u"";
}

uint16_t ExprStack::PopId() {
    const ExprValue value = PopExprValue();
    if (value.AsNumber() && *value.AsNumber() <= UINT16_MAX) return static_cast<uint16_t>(*value.AsNumber());
    Fail(EFI_NOT_FOUND);
    return 0;
}

}  // namespace foyer
