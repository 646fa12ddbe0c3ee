// The words in which styles are written: one for each property, named like its PropertyId, and a few for common groups.
//
//     constexpr Style kButton = {Size(130, 35), TextColour(kWhite), FocusColour(kAccent), ReportHover()};
//     constexpr Style kOkButton = {Like(kButton), Position(200, 300)};
//
// They live in their own namespace, so that `using namespace style;` is needed only where styles are written.
#pragma once

#include "gui/images/image_cache.h"
#include "gui/widgets/style.h"

namespace foyer::style {

// All of another style, which must outlive this one. Later entries override earlier ones.
constexpr StyleEntry Like(const Style& other) {
    return StyleEntry{PropertyId{}, &other};
}

constexpr StyleEntry Position(int x, int y) {
    return StyleEntry{PropertyId::X, StyleEntry::Lengths{{x, y}, 2}};
}

constexpr StyleEntry Size(int width, int height) {
    return StyleEntry{PropertyId::Width, StyleEntry::Lengths{{width, height}, 2}};
}

constexpr StyleEntry Bounds(int x, int y, int width, int height) {
    return StyleEntry{PropertyId::X, StyleEntry::Lengths{{x, y, width, height}, 4}};
}

constexpr StyleEntry Margins(int x, int y) {
    return StyleEntry{PropertyId::MarginX, StyleEntry::Lengths{{x, y}, 2}};
}

// A word is called with a value of its type.
template <typename T, typename Stored = T>
struct Word {
    PropertyId id;
    constexpr StyleEntry operator()(T value) const { return StyleEntry{id, PropertyValue{static_cast<Stored>(value)}}; }
};

struct FlagWord {
    PropertyId id;
    constexpr StyleEntry operator()(bool on = true) const { return StyleEntry{id, PropertyValue{int32_t{on}}}; }
};

template <typename T>
using EnumWord = Word<T, int32_t>;
using NumberWord = Word<int32_t>;
using ColourWord = Word<uint32_t>;

// Both also take a built-in picture: ImageId(art::kLogo), ImageFile(art::kFrontBackdrop).
struct ImageIdWord : Word<uint16_t, int32_t> {
    using Word::operator();
    constexpr StyleEntry operator()(const ImageRef& image) const { return (*this)(image.id); }
};

struct GuidWord : Word<EFI_GUID> {
    using Word::operator();
    constexpr StyleEntry operator()(const ImageRef& image) const { return (*this)(image.resource); }
};

constexpr NumberWord X{PropertyId::X};
constexpr NumberWord Y{PropertyId::Y};
constexpr NumberWord Width{PropertyId::Width};
constexpr NumberWord Height{PropertyId::Height};
constexpr NumberWord MarginX{PropertyId::MarginX};
constexpr NumberWord MarginY{PropertyId::MarginY};
constexpr FlagWord FitHeight{PropertyId::FitHeight};
constexpr FlagWord FitWidth{PropertyId::FitWidth};
constexpr FlagWord AutoSize{PropertyId::AutoSize};

constexpr FlagWord Focusable{PropertyId::Focusable};
constexpr FlagWord SingleSelection{PropertyId::SingleSelection};
constexpr FlagWord KeyRedirect{PropertyId::KeyRedirect};

constexpr GuidWord FontFamily{{PropertyId::FontFamily}};
constexpr NumberWord FontSize{PropertyId::FontSize};
constexpr EnumWord<TextPlacement> TextAlign{PropertyId::TextAlign};
constexpr EnumWord<TextPlacement> TextAlignVertical{PropertyId::TextAlignVertical};
constexpr ColourWord TextColour{PropertyId::TextColour};
constexpr ColourWord FocusColour{PropertyId::FocusColour};
constexpr ColourWord DisabledColour{PropertyId::DisabledColour};
constexpr ColourWord HoverColour{PropertyId::HoverColour};
constexpr ColourWord HoverFocusColour{PropertyId::HoverFocusColour};
constexpr ColourWord SelectedColour{PropertyId::SelectedColour};

constexpr NumberWord Opacity{PropertyId::Opacity};
constexpr ColourWord Background{PropertyId::Background};
constexpr ColourWord FocusBackground{PropertyId::FocusBackground};
constexpr ColourWord HoverBackground{PropertyId::HoverBackground};
constexpr ColourWord HoverFocusBackground{PropertyId::HoverFocusBackground};
constexpr ColourWord DisabledBackground{PropertyId::DisabledBackground};

constexpr FlagWord DrawFrameFill{PropertyId::DrawFrameFill};
constexpr FlagWord DrawFrameBorder{PropertyId::DrawFrameBorder};
constexpr FlagWord DrawFrameShadow{PropertyId::DrawFrameShadow};
constexpr ColourWord FrameBorder{PropertyId::FrameBorder};
constexpr ColourWord FocusFrameBorder{PropertyId::FocusFrameBorder};
constexpr ColourWord DisabledFrameBorder{PropertyId::DisabledFrameBorder};
constexpr ColourWord HoverFrameBorder{PropertyId::HoverFrameBorder};
constexpr ColourWord HoverFocusFrameBorder{PropertyId::HoverFocusFrameBorder};
constexpr ColourWord FrameFill{PropertyId::FrameFill};
constexpr ColourWord FocusFrameFill{PropertyId::FocusFrameFill};
constexpr ColourWord DisabledFrameFill{PropertyId::DisabledFrameFill};
constexpr ColourWord HoverFrameFill{PropertyId::HoverFrameFill};
constexpr ColourWord HoverFocusFrameFill{PropertyId::HoverFocusFrameFill};

constexpr GuidWord ImageFile{{PropertyId::ImageFile}};
constexpr GuidWord FocusImageFile{{PropertyId::FocusImageFile}};
constexpr GuidWord HoverImageFile{{PropertyId::HoverImageFile}};
constexpr GuidWord HoverFocusImageFile{{PropertyId::HoverFocusImageFile}};
constexpr GuidWord ImagePackage{{PropertyId::ImagePackage}};
constexpr GuidWord FocusImagePackage{{PropertyId::FocusImagePackage}};
constexpr GuidWord HoverImagePackage{{PropertyId::HoverImagePackage}};
constexpr GuidWord HoverFocusImagePackage{{PropertyId::HoverFocusImagePackage}};
constexpr ImageIdWord ImageId{{PropertyId::ImageId}};
constexpr ImageIdWord FocusImageId{{PropertyId::FocusImageId}};
constexpr ImageIdWord HoverImageId{{PropertyId::HoverImageId}};
constexpr ImageIdWord HoverFocusImageId{{PropertyId::HoverFocusImageId}};
constexpr GuidWord IconPackage{{PropertyId::IconPackage}};
constexpr GuidWord FocusIconPackage{{PropertyId::FocusIconPackage}};
constexpr GuidWord HoverIconPackage{{PropertyId::HoverIconPackage}};
constexpr GuidWord HoverFocusIconPackage{{PropertyId::HoverFocusIconPackage}};
constexpr GuidWord DisabledIconPackage{{PropertyId::DisabledIconPackage}};
constexpr ImageIdWord IconId{{PropertyId::IconId}};
constexpr ImageIdWord FocusIconId{{PropertyId::FocusIconId}};
constexpr ImageIdWord HoverIconId{{PropertyId::HoverIconId}};
constexpr ImageIdWord HoverFocusIconId{{PropertyId::HoverFocusIconId}};
constexpr ImageIdWord DisabledIconId{{PropertyId::DisabledIconId}};

constexpr EnumWord<ListOrientation> Orientation{PropertyId::Orientation};
constexpr NumberWord CrossExtra{PropertyId::CrossExtra};
constexpr NumberWord LeftMargin{PropertyId::LeftMargin};
constexpr NumberWord TopMargin{PropertyId::TopMargin};
constexpr NumberWord ColumnSpacing{PropertyId::ColumnSpacing};
constexpr NumberWord RowSpacing{PropertyId::RowSpacing};
constexpr NumberWord StartOffset{PropertyId::StartOffset};
constexpr NumberWord Spacing{PropertyId::Spacing};
constexpr EnumWord<WrapMode> Wrap{PropertyId::Wrap};
constexpr NumberWord TimerTicks{PropertyId::TimerTicks};
constexpr FlagWord ClipChildren{PropertyId::ClipChildren};
constexpr FlagWord ActivateOnMove{PropertyId::ActivateOnMove};
constexpr FlagWord NoWrap{PropertyId::NoWrap};
constexpr EnumWord<RowNavigation> RowMode{PropertyId::RowMode};

constexpr FlagWord Expandable{PropertyId::Expandable};
constexpr ImageIdWord ExpandedArrowId{{PropertyId::ExpandedArrowId}};
constexpr ImageIdWord CollapsedArrowId{{PropertyId::CollapsedArrowId}};
constexpr ImageIdWord TreeIconId{{PropertyId::TreeIconId}};
constexpr ImageIdWord HotTreeIconId{{PropertyId::HotTreeIconId}};

constexpr NumberWord TextX{PropertyId::TextX};
constexpr NumberWord TextRightMargin{PropertyId::TextRightMargin};
constexpr NumberWord FixedHeight{PropertyId::FixedHeight};
constexpr NumberWord TitleX{PropertyId::TitleX};
constexpr NumberWord TitleY{PropertyId::TitleY};
constexpr FlagWord FaceAutoSize{PropertyId::FaceAutoSize};
constexpr NumberWord IconSize{PropertyId::IconSize};
constexpr NumberWord ButtonWidth{PropertyId::ButtonWidth};
constexpr EnumWord<IconPlacement> IconSide{PropertyId::IconSide};
constexpr FlagWord ActivateOnFocus{PropertyId::ActivateOnFocus};
constexpr ColourWord LabelBackground{PropertyId::LabelBackground};
constexpr ColourWord FocusLabelBackground{PropertyId::FocusLabelBackground};
constexpr FlagWord ReportWhenUnfocusable{PropertyId::ReportWhenUnfocusable};
constexpr FlagWord ReportHover{PropertyId::ReportHover};
constexpr FlagWord SingleLine{PropertyId::SingleLine};
constexpr ImageIdWord SideIconId{{PropertyId::SideIconId}};
constexpr ImageIdWord HotSideIconId{{PropertyId::HotSideIconId}};

constexpr FlagWord AutoCommit{PropertyId::AutoCommit};
constexpr FlagWord CommitMasked{PropertyId::CommitMasked};

constexpr FlagWord FitRows{PropertyId::FitRows};
constexpr FlagWord OpenUpwards{PropertyId::OpenUpwards};
constexpr FlagWord CloseOnOutsideRelease{PropertyId::CloseOnOutsideRelease};
constexpr NumberWord DropButtonHeight{PropertyId::DropButtonHeight};
constexpr NumberWord DropButtonWidth{PropertyId::DropButtonWidth};
constexpr ColourWord ListTextColour{PropertyId::ListTextColour};
constexpr ColourWord ListBackground{PropertyId::ListBackground};
constexpr ColourWord ListFocusColour{PropertyId::ListFocusColour};
constexpr ColourWord ListFocusBackground{PropertyId::ListFocusBackground};
constexpr ColourWord ListHoverColour{PropertyId::ListHoverColour};
constexpr ColourWord ListHoverBackground{PropertyId::ListHoverBackground};
constexpr ColourWord RowTextColour{PropertyId::RowTextColour};
constexpr ColourWord RowBackground{PropertyId::RowBackground};
constexpr ColourWord RowFocusColour{PropertyId::RowFocusColour};
constexpr ColourWord RowFocusBackground{PropertyId::RowFocusBackground};
constexpr ColourWord RowHoverColour{PropertyId::RowHoverColour};
constexpr ColourWord RowHoverBackground{PropertyId::RowHoverBackground};
constexpr ColourWord RowHoverFocusColour{PropertyId::RowHoverFocusColour};
constexpr ColourWord RowHoverFocusBackground{PropertyId::RowHoverFocusBackground};

constexpr EnumWord<ToggleMode> ToggleTexts{PropertyId::ToggleTexts};
constexpr GuidWord OnImageFile{{PropertyId::OnImageFile}};
constexpr GuidWord OffImageFile{{PropertyId::OffImageFile}};
constexpr GuidWord OnDisabledImageFile{{PropertyId::OnDisabledImageFile}};
constexpr GuidWord OffDisabledImageFile{{PropertyId::OffDisabledImageFile}};
constexpr GuidWord OnHoverImageFile{{PropertyId::OnHoverImageFile}};
constexpr GuidWord OffHoverImageFile{{PropertyId::OffHoverImageFile}};
constexpr GuidWord OnFocusImageFile{{PropertyId::OnFocusImageFile}};
constexpr GuidWord OffFocusImageFile{{PropertyId::OffFocusImageFile}};
constexpr GuidWord OnHoverFocusImageFile{{PropertyId::OnHoverFocusImageFile}};
constexpr GuidWord OffHoverFocusImageFile{{PropertyId::OffHoverFocusImageFile}};
constexpr GuidWord OnImagePackage{{PropertyId::OnImagePackage}};
constexpr GuidWord OffImagePackage{{PropertyId::OffImagePackage}};
constexpr GuidWord OnDisabledImagePackage{{PropertyId::OnDisabledImagePackage}};
constexpr GuidWord OffDisabledImagePackage{{PropertyId::OffDisabledImagePackage}};
constexpr GuidWord OnHoverImagePackage{{PropertyId::OnHoverImagePackage}};
constexpr GuidWord OffHoverImagePackage{{PropertyId::OffHoverImagePackage}};
constexpr GuidWord OnHoverFocusImagePackage{{PropertyId::OnHoverFocusImagePackage}};
constexpr GuidWord OffHoverFocusImagePackage{{PropertyId::OffHoverFocusImagePackage}};
constexpr GuidWord OnFocusImagePackage{{PropertyId::OnFocusImagePackage}};
constexpr GuidWord OffFocusImagePackage{{PropertyId::OffFocusImagePackage}};
constexpr ImageIdWord OnImageId{{PropertyId::OnImageId}};
constexpr ImageIdWord OffImageId{{PropertyId::OffImageId}};
constexpr ImageIdWord OnDisabledImageId{{PropertyId::OnDisabledImageId}};
constexpr ImageIdWord OffDisabledImageId{{PropertyId::OffDisabledImageId}};
constexpr ImageIdWord OnHoverFocusImageId{{PropertyId::OnHoverFocusImageId}};
constexpr ImageIdWord OffHoverFocusImageId{{PropertyId::OffHoverFocusImageId}};
constexpr ImageIdWord OnHoverImageId{{PropertyId::OnHoverImageId}};
constexpr ImageIdWord OffHoverImageId{{PropertyId::OffHoverImageId}};
constexpr ImageIdWord OnFocusImageId{{PropertyId::OnFocusImageId}};
constexpr ImageIdWord OffFocusImageId{{PropertyId::OffFocusImageId}};

constexpr NumberWord DialStartAngle{PropertyId::DialStartAngle};
constexpr NumberWord DialEndAngle{PropertyId::DialEndAngle};
constexpr GuidWord DialFaceFile{{PropertyId::DialFaceFile}};
constexpr GuidWord FirstNeedleFile{{PropertyId::FirstNeedleFile}};
constexpr GuidWord SecondNeedleFile{{PropertyId::SecondNeedleFile}};
constexpr GuidWord DialFacePackage{{PropertyId::DialFacePackage}};
constexpr GuidWord FirstNeedlePackage{{PropertyId::FirstNeedlePackage}};
constexpr GuidWord SecondNeedlePackage{{PropertyId::SecondNeedlePackage}};
constexpr ImageIdWord DialFaceId{{PropertyId::DialFaceId}};
constexpr ImageIdWord FirstNeedleId{{PropertyId::FirstNeedleId}};
constexpr ImageIdWord SecondNeedleId{{PropertyId::SecondNeedleId}};

constexpr NumberWord FieldWidth{PropertyId::FieldWidth};
constexpr NumberWord FieldHeight{PropertyId::FieldHeight};
constexpr GuidWord UpArrowFile{{PropertyId::UpArrowFile}};
constexpr GuidWord UpArrowHoverFile{{PropertyId::UpArrowHoverFile}};
constexpr GuidWord UpArrowFocusFile{{PropertyId::UpArrowFocusFile}};
constexpr GuidWord DownArrowFile{{PropertyId::DownArrowFile}};
constexpr GuidWord DownArrowHoverFile{{PropertyId::DownArrowHoverFile}};
constexpr GuidWord DownArrowFocusFile{{PropertyId::DownArrowFocusFile}};
constexpr GuidWord SetButtonFile{{PropertyId::SetButtonFile}};
constexpr GuidWord SetButtonHoverFile{{PropertyId::SetButtonHoverFile}};
constexpr GuidWord SetButtonFocusFile{{PropertyId::SetButtonFocusFile}};
constexpr GuidWord CancelButtonFile{{PropertyId::CancelButtonFile}};
constexpr GuidWord CancelButtonHoverFile{{PropertyId::CancelButtonHoverFile}};
constexpr GuidWord CancelButtonFocusFile{{PropertyId::CancelButtonFocusFile}};
constexpr GuidWord UpArrowPackage{{PropertyId::UpArrowPackage}};
constexpr GuidWord UpArrowHoverPackage{{PropertyId::UpArrowHoverPackage}};
constexpr GuidWord UpArrowFocusPackage{{PropertyId::UpArrowFocusPackage}};
constexpr GuidWord DownArrowPackage{{PropertyId::DownArrowPackage}};
constexpr GuidWord DownArrowHoverPackage{{PropertyId::DownArrowHoverPackage}};
constexpr GuidWord DownArrowFocusPackage{{PropertyId::DownArrowFocusPackage}};
constexpr GuidWord SetButtonPackage{{PropertyId::SetButtonPackage}};
constexpr GuidWord SetButtonHoverPackage{{PropertyId::SetButtonHoverPackage}};
constexpr GuidWord SetButtonFocusPackage{{PropertyId::SetButtonFocusPackage}};
constexpr GuidWord CancelButtonPackage{{PropertyId::CancelButtonPackage}};
constexpr GuidWord CancelButtonHoverPackage{{PropertyId::CancelButtonHoverPackage}};
constexpr GuidWord CancelButtonFocusPackage{{PropertyId::CancelButtonFocusPackage}};
constexpr ImageIdWord UpArrowId{{PropertyId::UpArrowId}};
constexpr ImageIdWord UpArrowHoverId{{PropertyId::UpArrowHoverId}};
constexpr ImageIdWord UpArrowFocusId{{PropertyId::UpArrowFocusId}};
constexpr ImageIdWord DownArrowId{{PropertyId::DownArrowId}};
constexpr ImageIdWord DownArrowHoverId{{PropertyId::DownArrowHoverId}};
constexpr ImageIdWord DownArrowFocusId{{PropertyId::DownArrowFocusId}};
constexpr ImageIdWord SetButtonId{{PropertyId::SetButtonId}};
constexpr ImageIdWord SetButtonHoverId{{PropertyId::SetButtonHoverId}};
constexpr ImageIdWord SetButtonFocusId{{PropertyId::SetButtonFocusId}};
constexpr ImageIdWord CancelButtonId{{PropertyId::CancelButtonId}};
constexpr ImageIdWord CancelButtonHoverId{{PropertyId::CancelButtonHoverId}};
constexpr ImageIdWord CancelButtonFocusId{{PropertyId::CancelButtonFocusId}};

constexpr Word<const FanCurveRecord*> Curves{PropertyId::Curves};
constexpr NumberWord PlotWidth{PropertyId::PlotWidth};
constexpr NumberWord PlotHeight{PropertyId::PlotHeight};
constexpr NumberWord PlotOffsetX{PropertyId::PlotOffsetX};
constexpr NumberWord PlotOffsetY{PropertyId::PlotOffsetY};
constexpr Word<const GraphDescriptor*> Graph{PropertyId::Graph};
constexpr ColourWord CurveColour{PropertyId::CurveColour};

}  // namespace foyer::style
