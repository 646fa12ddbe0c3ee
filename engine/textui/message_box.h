// A box with a message and, below it, buttons or a progress bar.
#pragma once

#include <vector>

#include "engine/textui/decorations.h"
#include "engine/textui/memo.h"
#include "engine/textui/popup.h"

namespace foyer {

// Esc gives the second answer in any box, whatever its buttons.
inline constexpr uint8_t kFirstAnswer = 0;
inline constexpr uint8_t kSecondAnswer = 1;

struct TextBoxContent {
    std::u16string title;
    std::u16string text;
    BoxType type = BoxType::NoButtons;
    std::u16string footer;
    uint32_t colourStyle = 0;
    std::vector<std::u16string> labels;  // for BoxType::Custom
};

// Only while the graphical setup runs does the box take its image away with it.
class UiMessageBox : public UiPopup {
public:
    explicit UiMessageBox(TextBoxContent content);

    // The buttons and the text's alignment. The box is laid out anew for them.
    void SetType(BoxType type);
    void SetText(std::u16string text) { memo_.SetText(std::move(text)); }
    void SetPercent(size_t percent);
    bool HasButtonRow() const { return buttons_ != BoxType::NoButtons; }
    std::optional<uint8_t> Answer() const { return answer_; }

    void Draw() override;
    bool HandleAction(const ActionRecord& action) override;

private:
    void FitTo(std::u16string_view text);
    void DrawButtons(size_t row) const;
    void DrawProgress(size_t row) const;
    size_t ChoiceCount() const;

    std::optional<ScreenSnapshot> snapshot_;
    UiMemo memo_;
    BoxType buttons_ = BoxType::NoButtons;
    std::vector<std::u16string> customLabels_;
    std::vector<std::u16string> labels_;
    std::u16string footer_;
    uint8_t choice_ = kFirstAnswer;
    std::optional<uint8_t> answer_;
    size_t percent_ = 0;
};

// Runs the box until it has an answer: the index of the button that the user chose.
uint8_t RunTextMessageBoxModal(UiMessageBox& box);

// The index of the button that the user chose.
uint8_t RunTextMessageBox(std::u16string title, std::u16string text, BoxType type);
// With two of the driver's own strings.
uint8_t RunTextMessageBox(uint16_t titleToken, uint16_t textToken, BoxType type);

constexpr BoxType WithAlignment(BoxType type, TextAlignment alignment) {
    return static_cast<BoxType>(static_cast<uint8_t>(type) | static_cast<uint8_t>(alignment) << 4);
}

}  // namespace foyer
