#include "update/net/dhcp_setup.h"

#include "base/event.h"
#include "base/firmware.h"
#include "base/protocol.h"
#include "base/scope_exit.h"
#include "uefi/dhcp4.h"
#include "uefi/runtime_services.h"
#include "update/net/net_debug.h"
#include "update/net/poll_until.h"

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

// The lease's completion event, which only marks it done.
void DhcpDoneNotify(bool& done) {
    done = true;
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
    const auto expired = [&] {
        const uint8_t second = ClockSecond();
        if (second == last) return false;
        last = second;
        return ++changes > kLeaseSeconds;
    };
    return !EFI_ERROR(PollUntil([&done] { return done; }, expired, [] { Stall(kLeasePoll); }));
}

EFI_STATUS Lease(EFI_DHCP4_PROTOCOL& dhcp, AddressRecord& record) {
    EFI_DHCP4_MODE_DATA mode{};
    RETURN_IF_ERROR(dhcp.GetModeData(&dhcp, &mode));
    if (mode.State == Dhcp4Bound) {
        NetDebugPrint(u"Cable_Init DHCP already complete!\n");
    } else {
        ParameterRequest request;
        auto* option = reinterpret_cast<EFI_DHCP4_PACKET_OPTION*>(&request);
        EFI_DHCP4_CONFIG_DATA config{.OptionCount = 1, .OptionList = &option};
        if (const EFI_STATUS status = dhcp.Configure(&dhcp, &config); EFI_ERROR(status)) {
            NetDebugPrint(u"Cable_Init DHCP configurature fail -%r!\n", status);
            return status;
        }
        bool done = false;
        auto event = Event::OnSignal([&done] { DhcpDoneNotify(done); });
        if (!event) {
            NetDebugPrint(u"Cable_Init create event fail -%r!\n", event.Status());
            return event.Status();
        }
        if (const EFI_STATUS status = dhcp.Start(&dhcp, event->Get()); EFI_ERROR(status)) {
            NetDebugPrint(u"Cable_Init start fail -%r!\n", status);
            return status;
        }
        const bool answered = WaitForLease(done);
        if (!answered) dhcp.Stop(&dhcp);
        RETURN_IF_ERROR(dhcp.GetModeData(&dhcp, &mode));
    }
    if (mode.State != Dhcp4Bound) {
        NetDebugPrint(u"Cable_Init timeout fail -%r!\n", EFI_TIMEOUT);
        return EFI_TIMEOUT;
    }
    Fill(mode, record);
    NetDebugPrint(u"Cable_Init start success:\n");
    for (const EFI_IPv4_ADDRESS& address : {mode.ClientAddress, mode.SubnetMask, mode.RouterAddress}) {
        NetDebugPrint(u"    %d.%d.%d.%d\n", address.Addr[0], address.Addr[1], address.Addr[2], address.Addr[3]);
    }
    return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS Cable_Init(EFI_HANDLE controller, AddressRecord& record) {
    auto* binding = HandleProtocol<EFI_SERVICE_BINDING_PROTOCOL>(controller, EFI_DHCP4_SERVICE_BINDING_PROTOCOL_GUID);
    EFI_HANDLE child = nullptr;
    EFI_STATUS status = binding == nullptr ? EFI_UNSUPPORTED : binding->CreateChild(binding, &child);
    if (!EFI_ERROR(status) && child == nullptr) status = EFI_LOAD_ERROR;
    if (EFI_ERROR(status)) {
        NetDebugPrint(u"Cable_Init create service child fail -%r!\n", status);
        return status;
    }
    // The child serves only this lease.
    const ScopeExit destroy([&] { binding->DestroyChild(binding, child); });
    auto* dhcp = HandleProtocol<EFI_DHCP4_PROTOCOL>(child);
    if (dhcp == nullptr) {
        NetDebugPrint(u"Cable_Init open protocol fail -%r!\n", EFI_LOAD_ERROR);
        return EFI_LOAD_ERROR;
    }
    return Lease(*dhcp, record);
}

}  // namespace foyer
