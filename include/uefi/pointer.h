// Pointing devices: mice, which report movement, and tablets and touch screens, which report a position.
#pragma once

#include "uefi/types.h"

struct EFI_SIMPLE_POINTER_MODE {
    uint64_t ResolutionX;
    uint64_t ResolutionY;
    uint64_t ResolutionZ;
    bool LeftButton;
    bool RightButton;
};
static_assert(sizeof(EFI_SIMPLE_POINTER_MODE) == 32);

struct EFI_SIMPLE_POINTER_STATE {
    int32_t RelativeMovementX;
    int32_t RelativeMovementY;
    int32_t RelativeMovementZ;
    bool LeftButton;
    bool RightButton;
};
static_assert(sizeof(EFI_SIMPLE_POINTER_STATE) == 16);

struct EFI_SIMPLE_POINTER_PROTOCOL {
    static constexpr EFI_GUID kGuid = "31878C87-0B75-11D5-9A4F-0090273FC14D"_guid;

    EFI_STATUS(EFIAPI* Reset)(EFI_SIMPLE_POINTER_PROTOCOL* This, bool ExtendedVerification);
    EFI_STATUS(EFIAPI* GetState)(EFI_SIMPLE_POINTER_PROTOCOL* This, EFI_SIMPLE_POINTER_STATE* State);
    EFI_EVENT WaitForInput;
    EFI_SIMPLE_POINTER_MODE* Mode;
};
static_assert(sizeof(EFI_SIMPLE_POINTER_PROTOCOL) == 32);

inline constexpr uint32_t EFI_ABSP_SupportsAltActive = 0x01;
inline constexpr uint32_t EFI_ABSP_SupportsPressureAsZ = 0x02;

struct EFI_ABSOLUTE_POINTER_MODE {
    uint64_t AbsoluteMinX;
    uint64_t AbsoluteMinY;
    uint64_t AbsoluteMinZ;
    uint64_t AbsoluteMaxX;
    uint64_t AbsoluteMaxY;
    uint64_t AbsoluteMaxZ;
    uint32_t Attributes;
};
static_assert(sizeof(EFI_ABSOLUTE_POINTER_MODE) == 56);

inline constexpr uint32_t EFI_ABSP_TouchActive = 0x01;
inline constexpr uint32_t EFI_ABS_AltActive = 0x02;

struct EFI_ABSOLUTE_POINTER_STATE {
    uint64_t CurrentX;
    uint64_t CurrentY;
    uint64_t CurrentZ;
    uint32_t ActiveButtons;
};
static_assert(sizeof(EFI_ABSOLUTE_POINTER_STATE) == 32);

struct EFI_ABSOLUTE_POINTER_PROTOCOL {
    static constexpr EFI_GUID kGuid = "8D59D32B-C655-4AE9-9B15-F25904992A43"_guid;

    EFI_STATUS(EFIAPI* Reset)(EFI_ABSOLUTE_POINTER_PROTOCOL* This, bool ExtendedVerification);
    EFI_STATUS(EFIAPI* GetState)(EFI_ABSOLUTE_POINTER_PROTOCOL* This, EFI_ABSOLUTE_POINTER_STATE* State);
    EFI_EVENT WaitForInput;
    EFI_ABSOLUTE_POINTER_MODE* Mode;
};
static_assert(sizeof(EFI_ABSOLUTE_POINTER_PROTOCOL) == 32);
