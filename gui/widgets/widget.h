// CWidget: the base of every setup widget, with the protocol by which a page model drives it.
//
// Make one with parent->Add<CPushButton>() or MakeWidgetForNode(). Bind it (SetUserData, ApplyProperties, SetCallback),
// then fill it (SetOptions, SetValueType, SetValue, SetFocusable, SetState, RegisterFocus).
#pragma once

#include <span>

#include "engine/keys.h"
#include "gui/widgets/looks.h"
#include "gui/widgets/notify_code.h"
#include "gui/widgets/widget_base.h"
#include "gui/widgets/widget_event.h"
#include "gui/widgets/widget_options.h"

namespace foyer {

class CFocusGroup;
enum class FocusNeighbour;
class CLabel;

enum class WidgetState : uint8_t { Normal, Disabled, Hidden };

enum class Motion { Glide, Jump };

// The containers' properties, in design pixels.
struct LayoutParameters {
    ListOrientation orientation = ListOrientation::Unset;
    int crossExtra = 0;
    int leftMargin = 0, topMargin = 0, columnSpacing = 0, rowSpacing = 0;
    int startOffset = 0, spacing = 0;
};

// FitHeight, FitWidth and AutoSize. They are kept here, and not as flags of the widget's view: the content view follows
// that view's size, so the two would chase each other. A subclass sets the view's size itself.
struct FitFlags {
    bool height = false, width = false, size = false;
};

class CWidget : public CWidgetBase {
public:
    explicit CWidget(CView* parent);

    // The widget of a view; null for a null view, a plain one, or that of another component.
    static CWidget* Of(const CView* view);
    CWidget* AsWidget() final { return this; }
    CWidget* ParentWidget() const;

    // The owner's object that the widget stands for; null is none.
    void SetUserData(void* userData) { userData_ = userData; }
    void* GetUserData() const { return userData_; }
    void SetCallback(ActionCallback callback) { callback_ = std::move(callback); }

    // An override calls ApplyWidgetProperties() first.
    virtual void ApplyProperties(const PropertyList& list) { ApplyWidgetProperties(list); }

    // An override calls these first, and then reads GetValue() or GetOptions().
    virtual void SetOptions(WidgetOptions options) { options_ = std::move(options); }
    virtual void SetValueType(SettingValueType type) { valueType_ = type; }
    virtual void SetValue(SettingValue value) { value_ = std::move(value); }
    const WidgetOptions& GetOptions() const { return options_; }
    SettingValueType GetValueType() const { return valueType_; }
    const SettingValue& GetValue() const { return value_; }
    std::optional<std::u16string> ValueText(NumberFormat format = NumberFormat::SignedDecimal) const;

    virtual void SetState(WidgetState state);
    WidgetState GetState() const { return state_; }
    bool IsEnabled() const { return state_ == WidgetState::Normal; }
    virtual void SetFocusable(bool focusable) { GetView()->SetFocusable(focusable); }
    // Lists a focusable widget in the focus group, where it can take the focus while it is enabled.
    void RegisterFocus();

    bool IsHovered() const { return hovered_; }
    bool IsFocused() const { return focused_; }
    bool IsSelected() const { return GetView()->IsSelected(); }
    // A latched button, which looks disabled. The owner calls UpdateAppearance() afterwards.
    bool IsPressed() const { return pressed_; }
    void SetPressed(bool pressed) { pressed_ = pressed; }

    // The parent for the widgets of the node's children; null for a widget that has no place for them.
    virtual CView* GetContentView() const { return nullptr; }
    virtual void Activate() {}

    // Composite widgets style their parts through these; call UpdateAppearance() afterwards.
    WidgetLooks& Looks() { return looks_; }
    const WidgetLooks& Looks() const { return looks_; }
    // A face picture: the firmware file `guid` when `id` is 0, else picture `id` of the package `guid`. A look counts
    // its picture as present once one is set, so the hover and focused setters need no flag of their own.
    void SetNormalImage(const EFI_GUID& guid, uint16_t id) { SetFaceImage(Look::Normal, guid, id); }
    void SetHoverImageData(const EFI_GUID& guid, uint16_t id) { SetFaceImage(Look::Hover, guid, id); }
    void SetFocusedImageData(const EFI_GUID& guid, uint16_t id) { SetFaceImage(Look::Focused, guid, id); }
    void SetHoverImage(const EFI_GUID& guid, uint16_t id) { SetHoverImageData(guid, id); }
    void SetFocusedImage(const EFI_GUID& guid, uint16_t id) { SetFocusedImageData(guid, id); }
    void SetFontFamily(const std::optional<EFI_GUID>& family) { fontFamily_ = family; }
    void SetFontSize(int pixels) { fontSize_ = pixels; }
    const std::optional<EFI_GUID>& GetFontFamily() const { return fontFamily_; }
    int GetFontSize() const { return fontSize_; }  // 0: the class's own

    // Disabled, else by hover and focus. The pressed and selected flags are for the classes that show them.
    Look CurrentLook() const;
    // Shows the frame colours of the current look.
    virtual void UpdateAppearance();

