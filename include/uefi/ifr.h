// The Internal Forms Representation. Each struct is the fixed part of an opcode; what varies in length follows it.
#pragma once

#include "uefi/hii_types.h"

// Describes forms as a stream of packed opcodes that a reader walks by adding each header's Length
// to its position. A set Scope bit opens a nested level that lasts until the matching
// EFI_IFR_END_OP, which is how questions come to lie within forms and options within questions.
// Questions share EFI_IFR_QUESTION_HEADER, which ties them to a variable store declared earlier in
// the form set. Expression opcodes work on a stack: operands are pushed first and the operators
// after them pop those and push a result.
inline constexpr uint8_t EFI_IFR_FORM_OP = 0x01;
inline constexpr uint8_t EFI_IFR_SUBTITLE_OP = 0x02;
inline constexpr uint8_t EFI_IFR_TEXT_OP = 0x03;
inline constexpr uint8_t EFI_IFR_IMAGE_OP = 0x04;
inline constexpr uint8_t EFI_IFR_ONE_OF_OP = 0x05;
inline constexpr uint8_t EFI_IFR_CHECKBOX_OP = 0x06;
inline constexpr uint8_t EFI_IFR_NUMERIC_OP = 0x07;
inline constexpr uint8_t EFI_IFR_PASSWORD_OP = 0x08;
inline constexpr uint8_t EFI_IFR_ONE_OF_OPTION_OP = 0x09;
inline constexpr uint8_t EFI_IFR_SUPPRESS_IF_OP = 0x0A;
inline constexpr uint8_t EFI_IFR_LOCKED_OP = 0x0B;
inline constexpr uint8_t EFI_IFR_ACTION_OP = 0x0C;
inline constexpr uint8_t EFI_IFR_RESET_BUTTON_OP = 0x0D;
inline constexpr uint8_t EFI_IFR_FORM_SET_OP = 0x0E;
inline constexpr uint8_t EFI_IFR_REF_OP = 0x0F;
inline constexpr uint8_t EFI_IFR_NO_SUBMIT_IF_OP = 0x10;
inline constexpr uint8_t EFI_IFR_INCONSISTENT_IF_OP = 0x11;
inline constexpr uint8_t EFI_IFR_EQ_ID_VAL_OP = 0x12;
inline constexpr uint8_t EFI_IFR_EQ_ID_ID_OP = 0x13;
inline constexpr uint8_t EFI_IFR_EQ_ID_VAL_LIST_OP = 0x14;
// Operators such as this one have no operands in the opcode: they pop two values and push one.
inline constexpr uint8_t EFI_IFR_AND_OP = 0x15;
inline constexpr uint8_t EFI_IFR_OR_OP = 0x16;
inline constexpr uint8_t EFI_IFR_NOT_OP = 0x17;
inline constexpr uint8_t EFI_IFR_RULE_OP = 0x18;
inline constexpr uint8_t EFI_IFR_GRAY_OUT_IF_OP = 0x19;
inline constexpr uint8_t EFI_IFR_DATE_OP = 0x1A;
inline constexpr uint8_t EFI_IFR_TIME_OP = 0x1B;
inline constexpr uint8_t EFI_IFR_STRING_OP = 0x1C;
inline constexpr uint8_t EFI_IFR_REFRESH_OP = 0x1D;
inline constexpr uint8_t EFI_IFR_DISABLE_IF_OP = 0x1E;
inline constexpr uint8_t EFI_IFR_ANIMATION_OP = 0x1F;
inline constexpr uint8_t EFI_IFR_TO_LOWER_OP = 0x20;
inline constexpr uint8_t EFI_IFR_TO_UPPER_OP = 0x21;
inline constexpr uint8_t EFI_IFR_MAP_OP = 0x22;
inline constexpr uint8_t EFI_IFR_ORDERED_LIST_OP = 0x23;
inline constexpr uint8_t EFI_IFR_VARSTORE_OP = 0x24;
inline constexpr uint8_t EFI_IFR_VARSTORE_NAME_VALUE_OP = 0x25;
inline constexpr uint8_t EFI_IFR_VARSTORE_EFI_OP = 0x26;
inline constexpr uint8_t EFI_IFR_VARSTORE_DEVICE_OP = 0x27;
inline constexpr uint8_t EFI_IFR_VERSION_OP = 0x28;
// Closes the innermost open scope, so a reader that tracks depth must count it against each header
// with Scope set.
inline constexpr uint8_t EFI_IFR_END_OP = 0x29;
inline constexpr uint8_t EFI_IFR_MATCH_OP = 0x2A;
inline constexpr uint8_t EFI_IFR_GET_OP = 0x2B;
inline constexpr uint8_t EFI_IFR_SET_OP = 0x2C;
inline constexpr uint8_t EFI_IFR_READ_OP = 0x2D;
inline constexpr uint8_t EFI_IFR_WRITE_OP = 0x2E;
inline constexpr uint8_t EFI_IFR_EQUAL_OP = 0x2F;
inline constexpr uint8_t EFI_IFR_NOT_EQUAL_OP = 0x30;
inline constexpr uint8_t EFI_IFR_GREATER_THAN_OP = 0x31;
inline constexpr uint8_t EFI_IFR_GREATER_EQUAL_OP = 0x32;
inline constexpr uint8_t EFI_IFR_LESS_THAN_OP = 0x33;
inline constexpr uint8_t EFI_IFR_LESS_EQUAL_OP = 0x34;
inline constexpr uint8_t EFI_IFR_BITWISE_AND_OP = 0x35;
inline constexpr uint8_t EFI_IFR_BITWISE_OR_OP = 0x36;
inline constexpr uint8_t EFI_IFR_BITWISE_NOT_OP = 0x37;
inline constexpr uint8_t EFI_IFR_SHIFT_LEFT_OP = 0x38;
inline constexpr uint8_t EFI_IFR_SHIFT_RIGHT_OP = 0x39;
inline constexpr uint8_t EFI_IFR_ADD_OP = 0x3A;
inline constexpr uint8_t EFI_IFR_SUBTRACT_OP = 0x3B;
inline constexpr uint8_t EFI_IFR_MULTIPLY_OP = 0x3C;
inline constexpr uint8_t EFI_IFR_DIVIDE_OP = 0x3D;
inline constexpr uint8_t EFI_IFR_MODULO_OP = 0x3E;
inline constexpr uint8_t EFI_IFR_RULE_REF_OP = 0x3F;
// REF1 names the question in the opcode, while REF2 and REF3 pop the question's identifier from
// the stack.
inline constexpr uint8_t EFI_IFR_QUESTION_REF1_OP = 0x40;
inline constexpr uint8_t EFI_IFR_QUESTION_REF2_OP = 0x41;
inline constexpr uint8_t EFI_IFR_UINT8_OP = 0x42;
inline constexpr uint8_t EFI_IFR_UINT16_OP = 0x43;
inline constexpr uint8_t EFI_IFR_UINT32_OP = 0x44;
inline constexpr uint8_t EFI_IFR_UINT64_OP = 0x45;
inline constexpr uint8_t EFI_IFR_TRUE_OP = 0x46;
inline constexpr uint8_t EFI_IFR_FALSE_OP = 0x47;
inline constexpr uint8_t EFI_IFR_TO_UINT_OP = 0x48;
inline constexpr uint8_t EFI_IFR_TO_STRING_OP = 0x49;
inline constexpr uint8_t EFI_IFR_TO_BOOLEAN_OP = 0x4A;
inline constexpr uint8_t EFI_IFR_MID_OP = 0x4B;
inline constexpr uint8_t EFI_IFR_FIND_OP = 0x4C;
inline constexpr uint8_t EFI_IFR_TOKEN_OP = 0x4D;
inline constexpr uint8_t EFI_IFR_STRING_REF1_OP = 0x4E;
inline constexpr uint8_t EFI_IFR_STRING_REF2_OP = 0x4F;
inline constexpr uint8_t EFI_IFR_CONDITIONAL_OP = 0x50;
inline constexpr uint8_t EFI_IFR_QUESTION_REF3_OP = 0x51;
inline constexpr uint8_t EFI_IFR_ZERO_OP = 0x52;
inline constexpr uint8_t EFI_IFR_ONE_OP = 0x53;
inline constexpr uint8_t EFI_IFR_ONES_OP = 0x54;
inline constexpr uint8_t EFI_IFR_UNDEFINED_OP = 0x55;
inline constexpr uint8_t EFI_IFR_LENGTH_OP = 0x56;
// Pushes a second copy of the topmost value, which lets an expression use it twice without
// evaluating it again.
inline constexpr uint8_t EFI_IFR_DUP_OP = 0x57;
inline constexpr uint8_t EFI_IFR_THIS_OP = 0x58;
inline constexpr uint8_t EFI_IFR_SPAN_OP = 0x59;
inline constexpr uint8_t EFI_IFR_VALUE_OP = 0x5A;
inline constexpr uint8_t EFI_IFR_DEFAULT_OP = 0x5B;
inline constexpr uint8_t EFI_IFR_DEFAULTSTORE_OP = 0x5C;
inline constexpr uint8_t EFI_IFR_FORM_MAP_OP = 0x5D;
inline constexpr uint8_t EFI_IFR_CATENATE_OP = 0x5E;
inline constexpr uint8_t EFI_IFR_GUID_OP = 0x5F;
inline constexpr uint8_t EFI_IFR_SECURITY_OP = 0x60;
inline constexpr uint8_t EFI_IFR_MODAL_TAG_OP = 0x61;
inline constexpr uint8_t EFI_IFR_REFRESH_ID_OP = 0x62;
inline constexpr uint8_t EFI_IFR_WARNING_IF_OP = 0x63;
inline constexpr uint8_t EFI_IFR_MATCH2_OP = 0x64;

