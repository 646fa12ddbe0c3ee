#include "base/hardware.h"

#include <cpuid.h>

#include "base/protocol.h"

namespace foyer {
namespace {

constexpr size_t kMaxStandIns = 16;

// Whether a stand-in took the access. Allocates nothing: the main loop reads the time on every pass.
template <typename Service, typename... Arguments>
bool OfferToBoard(Service RegisterAccessProtocol::*service, Arguments... arguments) {
    EFI_HANDLE handles[kMaxStandIns];
    size_t size = sizeof handles;
    if (EFI_ERROR(BootServices().LocateHandle(ByProtocol, &RegisterAccessProtocol::kGuid, nullptr, &size, handles))) {
        return false;
    }
    for (size_t i = size / sizeof(EFI_HANDLE); i-- > 0;) {
        auto* standIn = HandleProtocol<RegisterAccessProtocol>(handles[i]);
        if (standIn && standIn->*service && (standIn->*service)(standIn, arguments...) != EFI_UNSUPPORTED) return true;
    }
    return false;
}

template <typename T>
T ReadMachine(RegisterSpace space, uint64_t address) {
    if (space == RegisterSpace::Memory) return *reinterpret_cast<volatile T*>(address);
    if constexpr (sizeof(T) == sizeof(uint64_t)) {
        if (space == RegisterSpace::TimeStamp) return __builtin_ia32_rdtsc();
        uint32_t low = 0;
        uint32_t high = 0;
        asm volatile("rdmsr" : "=a"(low), "=d"(high) : "c"(address));
        return uint64_t{high} << 32 | low;
    } else {
        T value = 0;
        asm volatile("in %w1, %0" : "=a"(value) : "d"(static_cast<uint16_t>(address)));
        return value;
    }
}

template <typename T>
void WriteMachine(RegisterSpace space, uint64_t address, uint64_t value) {
    if (space == RegisterSpace::Memory) {
        *reinterpret_cast<volatile T*>(address) = static_cast<T>(value);
    } else if constexpr (sizeof(T) == sizeof(uint64_t)) {
        asm volatile("wrmsr" : : "a"(static_cast<uint32_t>(value)), "d"(value >> 32), "c"(address));
    } else {
        asm volatile("out %0, %w1" : : "a"(static_cast<T>(value)), "d"(static_cast<uint16_t>(address)));
    }
}

}  // namespace

uint64_t ReadRegister(RegisterSpace space, uint64_t address, size_t width) {
    uint64_t value = 0;
    if (OfferToBoard(&RegisterAccessProtocol::Read, space, address, width, &value)) return value;
    switch (width) {
    case sizeof(uint8_t): return ReadMachine<uint8_t>(space, address);
    case sizeof(uint16_t): return ReadMachine<uint16_t>(space, address);
    case sizeof(uint32_t): return ReadMachine<uint32_t>(space, address);
    default: return ReadMachine<uint64_t>(space, address);
    }
}

void WriteRegister(RegisterSpace space, uint64_t address, size_t width, uint64_t value) {
    if (OfferToBoard(&RegisterAccessProtocol::Write, space, address, width, value)) return;
    switch (width) {
    case sizeof(uint8_t): return WriteMachine<uint8_t>(space, address, value);
    case sizeof(uint16_t): return WriteMachine<uint16_t>(space, address, value);
    case sizeof(uint32_t): return WriteMachine<uint32_t>(space, address, value);
    default: return WriteMachine<uint64_t>(space, address, value);
    }
}

uint64_t ReadMsr(uint32_t index) {
    return ReadRegister(RegisterSpace::Msr, index, sizeof(uint64_t));
}

void WriteMsr(uint32_t index, uint64_t value) {
    WriteRegister(RegisterSpace::Msr, index, sizeof(uint64_t), value);
}

uint64_t ReadTimeStampCounter() {
    return ReadRegister(RegisterSpace::TimeStamp, 0, sizeof(uint64_t));
}

CpuidResult Cpuid(uint32_t leaf) {
    CpuidResult result{};
    if (!OfferToBoard(&RegisterAccessProtocol::Cpuid, leaf, &result)) {
        __cpuid_count(leaf, 0, result.eax, result.ebx, result.ecx, result.edx);
    }
    return result;
}

void HaltMachine() {
    OfferToBoard(&RegisterAccessProtocol::Halt);
    while (true) asm volatile("cli; hlt");
}

}  // namespace foyer
