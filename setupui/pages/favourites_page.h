// The page on which the user picks favourite questions from a tree of the menus.
#pragma once

namespace foyer {

void HotKeyFavourites();

}  // namespace foyer
