#include "boot/post/version_strings.h"

#include "base/protocol.h"
#include "base/text.h"
#include "engine/format.h"
#include "engine/hii/strings.h"
#include "engine/languages.h"
#include "foyer/boot_protocols.h"
#include "generated/strings.h"

namespace foyer {
namespace {

// Each part is binary-coded decimal, since the strings print them in hexadecimal.
struct Version {
    uint64_t majorPart, minorPart, build, year;
};

constexpr Version kBuiltInVersion = {2, 0x17, 0x1246, 0x2019};

std::optional<Version> PlatformVersion() {
    constexpr std::string_view kShape = "a.bb.cccc.dddd";
    const auto* info = LocateProtocol<FirmwareInfoProtocol>();
    const char* data = nullptr;
    size_t size = 0;
    if (!info || EFI_ERROR(info->GetItem(FirmwareInfoProtocol::kVersionItem, &data, &size)) || size < kShape.size()) {
        return std::nullopt;
    }
    const auto part = [&](char letter) {
        const size_t first = kShape.find(letter);
        return ParseUnsigned(std::string_view(data + first, kShape.rfind(letter) + 1 - first), 16).value_or(0);
    };
    return Version{part('a'), part('b'), part('c'), part('d')};
}

// A string that is filled in already has no conversions left, and stays as it is.
template <typename... Values>
void FillIn(uint16_t token, Values... values) {
    for (const LanguageRecord& language : Languages()) {
        const std::u16string format = LookupHiiString(kOwnStrings, token, language.code);
        if (!format.empty()) SetHiiString(kOwnStrings, token, language.code, Format(format, values...));
    }
}

}  // namespace

void SetVersionStrings() {
    const Version version = PlatformVersion().value_or(kBuiltInVersion);
    FillIn(str::kVersionLine, version.majorPart, version.minorPart, version.build, version.year);
}

void SetTitleAndVersionStrings() {
    SetVersionStrings();
    FillIn(str::kSetupTitle, kBuiltInVersion.year);
}

}  // namespace foyer
