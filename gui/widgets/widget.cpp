#include "gui/widgets/widget.h"

#include "gui/application.h"
#include "gui/gui_state.h"
#include "gui/input/cursor.h"
#include "gui/text/label.h"
#include "gui/widgets/widget_context.h"

namespace foyer {
namespace {

constexpr uint32_t kGlideMs = 100;

constexpr struct {
    UiActionCode key;
    NotifyCode code;
} kNavigation[] = {
    {UiActionCode::Left, NotifyCode::Left},     {UiActionCode::Right, NotifyCode::Right},
    {UiActionCode::Up, NotifyCode::Up},         {UiActionCode::Down, NotifyCode::Down},
    {UiActionCode::PageUp, NotifyCode::PageUp}, {UiActionCode::PageDown, NotifyCode::PageDown},
    {UiActionCode::Next, NotifyCode::Tab},      {UiActionCode::Home, NotifyCode::Home},
    {UiActionCode::End, NotifyCode::End},
};

void ReadLayoutParameters(const PropertyList& list, LayoutParameters& layout) {
    list.Read(PropertyId::Orientation, layout.orientation);
    list.Read(PropertyId::CrossExtra, layout.crossExtra);
    list.Read(PropertyId::LeftMargin, layout.leftMargin);
    list.Read(PropertyId::TopMargin, layout.topMargin);
    list.Read(PropertyId::ColumnSpacing, layout.columnSpacing);
    list.Read(PropertyId::RowSpacing, layout.rowSpacing);
    list.Read(PropertyId::StartOffset, layout.startOffset);
    list.Read(PropertyId::Spacing, layout.spacing);
}

}  // namespace

std::optional<UiActionCode> NavigationKeyOf(NotifyCode code) {
    for (const auto& entry : kNavigation) {
        if (entry.code == code) return entry.key;
    }
    return std::nullopt;
}

CWidget::CWidget(CView* parent) : CWidgetBase(parent), glide_(kGlideMs, EaseInCubic) {
    CView* view = GetView();
    view->SetPointerTarget(true);
    view->SetShadow(false);
    view->SetBorder(false);
    view->SetBackgroundFill(false);
    if (CWidget* container = ParentWidget()) container->WidgetAdded(*this);
}

CWidget* CWidget::Of(const CView* view) {
    return view && view->GetListener() ? view->GetListener()->AsWidget() : nullptr;
}

CWidget* CWidget::ParentWidget() const {
    for (const CView* view = GetView()->GetParent(); view; view = view->GetParent()) {
        if (CWidget* widget = Of(view)) return widget;
    }
    return nullptr;
}

void CWidget::ApplyWidgetProperties(const PropertyList& list) {
    looks_.Read(list);
    ReadLayoutParameters(list, layout_);
    fontFamily_ = list.Get<EFI_GUID>(PropertyId::FontFamily);
    list.Read(PropertyId::FontSize, fontSize_);
    list.Read(PropertyId::FitHeight, fit_.height);
    list.Read(PropertyId::FitWidth, fit_.width);
    list.Read(PropertyId::AutoSize, fit_.size);
    for (const Property& property : list) ApplyViewProperty(property);
}

void CWidget::ApplyViewProperty(const Property& property) {
    CView* view = GetView();
    switch (property.id) {
    case PropertyId::X: view->SetX(property.Number()); break;
    case PropertyId::Y: view->SetY(property.Number()); break;
    case PropertyId::Width: view->SetWidth(property.Number()); break;
    case PropertyId::Height: view->SetHeight(property.Number()); break;
    case PropertyId::MarginX: SetInsets({property.Number(), Insets().y}); break;
    case PropertyId::MarginY: SetInsets({Insets().x, property.Number()}); break;
    case PropertyId::TextColour: view->SetForegroundColour(property.Colour()); break;
    case PropertyId::Background: view->SetBackgroundColour(property.Colour()); break;
    case PropertyId::Opacity: view->SetAlpha(static_cast<uint8_t>(property.Number())); break;
    case PropertyId::Focusable: view->SetFocusable(property.Flag()); break;
    case PropertyId::SingleSelection: view->SetSelectLinked(property.Flag()); break;
    case PropertyId::KeyRedirect: view->SetKeyRedirect(property.Flag()); break;
    case PropertyId::DrawFrameFill: view->SetBackgroundFill(property.Flag()); break;
    case PropertyId::DrawFrameBorder: view->SetBorder(property.Flag()); break;
    case PropertyId::DrawFrameShadow: view->SetShadow(property.Flag()); break;
    default: break;
    }
}

void CWidget::SetFaceImage(Look look, const EFI_GUID& guid, uint16_t id) {
    WidgetImage& picture = looks_.face[look];
    if (id != 0) {
        picture.packaged = {id, guid};
    } else {
        picture.file = guid;
    }
}

void CWidget::ApplyFont(CLabel* label) const {
    if (fontFamily_) label->SetFontKey(fontFamily_);
    label->SetFontSize(fontSize_);
}

std::optional<std::u16string> CWidget::ValueText(NumberFormat format) const {
    return FormatSettingValue(value_, valueType_, format);
}

void CWidget::SetState(WidgetState state) {
    state_ = state;
    const bool visible = state != WidgetState::Hidden;
    if (GetView()->IsVisible() != visible) GetView()->SetVisible(visible);
    GetView()->SetFocusEnabled(IsEnabled());
}

void CWidget::RegisterFocus() {
    if (GetView()->IsFocusable()) FocusGroup().AddView(GetView(), IsEnabled());
}

Look CWidget::CurrentLook() const {
    if (state_ == WidgetState::Disabled) return Look::Disabled;
    if (hovered_) return focused_ ? Look::HoverFocused : Look::Hover;
    return focused_ ? Look::Focused : Look::Normal;
}

void CWidget::UpdateAppearance() {
    const Look look = CurrentLook();
    ShowFrameColours(looks_.frameBorder[look], looks_.frameFill[look]);
}

void CWidget::PointerEnter(const PointerEvent&) {
    if (hovered_) return;
    hovered_ = true;
    Post(NotifyCode::PointerEntered);
    ShowCursor(true);
}

void CWidget::PointerLeave(const PointerEvent&) {
    hovered_ = false;
    Post(NotifyCode::PointerLeft);
    ShowCursor(false);
}

void CWidget::ShowCursor(bool hand) const {
    CCursor* cursor = CApplication::GetInstance().GetCursor();
    if (cursor && CanReport()) cursor->SetShape(hand ? CursorShape::Hand : CursorShape::Arrow);
}

void CWidget::FocusGained() {
    focused_ = true;
    SetLastFocusedView(GetView());
    Post(NotifyCode::FocusGained);
}

void CWidget::FocusLost() {
    focused_ = false;
    Post(NotifyCode::FocusLost);
}

bool CWidget::Command(UiActionCode action) {
    for (const auto& entry : kNavigation) {
        if (entry.key != action) continue;
        Post(entry.code);
        return true;
    }
    return false;
}

void CWidget::FocusGainedUpdate() {
    CWidget::FocusGained();
    UpdateAppearance();
}

void CWidget::SetStateUpdate(WidgetState state) {
    CWidget::SetState(state);
    if (state != WidgetState::Hidden) UpdateAppearance();
}

bool CWidget::PointerEnterUpdate(const PointerEvent& event) {
    if (!IsEnabled() || hovered_) return false;
    CWidget::PointerEnter(event);
    UpdateAppearance();
    return true;
}

bool CWidget::PointerLeaveUpdate(const PointerEvent& event) {
    // One that was disabled under the pointer still has to let go of it.
    if (!IsEnabled() && !hovered_) return false;
    CWidget::PointerLeave(event);
    UpdateAppearance();
    return true;
}

bool CWidget::CommandActivate(UiActionCode action) {
    if (action != UiActionCode::Select) return CWidget::Command(action);
    Activate();
    return true;
}

void CWidget::ForwardNotification(NotifyCode code) {
    if (code == NotifyCode::RevealFocus || code == NotifyCode::FocusGained || code == NotifyCode::FocusLost) Post(code);
}

WidgetAction CWidget::Send(WidgetAction action) {
    const Ref protect(this);
    // A copy, since the owner may bind the widget anew from within the call.
    if (const ActionCallback callback = callback_) callback(userData_, action);
    return action;
}

CFocusGroup& CWidget::FocusGroup() {
    return CGuiState::GetInstance().GetFocusGroup();
}

CView* CWidget::BroadcastNavigate(FocusNeighbour mode) {
    return FocusGroup().FindNeighbour(mode);
}

void CWidget::BroadcastReorderFocus(std::span<CView* const> views) {
    FocusGroup().Reorder(views);
}

void CWidget::BroadcastInsertFocus(CView* anchor, std::span<CView* const> views) {
    FocusGroup().InsertViews(anchor, views);
}

void CWidget::BroadcastRemoveFocus(std::span<CView* const> views) {
    FocusGroup().RemoveViews(views);
}

const KeyCodeRecord* CWidget::GetKeyRecord(bool extended) {
    const CGuiState& state = CGuiState::GetInstance();
    if (extended && !state.GetKeyCodeProtocol()) return nullptr;
    return &state.GetLastKey();
}

char16_t CWidget::GetKeyChar() {
    return GetKeyRecord(false)->character;
}

uint16_t CWidget::GetKeyScanCode() {
    return GetKeyRecord(false)->scanCode;
}

void CWidget::AlignTo(CView* panel, const gfx::Rect& area, const CView* viewport, Axis axis, Edge edge, int margin,
                      Motion motion) {
    const int wanted = EdgeOf(viewport->GetBounds().Outset(-margin), axis, edge);
    const gfx::Point target = PositionOf(panel) + WithAlong(axis, {}, wanted - EdgeOf(area, axis, edge));
    if (motion == Motion::Glide) {
        glide_.Start(panel, target);
    } else {
        glide_.Stop();
        MoveTo(panel, target);
    }
}

void CWidget::ScrollIntoView(CView* panel, const gfx::Rect& area, const CView* viewport, Axis axis, Edge first,
                             int margin, Motion motion) {
    const gfx::Rect shown = viewport->GetBounds();
    const bool before = EdgeOf(area, axis, Edge::Leading) < EdgeOf(shown, axis, Edge::Leading);
    const bool beyond = EdgeOf(area, axis, Edge::Trailing) > EdgeOf(shown, axis, Edge::Trailing);
    if (!before && !beyond) return;
    const Edge edge = before && beyond ? first : before ? Edge::Leading : Edge::Trailing;
    AlignTo(panel, area, viewport, axis, edge, margin, motion);
}

void CReactiveWidget::PointerEnter(const PointerEvent& event) {
    if (PointerEnterUpdate(event)) HoverChanged(event);
}

void CReactiveWidget::PointerLeave(const PointerEvent& event) {
    if (PointerLeaveUpdate(event)) HoverChanged(event);
}

void CReactiveWidget::FocusLost() {
    CWidget::FocusLost();
    UpdateAppearance();
}

}  // namespace foyer
