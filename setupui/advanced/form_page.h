// One of the engine's forms, as a scrolling page of rows.
#pragma once

#include <functional>

#include "engine/forms/records.h"
#include "setupui/model/model_node.h"
#include "setupui/pages/favourite_list.h"

namespace foyer {

bool IsMainForm(const PageRecord& page, uint16_t formId);

// False for a page without forms, and for the helper forms that the advanced view never shows.
bool IsShowableForm(const PageRecord& page);

class FormPage {
public:
    struct Handlers {
        std::function<std::u16string()> path;  // the text of a sub-page's back button
        std::function<void()> back;
        std::function<void()> cancel;                    // Escape anywhere on the page
        std::function<void(ModelNode* row)> focusMoved;  // to this question's row, or with null away from it
    };

    // Appends the page's node, dormant and without rows.
    FormPage(ModelNode& container, const PageRecord& page, Handlers handlers);
    ~FormPage() { node_->Remove(); }
    FormPage(const FormPage&) = delete;
    FormPage& operator=(const FormPage&) = delete;

    ModelNode& Node() const { return *node_; }
    ModelNode& List() const { return *list_; }

    // Makes the rows, or makes them anew where they follow a list that may have changed. True when they were made.
    bool RebindFormPage();
    bool HasDynamicRows() const { return dynamic_; }
    // A favourites page whose rows no longer follow the list.
    bool FavouritesChanged() const { return built_ && favourites_ != Favourites(); }

    // The row of a question, known by its keys. Copies of a template share those, so the row at `hint` is tried first.
    ModelNode* FindRow(QuestionKeys keys, size_t hint = 0) const;

private:
    void AddBackHeader();
    void AddControls();
    void BuildFavoriteQuestionNodes();
    void Adopt(ModelNode* row);

    // By number: the engine's table of pages grows while setup runs, and moves its records when it does.
    const PageRecord& Page() const;

    uint16_t page_;
    Handlers handlers_;
    Ref<ModelNode> node_;
    Ref<ModelNode> list_;
    bool built_ = false;
    bool dynamic_ = false;
    std::vector<MyFavEntry> favourites_;  // those that the rows show
};

}  // namespace foyer
