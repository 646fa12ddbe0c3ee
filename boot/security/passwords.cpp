#include "boot/security/passwords.h"

#include <algorithm>

#include "base/firmware.h"
#include "base/protocol.h"
#include "base/variable.h"
#include "boot/post/hot_keys.h"
#include "boot/post/post_manager.h"
#include "boot/post/power_on_screen.h"
#include "boot/security/password_hash.h"
#include "engine/console/graphics_screen.h"
#include "engine/console/text_drawing.h"
#include "engine/console/text_layout.h"
#include "engine/forms/tables.h"
#include "engine/hii/strings.h"
#include "engine/hooks.h"
#include "engine/keys.h"
#include "engine/platform.h"
#include "engine/ports.h"
#include "engine/questions/accessors.h"
#include "engine/questions/values.h"
#include "engine/textui/action_source.h"
#include "engine/textui/decorations.h"
#include "engine/variables/cache.h"
#include "engine/variables/numbers.h"
#include "engine/variables/storage.h"
#include "foyer/engine_settings.h"
#include "foyer/password_variables.h"
#include "foyer/post_override.h"
#include "generated/strings.h"
#include "uefi/status_code.h"

namespace foyer {
namespace {

constexpr size_t kTries = 3;
constexpr uint32_t kPasswordPromptCode = 0x00001006;
constexpr size_t kSmallestBoxWidth = 20;
constexpr uint8_t kBoxAttribute = 0x1F;
constexpr uint8_t kInputAttribute = 0x71;

// A cached copy of another size is not the record, and the stored one is read instead.
std::optional<EngineSettings> ReadEngineSettings() {
    const Bytes cached =
        Tables().variables.size() > var::kEngineSettings ? CurrentCache().Get(var::kEngineSettings) : Bytes();
    if (cached.size() == sizeof(EngineSettings)) return LoadWhole<EngineSettings>(cached);
    return LoadWhole<EngineSettings>(ReadVariableByIndex(var::kEngineSettings));
}

constexpr size_t kSlotBytes = sizeof(EngineSettings::userPassword);

// A packed field binds to no reference, so the slots are cut out of the whole record.
Bytes UserSlot(const EngineSettings& settings) {
    return AsBytes(settings).subspan(offsetof(EngineSettings, userPassword), kSlotBytes);
}
Bytes AdministratorSlot(const EngineSettings& settings) {
    return AsBytes(settings).subspan(offsetof(EngineSettings, adminPassword), kSlotBytes);
}

bool IsSlotSet(Bytes slot) {
    return std::ranges::any_of(slot, [](uint8_t byte) { return byte != 0; });
}

// The power-on prompt: which slot, if any, the typed text opens. The text is not run through the encoding hook: every
// stored form has a salt of its own, so the text is hashed again with the slot's salt, whatever else the hook does.
PasswordAccessLevel MatchSlots(std::u16string_view typed) {
    const std::optional<EngineSettings> settings = ReadEngineSettings();
    if (!settings) return PasswordAccessLevel::None;
    const Bytes admin = AdministratorSlot(*settings), user = UserSlot(*settings);
    if (IsSlotSet(admin) && VerifyPassword(typed, admin)) return PasswordAccessLevel::Administrator;
    if (IsSlotSet(user) && VerifyPassword(typed, user)) return PasswordAccessLevel::User;
    return PasswordAccessLevel::None;
}

PasswordAccessLevel PromptPostPassword(size_t& tries) {
    SignalProtocolNotify(kPasswordPromptStartGuid);
    EngineReportStatusCode(EFI_PROGRESS_CODE, EFI_SOFTWARE_DXE_BS_DRIVER | kPasswordPromptCode);
    // Whatever was typed ahead is a hot key or nothing; from here on the keys are the prompt's.
    PollPostKeysHook(nullptr, nullptr);
    if (EFI_SIMPLE_TEXT_INPUT_PROTOCOL* in = SystemTable().ConIn) in->Reset(in, false);
    // Open to the end, so that the hot-key poll takes no key while a typed password is checked.
    const UiActionSource promptKeys;
    std::unique_ptr<ShadowScreen> saved = SaveTextScreen();

    const size_t width = std::max(TextColumns(OwnString(str::kInvalidPassword)), kSmallestBoxWidth);
    const PasswordBox box = DrawPasswordBox(str::kEnterPassword, width);
    PasswordAccessLevel level = PasswordAccessLevel::None;
    while (tries > 0) {
        SecretText typed;
        if (ReadPasswordKeys(typed, kSetupPasswordLength, box.column, box.row) == EFI_ABORTED) continue;
        level = MatchSlots(AsText(typed));
        if (level != PasswordAccessLevel::None) break;
        --tries;
        ShowPasswordBoxMessage(box, str::kInvalidPassword, box.row, tries > 0);
    }

    if (level != PasswordAccessLevel::None) {
        ClearTextScreen();
        if (!PasswordsInstalled().administrator) level = PasswordAccessLevel::Administrator;
        SetPasswordAccessLevel(level);
        SignalProtocolNotify(level == PasswordAccessLevel::Administrator ? kAdministratorAccessGuid : kUserAccessGuid);
    } else {
        SignalProtocolNotify(kPasswordFailedGuid);
        EngineReportStatusCode(EFI_ERROR_CODE | EFI_ERROR_MAJOR, EFI_SOFTWARE_DXE_BS_DRIVER | kInvalidPasswordCode);
    }
    SignalProtocolNotify(kPasswordPromptEndGuid);
    // After the last wrong password the system stops, and the box stays to tell why.
    if (level != PasswordAccessLevel::None) RestoreTextScreen(std::move(saved));
    return level;
}

PasswordAccessLevel AskForPassword(PasswordPrompt prompt) {
    size_t tries = kTries;
    if (PostManagerOverrideProtocol* other = ConnectPostManagerOverride()) {
        const auto level = static_cast<PasswordAccessLevel>(other->PromptPassword(prompt, &tries, 0));
        if (level != PasswordAccessLevel::None) SetPasswordAccessLevel(level);
        return level;
    }
    return PromptPostPassword(tries);
}

}  // namespace

void HaltUntilReset() {
    EFI_SIMPLE_TEXT_INPUT_PROTOCOL* in = SystemTable().ConIn;
    for (;;) {
        size_t index = 0;
        if (in == nullptr || EFI_ERROR(BootServices().WaitForEvent(1, &in->WaitForKey, &index))) {
            BootServices().Stall(1000000);
            continue;
        }
        EFI_INPUT_KEY key;
        in->ReadKeyStroke(in, &key);
    }
}

InstalledPasswords PasswordsInstalled() {
    const std::optional<EngineSettings> settings = ReadEngineSettings();
    if (!settings) return {};
    return {IsSlotSet(UserSlot(*settings)), IsSlotSet(AdministratorSlot(*settings))};
}

SecretBytes EncodedPasswordCopy(std::u16string_view text, size_t width) {
    SecretText slot(width / sizeof(char16_t), u'\0');
    if (text.empty()) return SecretBytes(width, 0);
    std::copy_n(text.begin(), std::min(text.size(), slot.size()), slot.begin());
    HookEncodePassword(slot);
    const Bytes encoded = AsBytes(std::span<const char16_t>(slot));
    if (!IsSlotSet(encoded)) return {};
    return {encoded.begin(), encoded.end()};
}

bool IsPasswordSet(const ControlRecord& control) {
    SecretBytes stored(GetQuestionMaximum(control.op) * sizeof(char16_t));
    if (EFI_ERROR(ReadVariableCache(control.variable, GetQuestionStorageOffset(control), stored))) return false;
    return stored.size() >= sizeof(char16_t) && (stored[0] != 0 || stored[1] != 0);
}

bool CheckPassword(const ControlRecord& control, std::u16string_view typed) {
    const size_t width = GetQuestionMaximum(control.op) * sizeof(char16_t);
    SecretBytes stored(width);
    if (EFI_ERROR(ReadVariableCache(control.variable, GetQuestionStorageOffset(control), stored))) return false;
    if (IsEnginePasswordQuestion(control)) return VerifyPassword(typed, stored);

    // Another driver's password is kept in its own form, which is the text itself.
    SecretBytes text(width);
    CopyBytes(text, AsBytes(typed.substr(0, width / sizeof(char16_t))));
    uint8_t difference = 0;
    for (size_t i = 0; i < width; ++i) difference |= text[i] ^ stored[i];
    return difference == 0;
}

void SetPasswordAccessLevel(PasswordAccessLevel level) {
    if (level == PasswordAccessLevel::None) return;
    Post().accessLevel = level;
    const uint8_t userOnly = level == PasswordAccessLevel::User ? 1 : 0;
    WriteVariable(kSystemAccessName, kSystemAccessGuid, EFI_VARIABLE_BOOTSERVICE_ACCESS, AsBytes(userOnly));
}

bool CheckUserPassword() {
    const auto forced = ReadVariableAs<uint8_t>(kCheckUserPasswordName, kCheckUserPasswordGuid);
    const BoardPasswordPolicyProtocol* policy = BoardPasswordPolicy();
    if ((forced && *forced != 0) || policy == nullptr || policy->active == 0 || policy->alwaysAsk == 1)
        return CheckBootPassword();
    return false;
}

bool CheckBootPassword() {
    if (Post().accessLevel != PasswordAccessLevel::None || !PasswordsInstalled().user) return false;
    if (AskForPassword(PasswordPrompt::PowerOn) == PasswordAccessLevel::None) HaltUntilReset();
    return true;
}

void CheckSetupPassword() {
    if (Post().accessLevel != PasswordAccessLevel::None) return;
    if (!PasswordsInstalled().administrator) return SetPasswordAccessLevel(PasswordAccessLevel::Administrator);
    if (AskForPassword(PasswordPrompt::Setup) == PasswordAccessLevel::None) HaltUntilReset();
}

PasswordBox DrawPasswordBox(uint16_t titleToken, size_t width, size_t textRows) {
    if (PostManagerOverrideProtocol* other = ConnectPostManagerOverride()) {
        PasswordBox box{width, 0, 0};
        other->DrawPasswordBox(titleToken, width, &box.column, &box.row);
        return box;
    }
    // After a quiet logo the console may still be in graphics mode, where some show no text at all.
    SwitchScreenMode(ScreenMode::Text);
    SelectTextMode();
    const TextGrid grid = ConsoleSize();
    const std::u16string title = OwnString(titleToken);
    size_t boxWidth = std::max(width + 4, TextColumns(title) + 6);
    size_t lines = 1;
    if (boxWidth >= grid.columns - 2) {
        lines = (boxWidth + grid.columns - 3) / (grid.columns - 2);
        boxWidth = grid.columns - 2;
    }
    const TextRect area = {(grid.columns - boxWidth - 2) / 2, (grid.rows - 5) / 2, boxWidth, lines + 4 + 2 * textRows};
    ClearGopScreen();  // the text cells need not cover the whole display, nor a logo under them
    ClearTextScreen();
    FillTextRect(area, kBoxAttribute);
    DrawBoxFrame(area);
    DrawWrappedText({area.left + 2, area.top + 1, boxWidth - 4, lines}, title, kBoxAttribute);
    MarkRowsDirty(area.top, area.top + area.height - 1);
    FlushShadowScreen();
    return {width, (grid.columns - boxWidth) / 2 + 1, area.top + lines + 1 + textRows};
}

void ShowPasswordBoxMessage(const PasswordBox& box, uint16_t token, size_t row, bool waitForEnter) {
    if (PostManagerOverrideProtocol* other = ConnectPostManagerOverride()) {
        return other->ShowPasswordBoxMessage(box.width, token, box.column, row, waitForEnter);
    }
    FillTextRect({box.column, row, box.width, 1}, kBoxAttribute);
    WriteTextAt(box.column, row, CutToColumns(OwnString(token), box.width), kBoxAttribute);
    MarkRowsDirty(row, row);
    FlushShadowScreen();
    if (!waitForEnter) return;
    UiActionSource keys;
    for (;;) {
        const ActionRecord action = keys.NextAction();
        if (action.Key() && action.Key()->character == CHAR_CARRIAGE_RETURN) break;
    }
    FillTextRect({box.column, row, box.width, 1}, kBoxAttribute);
    MarkRowsDirty(row, row);
    FlushShadowScreen();
}

EFI_STATUS ReadPasswordKeys(SecretText& typed, size_t maxLength, size_t column, size_t row) {
    typed.clear();
    typed.reserve(maxLength);  // so that no copy of the text is left behind by a reallocation
    if (PostManagerOverrideProtocol* other = ConnectPostManagerOverride()) {
        SecretText buffer(maxLength + 1, u'\0');
        const EFI_STATUS status = other->ReadPasswordKeys(buffer.data(), maxLength, column, row, 0);
        const auto end = std::find(buffer.begin(), buffer.end() - 1, u'\0');
        if (!EFI_ERROR(status)) typed.assign(buffer.begin(), end);
        return status;
    }

    // An open action source also keeps the power-on hot-key poll away from the keys.
    UiActionSource keys;
    const TextCursor cursor;
    for (;;) {
        FillTextRect({column, row, maxLength, 1}, kInputAttribute);
        WriteGlyphs(column, row, u'*', typed.size(), kInputAttribute);
        MarkRowsDirty(row, row);
        FlushShadowScreen();
        cursor.Place(column + std::min(typed.size(), maxLength - 1), row, kInputAttribute);

        const ActionRecord action = keys.NextAction();
        const KeyCodeRecord* key = action.Key();
        if (key == nullptr) continue;
        if (key->scanCode == SCAN_ESC) {
            typed.clear();
            return EFI_ABORTED;
        }
        if (key->character == CHAR_CARRIAGE_RETURN) return EFI_SUCCESS;
        if (key->character == CHAR_BACKSPACE) {
            if (!typed.empty()) typed.pop_back();
        } else if (key->character >= 0x20 && key->character <= 0x7E) {
            if (typed.size() < maxLength) typed.push_back(key->character);
        } else if (key->character == 0 && key->scanCode == 0) {
            HookInvalidKey();
        }
    }
}

}  // namespace foyer
