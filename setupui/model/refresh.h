// Bringing a page's widgets up to date with its nodes.
#pragma once

#include "setupui/model/model_node.h"

namespace foyer {

// Makes the widgets that the subtree lacks, and gives the marked nodes' widgets their options, value and state anew.
// The root's parent, if it has one, must have its widget; otherwise nothing happens.
void RefreshModelTree(ModelNode& root);

// Marks the whole subtree, so that its next refresh asks all sources again.
void ReloadModelValues(ModelNode& root);

// Marks only the nodes whose sources now say something else than their widgets were given, and so leaves alone a field
// that the user is typing into.
void RefreshPageConditions(ModelNode& root);

// ReloadModelValues() and RefreshModelTree() in one.
void UpdateNodes(ModelNode& root);

// Puts the subtree's widgets into the focus order, after it has been cleared.
void RegisterFocusOrder(ModelNode& root);

}  // namespace foyer
