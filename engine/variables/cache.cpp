#include "engine/variables/cache.h"

#include <algorithm>

#include "base/text.h"
#include "engine/forms/tables.h"
#include "engine/hooks.h"
#include "engine/languages.h"
#include "engine/ports.h"
#include "engine/variables/orders.h"

namespace foyer {
namespace {

// Counts, lists and scratch values that setup keeps for itself: writing one is not a change of settings.
constexpr var::Range kBookkeeping[] = {{var::kTextTable}, {9, 15}, {17, 20}, {var::kDriverOptionCount}, {24, 30}};

constexpr uint32_t kResetNoteVarStoreId = 0xF017;

struct Caches {
    VariableCache current;
    VariableCache standard;
    VariableCache manufacturing;
    bool settingChanged = false;
} caches;

VariableCache& LoadedCache() {
    if (!caches.current.IsLoaded()) ReloadVariableCache();
    return caches.current;
}

// Questions on the converted variables are one-ofs of one or two bytes.
uint16_t ChoiceIn(Bytes data) {
    uint16_t choice = 0;
    CopyBytes(AsMutableBytes(choice), data);
    return choice;
}

void LanguageCodeToIndex(MutableBytes out) {
    const auto languages = EngineLanguageList();
    const auto language =
        std::ranges::find(languages, AsciiIn(caches.current.Get(var::kLanguage)), &LanguageRecord::code);
    if (language == languages.end()) return;
    const auto index = static_cast<uint16_t>(language - languages.begin());
    std::ranges::fill(out, 0);
    CopyBytes(out, AsBytes(index));
}

// A choice in a converted variable changes more than the question's own bytes: this is the whole new value.
Result<Buffer> ConvertVariableWrite(VariableNumber number, size_t offset, uint16_t choice) {
    if (number != var::kLanguage) return EditedOrder(number, caches.current.Get(number), offset, choice);
    if (choice >= EngineLanguageList().size()) return Error(EFI_INVALID_PARAMETER);
    const std::string& code = EngineLanguageList()[choice].code;
    return Buffer::CopyOf(AsBytes(std::string_view(code.c_str(), code.size() + 1)));
}

void NoteChange(VariableNumber number) {
    if (var::IsAmong(number, kBookkeeping)) return;
    HookSettingChanged();
    caches.settingChanged = true;
}

}  // namespace

Bytes VariableCache::Get(VariableNumber number) const {
    return number < values_.size() ? Bytes(values_[number]) : Bytes();
}

void VariableCache::Set(VariableNumber number, Buffer value) {
    if (number >= VariableCount()) return;
    if (values_.size() < VariableCount()) values_.resize(VariableCount());
    values_[number] = std::move(value);
}

EFI_STATUS VariableCache::SetCopy(VariableNumber number, Bytes value) {
    auto copy = Buffer::CopyOf(value);
    RETURN_IF_ERROR(copy.Status());
    Set(number, *std::move(copy));
    return EFI_SUCCESS;
}

Buffer* VariableCache::Entry(VariableNumber number) {
    if (number >= VariableCount()) return nullptr;
    if (Get(number).empty()) Set(number, ReadVariableByIndex(number));
    return &values_[number];
}

EFI_STATUS VariableCache::Read(VariableNumber number, size_t offset, MutableBytes out) {
    std::ranges::fill(out, 0);
    const Buffer* value = Entry(number);
    if (!value || value->empty() || out.empty()) return EFI_INVALID_PARAMETER;
    if (offset < value->size()) CopyBytes(out, Bytes(*value).subspan(offset));
    return EFI_SUCCESS;
}

EFI_STATUS VariableCache::Write(VariableNumber number, size_t offset, Bytes data) {
    Buffer* value = Entry(number);
    if (!value || data.empty() || offset > SIZE_MAX - data.size()) return EFI_INVALID_PARAMETER;
    // A new value gets its declared size at once, or its driver would later be handed a stump.
    const size_t size = value->empty() ? GetVariableRecord(number)->size : value->size();
    const size_t needed = std::max(size, offset + data.size());
    if (needed > value->size()) RETURN_IF_ERROR(value->Resize(needed));
    CopyBytes(MutableBytes(*value).subspan(offset), data);
    return EFI_SUCCESS;
}

VariableCache& CurrentCache() {
    return caches.current;
}

VariableCache& StandardDefaults() {
    return caches.standard;
}

VariableCache& ManufacturingDefaults() {
    return caches.manufacturing;
}

EFI_STATUS ReloadVariableCache(const VariableCache* fallback) {
    caches.current.Clear();
    if (VariableCount() == 0) return EFI_NOT_FOUND;
    EFI_STATUS status = EFI_SUCCESS;
    for (VariableNumber number = 0; number < VariableCount(); ++number) {
        Buffer value = GetVariableRecord(number)->cacheOnly ? Buffer() : ReadVariableByIndex(number);
        if (value.empty() && fallback) {
            auto copy = Buffer::CopyOf(fallback->Get(number));
            if (!copy) status = copy.Status();
            value = std::move(copy).ValueOr({});
        }
        MarkDisabledEntries(number, value);
        caches.current.Set(number, std::move(value));
    }
    return status;
}

void RefreshCacheEntry(VariableCache& cache, VariableNumber number) {
    Buffer value = ReadVariableByIndex(number);
    if (value.empty()) return;
    // Storage lists disabled options by their numbers: a reread order must show them as disabled again, as a load does.
    MarkDisabledEntries(number, value);
    cache.Set(number, std::move(value));
}

void RefreshCachedVariable(VariableNumber number) {
    RefreshCacheEntry(LoadedCache(), number);
}

EFI_STATUS ReadVariableCache(VariableNumber number, size_t offset, MutableBytes out, ValueSource source) {
    const bool current = source == ValueSource::Current && caches.current.IsLoaded();
    RETURN_IF_ERROR((current ? caches.current : caches.standard).Read(number, offset, out));
    if (number == var::kLanguage) LanguageCodeToIndex(out);
    return EFI_SUCCESS;
}

EFI_STATUS WriteVariableCacheSilent(VariableNumber number, size_t offset, Bytes data) {
    VariableCache& cache = LoadedCache();
    if (!var::IsConverted(number) || data.empty()) return cache.Write(number, offset, data);
    auto value = ConvertVariableWrite(number, offset, ChoiceIn(data));
    // A choice that converts to nothing is refused: its raw bytes would be no language code, or list an option twice.
    RETURN_IF_ERROR(value.Status());
    cache.Set(number, *std::move(value));
    return EFI_SUCCESS;
}

EFI_STATUS WriteVariableCache(VariableNumber number, size_t offset, Bytes data) {
    EFI_STATUS status = WriteVariableCacheSilent(number, offset, data);
    if (!EFI_ERROR(status) && number == var::kLanguage) {
        RedrawTextSetup();
        status = WriteVariableByIndex(number, GetCachedVariableCopy(number));
    }
    NoteChange(number);
    return status;
}

EFI_STATUS ReplaceCachedValue(VariableNumber number, Buffer value) {
    if (number >= VariableCount()) return EFI_INVALID_PARAMETER;
    LoadedCache().Set(number, std::move(value));
    NoteChange(number);
    return EFI_SUCCESS;
}

Buffer GetCachedVariableCopy(VariableNumber number) {
    return Buffer::CopyOf(caches.current.Get(number)).ValueOr({});
}

Buffer GetVariableCachedOrNvram(VariableNumber number) {
    return caches.current.Get(number).empty() ? ReadVariableByIndex(number) : GetCachedVariableCopy(number);
}

bool& SettingChangedFlag() {
    return caches.settingChanged;
}

std::optional<VariableNumber> FindVarStoreF017Variable() {
    const auto& variables = Tables().variables;
    const auto record = std::ranges::find(variables, kResetNoteVarStoreId, &VariableRecord::varStoreId);
    if (record == variables.end()) return std::nullopt;
    return static_cast<VariableNumber>(record - variables.begin());
}

}  // namespace foyer
