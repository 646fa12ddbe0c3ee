#include "gui/input/cursor.h"

#include "foyer/image_provider.h"
#include "gui/view/view.h"

namespace foyer {

CCursor::CCursor(CView* parent) : CControl(parent) {
    GetView()->SetSize(kSize, kSize);
    GetView()->SetShowBackgroundImage(true);
    SetShape(CursorShape::Arrow);
}

void CCursor::SetShape(CursorShape shape) {
    GetView()->SetImageById(kImagePackageGuid, static_cast<uint16_t>(shape));
}

}  // namespace foyer
