// Datagrams over IPv4.
#pragma once

#include "uefi/managed_network.h"

inline constexpr EFI_GUID EFI_UDP4_SERVICE_BINDING_PROTOCOL_GUID = "83F01464-99BD-45E5-B383-AF6305D8E9E6"_guid;

struct EFI_UDP4_CONFIG_DATA {
    bool AcceptBroadcast;
    bool AcceptPromiscuous;
    bool AcceptAnyPort;
    bool AllowDuplicatePort;
    uint8_t TypeOfService;
    uint8_t TimeToLive;
    bool DoNotFragment;
    uint32_t ReceiveTimeout;
    uint32_t TransmitTimeout;
    bool UseDefaultAddress;
    EFI_IPv4_ADDRESS StationAddress;
    EFI_IPv4_ADDRESS SubnetMask;
    uint16_t StationPort;
    EFI_IPv4_ADDRESS RemoteAddress;
    uint16_t RemotePort;
};
static_assert(offsetof(EFI_UDP4_CONFIG_DATA, StationPort) == 26 && sizeof(EFI_UDP4_CONFIG_DATA) == 36);

struct EFI_UDP4_SESSION_DATA {
    EFI_IPv4_ADDRESS SourceAddress;
    uint16_t SourcePort;
    EFI_IPv4_ADDRESS DestinationAddress;
    uint16_t DestinationPort;
};
static_assert(sizeof(EFI_UDP4_SESSION_DATA) == 12);

struct EFI_UDP4_FRAGMENT_DATA {
    uint32_t FragmentLength;
    void* FragmentBuffer;
};

struct EFI_UDP4_TRANSMIT_DATA {
    EFI_UDP4_SESSION_DATA* UdpSessionData;
    EFI_IPv4_ADDRESS* GatewayAddress;
    uint32_t DataLength;
    uint32_t FragmentCount;
    EFI_UDP4_FRAGMENT_DATA FragmentTable[1];
};
static_assert(sizeof(EFI_UDP4_TRANSMIT_DATA) == 40);

struct EFI_UDP4_RECEIVE_DATA {
    EFI_TIME TimeStamp;
    EFI_EVENT RecycleSignal;
    EFI_UDP4_SESSION_DATA UdpSession;
    uint32_t DataLength;
    uint32_t FragmentCount;
    EFI_UDP4_FRAGMENT_DATA FragmentTable[1];
};
static_assert(offsetof(EFI_UDP4_RECEIVE_DATA, FragmentTable) == 48 && sizeof(EFI_UDP4_RECEIVE_DATA) == 64);

struct EFI_UDP4_COMPLETION_TOKEN {
    EFI_EVENT Event;
    EFI_STATUS Status;
    union {
        EFI_UDP4_RECEIVE_DATA* RxData;
        EFI_UDP4_TRANSMIT_DATA* TxData;
    } Packet;
};
static_assert(sizeof(EFI_UDP4_COMPLETION_TOKEN) == 24);

struct EFI_UDP4_PROTOCOL {
    static constexpr EFI_GUID kGuid = "3AD9DF29-4501-478D-B1F8-7F7FE70E50F3"_guid;

    EFI_STATUS(EFIAPI* GetModeData)
    (EFI_UDP4_PROTOCOL* This, EFI_UDP4_CONFIG_DATA* Udp4ConfigData, EFI_IP4_MODE_DATA* Ip4ModeData,
     EFI_MANAGED_NETWORK_CONFIG_DATA* MnpConfigData, EFI_SIMPLE_NETWORK_MODE* SnpModeData);
    EFI_STATUS(EFIAPI* Configure)(EFI_UDP4_PROTOCOL* This, EFI_UDP4_CONFIG_DATA* UdpConfigData);
    EFI_STATUS(EFIAPI* Groups)(EFI_UDP4_PROTOCOL* This, bool JoinFlag, EFI_IPv4_ADDRESS* MulticastAddress);
    EFI_STATUS(EFIAPI* Routes)
    (EFI_UDP4_PROTOCOL* This, bool DeleteRoute, EFI_IPv4_ADDRESS* SubnetAddress, EFI_IPv4_ADDRESS* SubnetMask,
     EFI_IPv4_ADDRESS* GatewayAddress);
    EFI_STATUS(EFIAPI* Transmit)(EFI_UDP4_PROTOCOL* This, EFI_UDP4_COMPLETION_TOKEN* Token);
    EFI_STATUS(EFIAPI* Receive)(EFI_UDP4_PROTOCOL* This, EFI_UDP4_COMPLETION_TOKEN* Token);
    EFI_STATUS(EFIAPI* Cancel)(EFI_UDP4_PROTOCOL* This, EFI_UDP4_COMPLETION_TOKEN* Token);
    EFI_STATUS(EFIAPI* Poll)(EFI_UDP4_PROTOCOL* This);
};
