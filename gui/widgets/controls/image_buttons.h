// The three buttons that are drawn from pictures.
#pragma once

#include "gui/widgets/controls/state_image.h"
#include "gui/widgets/motion/animation.h"

namespace foyer {

// A picture with a short white text on it: its value.
class CTitledImageButton final : public CStateImage {
public:
    explicit CTitledImageButton(CView* parent);

    void ApplyProperties(const PropertyList& list) override;
    void SetValue(SettingValue value) override;
    CLabel* GetLabel() const { return label_; }

private:
    static constexpr gfx::Point kCentred{-1, -1};

    CLabel* const label_;
    gfx::Point titleAt_ = kCentred;
};

// Its owner changes the picture with SetImageId() and then StartTransition(): the new one slides in from the right
// while the old one fades, or it grows from the left.
class CFadeImageButton final : public CStateImage {
public:
    explicit CFadeImageButton(CView* parent);

    void SetGrowMode(bool grow) { grows_ = grow; }
    void SetImageId(uint16_t id);
    void StartTransition();

    CView* GetContentView() const override { return GetView(); }
    void UpdateAppearance() override;
    void Click(const PointerEvent& event) override;

private:
    void AnimationStep(double fraction);
    void AnimationEnded();

    bool grows_ = false;
    CAnimation transition_;
};

// Has two sets of pictures, between which its owner chooses: off is the normal and the focused picture, on is the
// hover and the hover-focused one.
class CPictureButton final : public CStateImage {
public:
    using CStateImage::CStateImage;

    void SetAlternatePicture(bool on);

    void Activate() override;
    void UpdateAppearance() override;
    void Click(const PointerEvent& event) override;
    bool Command(UiActionCode action) override { return CommandActivate(action); }

private:
    bool alternate_ = false;
};

}  // namespace foyer
