// The post manager's text-entry dialog: a column of prompts, each with a field in brackets.
#include <algorithm>

#include "base/text.h"
#include "boot/post/text_boxes.h"
#include "engine/console/text_layout.h"
#include "engine/hii/strings.h"
#include "engine/ports.h"
#include "engine/textui/decorations.h"
#include "engine/textui/line_editor.h"
#include "engine/textui/popup.h"

namespace foyer {
namespace {

constexpr size_t kPadding = 12;
constexpr size_t kPromptPadding = 6;
constexpr size_t kTitlePadding = 8;

bool IsLetter(char16_t character) {
    return ToUpper(character) >= u'A' && ToUpper(character) <= u'Z';
}

struct Field {
    std::u16string prompt;
    CharacterClass characterClass;
    LineEditor editor;
};

class EntryDialog : public UiPopup {
public:
    enum class State { Editing, Completed, Cancelled };

    EntryDialog(std::u16string title, std::vector<Field> fields, PostPopupFilter filter)
        : UiPopup(Layout::Partitioned, std::move(title)), fields_(std::move(fields)), filter_(filter) {
        size_t promptWidth = 0;
        size_t fieldWidth = 0;
        for (const Field& field : fields_) {
            promptWidth = std::max(promptWidth, TextColumns(field.prompt));
            fieldWidth = std::max(fieldWidth, field.editor.MaxLength());
        }
        size_t width = promptWidth + fieldWidth + kPadding;
        fieldOffset_ = promptWidth + kPromptPadding;
        if (TextColumns(Title()) > width) {
            width = TextColumns(Title()) + kTitlePadding;
            fieldOffset_ = promptWidth + (width - fieldWidth - promptWidth - 2) / 2;
        }
        SetDimensions(width, fields_.size() + 2);
    }

    bool FitsScreen() const {
        return Area().width + 2 <= ConsoleSize().columns && Area().height + 2 <= ConsoleSize().rows;
    }
    State GetState() const { return state_; }
    std::u16string_view Text(size_t index) const { return AsText(fields_[index].editor.Text()); }

    void Draw() override {
        UiPopup::Draw();
        for (size_t i = 0; i < fields_.size(); ++i) DrawField(i);
        FlushShadowScreen();
        const LineEditor& editor = fields_[selected_].editor;
        const size_t length = editor.Text().size();
        cursor_.Place(FieldColumn() + 1 + length, RowOf(selected_), Attribute(), length < editor.MaxLength());
    }

    bool HandleAction(const ActionRecord& action) override {
        if (action.Key() == nullptr) return false;
        const size_t last = fields_.size() - 1;
        switch (action.Code()) {
        case UiActionCode::Up: selected_ = Less(selected_, 1); break;
        case UiActionCode::Home: selected_ = 0; break;
        case UiActionCode::End: selected_ = last; break;
        case UiActionCode::Escape: state_ = State::Cancelled; break;
        case UiActionCode::Select:
            if (selected_ == last) state_ = State::Completed;
            [[fallthrough]];
        case UiActionCode::Down:
        case UiActionCode::Next: selected_ = std::min(selected_ + 1, last); break;
        default:
            if (!IsClassed(action) || Admits(action.Key()->character)) fields_[selected_].editor.Edit(action);
        }
        return true;
    }

private:
    size_t FieldColumn() const { return Area().left + fieldOffset_; }
    size_t RowOf(size_t index) const { return Area().top + 1 + index; }

    // A field's class limits the characters that stand for an action: letters, digits, signs and blanks. The others,
    // such as '.', reach the field whatever its class.
    static bool IsClassed(const ActionRecord& action) {
        switch (action.Code()) {
        case UiActionCode::None:
        case UiActionCode::Next:
        case UiActionCode::Backspace:
        case UiActionCode::Escape: return false;
        default: return action.Key()->character != CHAR_NULL;
        }
    }

    bool Admits(char16_t character) const {
        switch (fields_[selected_].characterClass) {
        case CharacterClass::Digits: return IsDigit(character);
        case CharacterClass::Letters: return IsLetter(character);
        case CharacterClass::LettersAndDigits: return IsLetter(character) || IsDigit(character);
        case CharacterClass::Filtered: {
            SecretText terminated = fields_[selected_].editor.Text();
            terminated.push_back(0);
            return filter_ == nullptr || filter_(static_cast<uint16_t>(selected_), character, terminated.data());
        }
        default: return true;
        }
    }

    void DrawField(size_t index) const {
        const Field& field = fields_[index];
        const size_t row = RowOf(index);
        const size_t length = field.editor.MaxLength();
        const uint8_t outside = index == selected_ ? WithForeground(kBrightText) : Attribute();
        const uint8_t inside = index == selected_ ? kBrightText : Attribute();
        WriteTextAt(FieldColumn() - 2 - TextColumns(field.prompt), row, field.prompt, outside);
        WriteTextAt(FieldColumn(), row, u'[' + std::u16string(length, u' ') + u']', outside);
        WriteGlyphs(FieldColumn() + 1, row, u' ', length, inside);
        WriteTextAt(FieldColumn() + 1, row, CutToColumns(field.editor.ShownText(), length), inside);
    }

    ScreenSnapshot snapshot_;
    TextCursor cursor_;
    std::vector<Field> fields_;
    PostPopupFilter filter_;
    size_t fieldOffset_;
    size_t selected_ = 0;
    State state_ = State::Editing;
};

Field MakeField(HiiHandle strings, const PostPopupItem& item) {
    Field field{LookupHiiString(strings, item.promptToken), item.characterClass,
                LineEditor(item.maxLength, item.masked ? Masking::On : Masking::Off)};
    const std::u16string_view buffer(item.text, item.maxLength);
    field.editor.SetText(buffer.substr(0, buffer.find(u'\0')));
    return field;
}

}  // namespace

EFI_STATUS TextEntryDialog(HiiHandle strings, uint16_t titleToken, PostPopupItem* items, uint16_t itemCount,
                           PostPopupFilter filter) {
    if (strings == nullptr) return EFI_UNSUPPORTED;
    const TplGuard level(TPL_APPLICATION);
    std::u16string title = LookupHiiString(strings, titleToken);
    if (title.empty()) return EFI_UNSUPPORTED;
    if (items == nullptr || itemCount == 0) return EFI_INVALID_PARAMETER;

    std::vector<Field> fields;
    for (const PostPopupItem& item : std::span(items, itemCount)) {
        if (item.text == nullptr || item.maxLength == 0) return EFI_INVALID_PARAMETER;
        fields.push_back(MakeField(strings, item));
    }
    EntryDialog dialog(std::move(title), std::move(fields), filter);
    if (!dialog.FitsScreen()) return EFI_UNSUPPORTED;
    RunModal(dialog, [&dialog] { return dialog.GetState() != EntryDialog::State::Editing; });
    RedrawTextSetup();
    if (dialog.GetState() == EntryDialog::State::Cancelled) return EFI_ABORTED;

    for (size_t i = 0; i < itemCount; ++i) {
        std::span buffer(items[i].text, items[i].maxLength + 1);
        StoreUtf16(AsMutableBytes(buffer), dialog.Text(i));
    }
    return EFI_SUCCESS;
}

}  // namespace foyer
