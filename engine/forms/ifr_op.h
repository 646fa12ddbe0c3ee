// IFR bytes, checked once and indexed, and the view through which everything else reads them.
#pragma once

#include <algorithm>
#include <vector>

#include "base/buffer.h"
#include "base/ref.h"
#include "base/result.h"
#include "uefi/ifr.h"

namespace foyer {

class IfrStream;

// One op of an IfrStream, or none. No call reads outside the op, and every call is safe on "none", which has opcode 0,
// no bytes and no neighbours. The view is good while its stream lives; a ControlRecord keeps the stream of its ops.
class IfrOp {
public:
    class Range;

    IfrOp() = default;

    explicit operator bool() const { return stream_ != nullptr; }
    bool operator==(const IfrOp&) const = default;

    uint8_t Code() const { return Header().OpCode; }
    template <typename... Codes>
    bool Is(Codes... codes) const {
        return ((Code() == codes) || ...);
    }
    bool IsBetween(uint8_t firstCode, uint8_t lastCode) const { return Code() >= firstCode && Code() <= lastCode; }
    bool HasScope() const { return Header().Scope; }
    size_t Offset() const;  // in the stream

    Bytes Data() const;  // header included, scope not
    size_t Length() const { return Data().size(); }

    // A copy of the op as one of the standard's structs, or of the field at an offset. Bytes beyond the op read as
    // zero.
    template <typename T>
    T As(size_t offset = 0) const {
        T value{};
        CopyBytes(AsMutableBytes(value), Tail(offset));
        return value;
    }
    uint64_t Unsigned(size_t offset, size_t width) const;
    Bytes Tail(size_t offset) const { return Data().subspan(std::min(offset, Length())); }

    IfrOp Next() const;  // in byte order, so into the op's scope if it has one
    IfrOp Last() const;  // the END of the op's scope; without a scope, the op itself
    IfrOp NextSibling() const { return Last().Next(); }
    IfrOp Parent() const;  // the op whose scope this one is in, or which this END closes

    Range Scope() const;       // every op inside the scope, at any depth, but for the closing END
    size_t ScopeSize() const;  // the number of ops in Scope()
    Range Children() const;    // only the ops directly inside

    IfrOp Find(uint8_t code) const;  // the first such op of Scope()
    bool Encloses(IfrOp inner) const;

private:
    friend class IfrStream;
    IfrOp(const IfrStream* stream, uint32_t index);  // none if the stream has no such op

    EFI_IFR_OP_HEADER Header() const;

    const IfrStream* stream_ = nullptr;
    uint32_t index_ = 0;
};

class IfrOp::Range {
public:
    using Step = IfrOp (IfrOp::*)() const;

    struct Iterator {
        IfrOp op;
        Step step;

        IfrOp operator*() const { return op; }
        void operator++() { op = (op.*step)(); }
        bool operator!=(const Iterator& other) const { return op != other.op; }
    };

    Range(IfrOp first, IfrOp last, Step step) : first_(first), last_(last), step_(step) {}
    Iterator begin() const { return {first_, step_}; }
    Iterator end() const { return {last_, step_}; }

private:
    IfrOp first_, last_;
    Step step_;
};

// A private copy of one op with its whole scope: a form set, as a rule.
class IfrStream : public RefCounted {
public:
    // Copies `bytes` and indexes the op at `start`. EFI_INVALID_PARAMETER if an op is shorter than the standard says,
    // runs past the end, or leaves a scope open. What follows the op's scope is ignored.
    static Result<Ref<IfrStream>> Parse(Bytes bytes, size_t start = 0);

    IfrOp Root() const { return {this, 0}; }
    IfrOp At(size_t offset) const;  // none unless an op starts there
    size_t Size() const { return bytes_.size(); }

private:
    friend class IfrOp;

    struct Node {
        uint32_t offset;
        uint32_t parent;
        uint32_t last;
    };

    bool Index(size_t start);

    Buffer bytes_;
    std::vector<Node> nodes_;
};

// Ops with a question header. A reset button has none.
bool IsQuestion(IfrOp op);
// SUPPRESS_IF, GRAY_OUT_IF and DISABLE_IF.
bool IsCondition(IfrOp op);
// INCONSISTENT_IF and NO_SUBMIT_IF.
bool IsCheck(IfrOp op);
// FORM and FORM_MAP.
bool IsForm(IfrOp op);

// All zero for an op that is no question.
EFI_IFR_QUESTION_HEADER QuestionHeader(IfrOp op);

// The bytes that a value of an EFI_IFR_TYPE takes; 0 for a buffer and for the types without a value.
size_t IfrTypeWidth(uint8_t type);

}  // namespace foyer