// Opcodes without operands are this header alone.
struct [[gnu::packed]] EFI_IFR_OP_HEADER {
    uint8_t OpCode;
    // Counts the whole opcode, header included, so the smallest valid value is 2 and the largest
    // 127. Data that follows a fixed struct has to fit within that limit.
    uint8_t Length : 7;
    // The top bit of the second byte. A form opcode of 6 bytes that opens a scope starts with 01
    // 86: 0x80 for Scope plus 6.
    uint8_t Scope : 1;
};
static_assert(sizeof(EFI_IFR_OP_HEADER) == 2);

struct [[gnu::packed]] EFI_IFR_STATEMENT_HEADER {
    // Identifiers into the string packages of the same package list, not text.
    EFI_STRING_ID Prompt;
    EFI_STRING_ID Help;
};
static_assert(sizeof(EFI_IFR_STATEMENT_HEADER) == 4);

inline constexpr uint8_t EFI_IFR_FLAG_READ_ONLY = 0x01;
// Makes the browser call EFI_HII_CONFIG_ACCESS_PROTOCOL::Callback for this question.
inline constexpr uint8_t EFI_IFR_FLAG_CALLBACK = 0x04;
inline constexpr uint8_t EFI_IFR_FLAG_RESET_REQUIRED = 0x10;
inline constexpr uint8_t EFI_IFR_FLAG_RECONNECT_REQUIRED = 0x40;
inline constexpr uint8_t EFI_IFR_FLAG_OPTIONS_ONLY = 0x80;

