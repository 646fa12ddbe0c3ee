#include "engine/questions/control_edit.h"

#include "base/byte_writer.h"
#include "engine/expressions/expression.h"
#include "engine/questions/special_control.h"

namespace foyer {
namespace {

constexpr size_t kPromptOffset = offsetof(EFI_IFR_TEXT, Statement.Prompt);
constexpr size_t kHelpOffset = offsetof(EFI_IFR_TEXT, Statement.Help);
constexpr size_t kStorageOffset = offsetof(EFI_IFR_REF5, Question.VarStoreInfo);

constexpr EFI_IFR_OP_HEADER kEnd = {.OpCode = EFI_IFR_END_OP, .Length = sizeof(EFI_IFR_OP_HEADER), .Scope = 0};

struct [[gnu::packed]] WordOption {
    EFI_IFR_ONE_OF_OPTION op;
    uint16_t value;
};

// A 16-bit field of one op, and what to put there.
struct Patch {
    IfrOp op;
    size_t offset = 0;
    uint16_t value = 0;
};

// Writes a control's ops anew: the conditions around it without their other contents, then the control itself.
class ControlOpsWriter {
public:
    explicit ControlOpsWriter(ControlRecord& control, Patch patch = {}) : control_(control), patch_(patch) {
        std::vector<IfrOp> conditions;
        for (IfrOp op = control.op.Parent(); op && (op == control.condition || control.condition.Encloses(op));
             op = op.Parent()) {
            if (IsCondition(op)) conditions.push_back(op);
        }
        for (auto condition = conditions.rbegin(); condition != conditions.rend(); ++condition) {
            Copy(*condition);
            for (const IfrOp op : ExpressionOf(*condition)) Copy(op);
        }
        openScopes_ = conditions.size();
        opOffset_ = out_.Size();
    }

    void CopyControl() {
        Copy(control_.op);
        // What a subtitle holds are other controls.
        if (!control_.op.Is(EFI_IFR_SUBTITLE_OP)) {
            for (const IfrOp op : control_.op.Scope()) Copy(op);
        }
        if (control_.op.HasScope()) ++openScopes_;
    }

    // The question's head with a scope opened behind it, where the caller writes as many options as it has.
    ByteWriter& CloneControlOpsWithRoom() {
        auto header = control_.op.As<EFI_IFR_OP_HEADER>();
        header.Scope = 1;
        ++openScopes_;
        return out_.Write(header).Bytes(control_.op.Tail(sizeof header));
    }

    bool Commit() {
        for (; openScopes_ != 0; --openScopes_) out_.Write(kEnd);
        auto stream = IfrStream::Parse(out_.View());
        if (!stream) return false;
        control_.stream = std::move(*stream);
        control_.op = control_.stream->At(opOffset_);
        control_.condition = opOffset_ != 0 ? control_.stream->Root() : IfrOp();
        return true;
    }

private:
    void Copy(IfrOp op) {
        if (op == patch_.op && patch_.offset + sizeof patch_.value <= op.Length()) {
            out_.Bytes(op.Data().first(patch_.offset)).U16(patch_.value);
            out_.Bytes(op.Tail(patch_.offset + sizeof patch_.value));
        } else {
            out_.Bytes(op.Data());
        }
    }

    ControlRecord& control_;
    Patch patch_;
    ByteWriter out_;
    size_t openScopes_ = 0;
    size_t opOffset_ = 0;
};

bool Apply(ControlRecord& control, Patch patch) {
    if (!patch.op) return false;
    ControlOpsWriter writer(control, patch);
    writer.CopyControl();
    return writer.Commit();
}

bool IsStatement(IfrOp op) {
    return IsQuestion(op) || op.Is(EFI_IFR_SUBTITLE_OP, EFI_IFR_TEXT_OP, EFI_IFR_RESET_BUTTON_OP);
}

}  // namespace

void SetConditionValue(ControlRecord& control, uint16_t value) {
    const IfrOp compare = GetConditionValue(control).compare;
    Apply(control, {.op = compare, .offset = ComparedValueOffset(compare), .value = value});
}

void SetPromptToken(ControlRecord& control, uint16_t token) {
    if (IsStatement(control.op) && Apply(control, {.op = control.op, .offset = kPromptOffset, .value = token})) {
        control.promptToken = token;
    }
}

void SetHelpToken(ControlRecord& control, uint16_t token) {
    if (IsStatement(control.op) && Apply(control, {.op = control.op, .offset = kHelpOffset, .value = token})) {
        control.helpToken = token;
    }
}

void SetQuestionStorageOffset(ControlRecord& control, uint16_t offset) {
    if (IsQuestion(control.op)) Apply(control, {.op = control.op, .offset = kStorageOffset, .value = offset});
}

void SetQuestionOptions(ControlRecord& control, std::span<const QuestionOption> options,
                        std::optional<size_t> defaultIndex) {
    if (!IsQuestion(control.op)) return;
    ControlOpsWriter writer(control);
    ByteWriter& out = writer.CloneControlOpsWithRoom();
    for (size_t i = 0; i < options.size(); ++i) {
        WordOption option{};
        option.op.Header = {.OpCode = EFI_IFR_ONE_OF_OPTION_OP, .Length = sizeof option, .Scope = 0};
        option.op.Option = options[i].token;
        option.op.Flags = EFI_IFR_TYPE_NUM_SIZE_16 | (i == defaultIndex ? EFI_IFR_OPTION_DEFAULT : 0);
        option.op.Type = EFI_IFR_TYPE_NUM_SIZE_16;
        option.value = static_cast<uint16_t>(options[i].value);
        out.Write(option);
    }
    writer.Commit();
}

}  // namespace foyer
