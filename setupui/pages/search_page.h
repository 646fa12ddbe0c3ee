// The page that finds questions by their prompts.
#pragma once

#include <string_view>
#include <vector>

#include "setupui/pages/favourite_list.h"

namespace foyer {

// F9 and the search buttons of both main pages.
void HotKeySearch();

// Every setting of the main form set whose English prompt holds the query, with 'a' to 'z' matched in either case.
std::vector<MyFavEntry> RunSearch(std::u16string_view query);

}  // namespace foyer
