#include "gui/widgets/controls/state_image.h"

namespace foyer {

CStateImage::CStateImage(CView* parent)
    : CReactiveWidget(parent), image_(Content()->AddView()), overlay_(Content()->AddView()) {
    overlay_->SetVisible(false);
}

void CStateImage::ApplyProperties(const PropertyList& list) {
    CReactiveWidget::ApplyProperties(list);
    UpdateAppearance();
}

void CStateImage::UpdateAppearance() {
    const ByLook<WidgetImage>& pictures = Looks().face;
    if (IsEnabled() || !pictures[Look::Disabled].ShowOn(image_)) pictures[Look::Normal].ShowOn(image_);
    overlay_->SetVisible(IsEnabled() && IsHovered() && pictures[Look::Hover].ShowOn(overlay_));
}

WidgetImage CStateImage::PictureWithId(uint16_t id) const {
    return {.packaged = {id, Looks().face[Look::Normal].packaged.resource}};
}

void CStateImage::WidthChanged() {
    CReactiveWidget::WidthChanged();
    for (CView* layer : {image_, overlay_}) SetLength(layer, Axis::Horizontal, Content()->GetWidth());
}

void CStateImage::HeightChanged() {
    CReactiveWidget::HeightChanged();
    for (CView* layer : {image_, overlay_}) SetLength(layer, Axis::Vertical, Content()->GetHeight());
}

}  // namespace foyer
