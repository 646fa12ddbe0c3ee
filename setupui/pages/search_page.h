// The page that finds questions by their prompts.
#pragma once

namespace foyer {

void HotKeySearch();

}  // namespace foyer
