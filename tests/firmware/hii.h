// Putting packages into the HII database, as another driver would, and seeing what the font was asked to draw.
#pragma once

#include <map>
#include <string>
#include <vector>

#include "base/bytes.h"
#include "uefi/hii.h"

namespace foyer::test {

using Package = std::vector<uint8_t>;  // header included

Package MakePackage(uint8_t type, Bytes body);
// String 1 is the language's own name.
Package MakeStringPackage(std::string_view language, const std::map<EFI_STRING_ID, std::u16string>& strings);
std::vector<uint8_t> MakePackageList(const EFI_GUID& guid, const std::vector<Package>& packages);

// Null when the database refuses the list.
EFI_HII_HANDLE AddPackageList(Bytes list, EFI_HANDLE driver = nullptr);

// Empty when the string is not there.
std::u16string HiiString(EFI_HII_HANDLE list, EFI_STRING_ID id, std::string_view language = "en-US");

// The font's glyphs are patterns, 8 or 16 by 19 pixels, not letters: what was written where is read from here.
struct DrawnString {
    std::u16string text;
    size_t x, y;
    uint32_t foreground;  // 0xRRGGBB
};
std::vector<DrawnString> TakeDrawnStrings();

}  // namespace foyer::test
