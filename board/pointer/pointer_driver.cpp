#include "board/pointer/pointer_driver.h"

#include <algorithm>
#include <array>
#include <cstdlib>

#include "base/event.h"
#include "base/protocol.h"
#include "board/bench/bench.h"
#include "board/log.h"
#include "board/options.h"

namespace foyer::board {
namespace {

struct Sample {
    uint16_t x = TabletReport::kAxisRange / 2;
    uint16_t y = TabletReport::kAxisRange / 2;
    PointerState state = PointerState::Released;
    bool isMove = false;  // its state is that of the sample before it
    bool endsReport = false;
};

struct Span {
    int32_t start = 0;
    int32_t end = TabletReport::kAxisRange;

    int32_t At(uint16_t axis) const {
        const int64_t within = std::min<int>(axis, TabletReport::kAxisRange - 1);
        return static_cast<int32_t>(start + within * (end - start) / TabletReport::kAxisRange);
    }
};

struct Pointer {
    UsbTablet tablet;
    bool running = false;
    bool traced = false;
    Span horizontal;
    Span vertical;
    Sample current;
    std::array<Sample, 64> queue;
    size_t queued = 0;
    std::optional<AdapterReading> adapter;
    bool adapterToLog = false;
};

constinit Pointer pointer;

PointerState StateOf(uint8_t buttons) {
    if (buttons & TabletReport::kLeft) return PointerState::Left;
    if (buttons & TabletReport::kRight) return PointerState::Right;
    return buttons & TabletReport::kMiddle ? PointerState::Third : PointerState::Released;
}

// A move replaces the move before it, so that the cursor never lags; a full queue keeps the newest state.
void Queue(const TabletReport& report, PointerState state, bool endsReport) {
    const Sample& last = pointer.queued > 0 ? pointer.queue[pointer.queued - 1] : pointer.current;
    const Sample sample{report.x, report.y, state, state == last.state, endsReport};
    const bool replaces = pointer.queued > 0 && sample.isMove && last.isMove;
    if (replaces || pointer.queued == pointer.queue.size()) --pointer.queued;
    pointer.queue[pointer.queued++] = sample;
}

void Acknowledge(Sample& sample) {
    if (std::exchange(sample.endsReport, false) && pointer.traced) Log("input: pointer");
}

// Written when the caller next asks for input, as the acknowledgement is: a line of the log takes as long as a fair
// part of the caller's answer to a move, and the bench times that answer up to its last Blt.
void LogAdapterReading() {
    if (!std::exchange(pointer.adapterToLog, false) || !pointer.adapter) return;
    const AdapterReading& reading = *pointer.adapter;
    Log("input: adapter at %d,%d of %dx%d, button %d", reading.position.x, reading.position.y, reading.screen.x,
        reading.screen.y, static_cast<int>(reading.button));
}

EFI_STATUS EFIAPI Update(PointerDriverProtocol*) {
    const TplGuard guard(TPL_NOTIFY);
    Acknowledge(pointer.current);  // whoever asks for the next one has dealt with it
    LogAdapterReading();
    if (pointer.queued == 0) return EFI_NOT_READY;
    pointer.current = pointer.queue.front();
    NoteInputTaken();
    std::shift_left(pointer.queue.begin(), pointer.queue.begin() + pointer.queued--, 1);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetRange(PointerDriverProtocol*, int32_t left, int32_t top, int32_t right, int32_t bottom) {
    pointer.horizontal = {left, right};
    pointer.vertical = {top, bottom};
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetPosition(PointerDriverProtocol*, int32_t* x, int32_t* y, int32_t* z) {
    *x = pointer.horizontal.At(pointer.current.x);
    *y = pointer.vertical.At(pointer.current.y);
    *z = 0;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI GetState(PointerDriverProtocol*, PointerState* state) {
    *state = pointer.current.state;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Resume(PointerDriverProtocol*) {
    pointer.running = true;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Suspend(PointerDriverProtocol*) {
    const TplGuard guard(TPL_NOTIFY);
    pointer.running = false;
    Acknowledge(pointer.current);
    LogAdapterReading();
    while (pointer.queued > 0) Acknowledge(pointer.queue[--pointer.queued]);
    pointer.current.state = PointerState::Released;
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Start(PointerDriverProtocol* self, uint32_t /*speed*/) {
    pointer.tablet.Start(QueueTabletReport);
    return Resume(self);
}

EFI_STATUS EFIAPI Stop(PointerDriverProtocol* self) {
    pointer.tablet.Stop();
    return Suspend(self);
}

// This driver draws no cursor in any mode.
EFI_STATUS EFIAPI SetMode(PointerDriverProtocol*, PointerMode) {
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI EndOfPass(PointerAdapterRecord* adapter);

bool EFIAPI IsBusy(PointerDriverProtocol*) {
    return pointer.queued > 0 || pointer.current.state != PointerState::Released;
}

constexpr PointerDriverProtocol kProtocol = {
    .Update = Update,
    .SetRange = SetRange,
    .Resume = Resume,
    .Suspend = Suspend,
    .GetPosition = GetPosition,
    .Start = Start,
    .GetState = GetState,
    .Stop = Stop,
    .SetMode = SetMode,
    .IsBusy = IsBusy,
    .EndOfPass = EndOfPass,
};

// Where the caller's adapter last saw the pointer. A driver that drew its own cursor would draw it there.
EFI_STATUS EFIAPI EndOfPass(PointerAdapterRecord* adapter) {
    if (adapter == nullptr) return EFI_INVALID_PARAMETER;
    const AdapterReading reading = {.fromThisDriver = adapter->driver == &kProtocol,
                                    .position = {adapter->lastX, adapter->lastY},
                                    .button = adapter->lastButton,
                                    .screen = {adapter->screenWidth, adapter->screenHeight}};
    pointer.adapterToLog |= reading != pointer.adapter && pointer.traced;
    pointer.adapter = reading;
    return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS InstallPointerDriver() {
    pointer.traced = Option("trace-input").has_value();
    return InstallProtocol(kProtocol);
}

const std::optional<AdapterReading>& LastAdapterReading() {
    return pointer.adapter;
}

void QueueTabletReport(const TabletReport& report) {
    const TplGuard guard(TPL_NOTIFY);
    if (!pointer.running) return;
    const PointerState buttons = StateOf(report.buttons);
    // A caller sees only changes of the state, so the buttons come between two notches as well.
    for (int notch = 0; notch < std::abs(report.wheel); ++notch) {
        if (notch > 0) Queue(report, buttons, /*endsReport=*/false);
        Queue(report, report.wheel > 0 ? PointerState::WheelUp : PointerState::WheelDown, /*endsReport=*/false);
    }
    Queue(report, buttons, /*endsReport=*/true);
}

}  // namespace foyer::board
