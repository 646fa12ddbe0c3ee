// Getting an IPv4 lease from the platform's DHCP driver.
#pragma once

#include "uefi/managed_network.h"

inline constexpr EFI_GUID EFI_DHCP4_SERVICE_BINDING_PROTOCOL_GUID = "9D9A39D8-BD42-4A73-A4D5-8EE94BE11380"_guid;

enum EFI_DHCP4_STATE : uint32_t {
    Dhcp4Stopped = 0,
    Dhcp4Init = 1,
    Dhcp4Selecting = 2,
    Dhcp4Requesting = 3,
    Dhcp4Bound = 4,
    Dhcp4Renewing = 5,
    Dhcp4Rebinding = 6,
    Dhcp4InitReboot = 7,
    Dhcp4Rebooting = 8,
};

struct [[gnu::packed]] EFI_DHCP4_PACKET_OPTION {
    uint8_t OpCode;
    uint8_t Length;
    uint8_t Data[1];
};

struct EFI_DHCP4_PACKET;  // never read here

struct EFI_DHCP4_CONFIG_DATA {
    uint32_t DiscoverTryCount;
    uint32_t* DiscoverTimeout;
    uint32_t RequestTryCount;
    uint32_t* RequestTimeout;
    EFI_IPv4_ADDRESS ClientAddress;
    void* Dhcp4Callback;  // none is given
    void* CallbackContext;
    uint32_t OptionCount;
    EFI_DHCP4_PACKET_OPTION** OptionList;
};
static_assert(offsetof(EFI_DHCP4_CONFIG_DATA, OptionList) == 64 && sizeof(EFI_DHCP4_CONFIG_DATA) == 72);

struct EFI_DHCP4_MODE_DATA {
    EFI_DHCP4_STATE State;
    EFI_DHCP4_CONFIG_DATA ConfigData;
    EFI_IPv4_ADDRESS ClientAddress;
    EFI_MAC_ADDRESS ClientMacAddress;
    EFI_IPv4_ADDRESS ServerAddress;
    EFI_IPv4_ADDRESS RouterAddress;
    EFI_IPv4_ADDRESS SubnetMask;
    uint32_t LeaseTime;
    EFI_DHCP4_PACKET* ReplyPacket;
};
static_assert(offsetof(EFI_DHCP4_MODE_DATA, RouterAddress) == 120 && sizeof(EFI_DHCP4_MODE_DATA) == 144);

struct EFI_DHCP4_PROTOCOL {
    static constexpr EFI_GUID kGuid = "8A219718-4EF5-4761-91C8-C0F04BDA9E56"_guid;

    EFI_STATUS(EFIAPI* GetModeData)(EFI_DHCP4_PROTOCOL* This, EFI_DHCP4_MODE_DATA* Dhcp4ModeData);
    EFI_STATUS(EFIAPI* Configure)(EFI_DHCP4_PROTOCOL* This, EFI_DHCP4_CONFIG_DATA* Dhcp4CfgData);
    EFI_STATUS(EFIAPI* Start)(EFI_DHCP4_PROTOCOL* This, EFI_EVENT CompletionEvent);
    EFI_STATUS(EFIAPI* RenewRebind)(EFI_DHCP4_PROTOCOL* This, bool RebindRequest, EFI_EVENT CompletionEvent);
    EFI_STATUS(EFIAPI* Release)(EFI_DHCP4_PROTOCOL* This);
    EFI_STATUS(EFIAPI* Stop)(EFI_DHCP4_PROTOCOL* This);
    void* Build;  // the packet services are not used
    void* TransmitReceive;
    void* Parse;
};
