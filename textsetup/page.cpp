#include "textsetup/page.h"

#include "engine/hii/strings.h"
#include "generated/strings.h"

namespace foyer {
namespace {

struct Label {
    uint16_t prompt, help;
};

// What the root page shows in place of its own controls.
constexpr Label kRootLabels[] = {
    {str::kLoadFailSafeDefaults, str::kLoadFailSafeDefaultsHelp},
    {str::kLoadOptimizedDefaults, str::kLoadOptimizedDefaultsHelp},
    {str::kSaveAndExit, str::kSaveAndExitHelp},
    {str::kExitWithoutSaving, str::kExitWithoutSavingHelp},
    {str::kSaveAndReset, str::kSaveAndResetHelp},
    {str::kResetWithoutSaving, str::kResetWithoutSavingHelp},
};

void Fill(UiControl& control, FrameType frame) {
    const auto& [area, attribute] = TextLayout()[frame];
    control.SetPosition(area.left, area.top);
    control.SetDimensions(frame == FrameType::Help ? area.width - 1 : area.width, area.height);
    control.SetAttributes(attribute & kForegroundBits, attribute & kBackgroundBits);
}

}  // namespace

UiPage::UiPage(UiApplication& application, const PageRecord& record)
    : main_(application, record), selector_(application, record.number) {
    if (record.number == kRootPage) {
        for (const Label& label : kRootLabels) {
            main_.AddControl({.handle = kOwnStrings,
                              .type = ControlType::Label,
                              .promptToken = label.prompt,
                              .helpToken = label.help,
                              .displayable = true});
        }
    }
    Fill(selector_, FrameType::Subtitle);
    Fill(title_, FrameType::Title);
    Fill(help_, FrameType::Help);
    Fill(navigation_, FrameType::Navigation);
    Fill(bottom_, FrameType::Bottom);
    title_.SetAlignment(TextAlignment::Centre);
    bottom_.SetAlignment(TextAlignment::Centre);
    help_.EnableScrolling();
}

void UiPage::Draw() {
    MarkScreenDirty();
    if (IsEditing()) return main_.Draw();

    DrawScreenBorder();
    main_.Draw();
    const RecordControl* focused = main_.Focused();
    help_.SetText(focused ? LookupHiiString(focused->Record().handle, focused->Record().helpToken) : u"");
    title_.SetText(OwnString(str::kSetupTitle));
    navigation_.SetText(OwnString(str::kTextNavigationKeys));
    bottom_.SetText(OwnString(str::kVersionLine));
    for (UiControl* part : std::initializer_list<UiControl*>{&title_, &selector_, &help_, &navigation_, &bottom_})
        part->Draw();
}

bool UiPage::HandleAction(const ActionRecord& action) {
    return main_.HandleAction(action) || help_.HandleAction(action) || selector_.HandleAction(action);
}

}  // namespace foyer
