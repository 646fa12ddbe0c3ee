// A framed box in the middle of the screen.
#pragma once

#include <string>

#include "engine/textui/ui_object.h"

namespace foyer {

class UiPopup : public UiControl {
public:
    enum class Layout {
        Plain,       // with a shadow; the title stands in the top of the frame
        Prompt,      // the same, with the title wrapped from the left
        Partitioned  // the title has an area of its own above the box, and the help one below it
    };

    UiPopup(Layout layout, std::u16string title, std::u16string help = {});

    void Draw() override;

    // Moves it to where it will be drawn.
    void Centre();

protected:
    const std::u16string& Title() const { return title_; }
    const std::u16string& Help() const { return help_; }
    void SetTitle(std::u16string title) { title_ = std::move(title); }

    // With a blank on either side.
    void DrawCaption(size_t row, std::u16string_view text) const;

private:
    void DrawPartitioned() const;

    Layout layout_;
    std::u16string title_;
    std::u16string help_;
};

}  // namespace foyer
