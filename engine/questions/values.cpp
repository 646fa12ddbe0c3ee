#include "engine/questions/values.h"

#include "base/text.h"
#include "base/variable.h"
#include "engine/browser/callbacks.h"
#include "engine/forms/tables.h"
#include "engine/hii/config_routing.h"
#include "engine/hii/protocols.h"
#include "engine/hii/strings.h"
#include "engine/questions/accessors.h"
#include "engine/variables/cache.h"

namespace foyer {
namespace {

// The highest value of a date's or a time's field, and the one that it falls back on.
struct FieldRange {
    uint8_t maximum;
    uint8_t fallback;

    uint8_t Choose(uint8_t wanted, uint8_t stored) const {
        if (wanted <= maximum) return wanted;
        return stored <= maximum ? stored : fallback;
    }
};

constexpr FieldRange kMonths = {.maximum = 12, .fallback = 1};
constexpr FieldRange kDays = {.maximum = 31, .fallback = 1};
constexpr FieldRange kHours = {.maximum = 23, .fallback = 0};
constexpr FieldRange kSixty = {.maximum = 59, .fallback = 0};

EFI_STATUS ReadStorage(const ControlRecord& control, MutableBytes out) {
    return ReadVariableCache(control.variable, GetQuestionStorageOffset(control), out);
}

EFI_STATUS WriteStorage(const ControlRecord& control, Bytes data) {
    return WriteVariableCache(control.variable, GetQuestionStorageOffset(control), data);
}

size_t IntegerWidth(const ControlRecord& control) {
    return std::min(GetQuestionStorageWidth(control.op), sizeof(uint64_t));
}

ClockStorage ClockStorageOf(const ControlRecord& control) {
    return control.op ? GetClockStorage(control.op) : ClockStorage::RealTime;
}

Result<EFI_TIME> ReadStoredDateTime(const ControlRecord& control) {
    EFI_TIME time{};
    if (control.type == ControlType::Date) {
        EFI_HII_DATE date{};
        RETURN_IF_ERROR(ReadStorage(control, AsMutableBytes(date)));
        time.Year = date.Year;
        time.Month = date.Month;
        time.Day = date.Day;
    } else {
        EFI_HII_TIME clock{};
        RETURN_IF_ERROR(ReadStorage(control, AsMutableBytes(clock)));
        time.Hour = clock.Hour;
        time.Minute = clock.Minute;
        time.Second = clock.Second;
    }
    return time;
}

EFI_STATUS WriteStoredDateTime(const ControlRecord& control, const EFI_TIME& time) {
    const EFI_TIME stored = ReadStoredDateTime(control).ValueOr({});
    if (control.type == ControlType::Date) {
        const EFI_HII_DATE date = {.Year = time.Year,
                                   .Month = kMonths.Choose(time.Month, stored.Month),
                                   .Day = kDays.Choose(time.Day, stored.Day)};
        return WriteStorage(control, AsBytes(date));
    }
    const EFI_HII_TIME clock = {.Hour = kHours.Choose(time.Hour, stored.Hour),
                                .Minute = kSixty.Choose(time.Minute, stored.Minute),
                                .Second = kSixty.Choose(time.Second, stored.Second)};
    return WriteStorage(control, AsBytes(clock));
}

// The bytes as storage holds them. A UEFI variable that does not exist holds zeros.
Result<Buffer> FetchFromStorage(uint32_t number, size_t offset, size_t width) {
    const VariableRecord* record = GetVariableRecord(number);
    if (record == nullptr || record->cacheOnly) return Error(EFI_NOT_FOUND);
    if (!IsUefiVariableRecord(number)) {
        if (offset + width > record->size) return Error(EFI_NOT_FOUND);
        return ExtractVariableConfig(number, offset, width);
    }
    const auto value = ReadVariable(record->name.c_str(), record->guid);
    if (value.Status() == EFI_NOT_FOUND) return Buffer::Allocate(width);
    RETURN_IF_ERROR(value.Status());
    const auto bytes = Slice(Bytes(*value), offset, width);
    if (!bytes) return Error(EFI_NOT_FOUND);
    return Buffer::CopyOf(*bytes);
}

}  // namespace

Result<uint64_t> ReadQuestionValue(const ControlRecord& control) {
    uint64_t value = 0;
    RETURN_IF_ERROR(ReadStorage(control, AsMutableBytes(value).first(IntegerWidth(control))));
    return value;
}

EFI_STATUS WriteQuestionValue(const ControlRecord& control, uint64_t value) {
    return WriteStorage(control, AsBytes(value).first(IntegerWidth(control)));
}

Result<Buffer> ReadQuestionBytes(const ControlRecord& control) {
    auto bytes = Buffer::Allocate(GetQuestionStorageWidth(control.op));
    RETURN_IF_ERROR(bytes.Status());
    RETURN_IF_ERROR(ReadStorage(control, *bytes));
    return bytes;
}

Result<std::u16string> ReadQuestionText(const ControlRecord& control) {
    const auto bytes = ReadQuestionBytes(control);
    RETURN_IF_ERROR(bytes.Status());
    return Utf16In(*bytes);
}

Result<EFI_TIME> ReadDateTimeControl(const ControlRecord& control) {
    EFI_TIME time{};
    bool enabled = false;
    bool pending = false;
    switch (ClockStorageOf(control)) {
    case ClockStorage::Variable: return ReadStoredDateTime(control);
    case ClockStorage::RealTime: RETURN_IF_ERROR(RuntimeServices().GetTime(&time, nullptr)); break;
    case ClockStorage::WakeupTimer: RETURN_IF_ERROR(RuntimeServices().GetWakeupTime(&enabled, &pending, &time)); break;
    case ClockStorage::Unknown: return Error(EFI_UNSUPPORTED);
    }
    return time;
}

EFI_STATUS WriteDateTimeControl(const ControlRecord& control, const EFI_TIME& time) {
    switch (ClockStorageOf(control)) {
    case ClockStorage::Variable: return WriteStoredDateTime(control, time);
    case ClockStorage::RealTime: return RuntimeServices().SetTime(&time);
    case ClockStorage::WakeupTimer: return RuntimeServices().SetWakeupTime(true, &time);
    default: return EFI_UNSUPPORTED;
    }
}

EFI_STATUS RefreshQuestionFromStorage(const ControlRecord& control) {
    // The whole stored value, an ordered list's too: counting its options instead would fetch and copy bytes that
    // belong to the next question, or leave some of its own.
    const size_t width = GetQuestionStorageWidth(control.op);
    if (width == 0 || GetClockStorage(control.op) != ClockStorage::Variable) return EFI_SUCCESS;
    const size_t offset = GetQuestionStorageOffset(control);

    // A question without storage has only its driver to ask.
    if (!control.slotOffset) {
        const auto stored = FetchFromStorage(control.variable, offset, width);
        if (!stored) return EFI_SUCCESS;
        const auto cached = ReadQuestionBytes(control);
        if (!cached || !SameBytes(*stored, *cached)) return CurrentCache().Write(control.variable, offset, *stored);
    }
    if (control.interactive) NotifyQuestionCallback(control, QuestionAction::Retrieve);
    return EFI_SUCCESS;
}

EFI_STATUS SendChangedCallback(EFI_HII_HANDLE handle, uint16_t questionId, uint64_t value) {
    const auto access = FindConfigAccess(handle);
    RETURN_IF_ERROR(access.Status());
    EFI_IFR_TYPE_VALUE argument;
    std::ranges::fill(AsMutableBytes(argument), 0);
    argument.u64 = value;
    EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;
    const DriverCall call;
    (*access)->Callback(*access, EFI_BROWSER_ACTION_CHANGED, questionId, EFI_IFR_TYPE_NUM_SIZE_64, &argument, &request);
    // Forms that the driver changed meanwhile wait for the main loop: the caller is still reading the tables.
    return EFI_SUCCESS;
}

EFI_STATUS RouteActionQuestionConfig(const ControlRecord& control) {
    if (!control.op) return EFI_UNSUPPORTED;
    const uint16_t token = GetActionConfigToken(control.op);
    const std::u16string configuration = token != 0 ? LookupHiiString(control.handle, token) : u"";
    if (configuration.empty()) return EFI_SUCCESS;
    const char16_t* progress = nullptr;
    const DriverCall call;
    auto* routing = HiiConfigRouting();
    return routing ? routing->RouteConfig(routing, configuration.c_str(), &progress) : EFI_NOT_FOUND;
}

bool IsEnginePasswordQuestion(const ControlRecord& control) {
    return control.variable == var::kEngineSettings || control.variable == var::kDriveSecurity;
}

}  // namespace foyer
