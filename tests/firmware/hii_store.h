// The HII database's contents, shared by its protocols. Not for tests.
#pragma once

#include <optional>

#include "tests/firmware/hii.h"

namespace foyer::test {

struct StringTable {
    std::string languages;  // the primary one, then any secondary ones after semicolons
    std::map<EFI_STRING_ID, std::u16string> strings;

    std::string Primary() const { return languages.substr(0, languages.find(';')); }
};

struct PackageList {
    EFI_GUID guid;
    EFI_HANDLE driver;
    std::vector<Package> packages;  // all but the strings
    std::vector<StringTable> tables;
};

PackageList* FindPackageList(EFI_HII_HANDLE handle);
std::optional<StringTable> ParseStringPackage(Bytes package);

}  // namespace foyer::test