// The common start of questions, placed right after the opcode header: 4 + 2 + 2 + 2 + 1 = 11
// bytes. Every question struct below embeds it at offset 2, so this part can be read before the
// opcode is told apart.
struct [[gnu::packed]] EFI_IFR_QUESTION_HEADER {
    EFI_IFR_STATEMENT_HEADER Header;
    EFI_QUESTION_ID QuestionId;
    // Zero means that the question has no storage.
    EFI_VARSTORE_ID VarStoreId;
    // The kind of store decides the member: a name/value store uses VarName, a buffer or EFI
    // variable store uses VarOffset, a byte offset into the store.
    union [[gnu::packed]] {
        EFI_STRING_ID VarName;
        uint16_t VarOffset;
    } VarStoreInfo;
    // Holds the EFI_IFR_FLAG bits. Several questions have a second Flags of their own, with
    // unrelated meanings for the same bits.
    uint8_t Flags;
};
static_assert(sizeof(EFI_IFR_QUESTION_HEADER) == 11);

// Allows 0 to 3 class GUIDs. A count of 2 makes the form set opcode 23 + 2 * 16 = 55 bytes long.
inline constexpr uint8_t EFI_IFR_FORM_SET_CLASS_COUNT_MASK = 0x03;

// As many class GUIDs follow as Flags counts.
struct [[gnu::packed]] EFI_IFR_FORM_SET {
    EFI_IFR_OP_HEADER Header;
    EFI_GUID Guid;
    EFI_STRING_ID FormSetTitle;
    EFI_STRING_ID Help;
    uint8_t Flags;
};
static_assert(sizeof(EFI_IFR_FORM_SET) == 23);

struct [[gnu::packed]] EFI_IFR_FORM {
    EFI_IFR_OP_HEADER Header;
    // Unique within the form set and not zero, since SendForm reads zero as no particular form.
    EFI_FORM_ID FormId;
    EFI_STRING_ID FormTitle;
};
static_assert(sizeof(EFI_IFR_FORM) == 6);

// An entry of EFI_IFR_FORM_MAP, without an opcode header of its own. The number of entries follows
// from the Length: (40 - 4) / 18 = 2. The 127-byte limit leaves room for six.
struct [[gnu::packed]] EFI_IFR_FORM_MAP_METHOD {
    EFI_STRING_ID MethodTitle;
    EFI_GUID MethodIdentifier;
};
static_assert(sizeof(EFI_IFR_FORM_MAP_METHOD) == 18);

