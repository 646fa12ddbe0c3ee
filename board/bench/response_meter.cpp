// Times the driver's answer to each input: from the moment the board hands the input over to the end of the last Blt
// before the screen stays still. It also times the unit of the figures, one frame: blending one full-screen layer and
// one full-screen Blt, at 1024x768, in the same boot.
#include <algorithm>
#include <array>
#include <pixman.h>
#include <span>
#include <vector>

#include "base/event.h"
#include "base/firmware.h"
#include "base/hardware.h"
#include "base/protocol.h"
#include "board/bench/bench.h"
#include "board/log.h"
#include "board/options.h"
#include "foyer/boot_protocols.h"
#include "uefi/graphics_output.h"
#include "uefi/hii.h"

namespace foyer::board {
namespace {

using Blt = decltype(EFI_GRAPHICS_OUTPUT_PROTOCOL::Blt);
using SendForm = decltype(EFI_FORM_BROWSER2_PROTOCOL::SendForm);

struct Display {
    EFI_GRAPHICS_OUTPUT_PROTOCOL* protocol = nullptr;
    Blt blt = nullptr;
};

// One input's answer so far. A step is the work of one pass of the driver's loop that ends in Blts: from the time the
// driver last asked for input to the end of its last Blt before it asks again.
struct Answer {
    uint64_t handedOver = 0;
    uint64_t lastBltEnd = 0;
    uint64_t lastPoll = 0;
    uint32_t blts = 0;
    uint32_t steps = 0;
    uint64_t firstStepEnd = 0;  // when the answer first shows
    uint64_t step = 0;          // the one in progress
    uint64_t laterSteps = 0;    // all but the first, whose time is the input's own work
    uint64_t slowestLaterStep = 0;
};

struct FrameSize {
    uint32_t width, height;
};
constexpr FrameSize kFrameSize = {1024, 768};
constexpr uint8_t kLayerAlpha = 0x80;
constexpr int kFrameRuns = 5;

// The screen counts as still after this long without a Blt while the driver keeps asking for input.
constexpr uint64_t kStillMs = 20;
// An input that changes nothing on the screen is given up on after this long.
constexpr uint64_t kNoAnswerMs = 3000;
constexpr std::chrono::milliseconds kRateSample{10};

struct ResponseMeter {
    bool on = false;
    uint64_t ticksPerMs = 1;
    uint64_t boardReached = 0;
    uint64_t driverDispatched = 0;
    uint64_t driverStarted = 0;
    std::array<Display, 4> displays;
    size_t displayCount = 0;
    int bltDepth = 0;
    Display* drawnOn = nullptr;
    bool frameTimed = false;
    std::optional<Answer> answer;
    Event bootStart;
    Event browserInstalled;
    SendForm sendForm = nullptr;
};

ResponseMeter meter;

uint64_t Now() {
    return ReadTimeStampCounter();
}

bool WritesScreen(EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation) {
    return operation == EfiBltVideoFill || operation == EfiBltBufferToVideo || operation == EfiBltVideoToVideo;
}

void NoteBlt(Display& display, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, uint64_t end) {
    if (!WritesScreen(operation)) return;
    meter.drawnOn = &display;
    if (!meter.answer) return;
    Answer& answer = *meter.answer;
    const bool newStep = answer.blts++ == 0 || answer.lastPoll > answer.lastBltEnd;
    const uint64_t work = end - (newStep ? answer.lastPoll : answer.lastBltEnd);
    if (newStep) ++answer.steps;
    answer.step = newStep ? work : answer.step + work;
    if (answer.steps == 1) answer.firstStepEnd = end;
    if (answer.steps > 1) {
        answer.laterSteps += work;
        answer.slowestLaterStep = std::max(answer.slowestLaterStep, answer.step);
    }
    answer.lastBltEnd = end;
}

EFI_STATUS EFIAPI TimedBlt(EFI_GRAPHICS_OUTPUT_PROTOCOL* self, EFI_GRAPHICS_OUTPUT_BLT_PIXEL* pixels,
                           EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t sourceX, size_t sourceY,
                           size_t destinationX, size_t destinationY, size_t width, size_t height, size_t delta) {
    const auto display = std::find_if(meter.displays.begin(), meter.displays.begin() + meter.displayCount,
                                      [self](const Display& known) { return known.protocol == self; });
    if (display == meter.displays.begin() + meter.displayCount) return EFI_INVALID_PARAMETER;
    // One display may draw through another; only the outer call counts.
    ++meter.bltDepth;
    const EFI_STATUS status =
        display->blt(self, pixels, operation, sourceX, sourceY, destinationX, destinationY, width, height, delta);
    if (--meter.bltDepth == 0) NoteBlt(*display, operation, Now());
    return status;
}

// A layer of the screen's size, half transparent, drawn over a copy of the screen with the pixel library that the
// driver's compositor uses, the way that it draws a translucent layer.
class LayerBlend {
public:
    LayerBlend(std::span<uint32_t> layer, std::span<uint32_t> below) : layer_(Image(layer)), below_(Image(below)) {}
    ~LayerBlend() {
        pixman_image_unref(layer_);
        pixman_image_unref(below_);
    }
    LayerBlend(const LayerBlend&) = delete;
    LayerBlend& operator=(const LayerBlend&) = delete;

