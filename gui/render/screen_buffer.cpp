#include "gui/render/screen_buffer.h"

#include "uefi/graphics_output.h"

namespace foyer {
namespace {

EFI_STATUS Transfer(EFI_GRAPHICS_OUTPUT_PROTOCOL& output, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation,
                    const gfx::Bitmap& picture, const gfx::Rect& area) {
    auto* pixels = reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(const_cast<uint32_t*>(picture.Pixels().data()));
    return output.Blt(&output, pixels, operation, area.left, area.top, area.left, area.top, area.Width(), area.Height(),
                      picture.Row(0).size_bytes());
}

gfx::Rect CurrentBounds(const EFI_GRAPHICS_OUTPUT_PROTOCOL& output) {
    const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION& mode = *output.Mode->Info;
    return {0, 0, static_cast<int>(mode.HorizontalResolution), static_cast<int>(mode.VerticalResolution)};
}

}  // namespace

CScreenBuffer& CScreenBuffer::GetInstance() {
    static auto* const buffer = new CScreenBuffer;
    return *buffer;
}

void CScreenBuffer::Attach(EFI_GRAPHICS_OUTPUT_PROTOCOL& output) {
    output_ = &output;
    width_ = CurrentBounds(output).Width();
    height_ = CurrentBounds(output).Height();
    saved_ = nullptr;
}

void CScreenBuffer::Blit(std::span<const gfx::Rect> areas, const gfx::Bitmap& picture) {
    if (!output_) return;
    for (const gfx::Rect& area : areas) Transfer(*output_, EfiBltBufferToVideo, picture, area);
}

void CScreenBuffer::ClearToBlack() {
    if (!output_) return;
    const gfx::Rect screen = CurrentBounds(*output_);
    EFI_GRAPHICS_OUTPUT_BLT_PIXEL black{};
    output_->Blt(output_, &black, EfiBltVideoFill, 0, 0, 0, 0, screen.Width(), screen.Height(), 0);
}

void CScreenBuffer::SaveScreen() {
    saved_ = nullptr;
    if (!output_) return;
    const gfx::Rect screen = CurrentBounds(*output_);
    const Ref<gfx::Bitmap> copy = gfx::Bitmap::Create(screen.Width(), screen.Height());
    if (copy && !EFI_ERROR(Transfer(*output_, EfiBltVideoToBltBuffer, *copy, screen))) saved_ = copy;
}

void CScreenBuffer::RestoreScreen() {
    // Another program may have left a mode of another size.
    if (saved_)
        Transfer(*output_, EfiBltBufferToVideo, *saved_, saved_->Bounds().Intersection(CurrentBounds(*output_)));
}

}  // namespace foyer
