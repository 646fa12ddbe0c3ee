#include "boot/options/numbered_variables.h"

#include <algorithm>

#include "base/text.h"
#include "base/variable.h"
#include "engine/format.h"
#include "engine/platform.h"

namespace foyer {
namespace {

constexpr size_t kNumberDigits = 4;

std::optional<uint64_t> NumberIn(EFI_UNICODE_COLLATION2_PROTOCOL& collation, const std::u16string& name,
                                 std::u16string_view prefix) {
    if (name.size() != prefix.size() + kNumberDigits) return std::nullopt;
    std::u16string pattern(prefix);
    for (size_t digit = 0; digit < kNumberDigits; ++digit) pattern += u"[0-9a-f]";
    if (!collation.MetaiMatch(&collation, name.c_str(), pattern.c_str())) return std::nullopt;
    return ParseUnsigned(std::u16string_view(name).substr(prefix.size()), 16);
}

}  // namespace

std::vector<NumberedVariable> ReadNumberedVariables(std::u16string_view prefix) {
    std::vector<NumberedVariable> variables;
    EFI_UNICODE_COLLATION2_PROTOCOL* collation = LocateUnicodeCollation();
    if (!collation) return variables;
    for (const std::u16string& name : ListVariables(EFI_GLOBAL_VARIABLE_GUID)) {
        const std::optional<uint64_t> number = NumberIn(*collation, name, prefix);
        if (!number) continue;
        Result<Buffer> data = ReadVariable(name.c_str(), EFI_GLOBAL_VARIABLE_GUID);
        if (!data) continue;
        const auto twin = std::ranges::find(variables, *number, &NumberedVariable::number);
        if (twin == variables.end()) {
            variables.push_back({static_cast<uint16_t>(*number), std::move(*data)});
        } else if (name == Format(u"%s%04X", prefix, *number)) {
            twin->data = std::move(*data);
        }
    }
    return variables;
}

}  // namespace foyer