// The methods follow.
struct [[gnu::packed]] EFI_IFR_FORM_MAP {
    EFI_IFR_OP_HEADER Header;
    EFI_FORM_ID FormId;
};
static_assert(sizeof(EFI_IFR_FORM_MAP) == 4);

// As a MethodIdentifier, it marks the method that shows the form in the standard way.
inline constexpr EFI_GUID EFI_HII_STANDARD_FORM_GUID = "3BD2F4EC-E524-46E4-A9D8-510117425562"_guid;

// Values for the DefaultId fields below, where a default store, a default value and a reset button
// are matched by equal numbers.
inline constexpr uint16_t EFI_HII_DEFAULT_CLASS_STANDARD = 0x0000;
inline constexpr uint16_t EFI_HII_DEFAULT_CLASS_MANUFACTURING = 0x0001;
inline constexpr uint16_t EFI_HII_DEFAULT_CLASS_SAFE = 0x0002;

struct [[gnu::packed]] EFI_IFR_DEFAULTSTORE {
    EFI_IFR_OP_HEADER Header;
    EFI_STRING_ID DefaultName;
    uint16_t DefaultId;
};
static_assert(sizeof(EFI_IFR_DEFAULTSTORE) == 6);

// The terminated ASCII name follows.
struct [[gnu::packed]] EFI_IFR_VARSTORE {
    EFI_IFR_OP_HEADER Header;
    EFI_GUID Guid;
    // Questions refer to the store by this number, which must be unique in the form set and not
    // zero.
    EFI_VARSTORE_ID VarStoreId;
    // The store's size in bytes. A question's VarOffset plus the width of its value must stay
    // within it.
    uint16_t Size;
};
static_assert(sizeof(EFI_IFR_VARSTORE) == 22);

// The identifier precedes the GUID here and in EFI_IFR_VARSTORE_EFI, but follows it in
// EFI_IFR_VARSTORE, so the three cannot be read through one struct.
struct [[gnu::packed]] EFI_IFR_VARSTORE_NAME_VALUE {
    EFI_IFR_OP_HEADER Header;
    EFI_VARSTORE_ID VarStoreId;
    EFI_GUID Guid;
};
static_assert(sizeof(EFI_IFR_VARSTORE_NAME_VALUE) == 20);

// The terminated ASCII name follows. Before UEFI 2.3.1 the opcode ended after Attributes.
struct [[gnu::packed]] EFI_IFR_VARSTORE_EFI {
    EFI_IFR_OP_HEADER Header;
    EFI_VARSTORE_ID VarStoreId;
    EFI_GUID Guid;
    uint32_t Attributes;
    // Present only if Length reaches past it. The older form is 26 - 2 = 24 bytes long, and in
    // that form this field would overlap the next opcode.
    uint16_t Size;
};
static_assert(sizeof(EFI_IFR_VARSTORE_EFI) == 26);

struct [[gnu::packed]] EFI_IFR_VARSTORE_DEVICE {
    EFI_IFR_OP_HEADER Header;
    // A string whose text is a device path, not a binary path.
    EFI_STRING_ID DevicePath;
};
static_assert(sizeof(EFI_IFR_VARSTORE_DEVICE) == 4);

inline constexpr uint8_t EFI_IFR_FLAGS_HORIZONTAL = 0x01;

struct [[gnu::packed]] EFI_IFR_SUBTITLE {
    EFI_IFR_OP_HEADER Header;
    EFI_IFR_STATEMENT_HEADER Statement;
    uint8_t Flags;
};
static_assert(sizeof(EFI_IFR_SUBTITLE) == 7);

struct [[gnu::packed]] EFI_IFR_TEXT {
    EFI_IFR_OP_HEADER Header;
    EFI_IFR_STATEMENT_HEADER Statement;
    // A second text, shown beside the prompt.
    EFI_STRING_ID TextTwo;
};
static_assert(sizeof(EFI_IFR_TEXT) == 8);

// Attaches a picture to the form or statement in whose scope it stands.
struct [[gnu::packed]] EFI_IFR_IMAGE {
    EFI_IFR_OP_HEADER Header;
    EFI_IMAGE_ID Id;
};
static_assert(sizeof(EFI_IFR_IMAGE) == 4);

struct [[gnu::packed]] EFI_IFR_RESET_BUTTON {
    EFI_IFR_OP_HEADER Header;
    EFI_IFR_STATEMENT_HEADER Statement;
    // Selects the default class that pressing the button loads into the form's questions.
    uint16_t DefaultId;
};
static_assert(sizeof(EFI_IFR_RESET_BUTTON) == 8);

