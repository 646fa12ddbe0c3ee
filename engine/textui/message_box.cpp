#include "engine/textui/message_box.h"

#include <algorithm>

#include "base/text.h"
#include "engine/console/graphics_screen.h"
#include "engine/console/text_layout.h"
#include "engine/hii/strings.h"
#include "engine/post_state.h"
#include "generated/strings.h"

namespace foyer {
namespace {

constexpr size_t kUsualMaxWidth = 45;
constexpr size_t kPadding = 4;  // the frame, and a blank cell inside it on either side
constexpr size_t kFooterPadding = 8;
constexpr size_t kButtonRows = 2;
constexpr size_t kLabelColumns = 10;
constexpr size_t kComplete = 100;
constexpr uint8_t kCyan = 0x03;

uint8_t StyleAttribute(uint32_t style) {
    constexpr uint8_t kWhiteOnBlue = 0x1F, kBlueOnGrey = 0x71, kWhiteOnGreen = 0x2F, kWhiteOnRed = 0x4F,
                      kWhiteOnGrey = 0x7F;
    constexpr uint8_t kByStyle[] = {kWhiteOnBlue, kBlueOnGrey, kWhiteOnBlue, kWhiteOnGreen,
                                    kWhiteOnRed,  kWhiteOnRed, kWhiteOnGrey, kWhiteOnGrey};
    return style < std::size(kByStyle) ? kByStyle[style] : kWhiteOnBlue;
}

BoxType ButtonsOf(BoxType type) {
    const auto buttons = static_cast<BoxType>(static_cast<uint8_t>(type) & 0x0F);
    return buttons > BoxType::Progress ? BoxType::Ok : buttons;
}

TextAlignment AlignmentOf(BoxType type) {
    const auto alignment = static_cast<TextAlignment>(static_cast<uint8_t>(type) >> 4);
    return alignment > TextAlignment::Right ? TextAlignment::Centre : alignment;
}

std::vector<std::u16string> LabelsOf(BoxType buttons, const std::vector<std::u16string>& custom) {
    switch (buttons) {
    case BoxType::Ok: return {OwnString(str::kOk)};
    case BoxType::OkCancel: return {OwnString(str::kOk), OwnString(str::kCancel)};
    case BoxType::YesNo: return {OwnString(str::kYes), OwnString(str::kNo)};
    case BoxType::Custom: return custom;
    default: return {};
    }
}

// The bar advances evenly over the most columns into which 100, or nearly that, divides.
size_t ProgressBlocks(size_t percent, size_t columns) {
    if (percent == kComplete) return columns;
    size_t steps = std::clamp<size_t>(columns, 1, kComplete);
    while (kComplete % steps != 0 && (kComplete - 1) % steps != 0 && (kComplete - 2) % steps != 0) --steps;
    return std::min(percent / (kComplete / steps), columns);
}

}  // namespace

UiMessageBox::UiMessageBox(TextBoxContent content)
    : UiPopup(Layout::Plain, std::move(content.title)),
      memo_(content.text),
      customLabels_(std::move(content.labels)),
      footer_(std::move(content.footer)) {
    SetAttribute(StyleAttribute(content.colourStyle));
    memo_.SetAttributes(Attribute(), Attribute());
    SetType(content.type);

    if (Post().state == PostState::GraphicalSetup) snapshot_.emplace();
    if (Post().state == PostState::Booting) {
        ClearGopScreen();
        ClearTextScreen();
    }
}

void UiMessageBox::SetType(BoxType type) {
    buttons_ = ButtonsOf(type);
    labels_ = LabelsOf(buttons_, customLabels_);
    choice_ = kFirstAnswer;
    memo_.SetAlignment(AlignmentOf(type));
    FitTo(memo_.Text());
}

void UiMessageBox::FitTo(std::u16string_view text) {
    size_t width = std::max(WidestLine(text), TextColumns(Title())) + kPadding;
    // Whatever its buttons, a box makes room for its footer: a progress box's would otherwise be cut short.
    if (TextColumns(footer_) > width) width = TextColumns(footer_) + kFooterPadding;
    // Room for the buttons too, which would otherwise run into each other or over the frame.
    size_t widestLabel = 0;
    for (const std::u16string& label : labels_) widestLabel = std::max(widestLabel, TextColumns(label));
    width = std::min(std::max(width, (labels_.size() + 1) * (widestLabel + 1)), kUsualMaxWidth);

    // A text too long for the screen at that width gets the screen's width, and is cut where that is not enough.
    const size_t extraRows = kPadding + (HasButtonRow() ? kButtonRows : 0);
    const size_t maxLines = Less(ConsoleSize().rows, extraRows + 2);
    if (WrapText(text, width - 2).size() > maxLines) width = ConsoleSize().columns - kPadding;
    const size_t lines = std::min(WrapText(text, width - 2).size(), maxLines);
    memo_.SetDimensions(width - 2, lines + 1);
    SetDimensions(width, lines + extraRows);
}

void UiMessageBox::SetPercent(size_t percent) {
    percent_ = std::min(percent, kComplete);
}

void UiMessageBox::Draw() {
    UiPopup::Draw();
    const TextRect& box = Area();
    const size_t bottom = box.top + box.height - 1;
    memo_.SetPosition(box.left + 1, box.top + 2);
    memo_.Draw();

    if (HasButtonRow()) DrawSeparator(box, bottom - 2);
    DrawButtons(bottom - 1);
    if (buttons_ == BoxType::Progress) DrawProgress(bottom - 1);
    if (labels_.empty()) DrawCaption(bottom, footer_);
    FlushShadowScreen();
}

void UiMessageBox::DrawButtons(size_t row) const {
    const TextRect& box = Area();
    for (size_t i = 0; i < labels_.size(); ++i) {
        const uint8_t attribute = i == choice_ ? kBrightText : Attribute();
        if (buttons_ == BoxType::Custom) {
            // The slots share the inside of the frame, which a label that fills its slot leaves whole.
            const size_t slot = (box.width - 2) / labels_.size();
            const size_t left = box.left + 1 + i * slot;
            WriteAlignedText(left, left + slot, row, TextAlignment::Centre, CutToColumns(labels_[i], slot), attribute);
        } else {
            const size_t offset = buttons_ == BoxType::Ok ? box.width / 2 : (i + 1) * (box.width / 3) - 2;
            const size_t room = std::min(kLabelColumns, box.width - 1 - offset);
            WriteTextAt(box.left + offset, row, CutToColumns(labels_[i], room), attribute);
        }
    }
}

void UiMessageBox::DrawProgress(size_t row) const {
    const TextRect& box = Area();
    WriteAlignedText(box.left, box.left + box.width, row - 1, TextAlignment::Centre, UnsignedText(percent_) + u'%',
                     kKeepAttribute);
    WriteGlyphs(box.left + 1, row, glyph::kBlock, ProgressBlocks(percent_, box.width - 2), WithForeground(kCyan));
}

// A box without labels, such as a progress box, still has a first and a second answer between which the arrows move.
size_t UiMessageBox::ChoiceCount() const {
    switch (buttons_) {
    case BoxType::Ok: return 1;
    case BoxType::Custom: return labels_.size();
    default: return 2;
    }
}

bool UiMessageBox::HandleAction(const ActionRecord& action) {
    if (action.Key() == nullptr) return false;
    const UiActionCode code = action.Code();
    if (code == UiActionCode::Left && choice_ > 0) --choice_;
    if (code == UiActionCode::Right && choice_ + 1u < ChoiceCount()) ++choice_;
    if (code == UiActionCode::Select && HasButtonRow()) answer_ = choice_;
    if (code == UiActionCode::Escape) answer_ = kSecondAnswer;
    return true;
}

uint8_t RunTextMessageBoxModal(UiMessageBox& box) {
    RunModal(box, [&box] { return box.Answer().has_value(); });
    return *box.Answer();
}

uint8_t RunTextMessageBox(std::u16string title, std::u16string text, BoxType type) {
    UiMessageBox box({std::move(title), std::move(text), type});
    return RunTextMessageBoxModal(box);
}

uint8_t RunTextMessageBox(uint16_t titleToken, uint16_t textToken, BoxType type) {
    std::u16string title = OwnString(titleToken);
    // A title that was asked for, but is missing, is a blank one.
    if (titleToken != 0 && title.empty()) title = u" ";
    return RunTextMessageBox(std::move(title), OwnString(textToken), type);
}

}  // namespace foyer
