// The stored form of HII package lists and of their string, font and image packages.
#pragma once

#include "uefi/hii_types.h"

// The packages follow; the last has the type EFI_HII_PACKAGE_END.
struct [[gnu::packed]] EFI_HII_PACKAGE_LIST_HEADER {
    EFI_GUID PackageListGuid;
    // Covers the whole list, this header and the end package included. An empty list is therefore
    // 20 + 4 = 24 bytes.
    uint32_t PackageLength;
};
static_assert(sizeof(EFI_HII_PACKAGE_LIST_HEADER) == 20);

// On an image that carries a package list as a resource. The interface is that list.
inline constexpr EFI_GUID EFI_HII_PACKAGE_LIST_PROTOCOL_GUID = "6A1EE763-D47A-43B4-AABE-EF1DE2AB56FC"_guid;

// Both fields share one 32-bit word, Length in the low 24 bits: a forms package of 0x100 bytes
// reads 0x02000100. Length includes these 4 bytes, so adding it to the header's address gives the
// next package, and a value below 4 would stall such a walk.
struct [[gnu::packed]] EFI_HII_PACKAGE_HEADER {
    uint32_t Length : 24;
    uint32_t Type : 8;
};
static_assert(sizeof(EFI_HII_PACKAGE_HEADER) == 4);

// A wildcard for queries and notifications, not the type of a stored package.
inline constexpr uint8_t EFI_HII_PACKAGE_TYPE_ALL = 0x00;
inline constexpr uint8_t EFI_HII_PACKAGE_TYPE_GUID = 0x01;
inline constexpr uint8_t EFI_HII_PACKAGE_FORMS = 0x02;
inline constexpr uint8_t EFI_HII_PACKAGE_STRINGS = 0x04;
inline constexpr uint8_t EFI_HII_PACKAGE_FONTS = 0x05;
inline constexpr uint8_t EFI_HII_PACKAGE_IMAGES = 0x06;
inline constexpr uint8_t EFI_HII_PACKAGE_SIMPLE_FONTS = 0x07;
inline constexpr uint8_t EFI_HII_PACKAGE_DEVICE_PATH = 0x08;
inline constexpr uint8_t EFI_HII_PACKAGE_KEYBOARD_LAYOUT = 0x09;
inline constexpr uint8_t EFI_HII_PACKAGE_ANIMATIONS = 0x0A;
// Ends the walk through a list. The package is a bare header with a Length of 4.
inline constexpr uint8_t EFI_HII_PACKAGE_END = 0xDF;

// The terminated ASCII language tag follows; the string blocks start at StringInfoOffset.
struct [[gnu::packed]] EFI_HII_STRING_PACKAGE_HDR {
    EFI_HII_PACKAGE_HEADER Header;
    // Includes the language tag: for "en-US" it is 46 + 6 = 52.
    uint32_t HdrSize;
    // Counted from the start of the package, not from the end of this header.
    uint32_t StringInfoOffset;
    // Starting windows for strings in the compressed SCSU encoding; UCS-2 blocks do not use them.
    char16_t LanguageWindow[16];
    // A string in this same package that holds the language's readable name.
    EFI_STRING_ID LanguageName;
};
static_assert(sizeof(EFI_HII_STRING_PACKAGE_HDR) == 46);

// Blocks do not store string identifiers. A reader counts from 1, one per string or duplicate, and
// by the given count at a skip, so inserting a block renumbers the strings behind it.
inline constexpr uint8_t EFI_HII_SIBT_END = 0x00;
inline constexpr uint8_t EFI_HII_SIBT_STRING_SCSU = 0x10;
inline constexpr uint8_t EFI_HII_SIBT_STRING_SCSU_FONT = 0x11;
inline constexpr uint8_t EFI_HII_SIBT_STRINGS_SCSU = 0x12;
inline constexpr uint8_t EFI_HII_SIBT_STRINGS_SCSU_FONT = 0x13;
inline constexpr uint8_t EFI_HII_SIBT_STRING_UCS2 = 0x14;
inline constexpr uint8_t EFI_HII_SIBT_STRING_UCS2_FONT = 0x15;
inline constexpr uint8_t EFI_HII_SIBT_STRINGS_UCS2 = 0x16;
inline constexpr uint8_t EFI_HII_SIBT_STRINGS_UCS2_FONT = 0x17;
inline constexpr uint8_t EFI_HII_SIBT_DUPLICATE = 0x20;
// The number in the name is the width of the count in bytes, and the 2-byte form has the lower
// code.
inline constexpr uint8_t EFI_HII_SIBT_SKIP2 = 0x21;
inline constexpr uint8_t EFI_HII_SIBT_SKIP1 = 0x22;
inline constexpr uint8_t EFI_HII_SIBT_EXT1 = 0x30;
inline constexpr uint8_t EFI_HII_SIBT_EXT2 = 0x31;
inline constexpr uint8_t EFI_HII_SIBT_EXT4 = 0x32;
inline constexpr uint8_t EFI_HII_SIBT_FONT = 0x40;

