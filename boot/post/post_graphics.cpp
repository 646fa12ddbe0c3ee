#include "boot/post/post_graphics.h"

#include <algorithm>

#include "base/firmware.h"
#include "base/protocol.h"
#include "boot/image/bmp.h"
#include "boot/image/jpeg.h"
#include "boot/post/power_on_screen.h"
#include "engine/console/shadow_screen.h"
#include "engine/hii/font.h"
#include "engine/hii/protocols.h"
#include "engine/post_state.h"
#include "foyer/boot_protocols.h"
#include "uefi/graphics_output.h"

namespace foyer {
namespace {

constexpr Resolution kLargeScreen = {3840, 2160};

// The mode of the last picture.
std::optional<Resolution> recordedResolution;

// A logo takes up to 40 % of each side of the screen, and its middle lies on the golden section.
constexpr Resolution LogoSpace(Resolution screen) {
    return {screen.width * 40 / 100, screen.height * 40 / 100};
}

constexpr ptrdiff_t GoldenSectionTop(Resolution screen, size_t height) {
    return static_cast<ptrdiff_t>(screen.height * 382 / 1000) - static_cast<ptrdiff_t>(height / 2);
}

constexpr bool Fits(Resolution picture, Resolution space) {
    return picture.width <= space.width && picture.height <= space.height;
}

Resolution SizeOf(const Picture& picture) {
    return {picture.Width(), picture.Height()};
}

struct Corner {
    ptrdiff_t left, top;
};

Corner Place(Resolution picture, Position at, Resolution screen) {
    const auto spareX = static_cast<ptrdiff_t>(screen.width - picture.width);
    const auto spareY = static_cast<ptrdiff_t>(screen.height - picture.height);
    switch (at.placement) {
    case Placement::TopCentre: return {spareX / 2, at.y};
    case Placement::TopRight: return {spareX - at.x, at.y};
    case Placement::CentreRight: return {spareX - at.x, spareY / 2};
    case Placement::BottomRight: return {spareX - at.x, spareY - at.y};
    case Placement::BottomCentre: return {spareX / 2, spareY - at.y};
    case Placement::BottomLeft: return {at.x, spareY - at.y};
    case Placement::CentreLeft: return {at.x, spareY / 2};
    case Placement::Centre:
        return {spareX / 2, Fits(picture, LogoSpace(screen)) ? GoldenSectionTop(screen, picture.height) : spareY / 2};
    default: return {at.x, at.y};
    }
}

// The visible part of a picture along one axis.
struct Stretch {
    size_t skipped, start, length;
};

Stretch Clip(ptrdiff_t edge, size_t length, size_t screenLength) {
    const size_t skipped = edge < 0 ? std::min(-static_cast<size_t>(edge), length) : 0;
    const size_t start = edge < 0 ? 0 : std::min<size_t>(edge, screenLength);
    return {skipped, start, std::min(length - skipped, screenLength - start)};
}

EFI_GRAPHICS_OUTPUT_BLT_PIXEL* BltPixels(const Picture& picture) {
    return reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(const_cast<Pixel*>(picture.Row(0).data()));
}

Result<Picture> DecodeImage(Bytes file) {
    if (IsJpeg(file)) return DecodeJpegToPixels(file);
    return BmpToPixels(file);
}

ScreenRect DrawScaled(const Picture& picture, Position position, Resolution screen) {
    Resolution size = LogoSpace(screen);
    if (size.height * picture.Width() >= size.width * picture.Height()) {
        size.height = picture.Height() * screen.width * 40 / 100 / picture.Width();
    } else {
        size.width = picture.Width() * screen.height * 40 / 100 / picture.Height();
    }
    const Result<Picture> scaled = BilinearScale(picture, size.width, size.height);
    const Picture& drawn = scaled ? *scaled : picture;
    if (position.placement == Placement::TopCentre) position.y = GoldenSectionTop(screen, drawn.Height());
    return DrawGlyphImage(drawn, position);
}

}  // namespace

bool IsLargeScreen() {
    const std::optional<Resolution> screen = GetGopResolution();
    return screen && (screen->width >= kLargeScreen.width || screen->height >= kLargeScreen.height);
}

ScreenRect DrawGlyphImage(const Picture& picture, Position position) {
    const std::optional<Resolution> screen = GetGopResolution();
    if (!screen) return {};
    const Corner corner = Place(SizeOf(picture), position, *screen);
    const Stretch x = Clip(corner.left, picture.Width(), screen->width);
    const Stretch y = Clip(corner.top, picture.Height(), screen->height);
    if (x.length == 0 || y.length == 0) return {};
    EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics = ConsoleGraphicsOutput();
    graphics->Blt(graphics, BltPixels(picture), EfiBltBufferToVideo, x.skipped, y.skipped, x.start, y.start, x.length,
                  y.length, picture.Row(0).size_bytes());
    return {x.start, y.start, x.length, y.length};
}

Result<PostImage> DrawPostImage(Bytes file, Position position, ImageFit fit) {
    if (!LocateConsoleGraphicsOutput() || !GetGopResolution()) return Error(EFI_UNSUPPORTED);
    const Result<Picture> picture = DecodeImage(file);
    RETURN_IF_ERROR(picture.Status());
    if (fit == ImageFit::ChangeMode && !Fits(SizeOf(*picture), *GetGopResolution())) {
        SetClosestVideoMode(SizeOf(*picture));
    }
    recordedResolution = GetGopResolution();
    const Resolution screen = recordedResolution.value_or(Resolution{});
    PostImage image = {.size = SizeOf(*picture)};
    if (fit == ImageFit::ScaleToScreen) {
        image.drawn = DrawScaled(*picture, position, screen);
    } else if (Fits(image.size, screen)) {
        image.drawn = DrawGlyphImage(*picture, position);
    }
    return image;
}

EFI_STATUS DrawLogoTextLine(const std::u16string& text, Position position, Pixel foreground, Pixel background) {
    if (!SystemTable().ConOut) return EFI_NOT_READY;
    const bool haveScreen = LocateConsoleGraphicsOutput() && GetGopResolution();
    if (!HiiFont() || !HiiDatabase() || !HiiString() || !haveScreen || !Post().logoDisplayed) return EFI_UNSUPPORTED;
    if (text.empty()) return EFI_SUCCESS;
    Result<TextImage> line = RenderStringImage(text, foreground, background, GetGopResolution()->width);
    RETURN_IF_ERROR(line.Status());
    DrawGlyphImage(Picture(line->width, line->height, std::move(line->pixels)), position);
    return EFI_SUCCESS;
}

void RestoreLogoVideoMode() {
    if (recordedResolution && recordedResolution != GetGopResolution()) SetClosestVideoMode(*recordedResolution);
}

void ShowOverlayPicture() {
    const auto* overlay = LocateProtocol<OverlayPictureProtocol>();
    if (!overlay) return;
    size_t x = 0, y = 0;
    const uint8_t* image = nullptr;
    if (!EFI_ERROR(overlay->GetPicture(&x, &y, &image))) {
        if (const Result<Picture> picture = BmpToPixels(BmpFileAt(image))) {
            DrawGlyphImage(*picture, {Placement::Absolute, static_cast<ptrdiff_t>(x), static_cast<ptrdiff_t>(y)});
        }
    }
    overlay->Release();
}

std::optional<Picture> CaptureScreen(ScreenRect area) {
    EFI_GRAPHICS_OUTPUT_PROTOCOL* graphics = ConsoleGraphicsOutput();
    Result<Picture> picture = Picture::Allocate(area.width, area.height);
    if (!graphics || !picture ||
        EFI_ERROR(graphics->Blt(graphics, BltPixels(*picture), EfiBltVideoToBltBuffer, area.left, area.top, 0, 0,
                                area.width, area.height, 0))) {
        return std::nullopt;
    }
    return std::move(*picture);
}

std::optional<Picture> CaptureScreen() {
    LocateConsoleGraphicsOutput();
    const std::optional<Resolution> screen = GetGopResolution();
    return screen ? CaptureScreen({0, 0, screen->width, screen->height}) : std::nullopt;
}

std::optional<Picture> SaveScreenImage() {
    return Post().logoDisplayed ? CaptureScreen() : std::nullopt;
}

void RestoreScreenImage(const std::optional<Picture>& saved) {
    if (saved) {
        SwitchScreenMode(ScreenMode::Graphics);
        if (SizeOf(*saved) != GetGopResolution()) SetClosestVideoMode(SizeOf(*saved));
        DrawGlyphImage(*saved, {Placement::TopLeft});
    }
    if (!SystemTable().ConOut || (Post().logoDisplayed && ConsoleGraphicsOutput())) return;
    ResetShadowScreen();
    DismissLogo();
    ShowTextPostScreen();
}

}  // namespace foyer
