#include <algorithm>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/text.h"
#include "tests/firmware/hii_store.h"
#include "tests/firmware/internal.h"

namespace foyer::test {
namespace {

using Strings = EFI_HII_STRING_PROTOCOL;

constexpr EFI_STRING_ID kLanguageNameId = 1;

// Reads one block, and moves `id` past the strings that it stands for.
void ReadBlock(ByteReader& in, uint8_t type, StringTable& table, EFI_STRING_ID& id) {
    const auto readStrings = [&](size_t count, bool wide) {
        for (; count > 0 && in.Ok(); --count) table.strings[id++] = wide ? in.Utf16z() : Widen(in.Asciiz());
    };
    const auto skipExtension = [&in](size_t lengthSize) {
        const size_t start = in.Offset() - sizeof type;
        in.Skip(sizeof type);
        const size_t length = in.Unsigned(lengthSize);
        if (start + length < in.Offset()) in.Fail();
        in.Seek(start + length);
    };
    const bool wide = type >= EFI_HII_SIBT_STRING_UCS2;
    switch (type) {
    case EFI_HII_SIBT_STRING_SCSU_FONT:
    case EFI_HII_SIBT_STRING_UCS2_FONT: in.U8(); [[fallthrough]];
    case EFI_HII_SIBT_STRING_SCSU:
    case EFI_HII_SIBT_STRING_UCS2: return readStrings(1, wide);
    case EFI_HII_SIBT_STRINGS_SCSU_FONT:
    case EFI_HII_SIBT_STRINGS_UCS2_FONT: in.U8(); [[fallthrough]];
    case EFI_HII_SIBT_STRINGS_SCSU:
    case EFI_HII_SIBT_STRINGS_UCS2: return readStrings(in.U16(), wide);
    case EFI_HII_SIBT_DUPLICATE: table.strings[id++] = table.strings[in.U16()]; return;
    case EFI_HII_SIBT_SKIP1: id += in.U8(); return;
    case EFI_HII_SIBT_SKIP2: id += in.U16(); return;
    case EFI_HII_SIBT_EXT1: return skipExtension(sizeof(uint8_t));
    case EFI_HII_SIBT_EXT2: return skipExtension(sizeof(uint16_t));
    case EFI_HII_SIBT_EXT4: return skipExtension(sizeof(uint32_t));
    default: return in.Fail();
    }
}

StringTable* FindTable(PackageList& list, std::string_view language) {
    for (StringTable& table : list.tables) {
        if (EqualsIgnoringCase(table.Primary(), language)) return &table;
    }
    return nullptr;
}

EFI_STRING_ID HighestId(const PackageList& list) {
    EFI_STRING_ID highest = kLanguageNameId;
    for (const StringTable& table : list.tables) {
        if (!table.strings.empty()) highest = std::max(highest, table.strings.rbegin()->first);
    }
    return highest;
}

// The new ID is the same in every language, and empty in all but the one given.
EFI_STATUS EFIAPI NewString(Strings*, EFI_HII_HANDLE handle, EFI_STRING_ID* id, const char* language,
                            const char16_t* languageName, const char16_t* text, const EFI_FONT_INFO*) {
    if (!handle || !id || !language || !text) return EFI_INVALID_PARAMETER;
    PackageList* list = FindPackageList(handle);
    if (!list) return EFI_NOT_FOUND;
    RETURN_IF_ERROR(InjectedFault(Service::NewString));
    if (HighestId(*list) == UINT16_MAX) return EFI_OUT_OF_RESOURCES;
    if (!FindTable(*list, language)) {
        list->tables.push_back({language, {{kLanguageNameId, std::u16string(TextOrEmpty(languageName))}}});
    }
    *id = HighestId(*list) + 1;
    for (StringTable& table : list->tables) table.strings[*id] = u"";
    FindTable(*list, language)->strings[*id] = text;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetString(Strings*, const char* language, EFI_HII_HANDLE handle, EFI_STRING_ID id, char16_t* text,
                            size_t* size, EFI_FONT_INFO** font) {
    if (!language || !handle || id == 0 || !size) return EFI_INVALID_PARAMETER;
    PackageList* list = FindPackageList(handle);
    if (!list) return EFI_NOT_FOUND;
    RETURN_IF_ERROR(InjectedFault(Service::GetString));
    if (font) *font = nullptr;
    const StringTable* table = FindTable(*list, language);
    if (table && table->strings.contains(id)) return CopyOut(WithTerminator(table->strings.at(id)), size, text);
    const bool inAnother = std::ranges::any_of(list->tables, [id](const auto& t) { return t.strings.contains(id); });
    return inAnother ? EFI_INVALID_LANGUAGE : EFI_NOT_FOUND;
}

EFI_STATUS EFIAPI SetString(Strings*, EFI_HII_HANDLE handle, EFI_STRING_ID id, const char* language,
                            const char16_t* text, const EFI_FONT_INFO*) {
    if (!language || !handle || id == 0 || !text) return EFI_INVALID_PARAMETER;
    PackageList* list = FindPackageList(handle);
    StringTable* table = list ? FindTable(*list, language) : nullptr;
    if (!table || id > HighestId(*list)) return EFI_NOT_FOUND;
    RETURN_IF_ERROR(InjectedFault(Service::SetString));
    table->strings[id] = text;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetLanguages(Strings*, EFI_HII_HANDLE handle, char* languages, size_t* size) {
    const PackageList* list = FindPackageList(handle);
    if (!list || list->tables.empty()) return EFI_NOT_FOUND;
    std::string joined;
    for (const StringTable& table : list->tables) joined += (joined.empty() ? "" : ";") + table.languages;
    return CopyOut(WithTerminator(joined), size, languages);
}

EFI_STATUS EFIAPI GetSecondaryLanguages(Strings*, EFI_HII_HANDLE handle, const char* primary, char* languages,
                                        size_t* size) {
    PackageList* list = FindPackageList(handle);
    if (!list) return EFI_NOT_FOUND;
    const StringTable* table = FindTable(*list, primary);
    if (!table) return EFI_INVALID_LANGUAGE;
    const size_t start = std::min(table->Primary().size() + 1, table->languages.size());
    return CopyOut(WithTerminator(table->languages.substr(start)), size, languages);
}

Strings protocol{NewString, GetString, SetString, GetLanguages, GetSecondaryLanguages};

}  // namespace

std::optional<StringTable> ParseStringPackage(Bytes package) {
    ByteReader in(package);
    const auto header = in.Read<EFI_HII_STRING_PACKAGE_HDR>();
    StringTable table{in.Asciiz(), {}};
    in.Seek(header.StringInfoOffset);
    EFI_STRING_ID id = 1;
    for (uint8_t type = in.U8(); type != EFI_HII_SIBT_END; type = in.U8()) ReadBlock(in, type, table, id);
    return in.Ok() ? std::optional(table) : std::nullopt;
}

std::u16string HiiString(EFI_HII_HANDLE handle, EFI_STRING_ID id, std::string_view language) {
    PackageList* list = FindPackageList(handle);
    const StringTable* table = list ? FindTable(*list, language) : nullptr;
    return table && table->strings.contains(id) ? table->strings.at(id) : u"";
}

void InstallHiiStrings() {
    Publish(nullptr, protocol);
}

}  // namespace foyer::test
