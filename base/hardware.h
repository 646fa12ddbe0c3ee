// The one seam between the driver and the hardware: each access runs the real instruction unless the board has
// published a RegisterAccessProtocol that takes it.
#pragma once

#include "foyer/register_access.h"

namespace foyer {

// `width` is 1, 2 or 4 bytes; for memory and MSRs also 8.
uint64_t ReadRegister(RegisterSpace space, uint64_t address, size_t width);
void WriteRegister(RegisterSpace space, uint64_t address, size_t width, uint64_t value);

template <typename T>
T ReadPort(uint16_t port) {
    return static_cast<T>(ReadRegister(RegisterSpace::Port, port, sizeof(T)));
}

template <typename T>
void WritePort(uint16_t port, T value) {
    WriteRegister(RegisterSpace::Port, port, sizeof(T), value);
}

template <typename T>
T ReadMmio(uint64_t address) {
    return static_cast<T>(ReadRegister(RegisterSpace::Memory, address, sizeof(T)));
}

template <typename T>
void WriteMmio(uint64_t address, T value) {
    WriteRegister(RegisterSpace::Memory, address, sizeof(T), value);
}

uint64_t ReadMsr(uint32_t index);
void WriteMsr(uint32_t index, uint64_t value);
uint64_t ReadTimeStampCounter();
CpuidResult Cpuid(uint32_t leaf);

// Stops the machine until it is reset.
[[noreturn]] void HaltMachine();

}  // namespace foyer
