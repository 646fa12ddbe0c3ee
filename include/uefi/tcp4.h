// A TCP connection over IPv4.
#pragma once

#include "uefi/managed_network.h"

inline constexpr EFI_GUID EFI_TCP4_SERVICE_BINDING_PROTOCOL_GUID = "00720665-67EB-4A99-BAF7-D3C33A1C7CC9"_guid;

struct EFI_TCP4_ACCESS_POINT {
    bool UseDefaultAddress;
    EFI_IPv4_ADDRESS StationAddress;
    EFI_IPv4_ADDRESS SubnetMask;
    uint16_t StationPort;
    EFI_IPv4_ADDRESS RemoteAddress;
    uint16_t RemotePort;
    bool ActiveFlag;
};
static_assert(offsetof(EFI_TCP4_ACCESS_POINT, StationPort) == 10 && sizeof(EFI_TCP4_ACCESS_POINT) == 20);

struct EFI_TCP4_OPTION {
    uint32_t ReceiveBufferSize;
    uint32_t SendBufferSize;
    uint32_t MaxSynBackLog;
    uint32_t ConnectionTimeout;  // seconds
    uint32_t DataRetries;
    uint32_t FinTimeout;
    uint32_t TimeWaitTimeout;
    uint32_t KeepAliveProbes;
    uint32_t KeepAliveTime;
    uint32_t KeepAliveInterval;
    bool EnableNagle;
    bool EnableTimeStamp;
    bool EnableWindowScaling;
    bool EnableSelectiveAck;
    bool EnablePathMtuDiscovery;
};
static_assert(sizeof(EFI_TCP4_OPTION) == 48);

struct EFI_TCP4_CONFIG_DATA {
    uint8_t TypeOfService;
    uint8_t TimeToLive;
    EFI_TCP4_ACCESS_POINT AccessPoint;
    EFI_TCP4_OPTION* ControlOption;
};
static_assert(offsetof(EFI_TCP4_CONFIG_DATA, AccessPoint) == 2 && sizeof(EFI_TCP4_CONFIG_DATA) == 32);

enum EFI_TCP4_CONNECTION_STATE : uint32_t { Tcp4StateClosed = 0, Tcp4StateEstablished = 4 };

struct EFI_TCP4_COMPLETION_TOKEN {
    EFI_EVENT Event;
    EFI_STATUS Status;
};

struct EFI_TCP4_CONNECTION_TOKEN {
    EFI_TCP4_COMPLETION_TOKEN CompletionToken;
};

struct EFI_TCP4_FRAGMENT_DATA {
    uint32_t FragmentLength;
    void* FragmentBuffer;
};

struct EFI_TCP4_RECEIVE_DATA {
    bool UrgentFlag;
    uint32_t DataLength;
    uint32_t FragmentCount;
    EFI_TCP4_FRAGMENT_DATA FragmentTable[1];
};
static_assert(sizeof(EFI_TCP4_RECEIVE_DATA) == 32);

struct EFI_TCP4_TRANSMIT_DATA {
    bool Push;
    bool Urgent;
    uint32_t DataLength;
    uint32_t FragmentCount;
    EFI_TCP4_FRAGMENT_DATA FragmentTable[1];
};
static_assert(sizeof(EFI_TCP4_TRANSMIT_DATA) == 32);

struct EFI_TCP4_IO_TOKEN {
    EFI_TCP4_COMPLETION_TOKEN CompletionToken;
    union {
        EFI_TCP4_RECEIVE_DATA* RxData;
        EFI_TCP4_TRANSMIT_DATA* TxData;
    } Packet;
};
static_assert(sizeof(EFI_TCP4_IO_TOKEN) == 24);

struct EFI_TCP4_CLOSE_TOKEN {
    EFI_TCP4_COMPLETION_TOKEN CompletionToken;
    bool AbortOnClose;
};
static_assert(sizeof(EFI_TCP4_CLOSE_TOKEN) == 24);

struct EFI_TCP4_PROTOCOL {
    static constexpr EFI_GUID kGuid = "65530BC7-A359-410F-B010-5AADC7EC2B62"_guid;

    EFI_STATUS(EFIAPI* GetModeData)
    (EFI_TCP4_PROTOCOL* This, EFI_TCP4_CONNECTION_STATE* Tcp4State, EFI_TCP4_CONFIG_DATA* Tcp4ConfigData,
     EFI_IP4_MODE_DATA* Ip4ModeData, EFI_MANAGED_NETWORK_CONFIG_DATA* MnpConfigData,
     EFI_SIMPLE_NETWORK_MODE* SnpModeData);
    EFI_STATUS(EFIAPI* Configure)(EFI_TCP4_PROTOCOL* This, EFI_TCP4_CONFIG_DATA* TcpConfigData);
    EFI_STATUS(EFIAPI* Routes)
    (EFI_TCP4_PROTOCOL* This, bool DeleteRoute, EFI_IPv4_ADDRESS* SubnetAddress, EFI_IPv4_ADDRESS* SubnetMask,
     EFI_IPv4_ADDRESS* GatewayAddress);
    EFI_STATUS(EFIAPI* Connect)(EFI_TCP4_PROTOCOL* This, EFI_TCP4_CONNECTION_TOKEN* ConnectionToken);
    EFI_STATUS(EFIAPI* Accept)(EFI_TCP4_PROTOCOL* This, void* ListenToken);
    EFI_STATUS(EFIAPI* Transmit)(EFI_TCP4_PROTOCOL* This, EFI_TCP4_IO_TOKEN* Token);
    EFI_STATUS(EFIAPI* Receive)(EFI_TCP4_PROTOCOL* This, EFI_TCP4_IO_TOKEN* Token);
    EFI_STATUS(EFIAPI* Close)(EFI_TCP4_PROTOCOL* This, EFI_TCP4_CLOSE_TOKEN* CloseToken);
    EFI_STATUS(EFIAPI* Cancel)(EFI_TCP4_PROTOCOL* This, EFI_TCP4_COMPLETION_TOKEN* Token);
    EFI_STATUS(EFIAPI* Poll)(EFI_TCP4_PROTOCOL* This);
};
