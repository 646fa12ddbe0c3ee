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

Result<Version> PlatformVersion() {
    constexpr std::string_view kShape = "a.bb.cccc.dddd";
    const auto* info = LocateProtocol<FirmwareInfoProtocol>();
    if (!info) return Error(EFI_NOT_FOUND);
    const char* data = nullptr;
    size_t size = 0;
    RETURN_IF_ERROR(info->GetItem(FirmwareInfoProtocol::kVersionItem, &data, &size));
    if (!data || size < kShape.size()) return Error(EFI_COMPROMISED_DATA);
    const auto part = [&](char letter) {
        const size_t first = kShape.find(letter);
        return ParseUnsigned(std::string_view(data + first, kShape.rfind(letter) + 1 - first), 16).value_or(0);
    };
    return Version{part('a'), part('b'), part('c'), part('d')};
}

std::u16string WithVersion(const std::u16string& format, const Version& version) {
    return Format(format, version.majorPart, version.minorPart, version.build, version.year);
}

// A string that is filled in already has no conversions left, and stays as it is.
template <typename Fill>
void FillIn(uint16_t token, Fill fill) {
    for (const LanguageRecord& language : EngineLanguageList()) {
        const std::u16string format = LookupHiiString(kOwnStrings, token, language.code);
        if (!format.empty()) SetHiiString(kOwnStrings, token, language.code, fill(format));
    }
}

std::u16string VersionLine(const std::u16string& format) {
    return FormatVersionString(format).ValueOr(WithVersion(format, kBuiltInVersion));
}

}  // namespace

Result<std::u16string> FormatVersionString(const std::u16string& format) {
    const Result<Version> version = PlatformVersion();
    RETURN_IF_ERROR(version.Status());
    return WithVersion(format, *version);
}

void SetVersionStrings() {
    FillIn(str::kVersionLine, VersionLine);
}

// Language by language; the first language without either string ends the filling. The title takes the version
// line's year, which is the platform's when it tells one.
void SetTitleAndVersionStrings() {
    const Version version = PlatformVersion().ValueOr(kBuiltInVersion);
    for (const LanguageRecord& language : EngineLanguageList()) {
        const std::u16string versionLine = LookupHiiString(kOwnStrings, str::kVersionLine, language.code);
        if (versionLine.empty()) return;
        SetHiiString(kOwnStrings, str::kVersionLine, language.code, WithVersion(versionLine, version));
        const std::u16string title = LookupHiiString(kOwnStrings, str::kSetupTitle, language.code);
        if (title.empty()) return;
        SetHiiString(kOwnStrings, str::kSetupTitle, language.code, Format(title, version.year));
    }
}

}  // namespace foyer
