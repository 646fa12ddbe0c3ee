// The network client's five interfaces, installed together on one handle, and the record that a PPPoE session
// publishes for the driver that carries IPv4 over it.
#pragma once

#include <cstddef>

#include "uefi/network_address.h"
#include "uefi/types.h"

namespace foyer {

struct NetRoute {
    EFI_IPv4_ADDRESS SubnetAddress;
    EFI_IPv4_ADDRESS SubnetMask;
    EFI_IPv4_ADDRESS GatewayAddress;
};
static_assert(sizeof(NetRoute) == 12);

struct NetAddressRecord {
    EFI_IPv4_ADDRESS StationAddress;
    EFI_IPv4_ADDRESS SubnetMask;
    uint32_t RouteCount;
    NetRoute* RouteTable;  // pool memory that the caller frees
};
static_assert(offsetof(NetAddressRecord, RouteTable) == 16 && sizeof(NetAddressRecord) == 24);

// A handle list: LocateHandleBuffer's count and pool array, which the caller frees.
template <typename This>
using NetDeviceHandles = EFI_STATUS(EFIAPI*)(This* self, size_t* count, EFI_HANDLE** handles);

struct NetCableProtocol {
    static constexpr EFI_GUID kGuid = "AD5308BB-8507-4A42-A917-45370EDBCFFB"_guid;

    EFI_HANDLE ImageHandle;
    NetDeviceHandles<NetCableProtocol> DeviceHandle;
    EFI_STATUS(EFIAPI* Start)(NetCableProtocol* self, EFI_HANDLE controller, NetAddressRecord* record, void* unused);
    EFI_STATUS(EFIAPI* Stop)(NetCableProtocol* self);
};
static_assert(sizeof(NetCableProtocol) == 32);

// Login_Name and Login_Password are 8-bit texts of at most 32 characters; PPPOEInit completes the rest.
struct PppoeConfigData {
    uint8_t* ServiceName;
    uint32_t ServiceNameLength;
    uint8_t* ACName;
    uint32_t ACNameLength;
    uint8_t* ACCookie;
    uint32_t ACCookieLength;
    uint32_t RetryCount;
    uint16_t CurrentProtocol;
    uint16_t LcpRequestLength;
    uint16_t Mru;
    uint8_t AccmEnabled;
    uint8_t MruEnabled;
    uint8_t LoginLength;
    uint8_t PasswordLength;
    char Login_Name[41];
    char Login_Password[41];
    EFI_IPv4_ADDRESS RequestedAddress;
    EFI_IPv4_ADDRESS PrimaryDns;
    EFI_IPv4_ADDRESS SecondaryDns;
};
static_assert(offsetof(PppoeConfigData, Login_Name) == 58 && sizeof(PppoeConfigData) == 152);

struct NetPppoeProtocol {
    static constexpr EFI_GUID kGuid = "22F737C9-F55B-4DAF-AC4E-D75EB60FE65A"_guid;

    EFI_HANDLE ImageHandle;
    EFI_HANDLE InterfaceHandle;
    NetDeviceHandles<NetPppoeProtocol> DeviceHandle;
    EFI_STATUS(EFIAPI* PPPOEInit)
    (NetPppoeProtocol* self, EFI_HANDLE controller, void** context, PppoeConfigData* config);
    EFI_STATUS(EFIAPI* Discovery)(NetPppoeProtocol* self, void* context);
    EFI_STATUS(EFIAPI* Session)
    (NetPppoeProtocol* self, void* context, EFI_IPv4_ADDRESS* address, EFI_IPv4_ADDRESS* dnsServer);
    EFI_STATUS(EFIAPI* PPPOE_Stop)(NetPppoeProtocol* self, void* context);
};
static_assert(sizeof(NetPppoeProtocol) == 56);

struct NetDnsProtocol {
    static constexpr EFI_GUID kGuid = "523E5D4F-0EEA-44E3-9513-D15B92D20F96"_guid;

    EFI_HANDLE ImageHandle;
    EFI_HANDLE InterfaceHandle;
    NetDeviceHandles<NetDnsProtocol> DNSDeviceHandle;
    EFI_STATUS(EFIAPI* DNSInit)(NetDnsProtocol* self, void** client, EFI_IPv4_ADDRESS subnetMask);
    EFI_STATUS(EFIAPI* DNSConnect)(NetDnsProtocol* self, EFI_HANDLE controller, NetAddressRecord* record, void* client);
    // 0 resolved, into ServerAddress of the shared addresses; 1 an answer without an address; or a failure.
    EFI_STATUS(EFIAPI* GetIPbyName)(NetDnsProtocol* self, void* client, const char* host);
    EFI_STATUS(EFIAPI* DNS_GetIdxIPbyName)(NetDnsProtocol* self, void* client);
};
static_assert(sizeof(NetDnsProtocol) == 56);

struct NetHttpProtocol {
    static constexpr EFI_GUID kGuid = "91B026B9-6411-4E82-8426-3AB17C27FC56"_guid;

    EFI_HANDLE ImageHandle;
    EFI_HANDLE InterfaceHandle;
    void* Instance;
    NetDeviceHandles<NetHttpProtocol> DeviceHandle;
    EFI_STATUS(EFIAPI* ParseIPv4Text)(NetHttpProtocol* self, const char16_t* text, EFI_IPv4_ADDRESS* address);
    EFI_STATUS(EFIAPI* HTTPInit)
    (NetHttpProtocol* self, void** client, EFI_IPv4_ADDRESS stationAddress, EFI_IPv4_ADDRESS subnetMask);
    EFI_STATUS(EFIAPI* HTTPConnect)
    (NetHttpProtocol* self, EFI_HANDLE controller, NetAddressRecord* record, void* client);
    EFI_STATUS(EFIAPI* GET_Idx)(NetHttpProtocol* self, void* client, const char* host, const char* path);
    void* Reserved;
    EFI_STATUS(EFIAPI* Disconnect)(NetHttpProtocol* self, void* client);
    char16_t* FileName;  // of the last file downloaded
};
static_assert(sizeof(NetHttpProtocol) == 88);

struct NetDownloadProtocol {
    static constexpr EFI_GUID kGuid = "F43B7AC1-F230-4037-B208-095D64858CB6"_guid;

    void* Instance;
    EFI_STATUS(EFIAPI* Download_File)
    (NetDownloadProtocol* self, void** client, const char* host, const char* path, uint8_t unzip, uint8_t copyToUsb,
     void** image, uint64_t* imageSize);
    EFI_STATUS(EFIAPI* GetDownloadProgress)(NetDownloadProtocol* self, uint64_t* expected, uint64_t* received);
};
static_assert(sizeof(NetDownloadProtocol) == 24);

// Published on the driver's image handle while a PPPoE session is up.
struct [[gnu::packed]] VornPppoeData {
    static constexpr EFI_GUID kGuid = "A9ED37BF-4A20-469B-86C2-B90FB6F3F7F4"_guid;
    static constexpr uint16_t kSessionEtherType = 0x8864;
    static constexpr uint8_t kVersionType = 0x11;
    static constexpr uint16_t kIpv4Protocol = 0x0021;

    uint8_t active;  // 1 while the session is up
    uint8_t ClientAddress[6];
    uint8_t ServerAddress[6];
    uint8_t reserved;
    uint16_t etherType;  // host order
    uint8_t versionType;
    uint8_t code;
    uint16_t sessionId;  // network order, as received
    uint16_t protocol;   // host order
};
static_assert(sizeof(VornPppoeData) == 22);

}  // namespace foyer