    void Run() const {
        pixman_image_composite32(PIXMAN_OP_OVER, layer_, nullptr, below_, 0, 0, 0, 0, 0, 0, kFrameSize.width,
                                 kFrameSize.height);
    }

private:
    static pixman_image_t* Image(std::span<uint32_t> pixels) {
        return pixman_image_create_bits(PIXMAN_a8r8g8b8, kFrameSize.width, kFrameSize.height, pixels.data(),
                                        kFrameSize.width * sizeof(uint32_t));
    }

    pixman_image_t* layer_;
    pixman_image_t* below_;
};

bool IsFrameSized(const Display& display) {
    const EFI_GRAPHICS_OUTPUT_MODE_INFORMATION& mode = *display.protocol->Mode->Info;
    return mode.HorizontalResolution == kFrameSize.width && mode.VerticalResolution == kFrameSize.height;
}

// What is on the screen is read back and put there again unchanged, so the driver's picture stays as it was.
void TimeFrame(Display& display) {
    meter.frameTimed = true;
    const size_t pixels = size_t{kFrameSize.width} * kFrameSize.height;
    std::vector<uint32_t> screen(pixels), layer(pixels), blended(pixels);
    // Premultiplied, so no channel may exceed the alpha; the greys vary so that nothing is skipped as uniform.
    constexpr uint32_t kGreyStep = 0x010101;
    constexpr uint32_t kHalfChannels = 0x7F7F7F;
    constexpr int kAlphaShift = 24;
    for (size_t i = 0; i < pixels; ++i)
        layer[i] = (uint32_t{kLayerAlpha} << kAlphaShift) | ((i * kGreyStep) & kHalfChannels);
    const LayerBlend blend(layer, blended);
    auto* bltPixels = reinterpret_cast<EFI_GRAPHICS_OUTPUT_BLT_PIXEL*>(screen.data());
    const size_t rowBytes = kFrameSize.width * sizeof(uint32_t);
    display.blt(display.protocol, bltPixels, EfiBltVideoToBltBuffer, 0, 0, 0, 0, kFrameSize.width, kFrameSize.height,
                rowBytes);

    std::array<uint64_t, kFrameRuns> blends{}, blts{};
    for (int run = 0; run < kFrameRuns; ++run) {
        std::ranges::copy(screen, blended.begin());
        const uint64_t start = Now();
        blend.Run();
        const uint64_t blended = Now();
        display.blt(display.protocol, bltPixels, EfiBltBufferToVideo, 0, 0, 0, 0, kFrameSize.width, kFrameSize.height,
                    rowBytes);
        blends[run] = blended - start;
        blts[run] = Now() - blended;
    }
    std::ranges::sort(blends);
    std::ranges::sort(blts);
    Log("bench: frame blend=%llu blt=%llu ms=%llu check=%x", static_cast<unsigned long long>(blends[kFrameRuns / 2]),
        static_cast<unsigned long long>(blts[kFrameRuns / 2]), static_cast<unsigned long long>(meter.ticksPerMs),
        blended[pixels / 2]);
}

void Report(const Answer& answer) {
    const PoolFigures pool = PoolInUse();
    const uint64_t laterSteps = answer.steps > 1 ? answer.laterSteps / (answer.steps - 1) : 0;
    Log("bench: answer ticks=%llu first=%llu blts=%u steps=%u step=%llu slowest=%llu pool=%llu peak=%llu stack=%llu",
        static_cast<unsigned long long>(answer.blts > 0 ? answer.lastBltEnd - answer.handedOver : 0),
        static_cast<unsigned long long>(answer.blts > 0 ? answer.firstStepEnd - answer.handedOver : 0), answer.blts,
        answer.steps, static_cast<unsigned long long>(laterSteps),
        static_cast<unsigned long long>(answer.slowestLaterStep), static_cast<unsigned long long>(pool.live),
        static_cast<unsigned long long>(pool.peak), static_cast<unsigned long long>(DeepestStackUse()));
}

void NoteBootStart() {
    Log("bench: boot board=%llu driver=%llu load=%llu", static_cast<unsigned long long>(meter.boardReached),
        static_cast<unsigned long long>(Now() - meter.driverDispatched),
        static_cast<unsigned long long>(meter.driverStarted - meter.driverDispatched));
}

// A form set handed to the driver's form browser is an input too: another driver's page to parse and show.
EFI_STATUS EFIAPI TimedSendForm(EFI_FORM_BROWSER2_PROTOCOL* self, const EFI_HII_HANDLE* handles, size_t count,
                                const EFI_GUID* formSet, EFI_FORM_ID form, const EFI_SCREEN_DESCRIPTOR* screen,
                                EFI_BROWSER_ACTION_REQUEST* request) {
    NoteInputTaken();
    return meter.sendForm(self, handles, count, formSet, form, screen, request);
}

void WrapFormBrowser() {
    auto* browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
    if (!browser || browser->SendForm == TimedSendForm) return;
    meter.sendForm = browser->SendForm;
    browser->SendForm = TimedSendForm;
}

void WrapDisplays() {
    for (const EFI_HANDLE handle : LocateHandles(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid)) {
        auto* protocol = HandleProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(handle);
        if (!protocol || meter.displayCount == meter.displays.size()) continue;
        meter.displays[meter.displayCount++] = {protocol, protocol->Blt};
        protocol->Blt = TimedBlt;
    }
}

}  // namespace

bool IsBenchOn() {
    return meter.on;
}

void NoteBoardReached() {
    meter.boardReached = Now();
}

EFI_STATUS InstallBenchMeter() {
    if (!Option("bench")) return EFI_SUCCESS;
    meter.on = true;
    const uint64_t start = Now();
    Stall(kRateSample);
    meter.ticksPerMs = std::max<uint64_t>((Now() - start) / kRateSample.count(), 1);
    WrapDisplays();
    meter.bootStart = Event::OnProtocol(kBeforeStartSignal, NoteBootStart).ValueOr({});
    meter.browserInstalled = Event::OnProtocol(EFI_FORM_BROWSER2_PROTOCOL::kGuid, WrapFormBrowser).ValueOr({});
    StartPoolMeter();
    return EFI_SUCCESS;
}

void NoteDriverDispatched() {
    meter.driverDispatched = Now();
}

void NoteDriverStarted() {
    meter.driverStarted = Now();
}

void NoteInputTaken() {
    if (!meter.on) return;
    if (meter.answer) Report(*meter.answer);
    meter.answer = Answer{.handedOver = Now()};
    meter.answer->lastPoll = meter.answer->handedOver;
}

void NoteKeyPolled() {
    if (!meter.answer) return;
    Answer& answer = *meter.answer;
    const uint64_t now = Now();
    answer.lastPoll = now;
    const bool still = answer.blts > 0 && now - answer.lastBltEnd >= kStillMs * meter.ticksPerMs;
    if (!still && now - answer.handedOver < kNoAnswerMs * meter.ticksPerMs) return;
    Report(answer);
    meter.answer.reset();
    if (!meter.frameTimed && meter.drawnOn && IsFrameSized(*meter.drawnOn)) TimeFrame(*meter.drawnOn);
}

}  // namespace foyer::board
