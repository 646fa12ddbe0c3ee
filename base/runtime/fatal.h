#pragma once

namespace foyer {

// Shows the reason on the console and halts: going on could store a wrong setting.
[[noreturn]] void Fatal(const char16_t* reason);

}  // namespace foyer
