#include "engine/forms/parser.h"

#include "engine/questions/accessors.h"
#include "engine/questions/ifr_defaults.h"

namespace foyer {
namespace {

constexpr size_t kRefreshTicksPerSecond = 5;

// An action under "suppress if <question> == 11" is a live read-out, which its driver updates at every tick.
constexpr uint16_t kLiveActionMark = 11;

// Nothing for an op that makes no control.
std::optional<ControlType> ControlTypeOf(IfrOp op) {
    switch (op.Code()) {
    case EFI_IFR_SUBTITLE_OP: return ControlType::Memo;
    case EFI_IFR_TEXT_OP: return ControlType::Text;
    case EFI_IFR_ONE_OF_OP: return ControlType::OneOf;
    case EFI_IFR_CHECKBOX_OP: return ClassifyCheckbox(op);
    case EFI_IFR_NUMERIC_OP: return ControlType::Numeric;
    case EFI_IFR_PASSWORD_OP: return ControlType::Password;
    case EFI_IFR_ACTION_OP: return ControlType::Action;
    case EFI_IFR_RESET_BUTTON_OP: return ControlType::ResetButton;
    case EFI_IFR_REF_OP: return ControlType::Submenu;
    case EFI_IFR_NO_SUBMIT_IF_OP: return ControlType::NoSubmitIf;
    case EFI_IFR_INCONSISTENT_IF_OP: return ControlType::InconsistentIf;
    case EFI_IFR_RULE_OP: return ControlType::Rule;
    case EFI_IFR_DATE_OP: return ControlType::Date;
    case EFI_IFR_TIME_OP: return ControlType::Time;
    case EFI_IFR_STRING_OP: return ControlType::String;
    case EFI_IFR_ORDERED_LIST_OP: return ControlType::OrderedList;
    case EFI_IFR_LOCKED_OP:
    case EFI_IFR_MODAL_TAG_OP: return ControlType::None;
    default: return std::nullopt;
    }
}

// Follows the conditions around the current op during a walk in byte order.
class ConditionTracker {
public:
    void Visit(IfrOp op) {
        while (!open_.empty() && !open_.back().op.Encloses(op)) open_.pop_back();
        if (!IsCondition(op) || !op.HasScope()) return;
        const bool live = op.Is(EFI_IFR_SUPPRESS_IF_OP) ? GetSuppressIfValue(op) == kLiveActionMark : MarksLiveAction();
        open_.push_back({.op = op, .marksLiveAction = live});
    }

    IfrOp Outermost() const { return open_.empty() ? IfrOp() : open_.front().op; }
    bool MarksLiveAction() const { return !open_.empty() && open_.back().marksLiveAction; }

private:
    struct OpenCondition {
        IfrOp op;
        bool marksLiveAction;
    };

    std::vector<OpenCondition> open_;
};

void ReadFormHead(IfrOp form, PageRecord& page) {
    page.formId = FormIdOf(form);
    if (form.Is(EFI_IFR_FORM_OP)) {
        page.titleToken = GetTitleToken(form);
        return;
    }
    constexpr size_t kFirst = sizeof(EFI_IFR_FORM_MAP);
    for (size_t offset = kFirst; const auto method = LoadAt<EFI_IFR_FORM_MAP_METHOD>(form.Data(), offset);
         offset += sizeof *method) {
        page.standardMap = method->MethodIdentifier == EFI_HII_STANDARD_FORM_GUID;
        if (page.standardMap || offset == kFirst) page.titleToken = method->MethodTitle;
        if (page.standardMap) break;
    }
}

void ReadScopeOp(IfrOp op, ControlRecord& control, bool standardMap) {
    switch (op.Code()) {
    case EFI_IFR_LOCKED_OP: control.readOnly = true; break;
    case EFI_IFR_REFRESH_ID_OP: control.inRefreshGroup = true; break;
    case EFI_IFR_REFRESH_OP: {
        const size_t ticks = op.As<EFI_IFR_REFRESH>().RefreshInterval * kRefreshTicksPerSecond;
        control.refreshInterval = static_cast<uint8_t>(std::min<size_t>(ticks, UINT8_MAX));
        break;
    }
    case EFI_IFR_VARSTORE_DEVICE_OP: control.devicePathToken = op.As<EFI_IFR_VARSTORE_DEVICE>().DevicePath; break;
    case EFI_IFR_MAP_OP:
    case EFI_IFR_READ_OP:
    case EFI_IFR_WRITE_OP: control.storageExpression = standardMap; break;
    default: break;
    }
}

// Statements as well as questions may be locked, refreshed, named after a device or kept through expressions. What a
// subtitle holds are controls of the page, which keep their own ops: it takes only what stands directly in it.
void ReadControlScope(ControlRecord& control, bool standardMap) {
    if (!control.op.Is(EFI_IFR_SUBTITLE_OP)) {
        for (const IfrOp op : control.op.Scope()) ReadScopeOp(op, control, standardMap);
        return;
    }
    for (const IfrOp op : control.op.Children()) {
        if (op.Is(EFI_IFR_LOCKED_OP, EFI_IFR_REFRESH_OP, EFI_IFR_VARSTORE_DEVICE_OP)) ReadScopeOp(op, control, false);
    }
}

class FormSetParser {
public:
    FormSetParser(const FormSet& formSet, EFI_HII_HANDLE handle) : formSet_(formSet), handle_(handle) {}

