#include "engine/browser/callback_value.h"

#include "engine/hii/strings.h"
#include "engine/languages.h"
#include "engine/ports.h"
#include "engine/questions/accessors.h"
#include "engine/questions/values.h"
#include "engine/variables/cache.h"

namespace foyer {
namespace {

std::optional<uint8_t> ValueType(IfrOp op) {
    switch (op.Code()) {
    case EFI_IFR_ONE_OF_OP:
    case EFI_IFR_NUMERIC_OP: return op.As<EFI_IFR_NUMERIC>().Flags & EFI_IFR_NUMERIC_SIZE;
    case EFI_IFR_CHECKBOX_OP: return EFI_IFR_TYPE_BOOLEAN;
    case EFI_IFR_DATE_OP: return EFI_IFR_TYPE_DATE;
    case EFI_IFR_TIME_OP: return EFI_IFR_TYPE_TIME;
    case EFI_IFR_ORDERED_LIST_OP: return EFI_IFR_TYPE_BUFFER;
    case EFI_IFR_STRING_OP:
    case EFI_IFR_PASSWORD_OP: return EFI_IFR_TYPE_STRING;
    case EFI_IFR_ACTION_OP: return EFI_IFR_TYPE_OTHER;
    case EFI_IFR_REF_OP: return EFI_IFR_TYPE_REF;
    default: return std::nullopt;
    }
}

SecretText TextIn(Bytes storage) {
    SecretText text(storage.size() / sizeof(char16_t));
    CopyBytes(AsMutableBytes(text), storage);
    text.erase(std::ranges::find(text, u'\0'), text.end());
    return text;
}

SecretText LookupSecret(EFI_HII_HANDLE strings, EFI_STRING_ID token) {
    std::u16string text = LookupHiiString(strings, token);
    SecretText secret = MakeSecret(text);
    Wipe(AsMutableBytes(text));
    return secret;
}

}  // namespace

CallbackValue::~CallbackValue() {
    if (strings_) ClearStringAllLanguages(strings_, token_);
}

EFI_STATUS CallbackValue::Load(const ControlRecord& control, const std::optional<SecretText>& newText) {
    const auto type = ValueType(control.op);
    if (!type) return EFI_UNSUPPORTED;
    if (control.op.Is(EFI_IFR_ACTION_OP, EFI_IFR_REF_OP)) {
        LoadToken(*type, GetActionConfigToken(control.op));
        return EFI_SUCCESS;
    }
    type_ = *type;
    storage_.resize(GetQuestionStorageWidth(control.op));
    RETURN_IF_ERROR(ReadVariableCache(control.variable, GetQuestionStorageOffset(control), storage_));
    if (type_ == EFI_IFR_TYPE_STRING) return LoadText(control, newText);
    area_.resize(std::max(area_.size(), storage_.size()));
    CopyBytes(area_, storage_);
    return EFI_SUCCESS;
}

void CallbackValue::LoadToken(uint8_t type, EFI_STRING_ID token) {
    type_ = type;
    Area()->string = token;
}

EFI_STATUS CallbackValue::LoadText(const ControlRecord& control, const std::optional<SecretText>& newText) {
    if (!newText || !control.op.Is(EFI_IFR_PASSWORD_OP)) storageText_ = TextIn(storage_);
    std::u16string text(AsText(storageText_ ? *storageText_ : *newText));
    token_ = NewStringAllLanguages(control.handle, text);
    Wipe(AsMutableBytes(text));
    if (token_ == kNoString) return EFI_OUT_OF_RESOURCES;
    strings_ = control.handle;
    Area()->string = token_;
    return EFI_SUCCESS;
}

SecretBytes CallbackValue::AnsweredText(const ControlRecord& control) const {
    const SecretText answer = LookupSecret(control.handle, *LoadAt<EFI_STRING_ID>(area_));
    // A stored password that comes back untouched is encoded already: encoding it again would lock its owner out.
    if (answer == storageText_) return storage_;
    if (!answer.empty() && control.op.Is(EFI_IFR_PASSWORD_OP) && IsEnginePasswordQuestion(control)) {
        return EncodedPasswordCopy(AsText(answer), storage_.size());
    }
    SecretBytes storage(storage_.size());
    CopyBytes(storage, AsBytes(answer));
    return storage;
}

EFI_STATUS CallbackValue::Store(const ControlRecord& control) const {
    if (storage_.empty()) return EFI_SUCCESS;
    const size_t offset = GetQuestionStorageOffset(control);
    if (type_ == EFI_IFR_TYPE_STRING) {
        // Empty only for a password whose stored form could not be made, which keeps the old one.
        const SecretBytes text = AnsweredText(control);
        return text.empty() ? EFI_DEVICE_ERROR : WriteVariableCache(control.variable, offset, text);
    }
    return WriteVariableCache(control.variable, offset, Bytes(area_).first(storage_.size()));
}

}  // namespace foyer
