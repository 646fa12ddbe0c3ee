// CControl: the base of every component. A component decides what its view shows and what input does to it.
#pragma once

#include <cstdint>

namespace foyer {

namespace gfx {
class Canvas;
}
class CView;
class CWidget;
enum class UiActionCode : uint32_t;
enum class NotifyCode : uint32_t;

struct PointerEvent {
    // Relative to the view that first got the event; bubbling does not change them.
    int x = 0;
    int y = 0;
    CView* target = nullptr;  // the view under the pointer, if any
};

// A class's identity is the address of its key: static constexpr KindKey kKind{"CComboBox"};
struct KindKey {
    const char* name;
};

// Make one with parent->Add<CLabel>(), never on the stack or with MakeRef. The parent view owns the component's
// view, and that view owns the component, so plain pointers to one's own parts stay good for as long as one lives
// (the destructor included). A Ref<> to a component counts on its view and keeps both alive; views hold such a
// reference while they deliver an event, so a handler may remove its own view.
class CControl {
public:
    // Makes the component's view as the last child of `parent`, and tells the parent's layout.
    explicit CControl(CView* parent);
    virtual ~CControl() = default;
    CControl(const CControl&) = delete;
    CControl& operator=(const CControl&) = delete;

    CView* GetView() const { return view_; }
    void AddRef() const;
    void Release() const;

    // Called while the view is dirty and has content; (0, 0) is the view's corner.
    virtual void Draw(gfx::Canvas&) {}

    // These pass the event to the parent view.
    virtual void PointerDown(const PointerEvent& event);
    virtual void PointerUp(const PointerEvent& event);
    virtual void OutsideRelease(const PointerEvent& event);  // to the focused view, when another was pressed
    virtual void Click(const PointerEvent& event);
    virtual void ThirdButton(const PointerEvent& event);
    virtual void PointerEnter(const PointerEvent& event);  // repeated for every move over the view
    virtual void PointerLeave(const PointerEvent& event);

    virtual void DragMove(const PointerEvent&) {}
    // True when the key was handled; else the ancestors are asked.
    virtual bool Command(UiActionCode) { return false; }
    virtual void FocusGained() {}
    virtual void FocusLost() {}
    virtual void XChanged() {}
    virtual void YChanged() {}
    virtual void WidthChanged() {}
    virtual void HeightChanged() {}
    virtual void OnTimer() {}
    virtual void Notify(NotifyCode) {}
    virtual void SelectedChanged() {}

    virtual CWidget* AsWidget() { return nullptr; }

    // The exact class, with no inheritance.
    bool IsKind(const KindKey& key) const { return kindKey_ == &key; }
    const KindKey* GetKindKey() const { return kindKey_; }
    void SetKindKey(const KindKey& key) { kindKey_ = &key; }
    template <typename T>
    T* As() {
        return IsKind(T::kKind) ? static_cast<T*>(this) : nullptr;
    }

private:
    CView* view_;
    const KindKey* kindKey_ = nullptr;
};

}  // namespace foyer