    std::vector<PageRecord> Parse() {
        std::vector<PageRecord> pages(formSet_.forms.size());
        auto page = pages.begin();
        for (IfrOp op = formSet_.stream->Root(); op;
             op = IsForm(op) || formSet_.Drops(op) ? op.NextSibling() : op.Next()) {
            if (formSet_.Drops(op)) continue;
            conditions_.Visit(op);
            if (IsForm(op)) ParseQuestionOps(op, *page++);
        }
        return pages;
    }

private:
    void ParseQuestionOps(IfrOp form, PageRecord& page) {
        page.handle = handle_;
        ReadFormHead(form, page);
        locked_ = false;
        size_t skippedOps = 0;
        for (IfrOp op = form.Next(); form.Encloses(op);) {
            if (formSet_.Drops(op)) {
                op = op.NextSibling();
                continue;
            }
            conditions_.Visit(op);
            locked_ |= op.Is(EFI_IFR_LOCKED_OP);
            page.modal |= op.Is(EFI_IFR_MODAL_TAG_OP);
            const auto type = ControlTypeOf(op);
            if (type) AddControl(page, op, *type, skippedOps);
            // What a subtitle holds are controls of the page; what other controls hold is their own.
            const bool ownsScope = type && type != ControlType::Memo && type != ControlType::None;
            if (ownsScope) skippedOps += op.ScopeSize();
            op = ownsScope ? op.NextSibling() : op.Next();
        }
    }

    // The count of ops skipped so far is a key of the control, which only a question with ops inside moves.
    ControlRecord& AppendControlRecord(PageRecord& page, ControlType type, size_t skippedOps) const {
        ControlRecord& control = page.controls.emplace_back();
        control.handle = handle_;
        control.type = type;
        control.stream = formSet_.stream;
        control.skippedOps = static_cast<uint16_t>(skippedOps);
        control.displayable = true;
        control.readOnly = locked_;
        return control;
    }

    void AddCheck(PageRecord& page, IfrOp check, IfrOp outermostCondition, size_t skippedOps) const {
        ControlRecord& control = AppendControlRecord(page, *ControlTypeOf(check), skippedOps);
        control.check = check;
        control.condition = outermostCondition ? outermostCondition : check;
    }

    void AddControl(PageRecord& page, IfrOp op, ControlType type, size_t skippedOps) const {
        if (IsCheck(op)) return AddCheck(page, op, conditions_.Outermost(), skippedOps);
        ControlRecord& control = AppendControlRecord(page, type, skippedOps);
        control.op = op;
        control.condition = conditions_.Outermost();
        control.promptToken = GetStatementPromptToken(op);
        control.helpToken = GetQuestionHelpToken(op);
        if (type == ControlType::Rule) {
            control.questionId = op.As<EFI_IFR_RULE>().RuleId;
            control.condition = op.HasScope() ? op.Next() : IfrOp();
        }
        if (IsQuestion(op)) {
            ParseQuestionBody(control);
            AddChecksOf(page, op);
        }
        // After the body, so that a REFRESH op overrides the interval that the question's kind gives.
        ReadControlScope(control, page.standardMap);
        // It has no question header; the field in the place of a question's id is its default store.
        if (op.Is(EFI_IFR_RESET_BUTTON_OP)) control.questionId = op.As<EFI_IFR_RESET_BUTTON>().DefaultId;
    }

    void ParseQuestionBody(ControlRecord& control) const {
        const EFI_IFR_QUESTION_HEADER question = QuestionHeader(control.op);
        control.questionId = question.QuestionId;
        control.resetRequired = question.Flags & EFI_IFR_FLAG_RESET_REQUIRED;
        control.readOnly |= (question.Flags & EFI_IFR_FLAG_READ_ONLY) != 0;
        control.interactive = question.Flags & EFI_IFR_FLAG_CALLBACK;
        if (control.type == ControlType::Submenu) control.targetQuestionId = control.op.As<EFI_IFR_REF2>().QuestionId;
        if (control.type == ControlType::Action && conditions_.MarksLiveAction()) control.refreshInterval = 1;
        if (GetClockStorage(control.op) == ClockStorage::RealTime) control.refreshInterval = kRefreshTicksPerSecond;
        ReadIfrDefaults(control);
    }

    // A question's checks follow it as controls of their own, from a parse of the question's scope by itself: only
    // the conditions inside the question bear on them, and only the checks before them count as skipped.
    void AddChecksOf(PageRecord& page, IfrOp question) const {
        ConditionTracker inner;
        size_t skippedOps = 0;
        for (const IfrOp op : question.Scope()) {
            inner.Visit(op);
            if (!IsCheck(op)) continue;
            AddCheck(page, op, inner.Outermost(), skippedOps);
            skippedOps += op.ScopeSize();
        }
    }

    const FormSet& formSet_;
    EFI_HII_HANDLE handle_;
    ConditionTracker conditions_;
    bool locked_ = false;  // a LOCKED op has made the rest of the form read-only
};

}  // namespace

std::vector<PageRecord> ParseFormSetPackage(const FormSet& formSet, EFI_HII_HANDLE handle) {
    return FormSetParser(formSet, handle).Parse();
}

}  // namespace foyer
