// The editing behind a one-line text field. The text may be a password, so it is only ever held as a secret.
#pragma once

#include <string>

#include "base/secret.h"
#include "engine/textui/action_source.h"

namespace foyer {

// A masked field shows '*' for each character and takes only printable ASCII, all that a password can be typed with
// at power-on.
enum class Masking { Off, On };

class LineEditor {
public:
    LineEditor(size_t maxLength, Masking masking) : maxLength_(maxLength), masking_(masking) {}

    // What does not fit is cut off.
    void SetText(std::u16string_view text);
    const SecretText& Text() const { return text_; }
    void SetMasking(Masking masking) { masking_ = masking; }
    std::u16string ShownText() const;
    size_t MaxLength() const { return maxLength_; }

    // Backspace or a character. Runs HookInvalidKey for a key that the field cannot take.
    void Edit(const ActionRecord& action);

private:
    bool Accepts(char16_t character) const;

    size_t maxLength_;
    Masking masking_;
    SecretText text_;
};

}  // namespace foyer
