/*
 * Assembles IFR opcodes as raw bytes, so that a test can write a form set as nested calls. Every
 * builder returns an Ops, and joining them simply appends bytes. Scoped wraps contents between an
 * opcode and its END, which is how forms, questions and conditions nest. FormsPackage finally
 * turns the outermost set into a package. Nothing checks that the opcodes make sense together, so
 * malformed sets can be built too.
 */
#include "tests/support/ifr_builder.h"

#include "base/variable.h"
#include "tests/firmware/hii.h"
#include "uefi/hii_packages.h"

namespace foyer::test::ifr {
namespace {

// The top bit of an opcode's second byte; the lower seven hold its length.
constexpr uint8_t kScopeBit = 0x80;
constexpr uint8_t kNoFlags = 0;
constexpr uint8_t kTerminator = 0;

// Written from the standard, so that the tests do not share the parser's idea of it.
std::vector<uint8_t> Typed(uint64_t value, uint8_t type) {
    // Indexed by the IFR type: four integer sizes, then boolean, time, date and string. The type
    // must be below 8, so EFI_IFR_TYPE_OTHER cannot be passed.
    constexpr size_t kWidths[] = {1, 2, 4, 8, 1, 3, 4, 2};
    // Takes the low bytes, as the value is little-endian: 0x1234 becomes 34 12 as type 1, and just
    // 34 as type 0.
    const Bytes bytes = AsBytes(value).first(kWidths[type]);
    return {bytes.begin(), bytes.end()};
}

Ops NumberQuestion(uint8_t code, Question question, const Ops& contents, uint8_t type) {
    // The integer types 0 to 3 are also the size bits of these flags, so one number sets both the
    // flag and the width of the limits.
    const uint8_t flags = type | EFI_IFR_DISPLAY_UINT_DEC;
    // Minimum, maximum and step, all in the question's width. For type 1 they are 00 00, FF FF and
    // 01 00, so every value of that width is in range.
    return Scoped(Op(code, Header(question), flags, Typed(0, type), Typed(UINT64_MAX, type), Typed(1, type)), contents);
}

}  // namespace

Ops::Ops(std::initializer_list<Ops> parts) {
    // Parts are joined in the order given, and an empty part adds nothing.
    for (const Ops& part : parts) *this += part;
}

Ops& Ops::operator+=(const Ops& more) {
    bytes.insert(bytes.end(), more.bytes.begin(), more.bytes.end());
    return *this;
}

Ops RawOp(uint8_t code, Bytes operands) {
    Ops op;
    // The length counts the two header bytes: four operand bytes give 6. It has to stay below 128,
    // which leaves room for 125 operand bytes, because the next bit up is the scope bit.
    op.bytes = ByteWriter().U8(code).U8(sizeof(EFI_IFR_OP_HEADER) + operands.size()).Bytes(operands).Take();
    return op;
}

Ops Scoped(Ops op, const Ops& contents) {
    // Marks only the first opcode, so `op` must not be empty and should be a single opcode. A
    // length of 02 becomes 82.
    op.bytes[1] |= kScopeBit;
    // The END is needed even when the contents are empty; without it, the following opcodes would
    // fall into this scope.
    return {op, contents, Op(EFI_IFR_END_OP)};
}

std::vector<uint8_t> FormsPackage(const Ops& formSet) {
    return MakePackage(EFI_HII_PACKAGE_FORMS, formSet.bytes);
}

Ops FormSet(const EFI_GUID& guid, const Ops& contents, const EFI_GUID& kind) {
    constexpr uint16_t kNoHelp = 0;
    constexpr uint8_t kOneClass = 1;
    // The flags hold the number of class GUIDs, which has to match the single `kind` that follows.
    return Scoped(Op(EFI_IFR_FORM_SET_OP, guid, kFormSetTitle, kNoHelp, kOneClass, kind), contents);
}

Ops Form(uint16_t id, const Ops& contents, uint16_t title) {
    return Scoped(Op(EFI_IFR_FORM_OP, id, title), contents);
}

Ops VarStore(uint16_t id, const EFI_GUID& guid, std::string_view name, uint16_t size) {
    // A string_view brings no terminator, so it is added as an operand of its own.
    return Op(EFI_IFR_VARSTORE_OP, guid, id, size, name, kTerminator);
}

Ops EfiVarStore(uint16_t id, const EFI_GUID& guid, std::string_view name, uint16_t size) {
    // Here the id precedes the GUID, the other way round from a buffer store, and attributes come
    // before the size.
    return Op(EFI_IFR_VARSTORE_EFI_OP, id, guid, kStoredRuntime, size, name, kTerminator);
}

Ops NameValueStore(uint16_t id, const EFI_GUID& guid) {
    return Op(EFI_IFR_VARSTORE_NAME_VALUE_OP, id, guid);
}

EFI_IFR_QUESTION_HEADER Header(Question question) {
    return {.Header = {.Prompt = question.prompt, .Help = question.help},
            .QuestionId = question.id,
            .VarStoreId = question.store,
            .VarStoreInfo = {.VarOffset = question.offset},
            .Flags = question.flags};
}

Ops Numeric(Question question, const Ops& contents, uint8_t type) {
    return NumberQuestion(EFI_IFR_NUMERIC_OP, question, contents, type);
}

Ops OneOf(Question question, const Ops& contents, uint8_t type) {
    return NumberQuestion(EFI_IFR_ONE_OF_OP, question, contents, type);
}

Ops Checkbox(Question question, const Ops& contents, uint8_t defaultFlags) {
    return Scoped(Op(EFI_IFR_CHECKBOX_OP, Header(question), defaultFlags), contents);
}

Ops String(Question question, uint8_t maxLength, const Ops& contents) {
    // The lengths are single bytes here but 16 bits in a password, so the zero minimum is typed
    // explicitly in both.
    return Scoped(Op(EFI_IFR_STRING_OP, Header(question), uint8_t{0}, maxLength, kNoFlags), contents);
}

Ops Password(Question question, uint16_t maxLength) {
    return Op(EFI_IFR_PASSWORD_OP, Header(question), uint16_t{0}, maxLength);
}

Ops OrderedList(Question question, uint8_t maxContainers, const Ops& contents) {
    return Scoped(Op(EFI_IFR_ORDERED_LIST_OP, Header(question), maxContainers, kNoFlags), contents);
}

Ops Date(Question question, uint8_t storage, const Ops& contents) {
    return Scoped(Op(EFI_IFR_DATE_OP, Header(question), storage), contents);
}

Ops Time(Question question, uint8_t storage, const Ops& contents) {
    return Scoped(Op(EFI_IFR_TIME_OP, Header(question), storage), contents);
}

Ops Action(Question question, uint16_t configToken) {
    return Op(EFI_IFR_ACTION_OP, Header(question), configToken);
}

Ops GoTo(uint16_t formId, uint16_t questionId) {
    // Store 0 means that the question has no storage behind it.
    return Op(EFI_IFR_REF_OP, Header({.id = questionId, .store = 0}), formId);
}

Ops Text(uint16_t prompt, uint16_t help, uint16_t secondText) {
    return Op(EFI_IFR_TEXT_OP, prompt, help, secondText);
}

Ops Subtitle(uint16_t prompt, const Ops& contents) {
    return Scoped(Op(EFI_IFR_SUBTITLE_OP, prompt, uint16_t{0}, kNoFlags), contents);
}

Ops Option(uint16_t token, uint64_t value, uint8_t flags, uint8_t type) {
    // The value takes only the bytes of its type, so the opcode's length varies: type 0 adds one
    // byte and type 3 adds eight.
    return Op(EFI_IFR_ONE_OF_OPTION_OP, token, flags, type, Typed(value, type));
}

Ops Default(uint16_t storeId, uint64_t value, uint8_t type) {
    return Op(EFI_IFR_DEFAULT_OP, storeId, type, Typed(value, type));
}

Ops DefaultExpression(uint16_t storeId, const Ops& expression) {
    // The default itself carries no value. Its scope holds a VALUE opcode, whose own scope holds
    // the expression, so two ENDs close it.
    return Scoped(Op(EFI_IFR_DEFAULT_OP, storeId, EFI_IFR_TYPE_OTHER), Scoped(Op(EFI_IFR_VALUE_OP), expression));
}

Ops SuppressIf(const Ops& expression, const Ops& contents) {
    // The expression has to come first, because a parser takes the leading opcodes of the scope as
    // the condition and the rest as what it governs.
    return Scoped(Op(EFI_IFR_SUPPRESS_IF_OP), {expression, contents});
}

Ops GrayOutIf(const Ops& expression, const Ops& contents) {
    return Scoped(Op(EFI_IFR_GRAY_OUT_IF_OP), {expression, contents});
}

Ops InconsistentIf(uint16_t errorToken, const Ops& expression) {
    // Unlike the two conditions above, this scope holds nothing but the expression; the rule
    // belongs to the question around it.
    return Scoped(Op(EFI_IFR_INCONSISTENT_IF_OP, errorToken), expression);
}

Ops NoSubmitIf(uint16_t errorToken, const Ops& expression) {
    return Scoped(Op(EFI_IFR_NO_SUBMIT_IF_OP, errorToken), expression);
}

Ops True() {
    return Op(EFI_IFR_TRUE_OP);
}

Ops False() {
    return Op(EFI_IFR_FALSE_OP);
}

Ops Number(uint64_t value) {
    // Always eight bytes wide, however small the number.
    return Op(EFI_IFR_UINT64_OP, value);
}

Ops EqIdVal(uint16_t questionId, uint16_t value) {
    // A complete expression in one opcode, with the question and the constant as operands, so it
    // needs no scope.
    return Op(EFI_IFR_EQ_ID_VAL_OP, questionId, value);
}

}  // namespace foyer::test::ifr
