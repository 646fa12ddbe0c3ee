#include <numeric>

#include "base/firmware_volume.h"
#include "base/protocol.h"
#include "board/console/console_control.h"
#include "boot/image/bmp.h"
#include "boot/post/boot_graphics_table.h"
#include "boot/post/logo.h"
#include "boot/post/post_graphics.h"
#include "boot/post/post_manager.h"
#include "boot/post/power_on_screen.h"
#include "boot/post/version_strings.h"
#include "boot/post/video_mode.h"
#include "engine/hii/strings.h"
#include "engine/languages.h"
#include "engine/post_state.h"
#include "foyer/board_item_control.h"
#include "foyer/engine_settings.h"
#include "foyer/logo.h"
#include "generated/strings.h"
#include "tests/support/boot_machine.h"

namespace foyer::test {
namespace {

using testing::Contains;

constexpr Pixel kWhite = 0xFFFFFF, kSilver = 0xC0C0C0;

using PostScreen = DriverTest;

void SetQuietBoot(QuietBoot mode) {
    PutVariable(kEngineSettingsName, kEngineSettingsGuid, AsBytes(EngineSettings{.quietBoot = mode}), kStoredBootOnly);
}

Picture WhitePicture(size_t width, size_t height) {
    Picture picture = *Picture::Allocate(width, height);
    for (size_t y = 0; y < height; ++y) std::ranges::fill(picture.Row(y), kWhite);
    return picture;
}

bool IsScreenBlack() {
    return std::ranges::all_of(FrameBuffer(), [](uint32_t pixel) { return (pixel & kWhite) == 0; });
}

TEST_F(PostScreen, ComesUpWithTheLastConsoleProtocolAndGivesWayToText) {
    const EFI_HANDLE consoleIn = SystemTable().ConsoleInHandle;
    StartDriver("without=console-control");
    EXPECT_TRUE(IsScreenBlack());
    PostManager().WritePostMessage(u"Early message");

    board::InstallConsoleControl();
    EXPECT_EQ(Post().state, PostState::LogoScreen);
    EXPECT_FALSE(IsScreenBlack());
    EXPECT_THAT(TakeDrawnStrings(),
                Contains(testing::Field(&DrawnString::text, u"Please press DEL or F2 to enter UEFI BIOS setting")));
    EXPECT_FALSE(ScreenShows(u"Early message"));
    EXPECT_EQ(SystemTable().ConsoleInHandle, consoleIn);

    EXPECT_EQ(PostManager().LeaveQuietBootScreen(), EFI_SUCCESS);
    EXPECT_EQ(Post().state, PostState::TextScreen);
    EXPECT_EQ(FindOnScreen(u"Early message"), (TextPosition{0, 4})) << "below the picture";
    EXPECT_EQ(PostManager().LeaveQuietBootScreen(), EFI_UNSUPPORTED);
    EXPECT_EQ(PostManager().DrawLogoTextLine(u"x", 0, 0, Placement::TopLeft, kWhite, 0), EFI_UNSUPPORTED);
}

// The hand-shake's bring-up without the console control leaves the screen to the notification that brings it.
TEST_F(PostScreen, ComesUpAgainWhenTheConsoleControlFollowsTheHandshake) {
    StartDriver("without=console-control");
    EnsurePostScreen();
    EXPECT_EQ(Post().state, PostState::LogoScreen);
    TakeDrawnStrings();
    board::InstallConsoleControl();
    EXPECT_THAT(TakeDrawnStrings(),
                Contains(testing::Field(&DrawnString::text, u"Please press DEL or F2 to enter UEFI BIOS setting")));
}

TEST_F(PostScreen, ALargeScreenGetsAPictureForItsHint) {
    SetVideoModes({{3840, 2160}});
    StartDriver();
    EXPECT_THAT(TakeDrawnStrings(), testing::IsEmpty());
    EXPECT_THAT(FrameBuffer().last(3840 * 200), Contains(testing::Gt(0x808080)));
}

// The board's integrator may blank the hint: the line on a normal screen, the picture on a large one.
struct HintCase {
    Resolution screen;
    uint8_t keep;
    bool blanked;
};

bool HintPictureShown() {
    return std::ranges::any_of(FrameBuffer().last(3840 * 200),
                               [](uint32_t pixel) { return (pixel & kWhite) > 0x808080; });
}

class HintPicture : public DriverTest, public testing::WithParamInterface<uint8_t> {};

TEST_P(HintPicture, IsPaintedOverUnlessTheIntegratorKeepsIt) {
    SetVideoModes({{3840, 2160}});
    PutVariable(kBoardItemControlName, kBoardItemControlGuid, AsBytes(BoardItemControl{.keepSetupHint = GetParam()}));
    StartDriver();
    EXPECT_EQ(HintPictureShown(), GetParam() != 0);
    EXPECT_THAT(TakeDrawnStrings(), testing::IsEmpty());
}

INSTANTIATE_TEST_SUITE_P(PostScreen, HintPicture, testing::Values(uint8_t{0}, uint8_t{1}));

class HintLine : public DriverTest, public testing::WithParamInterface<HintCase> {};

TEST_P(HintLine, IsBlankedUnlessTheIntegratorKeepsIt) {
    SetVideoModes({GetParam().screen});
    PutVariable(kBoardItemControlName, kBoardItemControlGuid,
                AsBytes(BoardItemControl{.keepSetupHint = GetParam().keep}));
    StartDriver();
    const std::u16string blank(50, u' ');
    const std::vector<DrawnString> drawn = TakeDrawnStrings();
    EXPECT_EQ(std::ranges::any_of(drawn, [&](const DrawnString& line) { return line.text == blank; }),
              GetParam().blanked);
}

INSTANTIATE_TEST_SUITE_P(PostScreen, HintLine,
                         testing::Values(HintCase{{1024, 768}, 0, true}, HintCase{{1024, 768}, 1, false},
                                         HintCase{{3840, 2160}, 0, false}, HintCase{{3840, 2160}, 1, false}));

TEST_F(PostScreen, PicturesArePlacedAndClipped) {
    SetVideoModes({{1920, 1080}});
    StartDriver();
    const Picture picture = WhitePicture(400, 300);
    const std::pair<Position, ScreenRect> cases[] = {
        {{Placement::Centre}, {760, 262, 400, 300}},
        {{Placement::BottomCentre, 0, 60}, {760, 720, 400, 300}},
        {{Placement::CentreRight, 20, 99}, {1500, 390, 400, 300}},
        {{Placement::TopLeft, -100, -50}, {0, 0, 300, 250}},
        {{Placement::Absolute, 1900, 1000}, {1900, 1000, 20, 80}},
        {{Placement::BottomRight, 3000, 0}, {}},
    };
    for (const auto& [position, area] : cases) EXPECT_EQ(DrawGlyphImage(picture, position), area);

    const Buffer wide = *EncodeBmp(WhitePicture(2000, 10));
    // The picture's own size is told whether or not it was drawn, and whatever the scale.
    const Result<PostImage> tooWide = DrawPostImage(wide, {Placement::Centre}, ImageFit::AsIs);
    EXPECT_EQ(tooWide->drawn, ScreenRect{});
    EXPECT_EQ(tooWide->size, (foyer::Resolution{2000, 10}));
    const Result<PostImage> scaled = DrawPostImage(wide, {Placement::TopCentre}, ImageFit::ScaleToScreen);
    EXPECT_EQ(scaled->drawn, (ScreenRect{576, 411, 768, 3}));
    EXPECT_EQ(scaled->size, (foyer::Resolution{2000, 10}));
    EXPECT_EQ(DrawPostImage(AsBytes(kWhite), {}, ImageFit::AsIs).Status(), EFI_UNSUPPORTED);
}

TEST_F(PostScreen, TheVideoModeFollowsTheDisplay) {
    SetQuietBoot(QuietBoot::LogoAtNativeResolution);
    StartDriver("display=2560x1440");
    const std::pair<std::vector<Resolution>, Resolution> cases[] = {
        {{{640, 480}, {2560, 1440}, {1920, 1080}}, {2560, 1440}},
        {{{640, 480}, {1280, 720}, {1920, 1080}, {1024, 768}}, {1920, 1080}},
        {{{640, 480}, {1024, 768}, {1280, 1024}}, {1024, 768}},
        {{{640, 480}, {1280, 1024}}, {640, 480}},
    };
    for (const auto& [modes, chosen] : cases) {
        SetVideoModes(modes);
        SelectPostVideoMode();
        EXPECT_EQ(ScreenResolution(), chosen);
    }
    SetVideoModes({{640, 480}, {1920, 1200}, {2040, 1080}, {2048, 1080}});
    SetClosestVideoMode({1920, 1080});
    EXPECT_EQ(ScreenResolution(), (Resolution{2040, 1080})) << "the later of two that are equally close";
}

TEST_F(PostScreen, TheBootGraphicsTableCoversAllLogosUntilSomethingDrawsOverThem) {
    static std::vector<EFI_ACPI_BOOT_GRAPHICS_RESOURCE_TABLE> tables;
    static const EFI_ACPI_TABLE_PROTOCOL acpi = {
        [](auto*, const void* table, size_t size, size_t*) EFIAPI {
            const Bytes bytes(static_cast<const uint8_t*>(table), size);
            EXPECT_EQ(std::accumulate(bytes.begin(), bytes.end(), 0) % 256, 0);
            tables.push_back(*LoadAt<EFI_ACPI_BOOT_GRAPHICS_RESOURCE_TABLE>(bytes));
            return EFI_SUCCESS;
        },
        [](auto*, size_t) EFIAPI {
            tables.pop_back();
            return EFI_SUCCESS;
        },
    };
    InstallProtocol(acpi);
    SetQuietBoot(QuietBoot::LogoAtNativeResolution);
    StartDriver("partner-logo");
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].Status, 1);
    const Picture logos = *BmpToPixels(BmpFileAt(reinterpret_cast<const uint8_t*>(tables[0].ImageAddress)));
    EXPECT_EQ(tables[0].ImageOffsetX + logos.Width(), ScreenResolution().width - 16);

