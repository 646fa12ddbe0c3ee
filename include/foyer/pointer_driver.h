// The platform's pointer driver. It is polled; members that Foyer never calls are left unnamed.
#pragma once

#include <cstddef>

#include "uefi/types.h"

namespace foyer {

// Any other value counts as Released.
enum class PointerState : int32_t { Released = 0, Right = 1, Third = 4, Left = 6, WheelUp = 7, WheelDown = 10 };

enum class PointerMode : uint32_t {
    Hidden = 0,         // while the screen is captured
    DrawnByCaller = 2,  // the graphical setup draws the cursor itself
};

struct PointerAdapterRecord;

struct PointerDriverProtocol {
    static constexpr EFI_GUID kGuid = "C7A7030C-C3D8-45EE-BED9-5D9E76762953"_guid;
    // What setup passes to Start().
    static constexpr uint32_t kSetupSpeed = 3;

    void* reserved0;
    // Takes the device's next report.
    EFI_STATUS(EFIAPI* Update)(PointerDriverProtocol* self);
    EFI_STATUS(EFIAPI* SetRange)(PointerDriverProtocol* self, int32_t left, int32_t top, int32_t right, int32_t bottom);
    EFI_STATUS(EFIAPI* Resume)(PointerDriverProtocol* self);
    EFI_STATUS(EFIAPI* Suspend)(PointerDriverProtocol* self);
    void* reserved5;
    EFI_STATUS(EFIAPI* GetPosition)(PointerDriverProtocol* self, int32_t* x, int32_t* y, int32_t* z);
    void* reserved7;
    EFI_STATUS(EFIAPI* Start)(PointerDriverProtocol* self, uint32_t speed);
    EFI_STATUS(EFIAPI* GetState)(PointerDriverProtocol* self, PointerState* state);
    void* reserved10[2];
    EFI_STATUS(EFIAPI* Stop)(PointerDriverProtocol* self);
    void* reserved13[3];
    EFI_STATUS(EFIAPI* SetMode)(PointerDriverProtocol* self, PointerMode mode);
    void* reserved17[2];
    // True while the user is working the device; slow periodic work then waits.
    bool(EFIAPI* IsBusy)(PointerDriverProtocol* self);
    // Called at the end of each pass of the main loop, with the toolkit's adapter in place of the interface.
    EFI_STATUS(EFIAPI* EndOfPass)(PointerAdapterRecord* adapter);
};
static_assert(offsetof(PointerDriverProtocol, GetPosition) == 48);
static_assert(offsetof(PointerDriverProtocol, Stop) == 96);
static_assert(offsetof(PointerDriverProtocol, SetMode) == 128);
static_assert(offsetof(PointerDriverProtocol, IsBusy) == 152);
static_assert(sizeof(PointerDriverProtocol) == 21 * sizeof(void*));

// One report of the pointer, as the toolkit's loops take it: a button code becomes one of the flags, or none.
struct PointerRecord {
    int32_t x;
    int32_t y;
    uint8_t left;
    uint8_t right;
    uint8_t third;
    uint8_t wheelUp;
    uint8_t wheelDown;
};
static_assert(offsetof(PointerRecord, left) == 8);
static_assert(offsetof(PointerRecord, wheelDown) == 12);

struct PointerAdapterOperations {
    // EFI_NOT_READY while position and button are as the last read left them; EFI_NOT_FOUND without a driver.
    EFI_STATUS(EFIAPI* Read)(PointerAdapterRecord* adapter, PointerRecord* report);
};

// The toolkit's side of the pointer, which the driver is handed at the end of each pass. The last position and button
// are those of the last read; the screen is in pixels.
struct PointerAdapterRecord {
    const PointerAdapterOperations* operations;
    PointerDriverProtocol* driver;
    PointerState lastButton;
    int32_t lastX;
    int32_t lastY;
    int32_t screenWidth;
    int32_t screenHeight;
};
static_assert(offsetof(PointerAdapterRecord, driver) == 8);
static_assert(offsetof(PointerAdapterRecord, lastButton) == 16);
static_assert(offsetof(PointerAdapterRecord, lastX) == 20);
static_assert(offsetof(PointerAdapterRecord, lastY) == 24);
static_assert(offsetof(PointerAdapterRecord, screenWidth) == 28);
static_assert(offsetof(PointerAdapterRecord, screenHeight) == 32);
static_assert(sizeof(PointerAdapterRecord) == 40);

}  // namespace foyer