// The five forms of a cross reference share one opcode and differ in length.
struct [[gnu::packed]] EFI_IFR_REF {
    EFI_IFR_OP_HEADER Header;
    EFI_IFR_QUESTION_HEADER Question;
    EFI_FORM_ID FormId;
};
static_assert(sizeof(EFI_IFR_REF) == 15);

struct [[gnu::packed]] EFI_IFR_REF2 {
    EFI_IFR_OP_HEADER Header;
    EFI_IFR_QUESTION_HEADER Question;
    EFI_FORM_ID FormId;
    // The question to go to on the target form. The reference's own identifier is
    // Question.QuestionId.
    EFI_QUESTION_ID QuestionId;
};
static_assert(sizeof(EFI_IFR_REF2) == 17);

struct [[gnu::packed]] EFI_IFR_REF3 {
    EFI_IFR_OP_HEADER Header;
    EFI_IFR_QUESTION_HEADER Question;
    EFI_FORM_ID FormId;
    EFI_QUESTION_ID QuestionId;
    // The target may lie in another form set, named by this GUID.
    EFI_GUID FormSetId;
};
static_assert(sizeof(EFI_IFR_REF3) == 33);

struct [[gnu::packed]] EFI_IFR_REF4 {
    EFI_IFR_OP_HEADER Header;
    EFI_IFR_QUESTION_HEADER Question;
    EFI_FORM_ID FormId;
    EFI_QUESTION_ID QuestionId;
    EFI_GUID FormSetId;
    // Text of the device path on whose handle the target form set is found.
    EFI_STRING_ID DevicePath;
};
static_assert(sizeof(EFI_IFR_REF4) == 35);

// The shortest form has no fixed target: the destination is the question's value, an EFI_HII_REF.
struct [[gnu::packed]] EFI_IFR_REF5 {
    EFI_IFR_OP_HEADER Header;
    EFI_IFR_QUESTION_HEADER Question;
};
static_assert(sizeof(EFI_IFR_REF5) == 13);

// QuestionConfig may be left out.
struct [[gnu::packed]] EFI_IFR_ACTION {
    EFI_IFR_OP_HEADER Header;
    EFI_IFR_QUESTION_HEADER Question;
    // A configuration string applied when the action is chosen. With a Length of 13 the opcode
    // ends before this field.
    EFI_STRING_ID QuestionConfig;
};
static_assert(sizeof(EFI_IFR_ACTION) == 15);

// The two bits give the box's state under the standard and the manufacturing defaults.
inline constexpr uint8_t EFI_IFR_CHECKBOX_DEFAULT = 0x01;
inline constexpr uint8_t EFI_IFR_CHECKBOX_DEFAULT_MFG = 0x02;

struct [[gnu::packed]] EFI_IFR_CHECKBOX {
    EFI_IFR_OP_HEADER Header;
    EFI_IFR_QUESTION_HEADER Question;
    uint8_t Flags;
};
static_assert(sizeof(EFI_IFR_CHECKBOX) == 14);

// A mask for the low two bits, whose value s stands for 1 << s bytes. Mask first and then compare,
// because a size of one byte is coded as zero and cannot be tested as a bit.
inline constexpr uint8_t EFI_IFR_NUMERIC_SIZE = 0x03;
inline constexpr uint8_t EFI_IFR_NUMERIC_SIZE_1 = 0x00;
inline constexpr uint8_t EFI_IFR_NUMERIC_SIZE_2 = 0x01;
inline constexpr uint8_t EFI_IFR_NUMERIC_SIZE_4 = 0x02;
inline constexpr uint8_t EFI_IFR_NUMERIC_SIZE_8 = 0x03;
// A mask like EFI_IFR_NUMERIC_SIZE, with signed decimal as zero. Flags of 0x12 mean a 4-byte
// unsigned decimal, and with its three limits the opcode is 14 + 3 * 4 = 26 bytes long.
inline constexpr uint8_t EFI_IFR_DISPLAY = 0x30;
inline constexpr uint8_t EFI_IFR_DISPLAY_INT_DEC = 0x00;
inline constexpr uint8_t EFI_IFR_DISPLAY_UINT_DEC = 0x10;
inline constexpr uint8_t EFI_IFR_DISPLAY_UINT_HEX = 0x20;

// The minimum, the maximum and the step follow, each of the size that Flags gives.
struct [[gnu::packed]] EFI_IFR_NUMERIC {
    EFI_IFR_OP_HEADER Header;
    EFI_IFR_QUESTION_HEADER Question;
    uint8_t Flags;
};
static_assert(sizeof(EFI_IFR_NUMERIC) == 14);