    LogoInvalidate().InvalidateLogo();
    LogoInvalidate().InvalidateLogo();
    ASSERT_EQ(tables.size(), 1u);
    EXPECT_EQ(tables[0].Status, 0);
    RemoveBootGraphicsTable();
    EXPECT_TRUE(tables.empty());
}

// Without the board's own logo a partner's picture is drawn at its own size, and no boot-graphics table describes it.
TEST_F(PostScreen, WithoutOurLogoAPartnersPictureComesAsItIs) {
    static size_t installedTables = 0;
    static const EFI_ACPI_TABLE_PROTOCOL acpi = {
        [](auto*, const void*, size_t, size_t*) EFIAPI {
            ++installedTables;
            return EFI_SUCCESS;
        },
        [](auto*, size_t) EFIAPI { return EFI_SUCCESS; },
    };
    InstallProtocol(acpi);
    SetQuietBoot(QuietBoot::Logo);
    StartDriver("partner-logo");
    const Picture partner = *BmpToPixels(*ReadFvRawSection(kTextScreenPictureFile));
    installedTables = 0;
    TakeDrawnAreas();

    FailCalls(Service::ReadSection, EFI_NOT_FOUND, {.times = 1});  // our logo's file
    ShowPostLogo();
    const std::vector<ScreenArea> drawn = TakeDrawnAreas();
    ASSERT_FALSE(drawn.empty());
    EXPECT_EQ(drawn[0].width, partner.Width());
    EXPECT_EQ(drawn[0].height, partner.Height());
    EXPECT_EQ(installedTables, 0u);
}

