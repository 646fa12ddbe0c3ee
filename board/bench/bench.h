// The board's bench meter, on with the word "bench". The driver has no timing code of its own: the board times each
// input that it hands over until the last Blt of the answer, counts the driver's pool and stack, and logs each figure
// for `make bench` (tests/bench/).
//
//   bench:   logs "bench: boot ..." when the hand-shake starts an image, "bench: frame ..." once the display is at
//            1024x768, and "bench: answer ..." for each input once the screen has been still for a while
#pragma once

#include <cstdint>

#include "uefi/types.h"

namespace foyer::board {

bool IsBenchOn();

EFI_STATUS InstallBenchMeter();

// The board tells the meter when it was reached, when the driver's volume lies in memory as a flash part would and
// the firmware is about to dispatch it, and when the driver's entry has returned. The input components tell the meter
// when they hand the driver a key or a pointer sample, and when the driver asked for a key and found none: the driver
// asks once a pass of its loop.
void NoteBoardReached();
void NoteDriverDispatched();
void NoteDriverStarted();
void NoteInputTaken();
void NoteKeyPolled();

// Counts the driver's pool from now on.
void StartPoolMeter();
struct PoolFigures {
    uint64_t live = 0;
    uint64_t peak = 0;
};
PoolFigures PoolInUse();

// Runs the call on a stack of the board's whose deepest use can be read back; without the bench, on this one.
EFI_STATUS RunOnMeasuredStack(EFI_STATUS (*call)());
uint64_t DeepestStackUse();

}  // namespace foyer::board