using EFI_IFR_ONE_OF = EFI_IFR_NUMERIC;

// Marks the option as its question's default, which saves a separate EFI_IFR_DEFAULT.
inline constexpr uint8_t EFI_IFR_OPTION_DEFAULT = 0x10;
inline constexpr uint8_t EFI_IFR_OPTION_DEFAULT_MFG = 0x20;

// A value of that Type follows.
struct [[gnu::packed]] EFI_IFR_ONE_OF_OPTION {
    EFI_IFR_OP_HEADER Header;
    EFI_STRING_ID Option;
    uint8_t Flags;
    // An EFI_IFR_TYPE constant that sets the length of the value: a 16-bit option is 6 + 2 = 8
    // bytes.
    uint8_t Type;
};
static_assert(sizeof(EFI_IFR_ONE_OF_OPTION) == 6);

// A value of that Type follows, unless an expression in the opcode's scope gives it.
struct [[gnu::packed]] EFI_IFR_DEFAULT {
    EFI_IFR_OP_HEADER Header;
    // The default class for which the value holds, so a question can have one such opcode per
    // class.
    uint16_t DefaultId;
    uint8_t Type;
};
static_assert(sizeof(EFI_IFR_DEFAULT) == 5);

inline constexpr uint8_t EFI_IFR_STRING_MULTI_LINE = 0x01;

struct [[gnu::packed]] EFI_IFR_STRING {
    EFI_IFR_OP_HEADER Header;
    EFI_IFR_QUESTION_HEADER Question;
    // Lengths in characters, not bytes. With 8 bits the upper limit is at most 255, whereas
    // EFI_IFR_PASSWORD uses 16 bits.
    uint8_t MinSize;
    uint8_t MaxSize;
    uint8_t Flags;
};
static_assert(sizeof(EFI_IFR_STRING) == 16);

struct [[gnu::packed]] EFI_IFR_PASSWORD {
    EFI_IFR_OP_HEADER Header;
    EFI_IFR_QUESTION_HEADER Question;
    uint16_t MinSize;
    uint16_t MaxSize;
};
static_assert(sizeof(EFI_IFR_PASSWORD) == 17);

// Forbids the same option twice in the list; the next flag forbids an empty entry.
inline constexpr uint8_t EFI_IFR_UNIQUE_SET = 0x01;
inline constexpr uint8_t EFI_IFR_NO_EMPTY_SET = 0x02;

struct [[gnu::packed]] EFI_IFR_ORDERED_LIST {
    EFI_IFR_OP_HEADER Header;
    EFI_IFR_QUESTION_HEADER Question;
    // The number of slots in the stored array, which may exceed the number of options.
    uint8_t MaxContainers;
    uint8_t Flags;
};
static_assert(sizeof(EFI_IFR_ORDERED_LIST) == 15);

inline constexpr uint8_t EFI_QF_DATE_YEAR_SUPPRESS = 0x01;
inline constexpr uint8_t EFI_QF_DATE_MONTH_SUPPRESS = 0x02;
inline constexpr uint8_t EFI_QF_DATE_DAY_SUPPRESS = 0x04;
// A two-bit field, not two flags. Normal storage uses the question's variable store; the others
// use the system clock's date or its wakeup date.
inline constexpr uint8_t EFI_QF_DATE_STORAGE = 0x30;
inline constexpr uint8_t QF_DATE_STORAGE_NORMAL = 0x00;
inline constexpr uint8_t QF_DATE_STORAGE_TIME = 0x10;
inline constexpr uint8_t QF_DATE_STORAGE_WAKEUP = 0x20;

struct [[gnu::packed]] EFI_IFR_DATE {
    EFI_IFR_OP_HEADER Header;
    EFI_IFR_QUESTION_HEADER Question;
    uint8_t Flags;
};
static_assert(sizeof(EFI_IFR_DATE) == 14);

// The same bit layout as for dates, but bit 0 hides the hour here and the year there.
inline constexpr uint8_t QF_TIME_HOUR_SUPPRESS = 0x01;
inline constexpr uint8_t QF_TIME_MINUTE_SUPPRESS = 0x02;
inline constexpr uint8_t QF_TIME_SECOND_SUPPRESS = 0x04;
inline constexpr uint8_t QF_TIME_STORAGE = 0x30;
inline constexpr uint8_t QF_TIME_STORAGE_NORMAL = 0x00;
inline constexpr uint8_t QF_TIME_STORAGE_TIME = 0x10;
inline constexpr uint8_t QF_TIME_STORAGE_WAKEUP = 0x20;

