#include "setupui/actions/change_list.h"

#include <algorithm>

#include "base/byte_writer.h"
#include "base/text.h"
#include "base/variable.h"
#include "engine/console/text_layout.h"
#include "engine/format.h"
#include "engine/forms/tables.h"
#include "engine/hii/strings.h"
#include "engine/questions/accessors.h"
#include "engine/questions/conditions.h"
#include "engine/questions/options.h"
#include "engine/questions/special_control.h"
#include "foyer/main_form_set.h"

namespace foyer {
namespace {

constexpr char16_t kChangeLogName[] = u"BiosEventLog";
constexpr EFI_GUID kChangeLogGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;

constexpr size_t kMaxLineLength = 99;

// The processor vendor's settings count as the board's own. Theirs is the one added top page that is reviewed.
constexpr EFI_GUID kProcessorFormSetGuid = "B04535E3-3004-4946-9EB7-149428983053"_guid;
constexpr uint16_t kProcessorTopForm = 0x7000;

// Forms whose questions are tools or read-outs, not settings.
constexpr uint16_t kUnreviewedForms[] = {
    0, form::kMemoryInformation, form::kTextModeOnly, 10081, 10038, 10025, 10022, 10023, 10024, 10261, 10277,
};

bool IsReviewed(const PageRecord& page) {
    if (page.handle == nullptr || (page.addedTopPage && page.formId != kProcessorTopForm)) return false;
    const EFI_GUID formSet = FormSetOf(page).guid;
    return (formSet == kMainFormSetGuid || formSet == kProcessorFormSetGuid) &&
           std::ranges::count(kUnreviewedForms, page.formId) == 0;
}

// Tables, lists and tools, whose questions are no settings to keep.
constexpr uint16_t kUnlistedForms[] = {10082, 10005, 10081, 10038, 10025, 10022, 10023,
                                       10024, 10261, 10277, 10026, 10027, 10502};

bool IsListed(const PageRecord& page) {
    return page.handle != nullptr && page.formId != 0 && !page.addedTopPage &&
           FormSetOf(page).guid == kMainFormSetGuid && std::ranges::count(kUnlistedForms, page.formId) == 0;
}

bool IsReviewed(const ControlRecord& control) {
    const ConditionState state = QuestionConditionState(control);
    return (state == ConditionState::None || state == ConditionState::GrayedOut) &&
           !GetConditionValue(control).IsSpecial();
}

bool HasReviewableType(const ControlRecord& control) {
    return control.type == ControlType::OneOf || control.type == ControlType::Checkbox ||
           control.type == ControlType::Numeric || control.type == ControlType::String;
}

// As much of the question's storage as the cache has; the rest counts as zeros.
Bytes StoredBytes(const ControlRecord& control, const VariableCache& cache) {
    const Bytes variable = cache.Get(control.variable);
    const Bytes rest = variable.subspan(std::min(GetQuestionStorageOffset(control), variable.size()));
    return rest.first(std::min(GetQuestionStorageWidth(control.op), rest.size()));
}

// The first option of the value, or the first of all when none has it.
size_t CurrentOptionIndex(const QuestionOptions& options, uint64_t value) {
    const auto option = std::ranges::find(options.items, value, &QuestionOption::value);
    return option != options.items.end() ? static_cast<size_t>(option - options.items.begin()) : 0;
}

std::u16string OptionText(const ControlRecord& control, uint64_t value) {
    const QuestionOptions options = GetQuestionOptions(control);
    if (options.items.empty()) return {};
    return LookupHiiString(options.handle, options.items[CurrentOptionIndex(options, value)].token);
}

// Each number reads as its question shows it: one plain "%d" would print a signed byte's -2 as 254, and an unsigned
// value above 2^31 as a negative one.
std::u16string FormatNumericValue(const ControlRecord& control, uint64_t value) {
    switch (GetNumberDisplay(control.op)) {
    case NumberDisplay::Hexadecimal: return Format(u"%lx", value);
    case NumberDisplay::UnsignedDecimal: return UnsignedText(value);
    case NumberDisplay::SignedDecimal: break;
    }
    const size_t unusedBits = 8 * (sizeof value - GetQuestionStorageWidth(control.op));
    return SignedText(static_cast<int64_t>(value << unusedBits) >> unusedBits);
}

std::u16string ValueText(const ControlRecord& control, Bytes stored) {
    if (control.type == ControlType::String) return StripColorEscapes(Utf16In(stored));
    uint64_t value = 0;
    CopyBytes(AsMutableBytes(value), stored);
    if (control.type == ControlType::Numeric) return FormatNumericValue(control, value);
    return StripColorEscapes(OptionText(control, value));
}

std::u16string StripLeadingSpaces(std::u16string text) {
    text.erase(0, text.find_first_not_of(u' '));
    return text;
}

std::u16string Prompt(const ControlRecord& control) {
    return StripLeadingSpaces(LookupHiiString(control.handle, control.promptToken));
}

// A line of the settings list takes the prompt without its blanks at either end.
std::u16string SettingPrompt(const ControlRecord& control) {
    std::u16string prompt = LookupHiiString(control.handle, control.promptToken);
    prompt.erase(prompt.find_last_not_of(u' ') + 1);
    return StripLeadingSpaces(std::move(prompt));
}

std::optional<std::u16string> ChangeLine(const ControlRecord& control, const VariableCache& before) {
    if (!HasReviewableType(control)) return std::nullopt;
    const Bytes oldBytes = StoredBytes(control, before);
    const Bytes newBytes = StoredBytes(control, CurrentCache());
    if (SameBytes(oldBytes, newBytes)) return std::nullopt;

    const std::u16string oldText = ValueText(control, oldBytes);
    const std::u16string newText = ValueText(control, newBytes);
    if (oldText == newText || !IsReviewed(control)) return std::nullopt;

    return Format(u"%s [%s]->[%s]", Prompt(control), oldText, newText).substr(0, kMaxLineLength);
}

std::optional<std::u16string> SettingLine(const ControlRecord& control) {
    if (!HasReviewableType(control) || !IsReviewed(control)) return std::nullopt;
    const bool hasOptions = control.type == ControlType::OneOf || control.type == ControlType::Checkbox;
    if (hasOptions && GetQuestionOptions(control).items.empty()) return std::nullopt;
    return Format(u"%s [%s]", SettingPrompt(control), ValueText(control, StoredBytes(control, CurrentCache())));
}

std::optional<std::u16string> Timestamp() {
    EFI_TIME now{};
    if (EFI_ERROR(RuntimeServices().GetTime(&now, nullptr))) return std::nullopt;
    return Format(u"[%02d/%02d/%02d %02d:%02d:%02d]", now.Year, now.Month, now.Day, now.Hour, now.Minute, now.Second);
}

bool ChangeLineListed(const std::vector<std::u16string>& lines, const std::u16string& line) {
    return std::ranges::find(lines, line) != lines.end();
}

}  // namespace

std::vector<std::u16string> BuildChangeList(const VariableCache& before) {
    std::vector<std::u16string> lines;
    for (const PageRecord& page : Tables().pages) {
        if (!IsReviewed(page)) continue;
        for (const ControlRecord& control : page.controls) {
            auto line = ChangeLine(control, before);
            if (line && !ChangeLineListed(lines, *line)) lines.push_back(std::move(*line));
        }
    }
    return lines;
}

std::vector<std::u16string> BuildSettingsList() {
    std::vector<std::u16string> lines;
    for (const PageRecord& page : Tables().pages) {
        if (!IsListed(page)) continue;
        for (const ControlRecord& control : page.controls) {
            if (auto line = SettingLine(control)) lines.push_back(std::move(*line));
        }
    }
    return lines;
}

EFI_STATUS StoreChangeLog(std::span<const std::u16string> changes) {
    ByteWriter log;
    if (const auto header = Timestamp()) log.Utf16z(*header);
    for (const std::u16string& line : changes) log.Utf16z(line);
    return WriteVariable(kChangeLogName, kChangeLogGuid, kStoredRuntime, log.View());
}

std::vector<std::u16string> StoredChangeLog() {
    std::vector<std::u16string> lines;
    const Buffer log = ReadVariable(kChangeLogName, kChangeLogGuid).ValueOr({});
    for (Bytes rest = log; rest.size() >= sizeof(char16_t);) {
        const std::u16string line = Utf16In(rest);
        rest = rest.subspan(std::min((line.size() + 1) * sizeof(char16_t), rest.size()));
        if (!line.empty()) lines.push_back(line.substr(0, kMaxLineLength));
    }
    return lines;
}

}  // namespace foyer
