#include "setupui/advanced/form_page.h"

#include "engine/forms/tables.h"
#include "engine/post_state.h"
#include "engine/questions/special_control.h"
#include "foyer/main_form_set.h"
#include "setupui/bridge/dynamic_controls.h"
#include "setupui/bridge/question_row.h"
#include "setupui/bridge/question_styles.h"

namespace foyer {
namespace {

using namespace theme;

// Its first form is meant only for a boot flow that opens setup on it.
constexpr EFI_GUID kStartPageFormSetGuid = "80E1202E-2697-4264-9CC9-80762C3E5863"_guid;
constexpr uint16_t kStartPageFormId = 1;

// clang-format off
constexpr PageTableRow kFormPage[] = {
    {0, Panel(),  {Size(837, 466)}},
    {1, Column(), {Bounds(0, 5, 837, 456)}},
};
// clang-format on

}  // namespace

bool IsMainForm(const PageRecord& page, uint16_t formId) {
    return page.formId == formId && FormSetOf(page).guid == kMainFormSetGuid;
}

bool IsShowableForm(const PageRecord& page) {
    if (!page.handle || IsMainForm(page, form::kTabContainer) || IsMainForm(page, form::kTextModeOnly)) return false;
    const bool startPage = page.formId == kStartPageFormId && FormSetOf(page).guid == kStartPageFormSetGuid;
    return !startPage || Post().startPageRequest != 0;
}

FormPage::FormPage(ModelNode& container, const PageRecord& page, Handlers handlers)
    : page_(page.number),
      handlers_(std::move(handlers)),
      node_(&container.Add(kFormPage)),
      list_(node_->Children().front()) {
    node_->SetDormant(true);
    node_->On(WidgetEvent::Cancelled, handlers_.cancel);
}

const PageRecord& FormPage::Page() const {
    return *GetPageRecord(page_);
}

// No mark of a delete list on the page is kept for the boxes: a box never refreshes the page below it, and gives back
// the page that was in front, which the list's own refresh after the deletion brings up to date.
bool FormPage::RebindFormPage() {
    const bool showsFavourites = IsMainForm(Page(), form::kFavorites);
    if (built_ && !dynamic_ && (!showsFavourites || favourites_ == Favourites())) return false;
    built_ = true;

    list_->RemoveChildren();
    if (!IsTopLevelPage(Page())) AddBackHeader();
    if (showsFavourites) BuildFavoriteQuestionNodes();
    if (favourites_.empty()) AddControls();
    return true;
}

ModelNode* FormPage::FindRow(QuestionKeys keys, size_t hint) const {
    const auto matches = [=](const Ref<ModelNode>& row) {
        const ControlRecord* control = row->Descriptor().control;
        return control && control->Keys() == keys;
    };
    const std::vector<Ref<ModelNode>>& rows = list_->Children();
    if (hint < rows.size() && matches(rows[hint])) return rows[hint].Get();
    const auto row = std::ranges::find_if(rows, matches);
    return row != rows.end() ? row->Get() : nullptr;
}

void FormPage::AddBackHeader() {
    ModelNode& header = list_->Add(Row(), kBackRow);
    header.Add(Image(), kBackArrow);
    header.Add(Button(), kBackButton).BindValue(handlers_.path).OnActivate(handlers_.back);
}

void FormPage::AddControls() {
    for (const ControlRecord& control : Page().controls) {
        if (!GetConditionValue(control).IsTemplate()) {
            Adopt(BuildControlRow(*list_, control));
            continue;
        }
        dynamic_ = true;
        for (const Ref<Question>& copy : ExpandDynamicControl(control)) Adopt(BuildControlRow(*list_, copy));
    }
}

void FormPage::BuildFavoriteQuestionNodes() {
    favourites_ = Favourites();
    for (const MyFavEntry& entry : favourites_) {
        if (const ControlRecord* control = FindFavouriteQuestion(entry)) Adopt(BuildControlRow(*list_, *control));
    }
}

void FormPage::Adopt(ModelNode* row) {
    if (!row) return;
    row->On(WidgetEvent::RowFocus, [moved = handlers_.focusMoved](ModelNode& node, WidgetAction& action) {
        moved(action.argument == kRowFocusLeft ? nullptr : &node);
    });
}

}  // namespace foyer
