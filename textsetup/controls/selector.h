// The bar of top-level pages.
#pragma once

#include <vector>

#include "engine/textui/ui_object.h"

namespace foyer {

class UiApplication;

// The numbers of the pages that the bar lists.
std::vector<uint16_t> TopLevelPages();

class SelectorControl : public UiControl {
public:
    SelectorControl(UiApplication& application, uint16_t page);

    void Draw() override;
    bool HandleAction(const ActionRecord& action) override;

private:
    UiApplication& application_;
    std::vector<uint16_t> tabs_ = TopLevelPages();
    size_t current_ = 0;
    bool inSubPage_ = false;  // then it only shows whose sub-page this is
};

}  // namespace foyer
