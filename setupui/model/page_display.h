// Which page is in front, where its dialogs return to, and the keyboard focus.
//
// A page that has been shown keeps its widgets, behind the pages shown after it, for as long as its node lives.
#pragma once

#include "setupui/model/model_node.h"

namespace foyer {

// Refreshes the page and puts it in front. Without a `focus` that can take it, the focus stays where it is on a page
// that was in front already, and otherwise goes to the page's first widget.
void ShowPageNode(ModelNode& page, ModelNode* focus = nullptr);
ModelNode* ShownPage();

// The main page that dialogs go back to, and the node that gets the focus then. When a dialog opens over that page, the
// focus is noted without being asked.
ModelNode* ReturnPage();
ModelNode* ReturnFocus();
void SetReturnPage(ModelNode* page, ModelNode* focus = nullptr);
void SetReturnFocus(ModelNode* focus);
void ShowReturnPage();

// Ends the running modal loop if there is one, and otherwise shows the return page.
void CloseDialog();

// A black screen.
ModelNode& EmptyPageNode();
void ShowEmptyPage();

// Gives the focus to the node's widget, or to the first one in it that takes it, and scrolls that into view.
// False when there is none, or its page is not in front.
bool FocusNode(ModelNode& node);
// The node of the shown page that has the focus, or null.
ModelNode* FocusedNode();

// ReloadModelValues() of every page that has been shown: after the language, or all values, have changed. Follow it
// with ShowPageNode() or RefreshModelTree().
void ReloadPageModels();

// Held by a dialog for as long as it runs modal loops or passes. Meanwhile F12 is the only hot key. At its end the page
// that was in front before, and the modal loop that was running before, go on.
class [[nodiscard]] ModalScope {
public:
    ModalScope();
    ModalScope(const ModalScope&) = delete;
    ModalScope& operator=(const ModalScope&) = delete;
    ~ModalScope();

private:
    Ref<ModelNode> page_;
    Ref<ModelNode> focus_;
    bool outerLoopQuitting_;
};
bool ModalDialogOpen();

// Shows the page inside a ModalScope, until one of its handlers, or Escape, calls CloseDialog().
void RunModalPage(ModelNode& page, ModelNode* focus = nullptr);

}  // namespace foyer
