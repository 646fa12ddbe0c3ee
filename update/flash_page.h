// What the flash update page lends the internet update: its connection line, and the road from an image in memory
// to a flash.
#pragma once

#include <string_view>

#include "base/bytes.h"

namespace foyer {

// "Internet (Online)" or "Internet (Offline)" on the flash update page.
void ShowInternetState(bool online);

// Checks the image, starts its update driver, shows what it holds and asks, under `preface`, before it is written.
// A flash that succeeds ends in a reset; false when the image was refused, the user said no, or writing failed.
bool FlashImageWithConsent(Bytes image, std::u16string_view preface);

}  // namespace foyer
