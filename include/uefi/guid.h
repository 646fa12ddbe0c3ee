#pragma once

#include <compare>
#include <cstddef>
#include <cstdint>

// Byte-aligned, because GUIDs stand at any offset of forms, device paths and stored records.
struct [[gnu::packed]] EFI_GUID {
    uint32_t Data1;
    uint16_t Data2;
    uint16_t Data3;
    uint8_t Data4[8];

    friend constexpr bool operator==(const EFI_GUID&, const EFI_GUID&) = default;
    friend constexpr auto operator<=>(const EFI_GUID&, const EFI_GUID&) = default;
};
static_assert(sizeof(EFI_GUID) == 16);

// Never defined: a malformed GUID literal calls it, which stops the compilation.
void MalformedGuidLiteral();

// A GUID in registry form: "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid.
constexpr EFI_GUID operator""_guid(const char* text, size_t length) {
    constexpr size_t kRegistryLength = 36;
    if (length != kRegistryLength) MalformedGuidLiteral();
    const auto hex = [&text](int digits) {
        if (*text == '-') ++text;
        uint32_t value = 0;
        for (; digits > 0; --digits, ++text) {
            const char lower = static_cast<char>(*text | ('a' - 'A'));
            const bool decimal = *text >= '0' && *text <= '9';
            if (!decimal && (lower < 'a' || lower > 'f')) MalformedGuidLiteral();
            value = value << 4 | static_cast<uint32_t>(decimal ? *text - '0' : lower - 'a' + 10);
        }
        return value;
    };
    EFI_GUID guid{hex(8), static_cast<uint16_t>(hex(4)), static_cast<uint16_t>(hex(4)), {}};
    for (uint8_t& byte : guid.Data4) byte = static_cast<uint8_t>(hex(2));
    return guid;
}
