#include "boot/post/text_boxes.h"

#include <algorithm>

#include "base/text.h"
#include "engine/hii/strings.h"
#include "engine/textui/message_box.h"
#include "generated/strings.h"

namespace foyer {
namespace {

constexpr uint16_t kMaxCustomLabels = 4;
constexpr uint32_t kClearScreenStyle = 0x1000;

// The information box that is showing, and the timer that will close it.
struct InfoBox {
    std::unique_ptr<UiMessageBox> box;
    Event timer;
};
InfoBox info;

std::u16string Copy(const char16_t* text) {
    return std::u16string(TextOrEmpty(text));
}

// A message box that the caller's hot keys also end. Without hot keys and without buttons, any key does.
class HotKeyBox : public UiMessageBox {
public:
    HotKeyBox(TextBoxContent content, std::span<const PostKey> hotKeys)
        : UiMessageBox(std::move(content)), hotKeys_(hotKeys) {}

    bool HandleAction(const ActionRecord& action) override {
        if (std::ranges::any_of(hotKeys_, [&action](const PostKey& key) { return action.Is(key); })) {
            hotKey_ = AsPostKey(*action.Key());
        }
        dismissed_ = hotKey_ || (hotKeys_.empty() && !HasButtonRow() && action.Key());
        return dismissed_ || UiMessageBox::HandleAction(action);
    }

    bool IsDone() const { return dismissed_ || Answer(); }
    const std::optional<PostKey>& HotKey() const { return hotKey_; }

private:
    std::span<const PostKey> hotKeys_;
    std::optional<PostKey> hotKey_;
    bool dismissed_ = false;
};

UiMessageBox* OpenProgressBox(const char16_t* title, const char16_t* message, const char16_t* footer) {
    auto* box =
        new UiMessageBox({title ? title : OwnString(str::kProgressBoxTitle),
                          message ? message : OwnString(str::kProgressBoxText), BoxType::Progress, Copy(footer)});
    box->Draw();
    return box;
}

void UpdateProgressBox(UiMessageBox& box, const char16_t* message, size_t percent, PostKey* key) {
    const UiActionSource ownsTheKeys;
    box.SetPercent(percent);
    if (message != nullptr) box.SetText(message);
    box.Draw();
    const auto pressed = ReadKeyExTimed();
    if (pressed && key != nullptr) *key = AsPostKey(*pressed);
}

}  // namespace

EFI_STATUS TextMessageBox(const char16_t* title, const char16_t* message, BoxType type, uint8_t* result) {
    const uint8_t answer = RunTextMessageBox(Copy(title), Copy(message), type);
    if (result != nullptr) *result = answer;
    return EFI_SUCCESS;
}

EFI_STATUS TextInfoBox(const char16_t* title, const char16_t* message, size_t seconds, EFI_EVENT* timer) {
    info = {};
    info.box = std::make_unique<UiMessageBox>(TextBoxContent{Copy(title), Copy(message)});
    info.box->Draw();
    if (seconds == 0) return EFI_SUCCESS;

    auto closer = Event::Timer([] { info = {}; });
    RETURN_IF_ERROR(closer.Status());
    RETURN_IF_ERROR(closer->StartOnce(std::chrono::seconds(std::min<size_t>(seconds, UINT32_MAX))));
    info.timer = std::move(*closer);
    if (timer != nullptr) *timer = info.timer.Get();
    return EFI_SUCCESS;
}

EFI_STATUS TextMessageBoxEx(const char16_t* title, const char16_t* message, const char16_t* footer, uint32_t style,
                            BoxType type, const uint16_t* labelTokens, uint16_t labelCount, const PostKey* hotKeys,
                            uint16_t hotKeyCount, uint8_t* result, PostKey* key) {
    const bool needsLabels = type == BoxType::Custom || labelCount != 0;
    if (SystemTable().ConOut == nullptr) return EFI_NOT_READY;
    if (!title || !message || (needsLabels && !labelTokens) || (hotKeyCount != 0 && !hotKeys))
        return EFI_INVALID_PARAMETER;
    if (type == BoxType::Custom && labelCount > kMaxCustomLabels) return EFI_UNSUPPORTED;

    TextBoxContent content{title, message, type, Copy(footer), style & ~kClearScreenStyle};
    for (const uint16_t token : std::span(labelTokens, labelCount)) content.labels.push_back(OwnString(token));
    HotKeyBox box(std::move(content), {hotKeys, hotKeyCount});
    if ((style & kClearScreenStyle) != 0) ClearTextScreen();
    RunModal(box, [&box] { return box.IsDone(); });

    if (box.HotKey() && key != nullptr) *key = *box.HotKey();
    if (box.Answer() && result != nullptr) *result = *box.Answer();
    return EFI_SUCCESS;
}

EFI_STATUS TextProgressBox(ProgressOperation operation, const char16_t* title, const char16_t* message,
                           const char16_t* footer, size_t percent, void** box, PostKey* key) {
    if (box == nullptr) return EFI_UNSUPPORTED;
    switch (operation) {
    case ProgressOperation::Open: *box = OpenProgressBox(title, message, footer); break;
    case ProgressOperation::Update:
        if (*box == nullptr) return EFI_UNSUPPORTED;
        UpdateProgressBox(*static_cast<UiMessageBox*>(*box), message, percent, key);
        break;
    case ProgressOperation::Close: delete static_cast<UiMessageBox*>(std::exchange(*box, nullptr)); break;
    }
    return EFI_SUCCESS;
}

}  // namespace foyer
