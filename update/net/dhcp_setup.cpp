#include "update/net/dhcp_setup.h"

#include "base/event.h"
#include "base/firmware.h"
#include "base/protocol.h"
#include "base/scope_exit.h"
#include "uefi/dhcp4.h"
#include "uefi/runtime_services.h"

namespace foyer {
namespace {

using namespace std::chrono_literals;

constexpr uint8_t kParameterRequestList = 55;
constexpr uint8_t kSubnetMaskOption = 1, kRouterOption = 3, kDomainServerOption = 6;
constexpr unsigned kLeaseSeconds = 10;  // clock-second changes to wait for the lease
constexpr auto kLeasePoll = 500ms;

struct [[gnu::packed]] ParameterRequest {
    uint8_t code = kParameterRequestList;
    uint8_t length = 3;
    uint8_t wanted[3] = {kSubnetMaskOption, kRouterOption, kDomainServerOption};
};
static_assert(sizeof(ParameterRequest) == 5);

void Fill(const EFI_DHCP4_MODE_DATA& lease, AddressRecord& record) {
    record = {.StationAddress = lease.ClientAddress,
              .SubnetMask = lease.SubnetMask,
              .RouteTable = {{.subnet = {}, .mask = {}, .gateway = lease.RouterAddress}}};
}

uint8_t ClockSecond() {
    EFI_TIME now{};
    RuntimeServices().GetTime(&now, nullptr);
    return now.Second;
}

// Waits for `done` while the real-time clock's second changes at most kLeaseSeconds times.
bool WaitForLease(const bool& done) {
    uint8_t last = ClockSecond();
    unsigned changes = 0;
    while (!done) {
        const uint8_t second = ClockSecond();
        if (second != last) {
            last = second;
            if (++changes > kLeaseSeconds) return false;
        }
        Stall(kLeasePoll);
    }
    return true;
}

EFI_STATUS Lease(EFI_DHCP4_PROTOCOL& dhcp, AddressRecord& record) {
    EFI_DHCP4_MODE_DATA mode{};
    RETURN_IF_ERROR(dhcp.GetModeData(&dhcp, &mode));
    if (mode.State != Dhcp4Bound) {
        ParameterRequest request;
        auto* option = reinterpret_cast<EFI_DHCP4_PACKET_OPTION*>(&request);
        EFI_DHCP4_CONFIG_DATA config{.OptionCount = 1, .OptionList = &option};
        RETURN_IF_ERROR(dhcp.Configure(&dhcp, &config));
        bool done = false;
        auto event = Event::OnSignal([&done] { done = true; });
        RETURN_IF_ERROR(event.Status());
        RETURN_IF_ERROR(dhcp.Start(&dhcp, event->Get()));
        const bool answered = WaitForLease(done);
        if (!answered) dhcp.Stop(&dhcp);
        RETURN_IF_ERROR(dhcp.GetModeData(&dhcp, &mode));
    }
    if (mode.State != Dhcp4Bound) return EFI_TIMEOUT;
    Fill(mode, record);
    return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS Cable_Init(EFI_HANDLE controller, AddressRecord& record) {
    auto* binding = HandleProtocol<EFI_SERVICE_BINDING_PROTOCOL>(controller, EFI_DHCP4_SERVICE_BINDING_PROTOCOL_GUID);
    if (binding == nullptr) return EFI_UNSUPPORTED;
    EFI_HANDLE child = nullptr;
    RETURN_IF_ERROR(binding->CreateChild(binding, &child));
    if (child == nullptr) return EFI_LOAD_ERROR;
    // The child serves only this lease.
    const ScopeExit destroy([&] { binding->DestroyChild(binding, child); });
    auto* dhcp = HandleProtocol<EFI_DHCP4_PROTOCOL>(child);
    if (dhcp == nullptr) return EFI_LOAD_ERROR;
    return Lease(*dhcp, record);
}

}  // namespace foyer