TEST_F(PostScreen, TheProgressBarFillsInWholeSteps) {
    StartDriver();
    EXPECT_EQ(PostManager().StepProgressBar(), EFI_UNSUPPORTED);
    EXPECT_EQ(PostManager().StartProgressBar(10, 20, 100, 10, 0), EFI_INVALID_PARAMETER);
    PostManager().StartProgressBar(10, 20, 100, 10, 3);
    const auto silverInRow = [] { return std::ranges::count(FrameBuffer().subspan(25 * 1024, 200), kSilver); };
    for (const int expected : {33 + 2, 66 + 2, 99, 99}) {
        PostManager().StepProgressBar();
        EXPECT_EQ(silverInRow(), expected);
    }
}

TEST_F(PostScreen, ServicesCheckTheirCircumstances) {
    SetQuietBoot(QuietBoot::TextScreen);
    StartDriver();
    PostManagerProtocol& post = PostManager();
    EXPECT_EQ(post.WritePostText(u"x", PostTextMode{0}), EFI_UNSUPPORTED);
    EXPECT_EQ(post.SetPostCursor(100, 0), EFI_UNSUPPORTED);
    EXPECT_EQ(post.PostMenu(nullptr, 0, 0, nullptr, 0, nullptr), EFI_NOT_READY);

    post.SetPostCursor(90, 7);
    post.SetPostAttribute(EFI_YELLOW);
    post.WritePostText(u"ok", PostTextMode::FullWidth);
    size_t column = 0, row = 0;
    post.GetPostCursor(&column, &row);
    EXPECT_EQ(std::pair(column, row), std::pair(size_t{92}, size_t{7}));
    EXPECT_EQ(ScreenCell(90, 7).attribute, EFI_YELLOW);

    EXPECT_EQ(post.DrawLogoTextLine(u"", 0, 0, Placement::TopLeft, kWhite, 0), EFI_UNSUPPORTED) << "no logo shown";

    SystemTable().ConOut = nullptr;
    EXPECT_EQ(post.PostMessageBox(u"", u"", BoxType::Ok, nullptr), EFI_NOT_READY);
    EXPECT_EQ(post.DrawLogoTextLine(u"x", 0, 0, Placement::TopLeft, kWhite, 0), EFI_NOT_READY);
    Post().postServicesEnabled = false;
    EXPECT_EQ(post.WritePostMessage(u"x"), EFI_UNSUPPORTED);
}

