// Compositor: assembles a picture from the cached surfaces of a view tree. The tree is first flattened into layers,
// so that each area can start at the topmost opaque layer that covers it.
#pragma once

#include <span>
#include <vector>

#include "gui/gfx/bitmap.h"

namespace foyer {

class CView;

class Compositor {
public:
    // Composes `areas` of the screen, on black. Returns the areas that it did compose, which are the whole screen
    // when a view blurs what is behind it.
    std::span<const gfx::Rect> Compose(CView& root, gfx::Bitmap& screen, std::span<const gfx::Rect> areas);

private:
    struct Layer {
        gfx::Rect area;                 // what is left of it by the clips
        Ref<const gfx::Bitmap> bitmap;  // null for a plain colour
        gfx::Point origin;
        Colour colour;
        uint8_t alpha;

        bool Hides(const gfx::Rect& other) const;
    };

    void Collect(CView& view, gfx::Rect clip, uint8_t alpha);
    void CollectUnturned(CView& view, const gfx::Rect& clip, uint8_t alpha);
    void CollectContent(CView& view, const gfx::Rect& clip, uint8_t alpha);
    void AddSurface(const CView& view, const gfx::Rect& clip, uint8_t alpha);
    void AddTurned(CView& view, const gfx::Rect& clip, uint8_t alpha);
    void AddBitmap(const gfx::Bitmap* bitmap, gfx::Point origin, const gfx::Rect& clip, uint8_t alpha);

    void CollectScreen(CView& root, const gfx::Rect& clip);
    Ref<gfx::Bitmap> Flatten(const gfx::Rect& area) const;
    static void Paint(std::span<const Layer> layers, gfx::Bitmap& target, gfx::Point origin, const gfx::Rect& area,
                      bool onBlack);

    gfx::Rect stage_;  // a view outside it is left out, with its whole subtree
    std::vector<Layer> layers_;
    std::vector<size_t> blurs_;  // for each blur, the number of layers under it
};

}  // namespace foyer