struct [[gnu::packed]] EFI_IFR_TIME {
    EFI_IFR_OP_HEADER Header;
    EFI_IFR_QUESTION_HEADER Question;
    uint8_t Flags;
};
static_assert(sizeof(EFI_IFR_TIME) == 14);

// The condition is the expression in the opcode's scope. When it is true, the browser shows Error
// and rejects the input. EFI_IFR_NO_SUBMIT_IF has the same layout, so only OpCode tells them
// apart.
struct [[gnu::packed]] EFI_IFR_INCONSISTENT_IF {
    EFI_IFR_OP_HEADER Header;
    EFI_STRING_ID Error;
};
static_assert(sizeof(EFI_IFR_INCONSISTENT_IF) == 4);

using EFI_IFR_NO_SUBMIT_IF = EFI_IFR_INCONSISTENT_IF;

struct [[gnu::packed]] EFI_IFR_WARNING_IF {
    EFI_IFR_OP_HEADER Header;
    EFI_STRING_ID Warning;
    // Seconds until the message closes by itself; zero waits for the user.
    uint8_t TimeOut;
};
static_assert(sizeof(EFI_IFR_WARNING_IF) == 5);

struct [[gnu::packed]] EFI_IFR_REFRESH {
    EFI_IFR_OP_HEADER Header;
    // In seconds. Zero turns periodic refreshing off.
    uint8_t RefreshInterval;
};
static_assert(sizeof(EFI_IFR_REFRESH) == 3);

// Refreshes its question when the event group is signalled, instead of at intervals.
struct [[gnu::packed]] EFI_IFR_REFRESH_ID {
    EFI_IFR_OP_HEADER Header;
    EFI_GUID RefreshEventGroupId;
};
static_assert(sizeof(EFI_IFR_REFRESH_ID) == 18);

// The extension's own bytes follow.
struct [[gnu::packed]] EFI_IFR_GUID {
    EFI_IFR_OP_HEADER Header;
    // Names the extension's format. Its data is Header.Length - 18 bytes long, and a reader that
    // does not know the GUID can skip the opcode by its Length.
    EFI_GUID Guid;
};
static_assert(sizeof(EFI_IFR_GUID) == 18);

// Names the expression in its scope, so that EFI_IFR_RULE_REF can evaluate it by RuleId elsewhere
// in the form.
struct [[gnu::packed]] EFI_IFR_RULE {
    EFI_IFR_OP_HEADER Header;
    uint8_t RuleId;
};
static_assert(sizeof(EFI_IFR_RULE) == 3);

using EFI_IFR_RULE_REF = EFI_IFR_RULE;

// Compares a question with a constant inside one opcode and pushes the Boolean result, with no
// operands from the stack.
struct [[gnu::packed]] EFI_IFR_EQ_ID_VAL {
    EFI_IFR_OP_HEADER Header;
    EFI_QUESTION_ID QuestionId;
    uint16_t Value;
};
static_assert(sizeof(EFI_IFR_EQ_ID_VAL) == 6);

struct [[gnu::packed]] EFI_IFR_EQ_ID_ID {
    EFI_IFR_OP_HEADER Header;
    EFI_QUESTION_ID QuestionId1;
    EFI_QUESTION_ID QuestionId2;
};
static_assert(sizeof(EFI_IFR_EQ_ID_ID) == 6);

// ListLength 16-bit values follow.
struct [[gnu::packed]] EFI_IFR_EQ_ID_VAL_LIST {
    EFI_IFR_OP_HEADER Header;
    EFI_QUESTION_ID QuestionId;
    // Counts entries, not bytes: three values make the opcode 6 + 3 * 2 = 12 bytes long. It should
    // agree with Header.Length, which allows at most 60 entries.
    uint16_t ListLength;
};
static_assert(sizeof(EFI_IFR_EQ_ID_VAL_LIST) == 6);

struct [[gnu::packed]] EFI_IFR_QUESTION_REF1 {
    EFI_IFR_OP_HEADER Header;
    EFI_QUESTION_ID QuestionId;
};
static_assert(sizeof(EFI_IFR_QUESTION_REF1) == 4);

// The longest form of EFI_IFR_QUESTION_REF3_OP; it may end before either field.
struct [[gnu::packed]] EFI_IFR_QUESTION_REF3_3 {
    EFI_IFR_OP_HEADER Header;
    // The possible lengths are 2 for the bare header, 4 with DevicePath and 20 with Guid as well,
    // so check Header.Length before reading.
    EFI_STRING_ID DevicePath;
    EFI_GUID Guid;
};
static_assert(sizeof(EFI_IFR_QUESTION_REF3_3) == 20);

