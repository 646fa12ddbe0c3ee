#include <algorithm>

#include "engine/hii/font.h"
#include "engine/hii/strings.h"
#include "tests/firmware/firmware.h"

namespace foyer::test {
namespace {

class HiiStrings : public FirmwareTest {
protected:
    static void SetPlatformLanguage(std::string code) {
        PutVariable(u"PlatformLang", EFI_GLOBAL_VARIABLE_GUID, AsBytes(code += '\0'));
    }

    const std::u16string longText = std::u16string(1000, u'x');
    const EFI_HII_HANDLE list =
        AddPackageList(MakePackageList({}, {MakeStringPackage("de-DE", {{2, u"Ja"}, {3, u"Nein"}}),
                                            MakeStringPackage("en-US", {{2, u"Yes"}, {3, u"No"}, {4, longText}}),
                                            MakeStringPackage("fr-FR", {{2, u"Oui"}})}));
};

TEST_F(HiiStrings, ComeInTheCurrentLanguageElseInEnglish) {
    SetPlatformLanguage("fr");
    EXPECT_EQ(LookupHiiString(list, 2), u"Oui");
    EXPECT_EQ(LookupHiiString(list, 3), u"No");
    EXPECT_EQ(LookupHiiString(list, 4), longText);
    EXPECT_EQ(LookupHiiString(list, 99), u"");
    EXPECT_EQ(LookupHiiString(list, 3, "de-DE"), u"Nein");

    SetPlatformLanguage("de-DE");
    EXPECT_EQ(LookupHiiString(list, 2), u"Oui") << "the language is read once";
    EXPECT_EQ(HiiGetStringWithFallback(list, 2).ValueOr({}), u"Ja");
    SetCurrentLanguageCode("en-US");
    EXPECT_EQ(LookupHiiString(list, 2), u"Yes");
}

TEST_F(HiiStrings, AreSetAndAddedInTheBestLanguage) {
    EXPECT_EQ(SetHiiString(list, 2, "de", u"Doch"), 2);
    EXPECT_EQ(LookupHiiString(list, 2, "de-DE"), u"Doch");
    EXPECT_EQ(LookupHiiString(list, SetHiiString(list, kNewString, "en-US", u"Maybe")), u"Maybe");
    EXPECT_EQ(SetHiiString(list, 2, "ko-KR", u"Ye"), kNoString);

    constexpr EFI_GUID kBroadList = "0E5A0E5A-1111-4222-8333-944445555666"_guid;
    const EFI_HII_HANDLE broad = AddPackageList(MakePackageList(
        kBroadList, {MakeStringPackage("es-ES", {{2, u"Sí"}}), MakeStringPackage("en", {{2, u"Yes"}})}));
    SetCurrentLanguageCode("en-US");
    EXPECT_EQ(LookupHiiString(broad, 2), u"Yes");
    EXPECT_EQ(SetHiiString(broad, 2, "en-US", u"Aye"), 2);
    EXPECT_EQ(LookupHiiString(broad, 2, "en"), u"Aye");
}

TEST_F(HiiStrings, PreferAWholeLanguageMatch) {
    EXPECT_EQ(SelectBestLanguage("en-US;fr-FR", {"fr"}), "fr-FR");
    EXPECT_EQ(SelectBestLanguage("de-DE;en-US", {"ja-JP", "en-US"}), "en-US");
    EXPECT_EQ(SelectBestLanguage("en-GB;en-US", {"en-US"}), "en-US");
    // Short of a whole match, the last language that agrees past a '-' of the candidate.
    EXPECT_EQ(SelectBestLanguage("en-GB;en-AU;fr-FR", {"en-US"}), "en-AU");
    EXPECT_EQ(SelectBestLanguage("zh;zh-Hant", {"zh-Hant-TW"}), "zh-Hant");
    // Before that, the candidate cut at a '-'.
    EXPECT_EQ(SelectBestLanguage("es-ES;en;en-GB", {"en-US"}), "en");
    EXPECT_EQ(SelectBestLanguage("zh;zh-Hant;de", {"zh-Hant-TW"}), "zh-Hant");
    EXPECT_EQ(SelectBestLanguage("es-ES;en", {"ko-KR", ""}), std::nullopt);
}

TEST_F(HiiStrings, AreMeasuredAndDrawnInThePlatformFont) {
    const size_t blocks = PoolBlockCount();
    EXPECT_EQ(GetStringDisplayWidth(u"0123456789"), 190);
    EXPECT_EQ(GetStringDisplayWidth(u"012345678\u4E2D"), 209);
    const auto image = RenderStringImage(u"abc", 0xFFFFFF, 0, 640);
    ASSERT_TRUE(image);
    EXPECT_EQ(image->width, 24);
    EXPECT_EQ(image->pixels.size(), 24 * 19 * 4);
    EXPECT_NE(std::ranges::count(image->pixels, 0xFF), 0);
    EXPECT_EQ(PoolBlockCount(), blocks);
}

TEST_F(HiiStrings, AreNothingWithoutTheProtocols) {
    for (const EFI_GUID& guid : {EFI_HII_STRING_PROTOCOL::kGuid, EFI_HII_FONT_PROTOCOL::kGuid}) RemoveProtocol(guid);
    EXPECT_EQ(LookupHiiString(list, 2), u"");
    EXPECT_EQ(SetHiiString(list, 2, "en-US", u"Yes"), kNoString);
    EXPECT_EQ(GetPackageLanguages(list), "");
    EXPECT_EQ(GetStringDisplayWidth(u"abc"), 0);
    EXPECT_FALSE(RenderStringImage(u"abc", 0xFFFFFF, 0, 640));
}

}  // namespace
}  // namespace foyer::test
