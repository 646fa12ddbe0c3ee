#include "base/protocol.h"
#include "base/text.h"
#include "engine/expressions/operators.h"
#include "uefi/unicode_collation.h"

namespace foyer {
namespace {

constexpr unsigned kHexadecimal = 16;
constexpr uint64_t kNotFound = UINT64_MAX;

ExprValue ChangeCase(IfrOp op, ExprStack& stack) {
    std::u16string text = stack.PopText();
    auto* collation = LocateProtocol<EFI_UNICODE_COLLATION2_PROTOCOL>();
    if (collation == nullptr) return stack.Fail(EFI_NOT_FOUND);
    (op.Is(EFI_IFR_TO_LOWER_OP) ? collation->StrLwr : collation->StrUpr)(collation, text.data());
    return ExprValue::Text(std::move(text));
}

ExprValue ExprMatch(ExprStack& stack) {
    const std::u16string text = stack.PopText();
    const std::u16string pattern = stack.PopText();
    auto* collation = LocateProtocol<EFI_UNICODE_COLLATION2_PROTOCOL>();
    if (collation == nullptr) return stack.Fail(EFI_NOT_FOUND);
    return ExprValue::Boolean(collation->MetaiMatch(collation, text.c_str(), pattern.c_str()));
}

std::u16string LowerCaseHex(uint64_t number) {
    std::u16string text = UnsignedText(number, kHexadecimal);
    for (char16_t& digit : text) {
        if (!IsDigit(digit)) digit += u'a' - u'A';
    }
    return text;
}

ExprValue ExprToString(uint8_t format, ExprStack& stack) {
    ExprValue value = stack.PopExprValue();
    if (value.AsText()) return value;
    if (value.AsBoolean()) return ExprValue::Text(*value.AsBoolean() ? u"True" : u"False");
    if (value.IsUndefined()) return stack.Fail(EFI_UNSUPPORTED);
    const uint64_t number = *value.AsNumber();
    switch (format) {
    case EFI_IFR_STRING_UNSIGNED_DEC:
    case EFI_IFR_STRING_SIGNED_DEC: return ExprValue::Text(SignedText(static_cast<int64_t>(number)));
    case EFI_IFR_STRING_LOWERCASE_HEX: return ExprValue::Text(LowerCaseHex(number));
    case EFI_IFR_STRING_UPPERCASE_HEX: return ExprValue::Text(UnsignedText(number, kHexadecimal));
    default: return stack.Fail(EFI_UNSUPPORTED);
    }
}

// The hexadecimal digits after the first "0x"; a text without one is 0.
uint64_t ParseNumber(const std::u16string& upperCase) {
    constexpr std::u16string_view kHexPrefix = u"0X";
    const size_t prefix = upperCase.find(kHexPrefix);
    if (prefix == std::u16string::npos) return 0;
    const size_t start = prefix + kHexPrefix.size();
    const size_t end = upperCase.find_first_not_of(u"0123456789ABCDEF", start);
    return ParseUnsigned(upperCase.substr(start, end - start), kHexadecimal).value_or(0);
}

ExprValue ExprToUint(ExprStack& stack) {
    const ExprValue value = stack.PopExprValue();
    if (value.IsUndefined()) return stack.Fail(EFI_UNSUPPORTED);
    return ExprValue::Number(value.AsText() ? ParseNumber(ToUpper(*value.AsText())) : *value.AsInteger());
}

ExprValue ExprToBoolean(ExprStack& stack) {
    const ExprValue value = stack.PopExprValue();
    if (const auto integer = value.AsInteger()) return ExprValue::Boolean(*integer != 0);
    if (value.AsText() && *value.AsText() == u"true") return ExprValue::Boolean(true);
    if (value.AsText() && *value.AsText() == u"false") return ExprValue::Boolean(false);
    return {};
}

ExprValue ExprLength(ExprStack& stack) {
    const ExprValue value = stack.PopExprValue();
    return value.AsText() ? ExprValue::Number(value.AsText()->size()) : stack.Fail(EFI_INVALID_PARAMETER);
}

ExprValue ExprCatenate(ExprStack& stack) {
    const std::u16string tail = stack.PopText();
    return ExprValue::Text(stack.PopText() + tail);
}

ExprValue ExprFind(uint8_t format, ExprStack& stack) {
    if (format > EFI_IFR_FF_CASE_INSENSITIVE) return stack.Fail(EFI_UNSUPPORTED);
    const uint64_t start = stack.PopNumber();
    std::u16string sought = stack.PopText();
    std::u16string text = stack.PopText();
    if (format == EFI_IFR_FF_CASE_INSENSITIVE) {
        sought = ToUpper(sought);
        text = ToUpper(text);
    }
    static_assert(std::u16string::npos == kNotFound);
    return ExprValue::Number(start < text.size() ? text.find(sought, start) : kNotFound);
}

ExprValue ExprMid(ExprStack& stack) {
    const uint64_t length = stack.PopNumber();
    const uint64_t start = stack.PopNumber();
    const std::u16string text = stack.PopText();
    return ExprValue::Text(start < text.size() ? text.substr(start, length) : u"");
}

ExprValue ExprToken(ExprStack& stack) {
    uint64_t index = stack.PopNumber();
    const std::u16string delimiter = stack.PopText();
    const std::u16string text = stack.PopText();
    if (delimiter.empty()) return ExprValue::Text(index == 0 ? text : u"");
    size_t start = 0;
    for (; index != 0; --index) {
        const size_t found = text.find(delimiter, start);
        if (found == std::u16string::npos) return ExprValue::Text(u"");
        start = found + delimiter.size();
    }
    return ExprValue::Text(text.substr(start, text.find(delimiter, start) - start));
}

// The ranges are pairs of a lowest and a highest character.
bool InRanges(char16_t character, const std::u16string& ranges) {
    for (size_t i = 0; i + 1 < ranges.size(); i += 2) {
        if (character >= ranges[i] && character <= ranges[i + 1]) return true;
    }
    return false;
}

ExprValue ExprSpan(uint8_t flags, ExprStack& stack) {
    uint64_t index = stack.PopNumber();
    const std::u16string ranges = stack.PopText();
    const std::u16string text = stack.PopText();
    if (index >= text.size()) return stack.Fail(EFI_UNSUPPORTED);
    const bool wanted = flags == EFI_IFR_FLAGS_FIRST_MATCHING;
    while (index < text.size() && InRanges(text[index], ranges) != wanted) ++index;
    return ExprValue::Number(index);
}

}  // namespace

std::optional<ExprValue> ApplyTextOp(IfrOp op, ExprStack& stack) {
    switch (op.Code()) {
    case EFI_IFR_TO_LOWER_OP:
    case EFI_IFR_TO_UPPER_OP: return ChangeCase(op, stack);
    case EFI_IFR_MATCH_OP: return ExprMatch(stack);
    case EFI_IFR_TO_STRING_OP: return ExprToString(op.As<EFI_IFR_TO_STRING>().Format, stack);
    case EFI_IFR_TO_UINT_OP: return ExprToUint(stack);
    case EFI_IFR_TO_BOOLEAN_OP: return ExprToBoolean(stack);
    case EFI_IFR_LENGTH_OP: return ExprLength(stack);
    case EFI_IFR_CATENATE_OP: return ExprCatenate(stack);
    case EFI_IFR_FIND_OP: return ExprFind(op.As<EFI_IFR_FIND>().Format, stack);
    case EFI_IFR_MID_OP: return ExprMid(stack);
    case EFI_IFR_TOKEN_OP: return ExprToken(stack);
    case EFI_IFR_SPAN_OP: return ExprSpan(op.As<EFI_IFR_SPAN>().Flags, stack);
    default: return std::nullopt;
    }
}

}  // namespace foyer
