#include "boot/options/setup_options.h"

#include "base/protocol.h"
#include "boot/options/boot_entries.h"
#include "engine/hii/strings.h"
#include "engine/languages.h"
#include "engine/options/deletion.h"
#include "engine/options/legacy_order.h"
#include "engine/questions/accessors.h"
#include "engine/questions/control_edit.h"
#include "engine/variables/cache.h"
#include "generated/strings.h"

namespace foyer {
namespace {

// The strings that a list has added to a package list. They are used again, since a string can never be removed.
class NameTokens {
public:
    uint16_t Name(EFI_HII_HANDLE strings, size_t index, const std::u16string& name) {
        UsePackage(strings);
        if (index >= names_.size()) names_.resize(index + 1, kNoString);
        return Provide(names_[index], name);
    }

    uint16_t Disabled(EFI_HII_HANDLE strings) {
        UsePackage(strings);
        return Provide(disabled_, OwnString(str::kDisabled));
    }

private:
    void UsePackage(EFI_HII_HANDLE strings) {
        if (strings == strings_) return;
        *this = {};
        strings_ = strings;
    }

    // After an edit the place may stand for another option, and rows that still show the old one keep their text.
    uint16_t Provide(uint16_t& token, const std::u16string& text) {
        if (token != kNoString && LookupHiiString(strings_, token) == text) return token;
        const bool renamed = token != kNoString && !SettingChangedFlag();
        token = renamed ? UpdateStringAllLanguages(strings_, token, text) : NewStringAllLanguages(strings_, text);
        return token;
    }

