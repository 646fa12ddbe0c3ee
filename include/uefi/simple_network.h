// A network card's own driver: raw frames in and out, beneath the managed network that shares it.
#pragma once

#include <cstddef>

#include "uefi/managed_network.h"

struct EFI_SIMPLE_NETWORK_PROTOCOL {
    static constexpr EFI_GUID kGuid = "A19832B9-AC25-11D3-9A2D-0090273FC14D"_guid;
    // In GetStatus()'s interrupt status: a transmission has completed.
    static constexpr uint32_t kTransmitInterrupt = 0x02;

    using Generic = EFI_STATUS(EFIAPI*)(EFI_SIMPLE_NETWORK_PROTOCOL* This);

    uint64_t Revision;
    Generic Start;
    Generic Stop;
    EFI_STATUS(EFIAPI* Initialize)
    (EFI_SIMPLE_NETWORK_PROTOCOL* This, size_t ExtraRxBufferSize, size_t ExtraTxBufferSize);
    EFI_STATUS(EFIAPI* Reset)(EFI_SIMPLE_NETWORK_PROTOCOL* This, bool ExtendedVerification);
    Generic Shutdown;
    EFI_STATUS(EFIAPI* ReceiveFilters)
    (EFI_SIMPLE_NETWORK_PROTOCOL* This, uint32_t Enable, uint32_t Disable, bool ResetMCastFilter, size_t MCastFilterCnt,
     EFI_MAC_ADDRESS* MCastFilter);
    EFI_STATUS(EFIAPI* StationAddress)(EFI_SIMPLE_NETWORK_PROTOCOL* This, bool Reset, EFI_MAC_ADDRESS* New);
    EFI_STATUS(EFIAPI* Statistics)
    (EFI_SIMPLE_NETWORK_PROTOCOL* This, bool Reset, size_t* StatisticsSize, void* StatisticsTable);
    EFI_STATUS(EFIAPI* MCastIpToMac)
    (EFI_SIMPLE_NETWORK_PROTOCOL* This, bool IPv6, void* IP, EFI_MAC_ADDRESS* MAC);
    EFI_STATUS(EFIAPI* NvData)
    (EFI_SIMPLE_NETWORK_PROTOCOL* This, bool ReadWrite, size_t Offset, size_t BufferSize, void* Buffer);
    // Hands back one transmitted buffer in `TxBuf`, or null when none has completed.
    EFI_STATUS(EFIAPI* GetStatus)(EFI_SIMPLE_NETWORK_PROTOCOL* This, uint32_t* InterruptStatus, void** TxBuf);
    // With a `HeaderSize`, the card writes the media header from the addresses and the type (host order).
    EFI_STATUS(EFIAPI* Transmit)
    (EFI_SIMPLE_NETWORK_PROTOCOL* This, size_t HeaderSize, size_t BufferSize, void* Buffer, EFI_MAC_ADDRESS* SrcAddr,
     EFI_MAC_ADDRESS* DestAddr, uint16_t* Protocol);
    // EFI_NOT_READY when no frame has arrived; every pointer but the buffer's may be null.
    EFI_STATUS(EFIAPI* Receive)
    (EFI_SIMPLE_NETWORK_PROTOCOL* This, size_t* HeaderSize, size_t* BufferSize, void* Buffer, EFI_MAC_ADDRESS* SrcAddr,
     EFI_MAC_ADDRESS* DestAddr, uint16_t* Protocol);
    EFI_EVENT WaitForPacket;
    EFI_SIMPLE_NETWORK_MODE* Mode;
};
static_assert(offsetof(EFI_SIMPLE_NETWORK_PROTOCOL, GetStatus) == 88 &&
              offsetof(EFI_SIMPLE_NETWORK_PROTOCOL, Mode) == 120 && sizeof(EFI_SIMPLE_NETWORK_PROTOCOL) == 128);
