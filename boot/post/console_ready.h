// Tells the drivers that wait for it that the text console can take input and output.
#pragma once

namespace foyer {

// At once when the console has its input, else as soon as a text input appears.
void AnnounceConsoleReady();

}  // namespace foyer
