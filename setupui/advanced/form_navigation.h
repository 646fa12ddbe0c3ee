// Moving among the advanced view's tabs and form pages. ShowFormPage() and ExitCurrentForm() are in engine/ports.h.
#pragma once

#include "engine/forms/records.h"
#include "engine/ports.h"
#include "setupui/model/model_node.h"

namespace foyer {

// The parts of the advanced view that the forms live in.
struct FormArea {
    Ref<ModelNode> tabBar;
    Ref<ModelNode> pages;
    Ref<ModelNode> helpPane;
};

// Fills the tab bar.
void BuildAdvancedTabBar(FormArea area);

// The current form, with fresh values and its last question focused. At first that is the page that the boot flow asked
// for, else the Main tab, else the first tab.
void ShowCurrentForm();

// The current tab's own form, with fresh values and its first question focused, wherever the tab was left. Before any
// form was shown, as ShowCurrentForm().
void ShowCurrentTabForm();

// Opens the question's form under its own tab, and gives it the focus.
void ShowQuestion(const ControlRecord& control);

// Goes up one level; false, doing nothing, on a tab's own form.
bool OnPageBack();

// The tab that the user activated last; none before the first.
ModelNode* LastTabNode();

// One tick of the page timer.
void RefreshCurrentForm();

}  // namespace foyer