    // Each tells the container; the pointer also becomes a hand over a widget that would report a click.
    void PointerEnter(const PointerEvent& event) override;
    void PointerLeave(const PointerEvent& event) override;
    void FocusGained() override;
    void FocusLost() override;
    // Posts the navigation keys to the container, and handles no others.
    bool Command(UiActionCode action) override;
    void Notify(NotifyCode code) override { ForwardNotification(code); }

protected:
    // The properties that every widget has. Pictures are only stored, in Looks(): each class shows those it has a
    // place for, on a view of its own, so that shown on the widget's view as well they would be drawn twice. The frame
    // colours, too, wait for UpdateAppearance().
    void ApplyWidgetProperties(const PropertyList& list);
    // Passes on RevealFocus, FocusGained and FocusLost, and drops the other codes.
    void ForwardNotification(NotifyCode code);
    // The base handlers, and then the look, for the widgets whose look follows the focus and the state.
    void FocusGainedUpdate();
    void SetStateUpdate(WidgetState state);
    // True when the hover changed.
    bool PointerEnterUpdate(const PointerEvent& event);
    bool PointerLeaveUpdate(const PointerEvent& event);

    // A widget is being made somewhere below this one. Only its CWidget part exists yet.
    virtual void WidgetAdded(CWidget& /*child*/) {}

    // Command() for widgets that Enter activates.
    bool CommandActivate(UiActionCode action);
    void Post(NotifyCode code) { GetView()->NotifyAncestor(code); }

    // The usual condition for an event: a callback, user data and a focusable view.
    bool CanReport() const { return callback_ && userData_ && GetView()->IsFocusable(); }
    bool HasCallback() const { return callback_ != nullptr; }
    // Report() sends only when CanReport(); Send() whenever there is a callback. Both return the action as the
    // callback left it. Whoever goes on after them, and was not called through a view, holds `Ref protect(this);`.
    WidgetAction Report(WidgetAction action) { return CanReport() ? Send(std::move(action)) : action; }
    WidgetAction Send(WidgetAction action);

    static CFocusGroup& FocusGroup();
    // What the widgets ask of the focus group: a neighbour of the focus, and changes to the order.
    static CView* BroadcastNavigate(FocusNeighbour mode);
    static void BroadcastReorderFocus(std::span<CView* const> views);
    static void BroadcastInsertFocus(CView* anchor, std::span<CView* const> views);
    static void BroadcastRemoveFocus(std::span<CView* const> views);
    // The last key read; with `extended`, null where the firmware has no key-code input, whose shift state it carries.
    static const KeyCodeRecord* GetKeyRecord(bool extended);
    static char16_t GetKeyChar();
    static uint16_t GetKeyScanCode();

    // Gives the label the font family and the font size, where they are set.
    void ApplyFont(CLabel* label) const;
    const LayoutParameters& Layout() const { return layout_; }
    const FitFlags& Fit() const { return fit_; }

    // Moves `panel` so that an edge of `area` (on the screen) stands `margin` inside the same edge of `viewport`.
    void AlignTo(CView* panel, const gfx::Rect& area, const CView* viewport, Axis axis, Edge edge, int margin,
                 Motion motion);
    // The same, at whichever edge `area` sticks out (`first` if at both); nothing when all of it shows.
    void ScrollIntoView(CView* panel, const gfx::Rect& area, const CView* viewport, Axis axis, Edge first, int margin,
                        Motion motion);
    void StopGlide() { glide_.Stop(); }

    bool hovered_ = false;
    bool focused_ = false;

private:
    void ApplyViewProperty(const Property& property);
    void SetFaceImage(Look look, const EFI_GUID& guid, uint16_t id);
    void ShowCursor(bool hand) const;

    WidgetState state_ = WidgetState::Normal;
    bool pressed_ = false;
    void* userData_ = nullptr;
    ActionCallback callback_;
    SettingValueType valueType_ = SettingValueType::None;
    SettingValue value_;
    WidgetOptions options_;
    WidgetLooks looks_;
    std::optional<EFI_GUID> fontFamily_;
    int fontSize_ = 0;
    LayoutParameters layout_;
    FitFlags fit_;
    PositionTween glide_;
};

// The base of the widgets whose look follows the pointer, the focus, the selection and the state: each change ends in
// UpdateAppearance(). One that is not enabled ignores the pointer.
class CReactiveWidget : public CWidget {
public:
    using CWidget::CWidget;

    void PointerEnter(const PointerEvent& event) override;
    void PointerLeave(const PointerEvent& event) override;
    void FocusGained() override { FocusGainedUpdate(); }
    void FocusLost() override;
    void SelectedChanged() override { UpdateAppearance(); }
    void SetState(WidgetState state) override { SetStateUpdate(state); }

protected:
    // After the look has followed the pointer's coming or going; IsHovered() says which.
    virtual void HoverChanged(const PointerEvent&) {}
};

// The key that a navigation code stands for.
std::optional<UiActionCode> NavigationKeyOf(NotifyCode code);

}  // namespace foyer
