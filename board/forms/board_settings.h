// What the board's forms store beyond the fields that the driver knows. These are stored layouts: add at the end.
#pragma once

#include <cstdint>

#include "foyer/fan_settings.h"
#include "uefi/guid.h"

namespace foyer::board {

inline constexpr EFI_GUID kBoardVariablesGuid = "72E9A4C1-0D5B-4F36-A8C7-B1946E3D50F2"_guid;

// Lies in SetupVariable::board41.
struct [[gnu::packed]] BoardSettings {
    uint8_t overclockTuner;
    uint16_t baseClockMhz;
    uint8_t memoryFrequency;
    uint8_t coreRatio;
    uint8_t performanceBoost;
    uint8_t reserved7;  // the power-saving mode is one of the overclocking settings
    uint8_t loadLineCalibration;
    uint8_t currentCapability;
    uint8_t switchingFrequencyMode;
    uint16_t switchingFrequencyKhz;
    uint8_t coreVoltageMode;
    uint8_t coreOffsetSign;
    uint16_t coreOffsetMv;
    uint16_t coreOverrideMv;
    int8_t curveOffset;
    uint8_t voltages[8];

    uint8_t virtualization;
    uint8_t executeDisable;
    uint8_t multithreading;
    uint8_t activeCores;
    uint8_t idleStates;

    uint8_t sataController;
    uint8_t sataPortEnabled[6];
    uint8_t sataHotPlug[6];
    uint8_t smartSelfTest;

    uint8_t audioController;
    uint8_t frontPanelAudio;
    uint8_t networkController;
    uint8_t serialPort;
    uint16_t serialPortBase;
    uint8_t serialPortIrq;

    uint8_t above4gDecoding;
    uint8_t resizableBar;
    uint8_t slotSpeed[3];
    uint8_t pciLatency;

    uint8_t legacyUsb;
    uint8_t xhciHandOff;
    uint8_t usbPortEnabled[8];

    uint8_t lowStandbyPower;
    uint8_t afterPowerLoss;
    uint8_t wakeOnPcie;
    uint8_t wakeOnAlarm;
    uint8_t alarmDay;
    uint8_t alarmHour;
    uint8_t alarmMinute;

    uint8_t warningTemperature;
    uint8_t shutdownTemperature;
    uint8_t cpuFanLowLimit;
    uint8_t chassisIntrusion;

    uint8_t numLock;
    uint8_t waitOnError;

    char16_t assetTag[16];
    uint8_t serviceDate[4];
    uint8_t serviceTime[3];
    uint8_t displayOrder[3];
};

// Lies in SetupVariable::board252. Each timing is the position of its choice, and 0 leaves it to the training.
struct [[gnu::packed]] MemorySettings {
    uint8_t timings[71];
};

// "BoardFacts": what the board found out at start-up, for the forms' conditions.
inline constexpr char16_t kBoardFactsName[] = u"BoardFacts";
struct [[gnu::packed]] BoardFacts {
    uint8_t earlierMemoryController;  // the first generation's, which has other timings
};

// "SingleRow": the count of a list that the engine is to expand exactly once.
struct [[gnu::packed]] RowCount {
    uint16_t count;
};

// "DriverHealthCount": how many drivers report on their health; its GUID makes its rows the driver-health page's.
inline constexpr char16_t kDriverHealthCountName[] = u"DriverHealthCount";
inline constexpr EFI_GUID kDriverHealthCountGuid = "5C0E7A92-3B14-4D68-9F2A-E81B6D47C3A0"_guid;

// "NewBootOption" and "NewDriverOption": what has been typed into the form that adds one. Neither text is terminated
// when it fills its field.
inline constexpr char16_t kNewBootOptionName[] = u"NewBootOption";
inline constexpr char16_t kNewDriverOptionName[] = u"NewDriverOption";
struct [[gnu::packed]] NewOption {
    char16_t description[40];
    char16_t path[60];
};

// "Aerol", "AerolConfig" and the overclocking settings, which the forms hold as a whole; foyer/fan_settings.h and
// the hardware monitor give their fields.
struct [[gnu::packed]] FanSettingBytes {
    uint8_t bytes[90];
};
static_assert(sizeof(FanSettingBytes) == sizeof(FanSettings));
struct [[gnu::packed]] FanPresetBytes {
    uint8_t bytes[110];
};
static_assert(sizeof(FanPresetBytes) == sizeof(FanPresets));
// The two fields that the performance modes of the simplified page set; the rest is the processor driver's.
struct [[gnu::packed]] OverclockBytes {
    uint8_t reserved0[15];
    uint8_t performanceHeadroom;
    uint8_t reserved16[4];
    uint8_t powerSaving;
    uint8_t reserved21[11];
};
static_assert(sizeof(OverclockBytes) == 32);

}  // namespace foyer::board
