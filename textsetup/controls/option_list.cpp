#include "textsetup/controls/option_list.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "engine/console/text_layout.h"
#include "engine/hii/strings.h"
#include "engine/options/legacy_order.h"
#include "engine/questions/accessors.h"
#include "engine/questions/values.h"

namespace foyer {
namespace {

std::optional<size_t> IndexOf(const QuestionOptions& options, uint64_t value) {
    const auto found = std::ranges::find(options.items, value, &QuestionOption::value);
    return found != options.items.end() ? std::optional<size_t>(found - options.items.begin()) : std::nullopt;
}

bool IsOptionOrder(VariableNumber variable) {
    return variable == var::kBootOrder || variable == var::kDriverOrder;
}

// A text cut to fit keeps its closing bracket.
std::u16string Bracketed(const QuestionOptions& options, size_t index, size_t columns = SIZE_MAX) {
    constexpr size_t kBrackets = 2;
    return u'[' + Ellipsize(LookupHiiString(options.handle, options.items[index].token), Less(columns, kBrackets)) +
           u']';
}

}  // namespace

size_t OptionListControl::CurrentIndex(const QuestionOptions& options) const {
    return IndexOf(options, Value()).value_or(0);
}

// A value that is none of the options gives way to the default, or else to the smallest option.
void OptionListControl::MendStoredValue() {
    const QuestionOptions options = Options();
    if (options.items.empty() || IndexOf(options, Value()) || IsOptionOrder(Record().variable)) return;
    const uint64_t standard = Value(ValueSource::StandardDefaults);
    const uint64_t smallest = std::ranges::min(options.items, {}, &QuestionOption::value).value;
    WriteQuestionValue(Record(), IndexOf(options, standard) ? standard : smallest);
}

std::optional<std::u16string> OptionListControl::ValueText() const {
    const QuestionOptions options = Options();
    return options.items.empty() ? u"[]" : Bracketed(options, CurrentIndex(options));
}

// Cut, the text keeps its closing bracket, and the end of the row stays clear.
std::u16string OptionListControl::FitValueToRow(std::u16string_view value, size_t columns) const {
    constexpr size_t kClearColumns = 4, kKeptColumns = 7;
    constexpr std::u16string_view kCut = u"...]";
    const std::u16string_view text = value.substr(1, Less(value.size(), 2));
    if (TextColumns(text) + kClearColumns <= columns) return std::u16string(value);
    return u'[' + CutToColumns(text, Less(columns, kKeptColumns)).append(kCut);
}

void OptionListControl::Draw() {
    if (popup_) return popup_->Draw();
    MendStoredValue();
    QuestionControl::Draw();
}

bool OptionListControl::Edit(const ActionRecord& action) {
    const UiActionCode code = action.Code();
    if (popup_ && (code == UiActionCode::Select || code == UiActionCode::Escape)) {
        Finish(code == UiActionCode::Select);
        popup_.reset();
    } else if (popup_) {
        return EditInPopup(action);
    } else if (code == UiActionCode::Increase || code == UiActionCode::Decrease) {
        return Step(code == UiActionCode::Increase);
    } else if (code == UiActionCode::Select && !(listed_ = Options()).items.empty()) {
        popup_ = std::make_unique<UiPopupList>(UiPopupList::Mode::Options, StripColorEscapes(Prompt()));
        FillPopup(CurrentIndex(listed_));
    } else {
        return false;
    }
    return true;
}

void OptionListControl::FillPopup(size_t selected) {
    std::vector<PopupListItem> items;
    for (const QuestionOption& option : listed_.items) items.push_back({LookupHiiString(listed_.handle, option.token)});
    popup_->SetItems(std::move(items));
    popup_->Select(selected);
}

void OptionListControl::Accept() {
    if (popup_->Selected() != CurrentIndex(listed_)) Commit(listed_.items[popup_->Selected()].value);
}

// On an order, the keys move the entry past its neighbour.
bool OptionListControl::Step(bool forward) {
    if (IsOptionOrder(Record().variable) || Record().variable == var::kLegacyDevOrder) {
        if (const auto neighbour = NeighbourInOrder(forward)) Commit(*neighbour);
        return true;
    }
    const QuestionOptions options = Options();
    const size_t count = options.items.size();
    if (count != 0) Commit(options.items[(CurrentIndex(options) + (forward ? 1 : count - 1)) % count].value);
    return true;
}

std::optional<uint16_t> OptionListControl::NeighbourInOrder(bool earlier) const {
    const size_t offset = GetQuestionStorageOffset(Record());
    if (Record().variable == var::kLegacyDevOrder) return AdjacentBbsGroupEntry(offset, earlier);

    const uint16_t disabled = (Record().variable == var::kBootOrder ? BootOptions() : DriverOptions()).disabledMarker;
    const size_t place = earlier ? Less(offset, sizeof(uint16_t)) : offset + sizeof(uint16_t);
    const auto neighbour = LoadAt<uint16_t>(CurrentCache().Get(Record().variable), place);
    return Value() == disabled || neighbour == disabled ? std::nullopt : neighbour;
}

QuestionOptions OrderedListControl::Options() const {
    QuestionOptions options = OptionListControl::Options();
    const Buffer stored = ReadQuestionBytes(Record()).ValueOr({});
    ByteReader in(stored);
    for (auto place = options.items.begin(); place != options.items.end() && !in.AtEnd(); ++place) {
        const uint64_t value = in.Unsigned(GetOptionValueType(Record().op).width);
        const auto option = std::ranges::find(place, options.items.end(), value, &QuestionOption::value);
        if (option != options.items.end()) std::iter_swap(place, option);
    }
    return options;
}

std::optional<std::u16string> OrderedListControl::ValueText() const {
    const QuestionOptions options = Options();
    std::u16string lines;
    for (size_t i = 0; i < options.items.size(); ++i) {
        lines += (i != 0 ? u"\n" : u"") + Bracketed(options, i, ValueArea().width);
    }
    return lines;
}

// A drag that starts on the selected row moves it as the keys do.
UiActionCode OrderedListControl::DragCode(const ActionRecord& action) {
    const size_t row = action.Mouse()->row;
    const size_t selectedRow = popup_->RowOf(popup_->Selected());
    const bool takesHold = row == selectedRow && Contains(popup_->Area(), *action.Mouse());
    dragging_ = action.Code() == UiActionCode::MouseEvent6 && (dragging_ || takesHold);
    if (!dragging_ || row == selectedRow) return UiActionCode::None;
    return row < selectedRow ? UiActionCode::Increase : UiActionCode::Decrease;
}

bool OrderedListControl::EditInPopup(const ActionRecord& action) {
    const UiActionCode code = action.Mouse() ? DragCode(action) : action.Code();
    if (code != UiActionCode::Increase && code != UiActionCode::Decrease) {
        const bool taken = popup_->HandleAction(action);
        selected_ = popup_->Selected();
        return taken;
    }
    const size_t from = popup_->Selected();
    const size_t to = code == UiActionCode::Increase ? Less(from, 1) : std::min(from + 1, listed_.items.size() - 1);
    std::swap(listed_.items[from], listed_.items[to]);
    FillPopup(to);
    selected_ = to;
    return true;
}

void OrderedListControl::Accept() {
    ByteWriter out;
    for (const QuestionOption& option : listed_.items) {
        out.Bytes(AsBytes(option.value).first(GetOptionValueType(Record().op).width));
    }
    std::vector<uint8_t> value = out.Take();
    const bool isBootOrder = Record().variable == var::kBootOrder || Record().variable == var::kLegacyDevOrder;
    if (!isBootOrder) value.resize(GetQuestionStorageWidth(Record().op));
    Commit(value);
}

}  // namespace foyer