    EFI_HII_HANDLE strings_ = nullptr;
    std::vector<uint16_t> names_;
    uint16_t disabled_ = kNoString;
};

struct AddedStrings {
    NameTokens bootOptions;
    NameTokens driverOptions;
    NameTokens legacyDevices;
    uint16_t languagePrompt = kNewString;
    uint16_t languageHelp = kNewString;
};

AddedStrings& Added() {
    static AddedStrings added;
    return added;
}

NameTokens& TokensOf(const OptionList& list) {
    return &list == &BootOptions() ? Added().bootOptions : Added().driverOptions;
}

uint16_t NameToken(const OptionList& list, EFI_HII_HANDLE strings, size_t index) {
    if (index >= list.records.size()) return kNoString;
    return TokensOf(list).Name(strings, index, BootOptionDisplayName(list.records[index]));
}

bool IsListed(const BootOptionRecord& record) {
    return !(kHideHiddenOptions && record.IsHidden());
}

void BuildOrderOptions(ControlRecord& control, const OptionList& list, size_t defaultIndex) {
    std::vector<QuestionOption> options;
    std::optional<size_t> defaultOption;
    for (size_t index = 0; index < list.records.size(); ++index) {
        if (!IsListed(list.records[index])) continue;
        if (index == defaultIndex) defaultOption = options.size();
        options.push_back({NameToken(list, control.handle, index), list.records[index].number});
    }
    options.push_back({TokensOf(list).Disabled(control.handle), list.disabledMarker});
    SetQuestionOptions(control, options, defaultOption);
}

// Each language keeps its own text.
uint16_t CopyToOwnStrings(EFI_HII_HANDLE strings, uint16_t token, uint16_t& copy) {
    for (const LanguageRecord& language : EngineLanguageList()) {
        const uint16_t set =
            SetHiiString(kOwnStrings, copy, language.code, LookupHiiString(strings, token, language.code));
        if (set != kNoString) copy = set;
    }
    return copy;
}

EFI_STATUS DeleteOption(OptionList& list, uint16_t number, uint16_t successMessage) {
    const auto* postManager = LocateProtocol<PostManagerProtocol>();
    if (postManager == nullptr) return EFI_NOT_FOUND;
    RETURN_IF_ERROR(RemoveOption(list, number));
    uint8_t answer = 0;
    postManager->PostMessageBox(OwnString(str::kSuccess).c_str(), OwnString(successMessage).c_str(), BoxType::Ok,
                                &answer);
    return EFI_SUCCESS;
}

}  // namespace

void BuildBootOrderOptions(ControlRecord& control, size_t defaultIndex) {
    BuildOrderOptions(control, BootOptions(), defaultIndex);
}

void BuildDriverOrderOptions(ControlRecord& control, size_t defaultIndex) {
    BuildOrderOptions(control, DriverOptions(), defaultIndex);
}

void BuildBbsGroupOptions(ControlRecord& control, size_t defaultIndex) {
    const BootOptionRecord* group = CurrentBbsGroup();
    if (group == nullptr) return;
    if (control.type == ControlType::OneOf) {
        const size_t entries = group->bbsGroupOffset + LegacyGroup::kHeaderSize;
        SetQuestionStorageOffset(control, static_cast<uint16_t>(entries + GetQuestionStorageOffset(control)));
    }

    NameTokens& tokens = Added().legacyDevices;
    std::vector<QuestionOption> options;
    for (const BbsDeviceEntry& device : group->bbsDevices) {
        options.push_back({tokens.Name(control.handle, device.index, device.name), device.index});
    }
    const auto defaultOption = defaultIndex < options.size() ? std::optional(defaultIndex) : std::nullopt;
    options.push_back({tokens.Disabled(control.handle), BootDisabledMarker()});
    SetQuestionOptions(control, options, defaultOption);
}

void BuildLanguageOptions(ControlRecord& control) {
    std::vector<QuestionOption> options;
    for (LanguageRecord& language : EngineLanguageList())
        options.push_back({LanguageNameToken(language), options.size()});
    if (options.empty()) return;
    SetQuestionOptions(control, options);
    SetPromptToken(control, CopyToOwnStrings(control.handle, control.promptToken, Added().languagePrompt));
    SetHelpToken(control, CopyToOwnStrings(control.handle, control.helpToken, Added().languageHelp));
    control.handle = OwnHiiHandle();
}

void BuildDeleteOptions(ControlRecord& control) {
    const OptionList& list = control.variable == var::kDeleteBootOption ? BootOptions() : DriverOptions();
    // The marker, which deletes nothing, goes by the name that it has in the order lists.
    std::vector<QuestionOption> options = {{TokensOf(list).Disabled(control.handle), list.disabledMarker}};
    for (size_t index = 0; index < list.records.size(); ++index) {
        const BootOptionRecord& record = list.records[index];
        if (IsListed(record) && !record.IsBbs())
            options.push_back({NameToken(list, control.handle, index), record.number});
    }
    SetQuestionOptions(control, options, 0);
}

void BuildTemplateOptions(ControlRecord& control, SpecialKind kind, size_t index) {
    if (control.variable == var::kDeleteBootOption || control.variable == var::kDeleteDriverOption) {
        BuildDeleteOptions(control);
    } else if (kind == SpecialKind::BootEntry && control.variable == var::kBootOrder) {
        BuildBootOrderOptions(control, index);
    } else if (kind == SpecialKind::DriverOrder && control.variable == var::kDriverOrder) {
        BuildDriverOrderOptions(control, index);
    } else if (kind == SpecialKind::BbsGroup) {
        BuildBbsGroupOptions(control, index);
    } else if (kind == SpecialKind::Language) {
        BuildLanguageOptions(control);
    }
}

uint16_t BootOptionNameToken(EFI_HII_HANDLE strings, size_t index) {
    return NameToken(BootOptions(), strings, index);
}

uint16_t DriverOptionNameToken(EFI_HII_HANDLE strings, size_t index) {
    return NameToken(DriverOptions(), strings, index);
}

EFI_STATUS DeleteBootOption(uint16_t number) {
    return DeleteOption(BootOptions(), number, str::kBootOptionDeleted);
}

EFI_STATUS DeleteDriverOption(uint16_t number) {
    return DeleteOption(DriverOptions(), number, str::kDriverOptionDeleted);
}

}  // namespace foyer
