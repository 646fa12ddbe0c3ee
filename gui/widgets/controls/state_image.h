// CStateImage: a picture, with a second layer above it that shows the hover picture.
#pragma once

#include "gui/widgets/widget.h"

namespace foyer {

class CStateImage : public CReactiveWidget {
public:
    explicit CStateImage(CView* parent);

    void ApplyProperties(const PropertyList& list) override;
    CView* GetContentView() const override { return image_; }
    void UpdateAppearance() override;

    void WidthChanged() override;
    void HeightChanged() override;

protected:
    // The normal picture's package holds all the pictures of the image buttons.
    WidgetImage PictureWithId(uint16_t id) const;

    CView* const image_;
    CView* const overlay_;
};

}  // namespace foyer
