/*
 * Evaluates IFR expressions through the same path as the engine: Check hangs each one on a
 * question of its own as its condition, publishes the form, builds the tables and evaluates the
 * condition from the control record. The expressions are written in postfix order, operands first,
 * and run on a stack of typed values. The tables of cases cover numbers, texts, and references to
 * questions and rules. The last two tests look at controls without an expression and at the read
 * and write expressions of a mapped question.
 */
#include "base/protocol.h"
#include "base/text.h"
#include "engine/expressions/evaluator.h"
#include "engine/questions/conditions.h"
#include "engine/questions/values.h"
#include "tests/engine/forms/forms_fixture.h"
#include "uefi/unicode_collation.h"

namespace foyer::test {
namespace {

using namespace ifr;

// The expected result is either a value or an error status. Undefined is a value and comes with
// success, so it is not the same as a failed evaluation.
struct Case {
    const char* name;
    Ops expression;
    Result<ExprValue> expected;
};

ExprValue N(uint64_t number) {
    return ExprValue::Number(number);
}
ExprValue B(bool boolean) {
    return ExprValue::Boolean(boolean);
}
ExprValue S(std::u16string text) {
    return ExprValue::Text(std::move(text));
}
const ExprValue kUndefined;

// The left operand is pushed first: Binary(17, EFI_IFR_MODULO_OP, 5) gives 17 % 5.
Ops Binary(uint64_t left, uint8_t code, uint64_t right) {
    return {Number(left), Number(right), Op(code)};
}

Ops RuleRef(uint8_t id) {
    return Op(EFI_IFR_RULE_REF_OP, id);
}

Ops Rule(uint8_t id, const Ops& expression) {
    return Scoped(Op(EFI_IFR_RULE_OP, id), expression);
}

// Just enough to show which operand goes where: a pattern matches what begins like it.
void InstallCollation() {
    using Collation = EFI_UNICODE_COLLATION2_PROTOCOL;
    // Static, because the engine calls it through the installed protocol long after this function
    // has returned.
    static Collation collation{};
    // A pattern without a final star never matches, so swapped operands show up: "h*" matches
    // "hello", but "hello" taken as the pattern matches nothing.
    collation.MetaiMatch = [](Collation*, const char16_t* text, const char16_t* pattern)
                               EFIAPI { return std::u16string_view(pattern).ends_with(u'*') && text[0] == pattern[0]; };
    collation.StrUpr = [](Collation*, char16_t* text) EFIAPI { std::ranges::copy(ToUpper(text), text); };
    InstallProtocol(collation);
}

class Expression : public FormsTest {
protected:
    // Gives each text a token of its own, 3, 4, 5 and so on, even if the text repeats. The texts
    // reach the engine when Check publishes the form, so the expressions have to be made before
    // that.
    Ops Str(const std::u16string& text) {
        const auto token = static_cast<uint16_t>(strings_.size() + 3);
        strings_[token] = text;
        return Op(EFI_IFR_STRING_REF1_OP, token);
    }

