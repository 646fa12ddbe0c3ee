// A network card as the network drivers share it: service bindings, the card's mode, and raw frames through the
// managed network protocol.
#pragma once

#include <cstddef>

#include "uefi/network_address.h"
#include "uefi/types.h"

// Every network protocol is made per user, as a child of the card's handle.
struct EFI_SERVICE_BINDING_PROTOCOL {
    EFI_STATUS(EFIAPI* CreateChild)(EFI_SERVICE_BINDING_PROTOCOL* This, EFI_HANDLE* ChildHandle);
    EFI_STATUS(EFIAPI* DestroyChild)(EFI_SERVICE_BINDING_PROTOCOL* This, EFI_HANDLE ChildHandle);
};

inline constexpr EFI_GUID EFI_MANAGED_NETWORK_SERVICE_BINDING_PROTOCOL_GUID =
    "F36FF770-A7E1-42CF-9ED2-56F0F271F44C"_guid;
inline constexpr EFI_GUID EFI_IP4_SERVICE_BINDING_PROTOCOL_GUID = "C51711E7-B4BF-404A-BFB8-0A048EF1FFE4"_guid;
inline constexpr EFI_GUID EFI_IP4_PROTOCOL_GUID = "41D94CD2-35B6-455A-8258-D4E51334AADD"_guid;
// The first IPv4 configuration protocol, which marks a card that takes a fixed address.
inline constexpr EFI_GUID EFI_IP4_CONFIG_PROTOCOL_GUID = "3B95AA31-3793-434B-8667-C8070892E05E"_guid;

struct EFI_IP4_MODE_DATA;  // never read here

struct EFI_SIMPLE_NETWORK_MODE {
    uint32_t State;
    uint32_t HwAddressSize;
    uint32_t MediaHeaderSize;
    uint32_t MaxPacketSize;
    uint32_t NvRamSize;
    uint32_t NvRamAccessSize;
    uint32_t ReceiveFilterMask;
    uint32_t ReceiveFilterSetting;
    uint32_t MaxMCastFilterCount;
    uint32_t MCastFilterCount;
    EFI_MAC_ADDRESS MCastFilter[16];
    EFI_MAC_ADDRESS CurrentAddress;
    EFI_MAC_ADDRESS BroadcastAddress;
    EFI_MAC_ADDRESS PermanentAddress;
    uint8_t IfType;
    bool MacAddressChangeable;
    bool MultipleTxSupported;
    bool MediaPresentSupported;
    bool MediaPresent;
};
static_assert(offsetof(EFI_SIMPLE_NETWORK_MODE, CurrentAddress) == 552 && sizeof(EFI_SIMPLE_NETWORK_MODE) == 656);

struct EFI_MANAGED_NETWORK_CONFIG_DATA {
    uint32_t ReceivedQueueTimeoutValue;
    uint32_t TransmitQueueTimeoutValue;
    uint16_t ProtocolTypeFilter;  // 0 receives every type
    bool EnableUnicastReceive;
    bool EnableMulticastReceive;
    bool EnableBroadcastReceive;
    bool EnablePromiscuousReceive;
    bool FlushQueuesOnReset;
    bool EnableReceiveTimestamps;
    bool DisableBackgroundPolling;
};
static_assert(sizeof(EFI_MANAGED_NETWORK_CONFIG_DATA) == 20);

struct EFI_MANAGED_NETWORK_RECEIVE_DATA {
    EFI_TIME Timestamp;
    EFI_EVENT RecycleEvent;  // signalled when the frame has been used
    uint32_t PacketLength;
    uint32_t HeaderLength;
    uint32_t AddressLength;
    uint32_t DataLength;
    uint32_t Flags;  // broadcast, multicast and promiscuous in its low bits
    uint16_t ProtocolType;
    void* DestinationAddress;
    void* SourceAddress;
    void* MediaHeader;
    void* PacketData;
};
static_assert(offsetof(EFI_MANAGED_NETWORK_RECEIVE_DATA, ProtocolType) == 44 &&
              sizeof(EFI_MANAGED_NETWORK_RECEIVE_DATA) == 80);

struct EFI_MANAGED_NETWORK_FRAGMENT_DATA {
    uint32_t FragmentLength;
    void* FragmentBuffer;
};
static_assert(sizeof(EFI_MANAGED_NETWORK_FRAGMENT_DATA) == 16);

struct EFI_MANAGED_NETWORK_TRANSMIT_DATA {
    EFI_MAC_ADDRESS* DestinationAddress;  // null when the frame holds its own media header
    EFI_MAC_ADDRESS* SourceAddress;
    uint16_t ProtocolType;
    uint32_t DataLength;
    uint16_t HeaderLength;
    uint16_t FragmentCount;
    EFI_MANAGED_NETWORK_FRAGMENT_DATA FragmentTable[1];
};
static_assert(offsetof(EFI_MANAGED_NETWORK_TRANSMIT_DATA, FragmentTable) == 32 &&
              sizeof(EFI_MANAGED_NETWORK_TRANSMIT_DATA) == 48);

struct EFI_MANAGED_NETWORK_COMPLETION_TOKEN {
    EFI_EVENT Event;
    EFI_STATUS Status;
    union {
        EFI_MANAGED_NETWORK_RECEIVE_DATA* RxData;
        EFI_MANAGED_NETWORK_TRANSMIT_DATA* TxData;
    } Packet;
};
static_assert(sizeof(EFI_MANAGED_NETWORK_COMPLETION_TOKEN) == 24);

struct EFI_MANAGED_NETWORK_PROTOCOL {
    static constexpr EFI_GUID kGuid = "7AB33A91-ACE5-4326-B572-E7EE33D39F16"_guid;

    EFI_STATUS(EFIAPI* GetModeData)
    (EFI_MANAGED_NETWORK_PROTOCOL* This, EFI_MANAGED_NETWORK_CONFIG_DATA* MnpConfigData,
     EFI_SIMPLE_NETWORK_MODE* SnpModeData);
    EFI_STATUS(EFIAPI* Configure)(EFI_MANAGED_NETWORK_PROTOCOL* This, EFI_MANAGED_NETWORK_CONFIG_DATA* MnpConfigData);
    EFI_STATUS(EFIAPI* McastIpToMac)
    (EFI_MANAGED_NETWORK_PROTOCOL* This, bool Ipv6Flag, void* IpAddress, EFI_MAC_ADDRESS* MacAddress);
    EFI_STATUS(EFIAPI* Groups)
    (EFI_MANAGED_NETWORK_PROTOCOL* This, bool JoinFlag, EFI_MAC_ADDRESS* MacAddress);
    EFI_STATUS(EFIAPI* Transmit)(EFI_MANAGED_NETWORK_PROTOCOL* This, EFI_MANAGED_NETWORK_COMPLETION_TOKEN* Token);
    EFI_STATUS(EFIAPI* Receive)(EFI_MANAGED_NETWORK_PROTOCOL* This, EFI_MANAGED_NETWORK_COMPLETION_TOKEN* Token);
    EFI_STATUS(EFIAPI* Cancel)(EFI_MANAGED_NETWORK_PROTOCOL* This, EFI_MANAGED_NETWORK_COMPLETION_TOKEN* Token);
    EFI_STATUS(EFIAPI* Poll)(EFI_MANAGED_NETWORK_PROTOCOL* This);
};
