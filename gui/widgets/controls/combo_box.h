// CComboBox: the chosen option as a title, with the others in a drop-down.
//
// Its options are OptionTexts and its value is an OptionIndex. A choice is reported as the option list reports it, and
// shows only once the owner has set it.
#pragma once

#include "gui/widgets/controls/option_list.h"
#include "gui/widgets/controls/push_button.h"

namespace foyer {

class CComboBox final : public CTextWidget {
public:
    explicit CComboBox(CView* parent);
    ~CComboBox() override;

    void ApplyProperties(const PropertyList& list) override;
    void SetOptions(WidgetOptions options) override;
    void SetValue(SettingValue value) override;
    void SetState(WidgetState state) override;
    void UpdateAppearance() override;

    bool IsOpen() const { return open_; }
    void OpenDropDown();
    void CloseDropDown();
    COptionList* GetDropDown() const { return list_; }

    bool Command(UiActionCode action) override;
    void Click(const PointerEvent& event) override;
    void OutsideRelease(const PointerEvent& event) override;
    void FocusLost() override;
    void Notify(NotifyCode) override {}
    void WidthChanged() override;
    void HeightChanged() override;

private:
    void ShowTitle();
    void ShowTagMode(bool on);
    void PlaceParts();
    void FillDropDown();
    int DropDownY() const;
    void OnButton();
    void OnList(WidgetAction& action);

    CPushButton* const button_;
    COptionList* const list_;
    WidgetLooks styledLooks_;  // Looks() has a markup's colours on top of these
    bool styledShadow_ = true;
    bool styledBorder_ = true;
    bool open_ = false;
    bool opensUpwards_ = true;
    bool tagMode_ = false;
    bool rowsStale_ = true;
};

}  // namespace foyer
