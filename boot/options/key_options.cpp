#include "boot/options/key_options.h"

#include "base/byte_reader.h"
#include "base/variable.h"
#include "boot/options/numbered_variables.h"
#include "engine/keys.h"
#include "engine/options/records.h"
#include "uefi/boot_manager.h"

namespace foyer {
namespace {

std::vector<HotKeyOption> hotKeyOptions;

uint32_t ShiftStateOf(EFI_BOOT_KEY_DATA data) {
    return EFI_SHIFT_STATE_VALID | (data.ShiftPressed ? kEitherShift : 0) | (data.ControlPressed ? kEitherControl : 0) |
           (data.AltPressed ? kEitherAlt : 0) | (data.LogoPressed ? kEitherLogo : 0) |
           (data.MenuPressed ? EFI_MENU_KEY_PRESSED : 0) | (data.SysReqPressed ? EFI_SYS_REQ_PRESSED : 0);
}

bool TargetIsUnchanged(const HotKeyOption& option) {
    const auto target = ReadVariable(BootOptions().VariableName(option.bootOption).c_str(), EFI_GLOBAL_VARIABLE_GUID);
    uint32_t crc = 0;
    return target && !EFI_ERROR(BootServices().CalculateCrc32(target->data(), target->size(), &crc)) && crc != 0 &&
           crc == option.bootOptionCrc;
}

}  // namespace

std::optional<HotKeyOption> ParseKeyOption(Bytes bytes) {
    ByteReader in(bytes);
    const auto header = in.Read<EFI_KEY_OPTION>();
    // Some writers pad the header to the keys' alignment, which shows in the size.
    in.Skip(in.Remaining() % sizeof(EFI_INPUT_KEY));
    HotKeyOption option{{SCAN_NULL, CHAR_NULL, ShiftStateOf(header.KeyData)}, header.BootOption, header.BootOptionCrc};
    for (size_t i = 0; i < header.KeyData.InputKeyCount; ++i) {
        const auto key = in.Read<EFI_INPUT_KEY>();
        option.key.scanCode |= key.ScanCode;
        option.key.character |= key.UnicodeChar;
    }
    return in.Ok() ? std::optional(option) : std::nullopt;
}

// A Key#### whose boot option has gone or changed since is left out.
void AddHotKeyOption(Bytes keyVariable) {
    const std::optional<HotKeyOption> option = ParseKeyOption(keyVariable);
    if (option && TargetIsUnchanged(*option)) hotKeyOptions.push_back(*option);
}

void LoadHotKeyOptions() {
    ForgetHotKeyOptions();
    for (const NumberedVariable& variable : ReadNumberedVariables(u"Key")) AddHotKeyOption(variable.data);
}

void ForgetHotKeyOptions() {
    hotKeyOptions.clear();
}

void AdvertiseHotKeyOptions() {
    constexpr char16_t kName[] = u"BootOptionSupport";
    uint32_t attributes = kVolatileRuntime;
    const uint32_t support = ReadVariableAs<uint32_t>(kName, EFI_GLOBAL_VARIABLE_GUID, &attributes).ValueOr(0);
    WriteVariable(kName, EFI_GLOBAL_VARIABLE_GUID, attributes, AsBytes(support | EFI_BOOT_OPTION_SUPPORT_KEY));
}

std::optional<uint16_t> FindHotKeyOption(const KeyCodeRecord& key) {
    for (const HotKeyOption& option : hotKeyOptions) {
        if (KeyMatches(key, option.key)) return option.bootOption;
    }
    return std::nullopt;
}

}  // namespace foyer
