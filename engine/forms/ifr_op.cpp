#include "engine/forms/ifr_op.h"

namespace foyer {
namespace {

constexpr uint32_t kNoNode = 0xFFFFFFFF;

// A NUMERIC op ends with its minimum, maximum and step.
constexpr size_t kNumericLimitCount = 3;

// The fixed part of an op, in the oldest and shortest form that the standard has known.
size_t FixedLength(uint8_t code) {
    switch (code) {
    case EFI_IFR_FORM_SET_OP: return offsetof(EFI_IFR_FORM_SET, Flags);
    case EFI_IFR_FORM_OP: return sizeof(EFI_IFR_FORM);
    case EFI_IFR_FORM_MAP_OP: return sizeof(EFI_IFR_FORM_MAP) + sizeof(EFI_IFR_FORM_MAP_METHOD);
    case EFI_IFR_VARSTORE_OP: return sizeof(EFI_IFR_VARSTORE);
    case EFI_IFR_VARSTORE_NAME_VALUE_OP: return sizeof(EFI_IFR_VARSTORE_NAME_VALUE);
    case EFI_IFR_VARSTORE_EFI_OP: return offsetof(EFI_IFR_VARSTORE_EFI, Size);
    case EFI_IFR_VARSTORE_DEVICE_OP: return sizeof(EFI_IFR_VARSTORE_DEVICE);
    case EFI_IFR_SUBTITLE_OP: return offsetof(EFI_IFR_SUBTITLE, Flags);
    case EFI_IFR_TEXT_OP: return offsetof(EFI_IFR_TEXT, TextTwo);
    case EFI_IFR_RESET_BUTTON_OP: return sizeof(EFI_IFR_RESET_BUTTON);
    case EFI_IFR_REF_OP: return sizeof(EFI_IFR_REF5);
    case EFI_IFR_ACTION_OP: return offsetof(EFI_IFR_ACTION, QuestionConfig);
    case EFI_IFR_ONE_OF_OP:
    case EFI_IFR_NUMERIC_OP: return sizeof(EFI_IFR_NUMERIC);
    case EFI_IFR_CHECKBOX_OP: return sizeof(EFI_IFR_CHECKBOX);
    case EFI_IFR_STRING_OP: return sizeof(EFI_IFR_STRING);
    case EFI_IFR_PASSWORD_OP: return sizeof(EFI_IFR_PASSWORD);
    case EFI_IFR_ORDERED_LIST_OP: return sizeof(EFI_IFR_ORDERED_LIST);
    case EFI_IFR_DATE_OP: return sizeof(EFI_IFR_DATE);
    case EFI_IFR_TIME_OP: return sizeof(EFI_IFR_TIME);
    case EFI_IFR_ONE_OF_OPTION_OP: return sizeof(EFI_IFR_ONE_OF_OPTION);
    case EFI_IFR_DEFAULT_OP: return sizeof(EFI_IFR_DEFAULT);
    case EFI_IFR_INCONSISTENT_IF_OP:
    case EFI_IFR_NO_SUBMIT_IF_OP: return sizeof(EFI_IFR_INCONSISTENT_IF);
    case EFI_IFR_REFRESH_OP: return sizeof(EFI_IFR_REFRESH);
    case EFI_IFR_REFRESH_ID_OP: return sizeof(EFI_IFR_REFRESH_ID);
    case EFI_IFR_GUID_OP: return sizeof(EFI_IFR_GUID);
    case EFI_IFR_RULE_OP:
    case EFI_IFR_RULE_REF_OP: return sizeof(EFI_IFR_RULE);
    case EFI_IFR_EQ_ID_VAL_OP: return sizeof(EFI_IFR_EQ_ID_VAL);
    case EFI_IFR_EQ_ID_ID_OP: return sizeof(EFI_IFR_EQ_ID_ID);
    case EFI_IFR_EQ_ID_VAL_LIST_OP: return sizeof(EFI_IFR_EQ_ID_VAL_LIST);
    case EFI_IFR_QUESTION_REF1_OP: return sizeof(EFI_IFR_QUESTION_REF1);
    case EFI_IFR_STRING_REF1_OP: return sizeof(EFI_IFR_STRING_REF1);
    case EFI_IFR_UINT8_OP: return sizeof(EFI_IFR_UINT8);
    case EFI_IFR_UINT16_OP: return sizeof(EFI_IFR_UINT16);
    case EFI_IFR_UINT32_OP: return sizeof(EFI_IFR_UINT32);
    case EFI_IFR_UINT64_OP: return sizeof(EFI_IFR_UINT64);
    case EFI_IFR_GET_OP:
    case EFI_IFR_SET_OP: return sizeof(EFI_IFR_GET);
    case EFI_IFR_TO_STRING_OP: return sizeof(EFI_IFR_TO_STRING);
    case EFI_IFR_FIND_OP: return sizeof(EFI_IFR_FIND);
    case EFI_IFR_SPAN_OP: return sizeof(EFI_IFR_SPAN);
    default: return sizeof(EFI_IFR_OP_HEADER);
    }
}

// What the op's own fields say must follow its fixed part.
size_t AnnouncedLength(IfrOp op) {
    switch (op.Code()) {
    case EFI_IFR_NUMERIC_OP:
        return kNumericLimitCount * IfrTypeWidth(op.As<EFI_IFR_NUMERIC>().Flags & EFI_IFR_NUMERIC_SIZE);
    case EFI_IFR_ONE_OF_OPTION_OP: return IfrTypeWidth(op.As<EFI_IFR_ONE_OF_OPTION>().Type);
    case EFI_IFR_DEFAULT_OP: return op.HasScope() ? 0 : IfrTypeWidth(op.As<EFI_IFR_DEFAULT>().Type);
    case EFI_IFR_EQ_ID_VAL_LIST_OP: return op.As<EFI_IFR_EQ_ID_VAL_LIST>().ListLength * sizeof(uint16_t);
    default: return 0;
    }
}

}  // namespace

Result<Ref<IfrStream>> IfrStream::Parse(Bytes bytes, size_t start) {
    auto copy = Buffer::CopyOf(bytes);
    RETURN_IF_ERROR(copy.Status());
    Ref<IfrStream> stream = MakeRef<IfrStream>();
    stream->bytes_ = std::move(*copy);
    if (!stream->Index(start)) return Error(EFI_INVALID_PARAMETER);
    return stream;
}

// The parent links serve as the stack of open scopes, so nesting costs nothing however deep it goes.
bool IfrStream::Index(size_t start) {
    size_t offset = start;
    uint32_t open = kNoNode;
    do {
        const auto header = LoadAt<EFI_IFR_OP_HEADER>(bytes_, offset);
        if (!header || !Slice(Bytes(bytes_), offset, header->Length)) return false;
        const auto index = static_cast<uint32_t>(nodes_.size());
        nodes_.push_back({.offset = static_cast<uint32_t>(offset), .parent = open, .last = index});
        if (header->Length < FixedLength(header->OpCode)) return false;
        if (header->Length < FixedLength(header->OpCode) + AnnouncedLength({this, index})) return false;

        if (header->OpCode == EFI_IFR_END_OP) {
            if (open == kNoNode) return false;
            nodes_[open].last = index;
            open = nodes_[open].parent;
        } else if (header->Scope) {
            open = index;
        }
        offset += header->Length;
    } while (open != kNoNode);
    return true;
}

IfrOp IfrStream::At(size_t offset) const {
    const auto node = std::ranges::lower_bound(nodes_, offset, {}, &Node::offset);
    if (node == nodes_.end() || node->offset != offset) return {};
    return {this, static_cast<uint32_t>(node - nodes_.begin())};
}

IfrOp::IfrOp(const IfrStream* stream, uint32_t index) {
    if (index >= stream->nodes_.size()) return;
    stream_ = stream;
    index_ = index;
}

size_t IfrOp::Offset() const {
    return stream_ != nullptr ? stream_->nodes_[index_].offset : 0;
}

EFI_IFR_OP_HEADER IfrOp::Header() const {
    return stream_ != nullptr ? *LoadAt<EFI_IFR_OP_HEADER>(stream_->bytes_, Offset()) : EFI_IFR_OP_HEADER{};
}

Bytes IfrOp::Data() const {
    return stream_ != nullptr ? Bytes(stream_->bytes_).subspan(Offset(), Header().Length) : Bytes{};
}

uint64_t IfrOp::Unsigned(size_t offset, size_t width) const {
    uint64_t value = 0;
    CopyBytes(AsMutableBytes(value).first(std::min(width, sizeof value)), Tail(offset));
    return value;
}

IfrOp IfrOp::Next() const {
    return stream_ != nullptr ? IfrOp(stream_, index_ + 1) : IfrOp();
}

IfrOp IfrOp::Last() const {
    return stream_ != nullptr ? IfrOp(stream_, stream_->nodes_[index_].last) : IfrOp();
}

IfrOp IfrOp::Parent() const {
    return stream_ != nullptr ? IfrOp(stream_, stream_->nodes_[index_].parent) : IfrOp();
}

IfrOp::Range IfrOp::Scope() const {
    return {Last() == *this ? *this : Next(), Last(), &IfrOp::Next};
}

size_t IfrOp::ScopeSize() const {
    return Last() == *this ? 0 : stream_->nodes_[index_].last - index_ - 1;
}

IfrOp::Range IfrOp::Children() const {
    return {Last() == *this ? *this : Next(), Last(), &IfrOp::NextSibling};
}

IfrOp IfrOp::Find(uint8_t code) const {
    for (const IfrOp op : Scope()) {
        if (op.Is(code)) return op;
    }
    return {};
}

bool IfrOp::Encloses(IfrOp inner) const {
    return inner.stream_ == stream_ && index_ < inner.index_ && inner.index_ <= Last().index_;
}

bool IsQuestion(IfrOp op) {
    return op.Is(EFI_IFR_ONE_OF_OP, EFI_IFR_CHECKBOX_OP, EFI_IFR_NUMERIC_OP, EFI_IFR_PASSWORD_OP, EFI_IFR_ACTION_OP,
                 EFI_IFR_REF_OP, EFI_IFR_DATE_OP, EFI_IFR_TIME_OP, EFI_IFR_STRING_OP, EFI_IFR_ORDERED_LIST_OP);
}

bool IsCondition(IfrOp op) {
    return op.Is(EFI_IFR_SUPPRESS_IF_OP, EFI_IFR_GRAY_OUT_IF_OP, EFI_IFR_DISABLE_IF_OP);
}

bool IsCheck(IfrOp op) {
    return op.Is(EFI_IFR_INCONSISTENT_IF_OP, EFI_IFR_NO_SUBMIT_IF_OP);
}

bool IsForm(IfrOp op) {
    return op.Is(EFI_IFR_FORM_OP, EFI_IFR_FORM_MAP_OP);
}

EFI_IFR_QUESTION_HEADER QuestionHeader(IfrOp op) {
    return IsQuestion(op) ? op.As<EFI_IFR_REF5>().Question : EFI_IFR_QUESTION_HEADER{};
}

size_t IfrTypeWidth(uint8_t type) {
    switch (type) {
    case EFI_IFR_TYPE_NUM_SIZE_8:
    case EFI_IFR_TYPE_BOOLEAN: return sizeof(uint8_t);
    case EFI_IFR_TYPE_NUM_SIZE_16: return sizeof(uint16_t);
    case EFI_IFR_TYPE_NUM_SIZE_32: return sizeof(uint32_t);
    case EFI_IFR_TYPE_NUM_SIZE_64: return sizeof(uint64_t);
    case EFI_IFR_TYPE_TIME: return sizeof(EFI_HII_TIME);
    case EFI_IFR_TYPE_DATE: return sizeof(EFI_HII_DATE);
    case EFI_IFR_TYPE_STRING: return sizeof(EFI_STRING_ID);
    case EFI_IFR_TYPE_REF: return sizeof(EFI_HII_REF);
    default: return 0;
    }
}

}  // namespace foyer