TEST_F(PostScreen, AnOverrideAnswersAndSeesTheLiveState) {
    static const uint64_t* state = nullptr;
    static const PostManagerOverrideProtocol provider = {
        .PostMessageBox =
            [](const char16_t*, const char16_t* message, BoxType, uint8_t* result) EFIAPI {
                *result = static_cast<uint8_t>(message[0] + *state);
                return EFI_WARN_WRITE_FAILURE;
            },
        .Initialise = [](EFI_HANDLE, EFI_SYSTEM_TABLE*) EFIAPI { return EFI_SUCCESS; },
        .SetEngineState =
            [](EngineStateId id, bool, void*, void* value) EFIAPI {
                if (id == EngineStateId::PostState) state = static_cast<const uint64_t*>(value);
                return EFI_SUCCESS;
            },
    };
    StartDriver();
    InstallProtocol(provider);
    uint8_t result = 0;
    EXPECT_EQ(PostManager().PostMessageBox(u"", u"a", BoxType::Ok, &result), EFI_WARN_WRITE_FAILURE);
    EXPECT_EQ(result, 'a' + static_cast<int>(PostState::LogoScreen));

    RemoveProtocol(PostManagerOverrideProtocol::kGuid);
    Post().state = PostState::OptionsKnown;
    EXPECT_EQ(PostManager().PostMessageBox(u"", u"b", BoxType::Ok, &result), EFI_WARN_WRITE_FAILURE) << "still known";
    EXPECT_EQ(result, 'b' + static_cast<int>(PostState::OptionsKnown));
}

TEST_F(PostScreen, TheVersionLineComesFromThePlatformOrFromTheBuild) {
    for (const auto& test : {std::tuple("", u"2.17.1246 (2019)", u"2019"),
                             {"firmware-version=5.04.0310.2031", u"5.04.0310 (2031)", u"2031"}}) {
        RunBoot([&] {
            StartDriver(std::get<0>(test));
            SetTitleAndVersionStrings();
            SetVersionStrings();
            EXPECT_TRUE(OwnString(str::kVersionLine).ends_with(std::get<1>(test)));
            EXPECT_TRUE(OwnString(str::kSetupTitle).ends_with(std::get<2>(test)));
            EXPECT_EQ(static_cast<bool>(FormatVersionString(u"%x")), *std::get<0>(test) != '\0');
        });
    }
}

// The strings are filled in language by language, until a language lacks one.
TEST_F(PostScreen, TheTitleIsFilledInUpToALanguageWithoutAVersionLine) {
    StartDriver();
    const std::span<LanguageRecord> languages = EngineLanguageList();
    ASSERT_GE(languages.size(), 3u);
    SetHiiString(kOwnStrings, str::kVersionLine, languages[1].code, u"");
    SetTitleAndVersionStrings();
    EXPECT_TRUE(LookupHiiString(kOwnStrings, str::kSetupTitle, languages[0].code).ends_with(u"2019"));
    EXPECT_TRUE(LookupHiiString(kOwnStrings, str::kSetupTitle, languages[2].code).ends_with(u"%04x"));
}

}  // namespace
}  // namespace foyer::test