// In a string, these switch the width of the glyphs that follow, or forbid a line break.
inline constexpr char16_t NARROW_CHAR = 0xFFF0;
inline constexpr char16_t WIDE_CHAR = 0xFFF1;
inline constexpr char16_t NON_BREAKING_CHAR = 0xFFF2;

// One row of a narrow glyph fits one byte, the highest bit leftmost, so a glyph takes 19 bytes.
inline constexpr size_t EFI_GLYPH_WIDTH = 8;
inline constexpr size_t EFI_GLYPH_HEIGHT = 19;
inline constexpr uint8_t EFI_GLYPH_NON_SPACING = 0x01;
inline constexpr uint8_t EFI_GLYPH_WIDE = 0x02;

struct [[gnu::packed]] EFI_NARROW_GLYPH {
    char16_t UnicodeWeight;
    uint8_t Attributes;
    uint8_t GlyphCol1[EFI_GLYPH_HEIGHT];
};
static_assert(sizeof(EFI_NARROW_GLYPH) == 22);

// Twice as wide as a narrow glyph: row r is GlyphCol1[r] on the left and GlyphCol2[r] on the
// right. Pad brings 41 bytes to 44.
struct [[gnu::packed]] EFI_WIDE_GLYPH {
    char16_t UnicodeWeight;
    uint8_t Attributes;
    uint8_t GlyphCol1[EFI_GLYPH_HEIGHT];
    uint8_t GlyphCol2[EFI_GLYPH_HEIGHT];
    uint8_t Pad[3];
};
static_assert(sizeof(EFI_WIDE_GLYPH) == 44);

// The narrow glyphs follow, then the wide ones.
struct [[gnu::packed]] EFI_HII_SIMPLE_FONT_PACKAGE_HDR {
    EFI_HII_PACKAGE_HEADER Header;
    // The counts locate the wide glyphs, at 8 + 22 * NumberOfNarrowGlyphs. Two narrow glyphs and
    // one wide one make a package of 8 + 44 + 44 = 96 bytes.
    uint16_t NumberOfNarrowGlyphs;
    uint16_t NumberOfWideGlyphs;
};
static_assert(sizeof(EFI_HII_SIMPLE_FONT_PACKAGE_HDR) == 8);

struct [[gnu::packed]] EFI_HII_IMAGE_PACKAGE_HDR {
    EFI_HII_PACKAGE_HEADER Header;
    // Both offsets count from the start of the package. A PaletteInfoOffset of zero means that
    // there are no palettes.
    uint32_t ImageInfoOffset;
    uint32_t PaletteInfoOffset;
};
static_assert(sizeof(EFI_HII_IMAGE_PACKAGE_HDR) == 12);

// Image identifiers are implied by position, as with the string blocks. From 0x10 to 0x17, the odd
// code is the transparent variant of the code before it.
inline constexpr uint8_t EFI_HII_IIBT_END = 0x00;
inline constexpr uint8_t EFI_HII_IIBT_IMAGE_1BIT = 0x10;
inline constexpr uint8_t EFI_HII_IIBT_IMAGE_1BIT_TRANS = 0x11;
inline constexpr uint8_t EFI_HII_IIBT_IMAGE_4BIT = 0x12;
inline constexpr uint8_t EFI_HII_IIBT_IMAGE_4BIT_TRANS = 0x13;
inline constexpr uint8_t EFI_HII_IIBT_IMAGE_8BIT = 0x14;
inline constexpr uint8_t EFI_HII_IIBT_IMAGE_8BIT_TRANS = 0x15;
inline constexpr uint8_t EFI_HII_IIBT_IMAGE_24BIT = 0x16;
inline constexpr uint8_t EFI_HII_IIBT_IMAGE_24BIT_TRANS = 0x17;
inline constexpr uint8_t EFI_HII_IIBT_IMAGE_JPEG = 0x18;
inline constexpr uint8_t EFI_HII_IIBT_IMAGE_PNG = 0x19;
inline constexpr uint8_t EFI_HII_IIBT_DUPLICATE = 0x20;
inline constexpr uint8_t EFI_HII_IIBT_SKIP2 = 0x21;
inline constexpr uint8_t EFI_HII_IIBT_SKIP1 = 0x22;
inline constexpr uint8_t EFI_HII_IIBT_EXT1 = 0x30;
inline constexpr uint8_t EFI_HII_IIBT_EXT2 = 0x31;
inline constexpr uint8_t EFI_HII_IIBT_EXT4 = 0x32;
