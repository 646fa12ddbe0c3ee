// The driver's deepest use of the stack: the board runs the hand-shake, and with it setup, on a stack of its own that
// is painted with a pattern first, and reads back how far down the pattern has been overwritten.
#include <algorithm>
#include <span>

#include "base/firmware.h"
#include "board/bench/bench.h"
#include "board/log.h"

// Switches to the stack whose top is given, calls the function there, and comes back.
extern "C" EFI_STATUS foyer_board_call_on_stack(EFI_STATUS (*call)(), void* top);
asm(R"(
    .text
    .globl foyer_board_call_on_stack
    .hidden foyer_board_call_on_stack
foyer_board_call_on_stack:
    push %rbp
    mov %rsp, %rbp
    mov %rsi, %rsp
    call *%rdi
    mov %rbp, %rsp
    pop %rbp
    ret
)");

namespace foyer::board {
namespace {

constexpr size_t kStackBytes = size_t{1} << 20;
constexpr uint64_t kPaint = 0x57AC'C0DE'57AC'C0DE;

std::span<uint64_t> stack;

}  // namespace

EFI_STATUS RunOnMeasuredStack(EFI_STATUS (*call)()) {
    EFI_PHYSICAL_ADDRESS address = 0;
    if (!IsBenchOn() || EFI_ERROR(BootServices().AllocatePages(AllocateAnyPages, EfiBootServicesData,
                                                               kStackBytes / EFI_PAGE_SIZE, &address))) {
        return call();
    }
    stack = {reinterpret_cast<uint64_t*>(address), kStackBytes / sizeof(uint64_t)};
    std::ranges::fill(stack, kPaint);
    return foyer_board_call_on_stack(call, stack.data() + stack.size());
}

uint64_t DeepestStackUse() {
    const auto untouched = std::ranges::find_if(stack, [](uint64_t word) { return word != kPaint; });
    return (stack.end() - untouched) * sizeof(uint64_t);
}

}  // namespace foyer::board
