#include "boot/post/logo.h"

#include <algorithm>

#include "base/firmware_volume.h"
#include "base/pool.h"
#include "base/protocol.h"
#include "boot/image/bmp.h"
#include "boot/post/boot_graphics_table.h"
#include "boot/post/post_graphics.h"
#include "boot/post/power_on_screen.h"
#include "boot/post/video_mode.h"
#include "foyer/logo.h"

namespace foyer {
namespace {

constexpr char16_t kSetupHint[] = u"Please press DEL or F2 to enter UEFI BIOS setting";

ScreenRect Enclosing(ScreenRect a, ScreenRect b) {
    if (a.width == 0 || b.width == 0) return a.width == 0 ? b : a;
    const size_t left = std::min(a.left, b.left), top = std::min(a.top, b.top);
    return {left, top, std::max(a.left + a.width, b.left + b.width) - left,
            std::max(a.top + a.height, b.top + b.height) - top};
}

// Draws the pictures, and keeps the area that they cover between them.
class LogoPainter {
public:
    explicit LogoPainter(ImageFit fit) : fit_(fit) {}

    void Draw(Bytes file, Position position) {
        const Result<PostImage> image = DrawPostImage(file, position, fit_);
        failed_ |= !image;
        if (image) area_ = Enclosing(area_, image->drawn);
        // Another change of mode would wipe the first picture out.
        if (fit_ == ImageFit::ChangeMode) fit_ = ImageFit::AsIs;
    }

    void DrawAllFrom(LogoSupplierProtocol& supplier) {
        uint32_t instance = 0, format = 0;
        uint8_t* image = nullptr;
        size_t size = 0, x = 0, y = 0;
        Placement placement{};
        while (!EFI_ERROR(supplier.GetImage(&supplier, &instance, &format, &image, &size, &placement, &x, &y))) {
            const PoolPtr<uint8_t> owner(image);
            Draw({image, size}, {placement, static_cast<ptrdiff_t>(x), static_cast<ptrdiff_t>(y)});
        }
    }

    bool Failed() const { return failed_; }
    ScreenRect GetLogoBox() const { return area_; }

private:
    ImageFit fit_;
    ScreenRect area_ = {};
    bool failed_ = false;
};

// The logo as the operating system finds it through the boot-graphics table.
Result<Buffer> CaptureLogoBmp(ScreenRect logoBox) {
    const std::optional<Picture> logo = CaptureScreen(logoBox);
    if (!logo) return Error(EFI_UNSUPPORTED);
    return EncodeBmp(*logo);
}

void PublishLogo(ScreenRect logoBox) {
    if (Result<Buffer> bmp = CaptureLogoBmp(logoBox))
        InstallBootGraphicsTable(std::move(*bmp), logoBox.left, logoBox.top);
}

}  // namespace

void ShowPostLogo() {
    const Result<Buffer> logo = ReadFvRawSection(kLogoFile);
    const bool scaled = logo && QuietBootSetting() == QuietBoot::LogoAtNativeResolution;
    // Without our own logo the others' pictures come as they are, and the boot-graphics table describes none of them.
    LogoPainter painter(!logo ? ImageFit::AsIs : scaled ? ImageFit::ScaleToScreen : ImageFit::ChangeMode);
    if (logo) {
        if (scaled) SelectPostVideoMode();
        painter.Draw(*logo, {scaled ? Placement::TopCentre : Placement::Centre});
    }
    for (const EFI_HANDLE handle : LocateHandles(LogoSupplierProtocol::kGuid)) {
        painter.DrawAllFrom(*HandleProtocol<LogoSupplierProtocol>(handle));
    }
    if (painter.Failed()) return;
    if (scaled) PublishLogo(painter.GetLogoBox());
    if (!IsLargeScreen()) DrawLogoTextLine(kSetupHint, kHintLinePosition, kHintLineColour, 0);
}

void ShowLargeScreenHint() {
    if (!IsLargeScreen()) return;
    if (const auto hint = ReadFvRawSection(kLargeScreenHintFile))
        LogoPainter(ImageFit::ChangeMode).Draw(*hint, {Placement::BottomCentre});
}

}  // namespace foyer
