// A screen that uses every kind of drawing. The native tests and a probe on the emulator both show it.
#pragma once

#include "gui/gfx/canvas.h"
#include "gui/text/font_table.h"
#include "gui/text/label.h"

namespace foyer::test {

inline constexpr Colour kSceneGround = 0xFF1F2630;
inline constexpr Colour kScenePanel = 0xFF151A22;
inline constexpr Colour kSceneText = 0xFFF2F5F8;
inline constexpr Colour kSceneAccent = 0xFF1CECFE;

class SceneFrame : public CControl {
public:
    static constexpr int kShadow = 14;

    using CControl::CControl;

    void Draw(gfx::Canvas& canvas) override {
        constexpr int kRadius = 10;
        ++draws;
        // The inset leaves a margin for the shadow: a view of 480 by 620 gets a panel from 14 to
        // 466 across and from 14 to 606 down. The blur is 2 less than that margin.
        const auto frame = gfx::RectF(0, 0, GetView()->GetWidth(), GetView()->GetHeight()).Inset(kShadow);
        canvas.DrawRoundRect(frame, kRadius, {.blur = {kShadow - 2, gfx::BlurStyle::Outer}});
        canvas.DrawRoundRect(frame, kRadius, {.colour = kScenePanel});
        canvas.DrawRoundRect(frame, kRadius, {.colour = kSceneAccent, .style = gfx::PaintStyle::Stroke});
    }

    // Tests read this to tell a real redraw from a reused picture.
    int draws = 0;
};

inline CLabel* AddSceneLabel(CView* parent, const gfx::Rect& place, std::u16string_view text, int fontSize = 18) {
    CLabel* label = parent->Add<CLabel>();
    label->GetView()->SetBounds(place.left, place.top, place.Width(), place.Height());
    label->GetView()->SetForegroundColour(kSceneText);
    label->SetFontSize(fontSize);
    label->SetText(text);
    return label;
}

// A label test looks up each of these characters in the regular, medium and bold fonts, so a
// character added here must exist in all three.
inline constexpr std::u16string_view kSceneLanguages[] = {
    u"English: Save changes and reset ← ↑ ↓ →",
    u"Français : Paramètres avancés, œuvre",
    u"Deutsch: Lüftergeschwindigkeit, Größe",
    u"Español: ¿Guardar la configuración?",
    u"Русский: Сохранить изменения",
    u"繁體中文",
    u"简体中文",
    u"日本語",
    u"한국어",
};

inline void AddSceneTexts(CView* panel) {
    constexpr int kLeft = 36, kRight = 440, kRow = 36;
    // The rows run down from 30: nine of 36 end at 354 and four of 24 at 450. One more row and a
    // paragraph of two rows then end at 558, above the panel's lower edge at 606.
    int y = 30;
    for (const std::u16string_view text : kSceneLanguages) {
        AddSceneLabel(panel, {kLeft, y, kRight, y + kRow}, text);
        y += kRow;
    }
    for (const int size : {11, 12, 14, 16}) {
        AddSceneLabel(panel, {kLeft, y, kRight, y + 24}, u"CPU Core Voltage 1.216 V, 42 °C, 繁體中文", size);
        y += 24;
    }
    // Holds both forms of the escape, the real character and the one typed out with a backslash.
    AddSceneLabel(panel, {kLeft, y, kRight, y + kRow}, u"Medium \x1b[1;31;40mred \\x1b[1;33;40myellow")
        ->SetFontKey(kMediumFontGuid);
    AddSceneLabel(panel, {kLeft, y + kRow, kRight, y + 3 * kRow},
                  u"A paragraph that is too long for one line breaks between its words, and is centred.")
        ->SetHorizontalAlignment(Alignment::Centre);
}

// The pictures are "scene.png", "scene.jpg" and "scene.bmp" on any drive.
inline void BuildScene(CView* root) {
    root->SetBackgroundColour(kSceneGround);
    CLabel* title = AddSceneLabel(root, {40, 20, 984, 80}, u"Toolkit scene", 36);
    title->SetFontKey(kBoldFontGuid);
    title->GetView()->SetShadow(true);

    CView* texts = root->Add<SceneFrame>()->GetView();
    texts->SetBounds(26, 90, 480, 620);
    AddSceneTexts(texts);

    // One of the view tests gives a layout to the last child of the scene's root, which is this
    // frame. A view added after it would take its place there.
    CView* pictures = root->Add<SceneFrame>()->GetView();
    pictures->SetBounds(520, 90, 480, 620);
    int y = 40;
    for (const char* path : {"file://scene.png", "file://scene.jpg", "file://scene.bmp"}) {
        for (const int x : {60, 280}) {
            CView* picture = pictures->AddView();
            picture->SetBounds(x, y, 128, 128);
            picture->SetImagePath(path);
            picture->SetShowBackgroundImage(true);
        }
        // The last child is the right-hand copy, just added at x = 280. It turns about 64, 64, the
        // middle of its 128 pixels, while the left copy stays upright and opaque.
        pictures->GetLastChild()->SetRotationCentre(64, 64);
        pictures->GetLastChild()->SetRotation(20);
        pictures->GetLastChild()->SetAlpha(160);
        y += 190;
    }
}

}  // namespace foyer::test
