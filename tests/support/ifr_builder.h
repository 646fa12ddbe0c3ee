// Forms packages for tests, written the way they nest:
//
//     FormSet(kGuid, {VarStore(1, kGuid, "Data", 8),
//                     Form(1, {Checkbox({.id = 1}), SuppressIf(EqIdVal(1, 0), Numeric({.id = 2, .offset = 1}))})})
#pragma once

#include <string_view>
#include <vector>

#include "base/byte_writer.h"
#include "uefi/hii.h"
#include "uefi/ifr.h"

namespace foyer::test::ifr {

// Some ops, one after another.
struct Ops {
    Ops() = default;
    Ops(std::initializer_list<Ops> parts);
    Ops& operator+=(const Ops& more);

    std::vector<uint8_t> bytes;
};

// Any op: the operands are integers of the right widths, GUIDs, records or texts.
Ops RawOp(uint8_t code, Bytes operands);
template <typename... Operands>
Ops Op(uint8_t code, const Operands&... operands) {
    ByteWriter out;
    (out.Bytes(AsBytes(operands)), ...);
    return RawOp(code, out.View());
}

// Opens a scope at the first op, and closes it after the contents.
Ops Scoped(Ops op, const Ops& contents = {});

inline constexpr uint16_t kFormSetTitle = 2;

// The whole package, with its header.
std::vector<uint8_t> FormsPackage(const Ops& formSet);
Ops FormSet(const EFI_GUID& guid, const Ops& contents, const EFI_GUID& kind = EFI_HII_PLATFORM_SETUP_FORMSET_GUID);
Ops Form(uint16_t id, const Ops& contents = {}, uint16_t title = 0);

Ops VarStore(uint16_t id, const EFI_GUID& guid, std::string_view name, uint16_t size);
Ops EfiVarStore(uint16_t id, const EFI_GUID& guid, std::string_view name, uint16_t size);
Ops NameValueStore(uint16_t id, const EFI_GUID& guid);

struct Question {
    uint16_t id = 0;
    uint16_t offset = 0;  // in a name/value store, the name's token
    uint16_t store = 1;
    uint8_t flags = 0;
    uint16_t prompt = 0;
    uint16_t help = 0;
};
EFI_IFR_QUESTION_HEADER Header(Question question);

// `type` is an EFI_IFR_TYPE_NUM_SIZE. A number's limits are 0 and the type's highest value.
Ops Numeric(Question question, const Ops& contents = {}, uint8_t type = EFI_IFR_TYPE_NUM_SIZE_8);
Ops OneOf(Question question, const Ops& contents, uint8_t type = EFI_IFR_TYPE_NUM_SIZE_8);
Ops Checkbox(Question question, const Ops& contents = {}, uint8_t defaultFlags = 0);
Ops String(Question question, uint8_t maxLength, const Ops& contents = {});
Ops Password(Question question, uint16_t maxLength);
Ops OrderedList(Question question, uint8_t maxContainers, const Ops& contents);
Ops Date(Question question, uint8_t storage = QF_DATE_STORAGE_NORMAL, const Ops& contents = {});
Ops Time(Question question, uint8_t storage = QF_TIME_STORAGE_NORMAL, const Ops& contents = {});
Ops Action(Question question, uint16_t configToken = 0);
Ops GoTo(uint16_t formId, uint16_t questionId = 0);
Ops Text(uint16_t prompt, uint16_t help = 0, uint16_t secondText = 0);
Ops Subtitle(uint16_t prompt, const Ops& contents = {});

Ops Option(uint16_t token, uint64_t value, uint8_t flags = 0, uint8_t type = EFI_IFR_TYPE_NUM_SIZE_8);
Ops Default(uint16_t storeId, uint64_t value, uint8_t type = EFI_IFR_TYPE_NUM_SIZE_8);
Ops DefaultExpression(uint16_t storeId, const Ops& expression);

Ops SuppressIf(const Ops& expression, const Ops& contents);
Ops GrayOutIf(const Ops& expression, const Ops& contents);
Ops InconsistentIf(uint16_t errorToken, const Ops& expression);
Ops NoSubmitIf(uint16_t errorToken, const Ops& expression);

Ops True();
Ops False();
Ops Number(uint64_t value);
Ops EqIdVal(uint16_t questionId, uint16_t value);

}  // namespace foyer::test::ifr
