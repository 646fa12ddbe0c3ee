#include "gui/widgets/looks.h"

#include "gui/view/view.h"

namespace foyer {
namespace {

using enum PropertyId;

// Stands where a look has no property; no list holds it.
constexpr PropertyId kNone{};

constexpr std::array kLooks = {Look::Normal, Look::Focused, Look::Disabled, Look::Hover, Look::HoverFocused};

using Ids = ByLook<PropertyId>;
constexpr Ids kText{{TextColour, FocusColour, DisabledColour, HoverColour, HoverFocusColour}};
constexpr Ids kBackground{{Background, FocusBackground, DisabledBackground, HoverBackground, HoverFocusBackground}};
constexpr Ids kBorder{{FrameBorder, FocusFrameBorder, DisabledFrameBorder, HoverFrameBorder, HoverFocusFrameBorder}};
constexpr Ids kFill{{FrameFill, FocusFrameFill, DisabledFrameFill, HoverFrameFill, HoverFocusFrameFill}};
constexpr Ids kFaceFile{{ImageFile, FocusImageFile, kNone, HoverImageFile, HoverFocusImageFile}};
constexpr Ids kFacePackage{{ImagePackage, FocusImagePackage, kNone, HoverImagePackage, HoverFocusImagePackage}};
constexpr Ids kFaceId{{ImageId, FocusImageId, kNone, HoverImageId, HoverFocusImageId}};
constexpr Ids kIconPackage{
    {IconPackage, FocusIconPackage, DisabledIconPackage, HoverIconPackage, HoverFocusIconPackage}};
constexpr Ids kIconId{{IconId, FocusIconId, DisabledIconId, HoverIconId, HoverFocusIconId}};

}  // namespace

bool WidgetImage::ShowOn(CView* view) const {
    if (!IsSet()) return false;
    const Ref<gfx::Bitmap> picture = CImageCache::Get(file ? ImageRef{0, *file} : packaged);
    if (view->GetImage() != picture.Get()) view->SetImage(picture);
    if (!view->ShowsBackgroundImage()) view->SetShowBackgroundImage(true);
    return true;
}

void WidgetImage::Read(const PropertyList& list, PropertyId fileProperty, PropertyId packageProperty,
                       PropertyId idProperty) {
    file = list.Get<EFI_GUID>(fileProperty);
    list.Read(packageProperty, packaged.resource);
    list.Read(idProperty, packaged.id);
}

void WidgetLooks::Read(const PropertyList& list) {
    for (const Look look : kLooks) {
        list.Read(kText[look], text[look]);
        list.Read(kBackground[look], background[look]);
        list.Read(kBorder[look], frameBorder[look]);
        list.Read(kFill[look], frameFill[look]);
        face[look].Read(list, kFaceFile[look], kFacePackage[look], kFaceId[look]);
        icon[look].Read(list, kNone, kIconPackage[look], kIconId[look]);
    }
    list.Read(SelectedColour, selectedText);
}

void ShowTextColour(CView* view, Colour colour) {
    if (colour != 0 && colour != view->GetForegroundColour()) view->SetForegroundColour(colour);
}

void ShowBackground(CView* view, Colour colour) {
    if (colour != 0 && colour != view->GetBackgroundColour()) view->SetBackgroundColour(colour);
}

void ShowBackground(CView* view, const ByLook<Colour>& backgrounds, Look look) {
    const Colour colour = backgrounds[look];
    if ((colour != 0 || look == Look::Normal) && colour != view->GetBackgroundColour())
        view->SetBackgroundColour(colour);
}

}  // namespace foyer
