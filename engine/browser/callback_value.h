// A question's value in the shape in which a driver's callback receives it and may change it.
#pragma once

#include <optional>

#include "base/secret.h"
#include "engine/forms/records.h"

namespace foyer {

class CallbackValue {
public:
    // No value, as for the opening of a form.
    CallbackValue() = default;
    CallbackValue(const CallbackValue&) = delete;
    CallbackValue& operator=(const CallbackValue&) = delete;
    // Blanks the string that carried a text, which may be a password.
    ~CallbackValue();

    // Takes the question's value from the cache, or a password's from `newText`.
    // EFI_UNSUPPORTED for an op that gets no callbacks.
    EFI_STATUS Load(const ControlRecord& control, const std::optional<SecretText>& newText);
    void LoadToken(uint8_t type, EFI_STRING_ID token);

    uint8_t Type() const { return type_; }
    EFI_IFR_TYPE_VALUE* Area() { return reinterpret_cast<EFI_IFR_TYPE_VALUE*>(area_.data()); }

    // Writes what the value has become into the cache. Does nothing for a question without storage.
    EFI_STATUS Store(const ControlRecord& control) const;

private:
    EFI_STATUS LoadText(const ControlRecord& control, const std::optional<SecretText>& newText);
    SecretBytes AnsweredText(const ControlRecord& control) const;

    uint8_t type_ = EFI_IFR_TYPE_UNDEFINED;
    SecretBytes area_ = SecretBytes(sizeof(EFI_IFR_TYPE_VALUE));  // longer for a long ordered list
    SecretBytes storage_;                                         // as it was in the cache

    EFI_HII_HANDLE strings_ = nullptr;
    EFI_STRING_ID token_ = 0;
    std::optional<SecretText> storageText_;  // the text that was offered, if it came from storage_
};

}  // namespace foyer