// Pushes the string's text. EFI_IFR_STRING_REF2_OP does the same with an identifier popped from
// the stack.
struct [[gnu::packed]] EFI_IFR_STRING_REF1 {
    EFI_IFR_OP_HEADER Header;
    EFI_STRING_ID StringId;
};
static_assert(sizeof(EFI_IFR_STRING_REF1) == 4);

struct [[gnu::packed]] EFI_IFR_UINT8 {
    EFI_IFR_OP_HEADER Header;
    uint8_t Value;
};
static_assert(sizeof(EFI_IFR_UINT8) == 3);

struct [[gnu::packed]] EFI_IFR_UINT16 {
    EFI_IFR_OP_HEADER Header;
    uint16_t Value;
};
static_assert(sizeof(EFI_IFR_UINT16) == 4);

struct [[gnu::packed]] EFI_IFR_UINT32 {
    EFI_IFR_OP_HEADER Header;
    uint32_t Value;
};
static_assert(sizeof(EFI_IFR_UINT32) == 6);

struct [[gnu::packed]] EFI_IFR_UINT64 {
    EFI_IFR_OP_HEADER Header;
    // Stands at offset 2 of the opcode, so it is usually misaligned. Read it through the packed
    // struct, not through a plain uint64_t pointer.
    uint64_t Value;
};
static_assert(sizeof(EFI_IFR_UINT64) == 10);

// Pushes a value read straight from a variable store, without a question. EFI_IFR_SET shares the
// layout and writes the value it pops.
struct [[gnu::packed]] EFI_IFR_GET {
    EFI_IFR_OP_HEADER Header;
    EFI_VARSTORE_ID VarStoreId;
    union [[gnu::packed]] {
        EFI_STRING_ID VarName;
        uint16_t VarOffset;
    } VarStoreInfo;
    // An EFI_IFR_TYPE constant: with no question behind the access, the width to read or write
    // must come from here.
    uint8_t VarStoreType;
};
static_assert(sizeof(EFI_IFR_GET) == 7);

using EFI_IFR_SET = EFI_IFR_GET;

inline constexpr uint8_t EFI_IFR_STRING_UNSIGNED_DEC = 0;
inline constexpr uint8_t EFI_IFR_STRING_SIGNED_DEC = 1;
inline constexpr uint8_t EFI_IFR_STRING_LOWERCASE_HEX = 2;
inline constexpr uint8_t EFI_IFR_STRING_UPPERCASE_HEX = 3;
// Zero also means EFI_IFR_STRING_UNSIGNED_DEC. The operand decides: numbers use the first four
// formats, buffers use this one or EFI_IFR_STRING_UNICODE.
inline constexpr uint8_t EFI_IFR_STRING_ASCII = 0;
inline constexpr uint8_t EFI_IFR_STRING_UNICODE = 8;

struct [[gnu::packed]] EFI_IFR_TO_STRING {
    EFI_IFR_OP_HEADER Header;
    uint8_t Format;
};
static_assert(sizeof(EFI_IFR_TO_STRING) == 3);

inline constexpr uint8_t EFI_IFR_FF_CASE_SENSITIVE = 0x00;
inline constexpr uint8_t EFI_IFR_FF_CASE_INSENSITIVE = 0x01;

// Pops two strings and a start index, and pushes the position of the match.
struct [[gnu::packed]] EFI_IFR_FIND {
    EFI_IFR_OP_HEADER Header;
    uint8_t Format;
};
static_assert(sizeof(EFI_IFR_FIND) == 3);

// Tells EFI_IFR_SPAN whether to stop at the first character inside the given set or at the first
// one outside it.
inline constexpr uint8_t EFI_IFR_FLAGS_FIRST_MATCHING = 0x00;
inline constexpr uint8_t EFI_IFR_FLAGS_FIRST_NON_MATCHING = 0x01;

struct [[gnu::packed]] EFI_IFR_SPAN {
    EFI_IFR_OP_HEADER Header;
    uint8_t Flags;
};
static_assert(sizeof(EFI_IFR_SPAN) == 3);

// Pushes whether the current user holds the permission named by the GUID.
struct [[gnu::packed]] EFI_IFR_SECURITY {
    EFI_IFR_OP_HEADER Header;
    EFI_GUID Permissions;
};
static_assert(sizeof(EFI_IFR_SECURITY) == 18);

struct [[gnu::packed]] EFI_IFR_MATCH2 {
    EFI_IFR_OP_HEADER Header;
    // Selects the regular expression syntax in which the pattern is read.
    EFI_GUID SyntaxType;
};
static_assert(sizeof(EFI_IFR_MATCH2) == 18);
