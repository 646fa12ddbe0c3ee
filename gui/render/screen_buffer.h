// CScreenBuffer: the toolkit's link to the display.
#pragma once

#include <span>

#include "gui/gfx/bitmap.h"

struct EFI_GRAPHICS_OUTPUT_PROTOCOL;

namespace foyer {

class CScreenBuffer {
public:
    static CScreenBuffer& GetInstance();

    // Takes the size of the current mode, and forgets a saved screen.
    void Attach(EFI_GRAPHICS_OUTPUT_PROTOCOL& output);
    int GetWidth() const { return width_; }
    int GetHeight() const { return height_; }

    // Copies these areas of a screen-sized picture to the display.
    void Blit(std::span<const gfx::Rect> areas, const gfx::Bitmap& picture);
    void ClearToBlack();

    // Without memory for the copy nothing is saved, and restoring does nothing.
    void SaveScreen();
    void RestoreScreen();

private:
    EFI_GRAPHICS_OUTPUT_PROTOCOL* output_ = nullptr;
    int width_ = 0;
    int height_ = 0;
    Ref<gfx::Bitmap> saved_;
};

}  // namespace foyer
