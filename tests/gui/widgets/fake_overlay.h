// Another driver's on-screen keyboard, as far as its canvas can tell: a grid of blank keys.
#pragma once

#include "foyer/overlay.h"
#include "gui/gfx/colour.h"
#include "gui/gfx/geometry.h"

namespace foyer::test {

struct FakeOverlay : OverlayProtocol {
    static constexpr Colour kGap = 0xFF101010;
    static constexpr Colour kKey = 0xFF606870;

    // The protocol is a table of function pointers, so the constructor fills it with static
    // functions that find their object again through the first argument.
    explicit FakeOverlay(gfx::Rect where) : OverlayProtocol{}, area(where) {
        GetSize = Size;
        GetOrigin = Origin;
        MoveTo = Move;
        CopyPixels = Copy;
    }

    gfx::Rect area;

private:
    // The cast holds because only the constructor above installs these functions, on a
    // FakeOverlay.
    static gfx::Rect& Area(OverlayProtocol* self) { return static_cast<FakeOverlay*>(self)->area; }

    static EFI_STATUS EFIAPI Size(OverlayProtocol* self, size_t* width, size_t* height) {
        *width = Area(self).Width();
        *height = Area(self).Height();
        return EFI_SUCCESS;
    }

    static EFI_STATUS EFIAPI Origin(OverlayProtocol* self, size_t, size_t* top, size_t* left) {
        *top = Area(self).top;
        *left = Area(self).left;
        return EFI_SUCCESS;
    }

    static EFI_STATUS EFIAPI Move(OverlayProtocol* self, size_t, size_t top, size_t left) {
        // Offset takes a distance, so the present origin is subtracted first: from left 712 to
        // left 700 is a shift of -12.
        Area(self) = Area(self).Offset(gfx::Point{static_cast<int>(left), static_cast<int>(top)} - Area(self).Origin());
        return EFI_SUCCESS;
    }

    static EFI_STATUS EFIAPI Copy(OverlayProtocol* self, void* pixels) {
        constexpr int kPitch = 20;
        auto* next = static_cast<Colour*>(pixels);
        // The buffer must hold Width times Height pixels, packed without padding between the rows.
        for (int y = 0; y < Area(self).Height(); ++y) {
            // Cells repeat every 20 pixels and begin with 2 of gap: x 0 and 1 are gap, 2 to 19 are
            // key.
            for (int x = 0; x < Area(self).Width(); ++x) *next++ = x % kPitch < 2 || y % kPitch < 2 ? kGap : kKey;
        }
        return EFI_SUCCESS;
    }
};

}  // namespace foyer::test
