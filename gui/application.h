// CApplication: sets the toolkit up on a display, and holds the views that everything else hangs from.
#pragma once

#include "gui/view/view.h"
#include "gui/widgets/design_scale.h"
#include "uefi/status.h"

struct EFI_GRAPHICS_OUTPUT_PROTOCOL;

namespace foyer {

class CCursor;
class CToolTip;
struct PointerDriverProtocol;

class CApplication {
public:
    static CApplication& GetInstance();

    // On the display's current mode: takes the design scale, starts the pointer (if one is given) and its adapter,
    // opens the image package, loads the fonts, and makes the roots, the tooltip and the cursor.
    // Fails for lack of memory, and when already started. Then add pages to GetPageRoot() and run CGuiState's main
    // loop.
    EFI_STATUS Start(EFI_GRAPHICS_OUTPUT_PROTOCOL& display, PointerDriverProtocol* pointer);
    // Undoes all of it: every view and component is destroyed, and the display is left black.
    void Stop();
    bool IsStarted() const { return screenRoot_.Get() != nullptr; }

    // Null while stopped.
    CView* GetScreenRoot() const { return screenRoot_.Get(); }
    CView* GetPageRoot() const { return pageRoot_; }
    CCursor* GetCursor() const { return cursor_; }
    CToolTip* GetToolTip() const { return tooltip_; }

    int GetScreenWidth() const { return width_; }
    int GetScreenHeight() const { return height_; }

private:
    void CreateViews();

    Ref<CView> screenRoot_;
    CView* pageRoot_ = nullptr;
    CCursor* cursor_ = nullptr;
    CToolTip* tooltip_ = nullptr;
    int width_ = kDesignWidth;
    int height_ = kDesignHeight;
};

}  // namespace foyer
