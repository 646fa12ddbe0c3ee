// Drives: their blocks, their bytes and their identity.
#pragma once

#include "uefi/types.h"

struct EFI_BLOCK_IO_MEDIA {
    uint32_t MediaId;
    bool RemovableMedia;
    bool MediaPresent;
    bool LogicalPartition;
    bool ReadOnly;
    bool WriteCaching;
    uint32_t BlockSize;
    uint32_t IoAlign;
    EFI_LBA LastBlock;
};
static_assert(sizeof(EFI_BLOCK_IO_MEDIA) == 32);

inline constexpr uint64_t EFI_BLOCK_IO_PROTOCOL_REVISION = 0x00010000;

struct EFI_BLOCK_IO_PROTOCOL {
    static constexpr EFI_GUID kGuid = "964E5B21-6459-11D2-8E39-00A0C969723B"_guid;

    uint64_t Revision;
    EFI_BLOCK_IO_MEDIA* Media;
    EFI_STATUS(EFIAPI* Reset)(EFI_BLOCK_IO_PROTOCOL* This, bool ExtendedVerification);
    EFI_STATUS(EFIAPI* ReadBlocks)
    (EFI_BLOCK_IO_PROTOCOL* This, uint32_t MediaId, EFI_LBA Lba, size_t BufferSize, void* Buffer);
    EFI_STATUS(EFIAPI* WriteBlocks)
    (EFI_BLOCK_IO_PROTOCOL* This, uint32_t MediaId, EFI_LBA Lba, size_t BufferSize, const void* Buffer);
    EFI_STATUS(EFIAPI* FlushBlocks)(EFI_BLOCK_IO_PROTOCOL* This);
};
static_assert(sizeof(EFI_BLOCK_IO_PROTOCOL) == 48);

struct EFI_DISK_IO_PROTOCOL {
    static constexpr EFI_GUID kGuid = "CE345171-BA0B-11D2-8E4F-00A0C969723B"_guid;

    uint64_t Revision;
    EFI_STATUS(EFIAPI* ReadDisk)
    (EFI_DISK_IO_PROTOCOL* This, uint32_t MediaId, uint64_t Offset, size_t BufferSize, void* Buffer);
    EFI_STATUS(EFIAPI* WriteDisk)
    (EFI_DISK_IO_PROTOCOL* This, uint32_t MediaId, uint64_t Offset, size_t BufferSize, const void* Buffer);
};
static_assert(sizeof(EFI_DISK_IO_PROTOCOL) == 24);

inline constexpr EFI_GUID EFI_DISK_INFO_IDE_INTERFACE_GUID = "5E948FE3-26D3-42B5-AF17-610287188DEC"_guid;
inline constexpr EFI_GUID EFI_DISK_INFO_SCSI_INTERFACE_GUID = "08F74BAA-EA36-41D9-9521-21A70F8780BC"_guid;
inline constexpr EFI_GUID EFI_DISK_INFO_USB_INTERFACE_GUID = "CB871572-C11A-47B5-B492-675EAFA77727"_guid;
inline constexpr EFI_GUID EFI_DISK_INFO_AHCI_INTERFACE_GUID = "9E498932-4ABC-45AF-A34D-0247787BE7C6"_guid;
inline constexpr EFI_GUID EFI_DISK_INFO_NVME_INTERFACE_GUID = "3AB14680-5D3F-4A4D-BCDC-CC380018C7F7"_guid;

struct EFI_DISK_INFO_PROTOCOL {
    static constexpr EFI_GUID kGuid = "D432A67F-14DC-484B-B3BB-3F0291849327"_guid;

    EFI_GUID Interface;
    EFI_STATUS(EFIAPI* Inquiry)(EFI_DISK_INFO_PROTOCOL* This, void* InquiryData, uint32_t* InquiryDataSize);
    EFI_STATUS(EFIAPI* Identify)(EFI_DISK_INFO_PROTOCOL* This, void* IdentifyData, uint32_t* IdentifyDataSize);
    EFI_STATUS(EFIAPI* SenseData)
    (EFI_DISK_INFO_PROTOCOL* This, void* SenseData, uint32_t* SenseDataSize, uint8_t* SenseDataNumber);
    EFI_STATUS(EFIAPI* WhichIde)(EFI_DISK_INFO_PROTOCOL* This, uint32_t* IdeChannel, uint32_t* IdeDevice);
};
static_assert(sizeof(EFI_DISK_INFO_PROTOCOL) == 48);
