#include "setupui/dialogs/password_dialog.h"

#include <optional>

#include "base/secret.h"
#include "boot/security/password_hash.h"
#include "boot/security/password_questions.h"
#include "engine/questions/accessors.h"
#include "generated/strings.h"
#include "setupui/dialogs/dialog.h"
#include "setupui/dialogs/message_box.h"
#include "setupui/model/page_display.h"
#include "setupui/model/refresh.h"
#include "setupui/run_state.h"

namespace foyer {
namespace {

using namespace theme;

enum : ItemId { kCurrentLabel = 1, kCurrentField, kNewLabel, kNewField, kConfirmLabel, kConfirmField };

constexpr int kLabelX = 200, kFieldX = 460, kFirstRowY = 335, kRowPitch = 50;

enum class Entry { Current, New, Confirmation };
inline constexpr size_t kEntries = 3;

enum class CheckResult { Nothing, Stored, ClearRequested, Invalid, WrongCurrent };

struct PasswordDialogState {
    std::optional<ControlRecord> question;
    std::array<SecretText, kEntries> typed;
    bool currentExists = false;
};

PasswordDialogState& State() {
    return RunState<PasswordDialogState>();
}

void PasswordOk();

// Each field hands over its text when it is left or Enter is pressed; Ok reads what they handed over.
template <Entry entry>
void TakeEntry(ModelNode&, WidgetAction& action) {
    if (const auto* text = std::get_if<std::u16string>(&action.value)) {
        State().typed[static_cast<size_t>(entry)] = MakeSecret(*text);
    }
}

constexpr Style kFieldLabel = {Like(kDialogText), FontSize(15), Width(200), Height(30)};
constexpr Style kPasswordField = {Like(kDialogField), Size(280, 30), Margins(10, 10), TextX(5),
                                  FontSize(15),       AutoCommit(),  CommitMasked()};
constexpr Style kPasswordButton = {Like(kDialogButton), Size(100, 36)};

constexpr Item Field(ItemHandler onChange) {
    return Edit(SettingValueType::Password, nullptr, nullptr, onChange);
}

constexpr PageTableRow kRows[] = {
    {0, Label(str::kEnterPassword), {Like(kDialogTitle), FontSize(25), Position(200, 244), Width(600)}},
    {0, Label(str::kEnterCurrentPassword), {Like(kFieldLabel), Position(kLabelX, kFirstRowY)}, kCurrentLabel},
    {0, Field(TakeEntry<Entry::Current>), {Like(kPasswordField), Position(kFieldX, kFirstRowY)}, kCurrentField},
    {0, Label(str::kCreateNewPassword), {Like(kFieldLabel), Position(kLabelX, kFirstRowY + kRowPitch)}, kNewLabel},
    {0, Field(TakeEntry<Entry::New>), {Like(kPasswordField), Position(kFieldX, kFirstRowY + kRowPitch)}, kNewField},
    {0,
     Label(str::kConfirmNewPassword),
     {Like(kFieldLabel), Position(kLabelX, kFirstRowY + 2 * kRowPitch)},
     kConfirmLabel},
    {0,
     Field(TakeEntry<Entry::Confirmation>),
     {Like(kPasswordField), Position(kFieldX, kFirstRowY + 2 * kRowPitch)},
     kConfirmField},
    {0, Button(str::kOk, PasswordOk), {Like(kPasswordButton), Position(500, 526)}},
    {0, Button(str::kCancel, ShowReturnPage), {Like(kPasswordButton), Position(636, 526)}},
};

bool WithinLimits(const ControlRecord& question, size_t length) {
    return length >= GetQuestionMinimum(question.op) && length <= GetQuestionMaximum(question.op);
}

CheckResult CheckPasswordEntry(const ControlRecord& question) {
    PasswordDialogState& state = State();
    auto& [current, created, confirmed] = state.typed;
    if (PasswordIgnoresCase(question)) {
        for (SecretText& text : state.typed) UpperCaseChars(text);
    }
    const bool same = AsText(created) == AsText(confirmed);
    const bool newInLimits = WithinLimits(question, created.size()) && WithinLimits(question, confirmed.size());

    if (!current.empty()) {
        if (!IsCurrentPassword(question, AsText(current))) return CheckResult::WrongCurrent;
        if (created.empty() && confirmed.empty() && !IsDrivePasswordQuestion(question))
            return CheckResult::ClearRequested;
        if (!newInLimits || !same) return CheckResult::Invalid;
    } else if (state.currentExists || !newInLimits || !same) {
        return CheckResult::Invalid;
    }
    // A store or a drive that refuses the password must not look as if it took it: the user is asked again.
    return StorePasswordQuestion(question, AsText(confirmed)) ? CheckResult::Stored : CheckResult::Invalid;
}

void ForgetEntries() {
    for (SecretText& text : State().typed) text.clear();
}

// A drive's page shows what the drive now says of its passwords.
void ReloadReturnPage() {
    if (ModelNode* page = ReturnPage()) ReloadModelValues(*page);
}

void PasswordOk() {
    PasswordDialogState& state = State();
    if (!state.question) return;
    const CheckResult result = CheckPasswordEntry(*state.question);
    ForgetEntries();
    switch (result) {
    case CheckResult::Stored:
        ReloadReturnPage();
        ShowReturnPage();
        break;
    case CheckResult::ClearRequested:
        ShowMessageBox({str::kWarning, str::kClearOldPasswordQuestion}, MessageBoxAction::ClearPassword);
        break;
    case CheckResult::Invalid:
        ShowMessageBox({str::kError, str::kInvalidPassword}, MessageBoxAction::RetryPassword);
        break;
    case CheckResult::WrongCurrent:
        ShowMessageBox({str::kError, str::kInvalidCurrentPassword}, MessageBoxAction::RetryPassword);
        break;
    case CheckResult::Nothing: break;
    }
}

}  // namespace

void OpenPasswordDialog(const ControlRecord& control) {
    PasswordDialogState& state = State();
    state.question = control;
    ForgetEntries();
    state.currentExists = HasStoredPassword(control);

    Ref<ModelNode> dialog = BuildDialog(kRows, kBandHeight, DialogOverlay::Hidden);
    const LengthLimits limits = {0, GetQuestionMaximum(control.op)};
    for (ItemId field : {kCurrentField, kNewField, kConfirmField}) {
        DialogPart(*dialog, field).SetOptions(limits).SetValue(std::u16string());
    }
    if (!state.currentExists) {
        // The two rows that are left move up into the place of the hidden one.
        for (ItemId part : {kCurrentLabel, kCurrentField}) DialogPart(*dialog, part).SetState(WidgetState::Hidden);
        for (const auto& [label, field, row] :
             {std::tuple{kNewLabel, kNewField, 0}, {kConfirmLabel, kConfirmField, 1}}) {
            DialogPart(*dialog, label).Restyle({Position(kLabelX, kFirstRowY + row * kRowPitch)});
            DialogPart(*dialog, field).Restyle({Position(kFieldX, kFirstRowY + row * kRowPitch)});
        }
    }
    ShowDialog(dialog, &DialogPart(*dialog, state.currentExists ? kCurrentField : kNewField));
}

void ClearDialogPassword() {
    PasswordDialogState& state = State();
    if (state.question) StorePasswordQuestion(*state.question, {});
    ForgetEntries();
}

void ReopenPasswordDialog() {
    if (State().question) OpenPasswordDialog(*State().question);
}

}  // namespace foyer
