// Pictures and text drawn straight onto the console's graphics output.
#pragma once

#include <optional>
#include <string>

#include "boot/image/picture.h"
#include "engine/console/graphics_screen.h"
#include "foyer/post_manager.h"

namespace foyer {

struct Position {
    Placement placement;
    ptrdiff_t x = 0, y = 0;
};

// The line that names the setup keys. A large screen has a picture in its place.
inline constexpr Position kHintLinePosition = {Placement::BottomCentre, 0, 60};
inline constexpr Pixel kHintLineColour = 0x989898;
bool IsLargeScreen();

// Draws the part of the picture that lies on the screen, and returns where that is.
ScreenRect DrawGlyphImage(const Picture& picture, Position position);

enum class ImageFit {
    AsIs,           // a picture larger than the screen is not drawn
    ChangeMode,     // such a picture first gets the video mode closest to its size
    ScaleToScreen,  // scaled to 40 % of the screen
};

struct PostImage {
    Resolution size;   // the picture's own, drawn or not
    ScreenRect drawn;  // the part of the screen that it covers, which may be empty
};

// Decodes a BMP or JPEG file and draws it.
Result<PostImage> DrawPostImage(Bytes file, Position position, ImageFit fit);

// One line of the platform's font over the logo; EFI_UNSUPPORTED when no logo is displayed.
EFI_STATUS DrawLogoTextLine(const std::u16string& text, Position position, Pixel foreground, Pixel background);

// The mode of the last DrawPostImage, which a loader expects to find.
void RestoreLogoVideoMode();

// The picture that another driver supplies for the overlay-picture boot flow. The supplier's status is not handed
// on, since no boot flow's handler decides how the flow goes on.
void ShowOverlayPicture();

std::optional<Picture> CaptureScreen(ScreenRect area);
std::optional<Picture> CaptureScreen();

// Around a prompt that covers the power-on screen. Only a logo is saved: the text screen is drawn anew.
std::optional<Picture> SaveScreenImage();
void RestoreScreenImage(const std::optional<Picture>& saved);

}  // namespace foyer
