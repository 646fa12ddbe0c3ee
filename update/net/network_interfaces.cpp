#include "update/net/network_interfaces.h"

#include "base/bytes.h"
#include "base/firmware.h"
#include "base/protocol.h"
#include "base/text.h"
#include "uefi/managed_network.h"
#include "update/net/net_debug.h"

namespace foyer {
namespace {

constexpr uint32_t kOpenByDriver = 0x10;
constexpr size_t kMaxAddressText = 127;
constexpr unsigned kMaxOctet = 255;

bool IsBlank(char c) {
    return c == ' ' || c == '\t' || c == '\r' || c == '\n';
}

bool IsDigit(char c) {
    return c >= '0' && c <= '9';
}

}  // namespace

std::vector<EFI_HANDLE> Ip4ConfigHandles() {
    return LocateHandles(EFI_IP4_CONFIG_PROTOCOL_GUID);
}

EFI_STATUS AddRoutes(const AddressRecord& routes, const std::function<EFI_STATUS(Ipv4Route&)>& add,
                     std::u16string_view failure) {
    NetDebugPrint(u"RouteTableSize=%x\n", routes.RouteTable.size());
    for (size_t i = 0; i < routes.RouteTable.size(); ++i) {
        Ipv4Route route = routes.RouteTable[i];
        if (route.gateway == EFI_IPv4_ADDRESS{}) continue;
        if (const EFI_STATUS status = add(route); EFI_ERROR(status)) {
            NetDebugPrint(failure, status);
            return status;
        }
        NetDebugPrint(u"SubnetAddress[%x]=%x\n", i, *LoadAt<uint32_t>(AsBytes(route.subnet)));
        NetDebugPrint(u"SubnetMask[%x]=%x\n", i, *LoadAt<uint32_t>(AsBytes(route.mask)));
        NetDebugPrint(u"GatewayAddress[%x]=%x\n", i, *LoadAt<uint32_t>(AsBytes(route.gateway)));
    }
    return EFI_SUCCESS;
}

EFI_STATUS NetChild::Open(EFI_HANDLE controller) {
    Release();
    NetDebugPrint(texts_.locate);
    void* binding = nullptr;
    if (const EFI_STATUS status = BootServices().HandleProtocol(controller, &bindingGuid_, &binding);
        EFI_ERROR(status)) {
        NetDebugPrint(texts_.locateFailed);
        return status;
    }
    binding_ = static_cast<EFI_SERVICE_BINDING_PROTOCOL*>(binding);
    NetDebugPrint(texts_.create);
    if (const EFI_STATUS status = binding_->CreateChild(binding_, &child_); EFI_ERROR(status)) {
        NetDebugPrint(texts_.createFailed);
        child_ = nullptr;
        return status;
    }
    if (!texts_.created.empty()) NetDebugPrint(texts_.created, child_);
    NetDebugPrint(texts_.open);
    void* opened = nullptr;
    if (const EFI_STATUS status =
            BootServices().OpenProtocol(child_, &protocol_, &opened, ImageHandle(), child_, kOpenByDriver);
        EFI_ERROR(status)) {
        NetDebugPrint(texts_.openFailed, status);
        return status;
    }
    interface_ = opened;
    return EFI_SUCCESS;
}

void NetChild::Release() {
    if (child_ == nullptr) return;
    if (interface_ != nullptr) {
        NetDebugPrint(texts_.close);
        if (const EFI_STATUS status = BootServices().CloseProtocol(child_, &protocol_, ImageHandle(), child_);
            EFI_ERROR(status)) {
            NetDebugPrint(texts_.closeFailed, status);
        }
    }
    NetDebugPrint(u"Debug: Destroy child\n");
    if (const EFI_STATUS status = binding_->DestroyChild(binding_, child_); EFI_ERROR(status)) {
        NetDebugPrint(texts_.destroyFailed, status);
    } else {
        NetDebugPrint(u"Debug: Destroy child success\n");
    }
    child_ = nullptr;
    interface_ = nullptr;
}

void ParseIPv4Text(std::u16string_view text, EFI_IPv4_ADDRESS& address) {
    const std::string narrow = Narrow(text.substr(0, kMaxAddressText));
    size_t at = 0;
    while (at < narrow.size() && IsBlank(narrow[at])) ++at;
    EFI_IPv4_ADDRESS parsed{};
    for (size_t octet = 0; octet < sizeof(parsed.Addr); ++octet) {
        if (at >= narrow.size() || !IsDigit(narrow[at])) return;
        unsigned value = 0;
        while (at < narrow.size() && IsDigit(narrow[at])) {
            value = value * 10 + static_cast<unsigned>(narrow[at++] - '0');
            if (value > kMaxOctet) return;
        }
        parsed.Addr[octet] = static_cast<uint8_t>(value);
        const bool last = octet + 1 == sizeof(parsed.Addr);
        if (!last) {
            if (at + 1 >= narrow.size() || narrow[at] != '.' || !IsDigit(narrow[at + 1])) return;
            ++at;
        } else if (at < narrow.size() && !IsBlank(narrow[at])) {
            return;
        }
    }
    address = parsed;
}

}  // namespace foyer