    // Each expression becomes the condition of a question at offset 0, after the other contents of the form.
    void Check(const std::vector<Case>& cases, Ops form = {}) {
        // The cases number their questions from 100, clear of the low ids that the form's own
        // questions use.
        constexpr uint16_t kFirstId = 100;
        uint16_t id = kFirstId;
        for (const Case& each : cases) form += SuppressIf(each.expression, Numeric({.id = id++}));
        Show(form, strings_);
        id = kFirstId;
        for (const Case& each : cases) {
            // Walks the ids in the order in which they were given out above, so each case meets
            // its own question. That question is also the one that "this" refers to.
            const ControlRecord& control = Question(id++);
            const auto result = EvaluateIfrExpression(control.condition, control);
            EXPECT_EQ(result.Status(), each.expected.Status()) << each.name;
            // On an error both sides fall back to undefined and compare equal, so it is the status
            // check above that tells errors apart.
            EXPECT_TRUE(result.ValueOr({}) == each.expected.ValueOr({})) << each.name;
        }
    }

private:
    FormDriver::Strings strings_;
};

TEST_F(Expression, Numbers) {
    // The low 32 bits are 2. Multiply, divide and modulo use only that half of the right operand:
    // 3 times this is 6, and a divisor of kWide - 2 counts as zero although it is not.
    constexpr uint64_t kWide = 0x100000002;
    // The scope holds pairs of a key and a value, and either may be an expression: 1 gives 10, and
    // 2 gives 4 * 5 = 20. The value to look up is pushed before the op.
    const auto map = [](uint64_t key) {
        return Ops{Number(key), Scoped(Op(EFI_IFR_MAP_OP), {Number(1), Number(10), Number(2),
                                                            Scoped(Number(4), {Number(5), Op(EFI_IFR_MULTIPLY_OP)})})};
    };
    // Shift counts wrap at 64, so shifting 1 by 65 gives 2. Order is told by the sign of the
    // difference: 0 - 1 is below 0, but 1 minus (2^63 + 2) wraps to 2^63 - 1, which is positive,
    // so 1 does not count as less. At the end exactly one value must remain: a second one is an
    // invalid parameter, and an operator that finds the stack empty is denied access.
    Check({
        {"add", {Op(EFI_IFR_UINT8_OP, uint8_t{200}), Op(EFI_IFR_UINT16_OP, uint16_t{100}), Op(EFI_IFR_ADD_OP)}, N(300)},
        {"wrap", Binary(0, EFI_IFR_SUBTRACT_OP, 1), N(UINT64_MAX)},
        {"wide factor", Binary(3, EFI_IFR_MULTIPLY_OP, kWide), N(6)},
        {"wide divisor", Binary(3 * kWide, EFI_IFR_DIVIDE_OP, kWide), N(3 * kWide / 2)},
        {"modulo", Binary(17, EFI_IFR_MODULO_OP, 5), N(2)},
        {"wide modulus", Binary(17, EFI_IFR_MODULO_OP, kWide + 3), N(2)},
        {"divide by zero", Binary(1, EFI_IFR_DIVIDE_OP, 0), kUndefined},
        {"divide by a low half of zero", Binary(1, EFI_IFR_DIVIDE_OP, kWide - 2), kUndefined},
        {"modulo zero", Binary(1, EFI_IFR_MODULO_OP, 0), kUndefined},
        {"shift left", Binary(1, EFI_IFR_SHIFT_LEFT_OP, 65), N(2)},
        {"shift right", Binary(12, EFI_IFR_SHIFT_RIGHT_OP, 2), N(3)},
        {"bits",
         {Binary(6, EFI_IFR_BITWISE_AND_OP, 3), Number(8), Op(EFI_IFR_BITWISE_OR_OP), Op(EFI_IFR_BITWISE_NOT_OP)},
         N(~uint64_t{10})},
        {"below zero", {Binary(0, EFI_IFR_SUBTRACT_OP, 1), Number(0), Op(EFI_IFR_GREATER_THAN_OP)}, B(false)},
        {"by the difference", Binary(1, EFI_IFR_LESS_THAN_OP, uint64_t{1} << 63 | 2), B(false)},
        {"at least", Binary(2, EFI_IFR_GREATER_EQUAL_OP, 2), B(true)},
        {"less", Binary(2, EFI_IFR_LESS_THAN_OP, 2), B(false)},
        {"at most", Binary(3, EFI_IFR_LESS_EQUAL_OP, 2), B(false)},
        {"unequal", Binary(3, EFI_IFR_NOT_EQUAL_OP, 2), B(true)},
        {"logic", Scoped(True(), {False(), Op(EFI_IFR_AND_OP), Op(EFI_IFR_NOT_OP), False(), Op(EFI_IFR_OR_OP)}),
         B(true)},
        {"conditional", {True(), Number(1), Number(2), Op(EFI_IFR_CONDITIONAL_OP)}, N(2)},
        {"dup", {Number(4), Op(EFI_IFR_DUP_OP), Op(EFI_IFR_ADD_OP)}, N(8)},
        {"map", map(2), N(20)},
        {"unmatched map", map(3), kUndefined},
        {"left over", {True(), True()}, Error(EFI_INVALID_PARAMETER)},
        {"missing", {True(), Op(EFI_IFR_AND_OP)}, Error(EFI_ACCESS_DENIED)},
        {"wrong type", {Number(1), Op(EFI_IFR_NOT_OP)}, Error(EFI_INVALID_PARAMETER)},
    });
}

TEST_F(Expression, Texts) {
    InstallCollation();
    // Counted from 0, "lo" begins at 3 if case is ignored. A search that finds nothing, or starts
    // at 4, gives all ones.
    const auto find = [&](uint64_t start, uint8_t format) {
        return Ops{Str(u"heLLo"), Str(u"lo"), Number(start), Op(EFI_IFR_FIND_OP, format)};
    };
    // The set is read as pairs of bounds, a to z and 0 to 9. From index 1, the first character
    // inside it is the "1" at 1 and the first outside is the "-" at 3.
    const auto span = [&](uint8_t flags) {
        return Ops{Str(u"a1b-c"), Str(u"az09"), Number(1), Op(EFI_IFR_SPAN_OP, flags)};
    };
    // The separator is the whole text "--". Index 1 is "b", and an index past the last piece gives
    // an empty text, not undefined.
    const auto token = [&](uint64_t index) {
        return Ops{Str(u"a--b--c"), Str(u"--"), Number(index), Op(EFI_IFR_TOKEN_OP)};
    };
    // Sixty doublings of two characters would make 2^61 of them. The evaluator has to stop with an
    // error long before memory runs out.
    Ops doubling = Str(u"ab");
    for (int i = 0; i < 60; ++i) doubling += {Op(EFI_IFR_DUP_OP), Op(EFI_IFR_CATENATE_OP)};
    // Hex is read from "0x" up to the first other character: "abc0x1Fz" gives 0x1F, 31, and a text
    // without "0x" gives 0. The unsigned decimal format prints a sign too, so all ones come out as
    // -1. A length of all ones in "mid" is cut to what the text has left.
    Check({
        {"hex", {Str(u"abc0x1Fz"), Op(EFI_IFR_TO_UINT_OP)}, N(31)},
        {"no hex", {Str(u"123"), Op(EFI_IFR_TO_UINT_OP)}, N(0)},
        {"true", {Str(u"true"), Op(EFI_IFR_TO_BOOLEAN_OP)}, B(true)},
        {"false", {Str(u"false"), Op(EFI_IFR_TO_BOOLEAN_OP)}, B(false)},
        {"capital", {Str(u"True"), Op(EFI_IFR_TO_BOOLEAN_OP)}, kUndefined},
        {"signed", {Op(EFI_IFR_ONES_OP), Op(EFI_IFR_TO_STRING_OP, EFI_IFR_STRING_SIGNED_DEC)}, S(u"-1")},
        {"decimal", {Op(EFI_IFR_ONES_OP), Op(EFI_IFR_TO_STRING_OP, EFI_IFR_STRING_UNSIGNED_DEC)}, S(u"-1")},
        {"upper hex",
         {Op(EFI_IFR_ONES_OP), Op(EFI_IFR_TO_STRING_OP, EFI_IFR_STRING_UPPERCASE_HEX)},
         S(std::u16string(16, u'F'))},
        {"lower hex", {Number(0x1AB), Op(EFI_IFR_TO_STRING_OP, EFI_IFR_STRING_LOWERCASE_HEX)}, S(u"1ab")},
        {"join", {Str(u"a"), Str(u"b"), Op(EFI_IFR_CATENATE_OP), Op(EFI_IFR_TO_UPPER_OP)}, S(u"AB")},
        {"length", {Str(u"hello"), Op(EFI_IFR_LENGTH_OP)}, N(5)},
        {"order", {Str(u"ab"), Str(u"b"), Op(EFI_IFR_LESS_THAN_OP)}, B(true)},
        {"text and number", {Str(u"1"), Number(1), Op(EFI_IFR_EQUAL_OP)}, Error(EFI_INVALID_PARAMETER)},
        {"match", {Str(u"h*"), Str(u"hello"), Op(EFI_IFR_MATCH_OP)}, B(true)},
        {"find", find(0, EFI_IFR_FF_CASE_INSENSITIVE), N(3)},
        {"find exactly", find(0, EFI_IFR_FF_CASE_SENSITIVE), N(UINT64_MAX)},
        {"find too late", find(4, EFI_IFR_FF_CASE_INSENSITIVE), N(UINT64_MAX)},
        {"mid", {Str(u"hello"), Number(1), Op(EFI_IFR_ONES_OP), Op(EFI_IFR_MID_OP)}, S(u"ello")},
        {"token", token(1), S(u"b")},
        {"no token", token(5), S(u"")},
        {"span", span(EFI_IFR_FLAGS_FIRST_MATCHING), N(1)},
        {"span outside", span(EFI_IFR_FLAGS_FIRST_NON_MATCHING), N(3)},
        {"endless text", doubling, Error(EFI_OUT_OF_RESOURCES)},
    });
}

TEST_F(Expression, QuestionsAndRules) {
    FormDriver other(kOtherGuid);
    other.storage.assign(kStorageSize, 77);
    other.Publish(WithStore(Form(1, Numeric({.id = 1})), kOtherGuid));
    // Str stores the device path as a string and returns an op that refers to it. Only its token
    // is wanted, and that follows the op header.
    const auto path = *LoadAt<uint16_t>(Str(other.DevicePathText()).bytes, sizeof(EFI_IFR_OP_HEADER));
    // The cases' questions read offset 0, so "this" is 9. Questions 1 and 2 read the two bytes set
    // next.
    driver.storage[0] = 9;
    driver.storage[1] = driver.storage[2] = 1;
    driver.storage[8] = 5;
    driver.storage[10] = 1;  // a wide question of 0x10005
    // A question that does not exist equals 0. The list op looks at the low 16 bits, so 0x10005
    // matches 5, while the comparison with one value looks at them all. The id 0x10001 must not be
    // cut down to 1 and find that question. Rule 1 gives 6 * 7, and with 1 added 43; rule 2 calls
    // itself and has to end in an error, not in endless recursion.
    Check(
        {
            {"this", Op(EFI_IFR_THIS_OP), N(9)},
            {"equal", EqIdVal(1, 1), B(true)},
            {"absent", EqIdVal(50, 0), B(true)},
            {"two questions", Op(EFI_IFR_EQ_ID_ID_OP, uint16_t{1}, uint16_t{2}), B(true)},
            {"list", Op(EFI_IFR_EQ_ID_VAL_LIST_OP, uint16_t{1}, uint16_t{2}, uint16_t{5}, uint16_t{1}), B(true)},
            {"list, its low bits", Op(EFI_IFR_EQ_ID_VAL_LIST_OP, uint16_t{3}, uint16_t{2}, uint16_t{4}, uint16_t{5}),
             B(true)},
            {"wide, all its bits", EqIdVal(3, 5), B(false)},
            {"check box", {Op(EFI_IFR_QUESTION_REF1_OP, uint16_t{2}), Op(EFI_IFR_NOT_OP)}, B(false)},
            {"huge id", {Number(0x10001), Op(EFI_IFR_QUESTION_REF2_OP)}, Error(EFI_NOT_FOUND)},
            {"by GUID", {Number(1), Op(EFI_IFR_QUESTION_REF3_OP, uint16_t{0}, kOtherGuid)}, N(77)},
            {"by path", {Number(1), Op(EFI_IFR_QUESTION_REF3_OP, path)}, N(77)},
            {"rule", {Number(1), RuleRef(1), Op(EFI_IFR_ADD_OP)}, N(43)},
            {"no rule", RuleRef(9), kUndefined},
            {"circle of rules", RuleRef(2), Error(EFI_OUT_OF_RESOURCES)},
        },
        {Rule(1, Binary(6, EFI_IFR_MULTIPLY_OP, 7)), Rule(2, RuleRef(2)), Numeric({.id = 1, .offset = 1}),
         Checkbox({.id = 2, .offset = 2}), Numeric({.id = 3, .offset = 8}, {}, EFI_IFR_TYPE_NUM_SIZE_32)});
}

TEST_F(Expression, OnlyConditionsChecksAndValuesOwnOne) {
    Show({Rule(1, Binary(6, EFI_IFR_MULTIPLY_OP, 7)), Numeric({.id = 1})});
    for (const ControlRecord& control : Page(1).controls) {
        const auto result = EvaluateIfrExpression(control.op, control);
        EXPECT_EQ(result.Status(), EFI_SUCCESS);
        // The fallback is a number, so a failed evaluation cannot pass for undefined.
        EXPECT_TRUE(result.ValueOr(N(0)).IsUndefined());
    }
}

TEST_F(Expression, ReadAndWriteKeepAMappedQuestionAndItsStorageInStep) {
    const auto access = [](uint8_t code, uint16_t offset) {
        return Op(code, uint16_t{1}, offset, EFI_IFR_TYPE_NUM_SIZE_16);
    };
    // The access ops take 16 bits, so the GET at offset 4 reads bytes 4 and 5 of the storage.
    const Ops read = {Op(EFI_IFR_READ_OP),
                      Scoped(True(), {False(), Op(EFI_IFR_NOT_OP), Op(EFI_IFR_AND_OP), access(EFI_IFR_GET_OP, 4),
                                      Number(0), Op(EFI_IFR_CONDITIONAL_OP)})};
    // THIS is the question's new value, and the SET in its scope stores the result: 7 % 4 = 3 goes
    // to offset 8.
    const Ops write = {Op(EFI_IFR_WRITE_OP),
                       Scoped(Op(EFI_IFR_THIS_OP), {Number(4), Op(EFI_IFR_MODULO_OP), access(EFI_IFR_SET_OP, 8)})};
    // Stands after the write above and aims at the same offset. As its value is undefined, it must
    // store nothing, or the 3 would be lost.
    const Ops writeNothing = {Op(EFI_IFR_WRITE_OP), Scoped(Op(EFI_IFR_UNDEFINED_OP), access(EFI_IFR_SET_OP, 8))};
    // Undefined where it is not chosen still leaves the whole expression without a value.
    const Ops readNothing = {Op(EFI_IFR_READ_OP),
                             Scoped(False(), {Op(EFI_IFR_UNDEFINED_OP), Number(5), Op(EFI_IFR_CONDITIONAL_OP)})};
    driver.storage[4] = 7;
    // Questions 1 and 3 have no storage of their own and live by their expressions. Question 2
    // reads offset 8 directly and so shows what question 1 wrote there.
    driver.Publish(WithStore(Scoped(Op(EFI_IFR_FORM_MAP_OP, uint16_t{1}, uint16_t{0}, EFI_HII_STANDARD_FORM_GUID),
                                    {Numeric({.id = 1, .store = 0}, {read, write, writeNothing}),
                                     Numeric({.id = 2, .offset = 8}), Numeric({.id = 3, .store = 0}, readNothing)})));
    Build();
    // Called for the effect and not for the result: the values below are expected only once the
    // expressions have run.
    QuestionConditionState(Question(1));
    QuestionConditionState(Question(3));
    EXPECT_EQ(Value(1), 7u);
    EXPECT_EQ(Value(2), 3u);
    EXPECT_EQ(Value(3), 0u);
}

}  // namespace
}  // namespace foyer::test
