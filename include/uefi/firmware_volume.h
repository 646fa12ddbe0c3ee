// Firmware volumes: the stored layout of volumes, files and sections, and the protocol that reads them.
#pragma once

#include "uefi/types.h"

inline constexpr EFI_GUID EFI_FIRMWARE_FILE_SYSTEM2_GUID = "8C8CE578-8A3D-4F1C-9935-896185C32DD3"_guid;
inline constexpr EFI_GUID EFI_FIRMWARE_FILE_SYSTEM3_GUID = "5473C07A-3DCB-4DCA-BD6F-1E9689E7349A"_guid;

inline constexpr uint32_t EFI_FVH_SIGNATURE = 0x4856465F;  // "_FVH"
inline constexpr uint32_t EFI_FVB2_ERASE_POLARITY = 0x00000800;

// The block map follows, closed by an entry of zeros; HeaderLength counts it.
struct [[gnu::packed]] EFI_FIRMWARE_VOLUME_HEADER {
    uint8_t ZeroVector[16];
    EFI_GUID FileSystemGuid;
    uint64_t FvLength;
    uint32_t Signature;
    uint32_t Attributes;
    uint16_t HeaderLength;
    uint16_t Checksum;
    uint16_t ExtHeaderOffset;
    uint8_t Reserved;
    uint8_t Revision;
};
static_assert(sizeof(EFI_FIRMWARE_VOLUME_HEADER) == 56);

struct [[gnu::packed]] EFI_FV_BLOCK_MAP_ENTRY {
    uint32_t NumBlocks;
    uint32_t Length;
};
static_assert(sizeof(EFI_FV_BLOCK_MAP_ENTRY) == 8);

struct [[gnu::packed]] EFI_FIRMWARE_VOLUME_EXT_HEADER {
    EFI_GUID FvName;
    uint32_t ExtHeaderSize;
};
static_assert(sizeof(EFI_FIRMWARE_VOLUME_EXT_HEADER) == 20);

using EFI_FV_FILETYPE = uint8_t;
inline constexpr EFI_FV_FILETYPE EFI_FV_FILETYPE_ALL = 0x00;
inline constexpr EFI_FV_FILETYPE EFI_FV_FILETYPE_RAW = 0x01;
inline constexpr EFI_FV_FILETYPE EFI_FV_FILETYPE_FREEFORM = 0x02;
inline constexpr EFI_FV_FILETYPE EFI_FV_FILETYPE_SECURITY_CORE = 0x03;
inline constexpr EFI_FV_FILETYPE EFI_FV_FILETYPE_PEI_CORE = 0x04;
inline constexpr EFI_FV_FILETYPE EFI_FV_FILETYPE_DXE_CORE = 0x05;
inline constexpr EFI_FV_FILETYPE EFI_FV_FILETYPE_PEIM = 0x06;
inline constexpr EFI_FV_FILETYPE EFI_FV_FILETYPE_DRIVER = 0x07;
inline constexpr EFI_FV_FILETYPE EFI_FV_FILETYPE_COMBINED_PEIM_DRIVER = 0x08;
inline constexpr EFI_FV_FILETYPE EFI_FV_FILETYPE_APPLICATION = 0x09;
inline constexpr EFI_FV_FILETYPE EFI_FV_FILETYPE_MM = 0x0A;
inline constexpr EFI_FV_FILETYPE EFI_FV_FILETYPE_FIRMWARE_VOLUME_IMAGE = 0x0B;
inline constexpr EFI_FV_FILETYPE EFI_FV_FILETYPE_FFS_PAD = 0xF0;

inline constexpr uint8_t FFS_ATTRIB_LARGE_FILE = 0x01;
inline constexpr uint8_t FFS_ATTRIB_FIXED = 0x04;
inline constexpr uint8_t FFS_ATTRIB_DATA_ALIGNMENT = 0x38;
inline constexpr uint8_t FFS_ATTRIB_CHECKSUM = 0x40;
inline constexpr uint8_t FFS_FIXED_CHECKSUM = 0xAA;

// A file's state bits are stored inverted in a volume that erases to ones.
inline constexpr uint8_t EFI_FILE_HEADER_CONSTRUCTION = 0x01;
inline constexpr uint8_t EFI_FILE_HEADER_VALID = 0x02;
inline constexpr uint8_t EFI_FILE_DATA_VALID = 0x04;
inline constexpr uint8_t EFI_FILE_MARKED_FOR_UPDATE = 0x08;
inline constexpr uint8_t EFI_FILE_DELETED = 0x10;
inline constexpr uint8_t EFI_FILE_HEADER_INVALID = 0x20;

inline constexpr size_t EFI_FFS_FILE_ALIGNMENT = 8;
inline constexpr size_t EFI_SECTION_ALIGNMENT = 4;

// With FFS_ATTRIB_LARGE_FILE a 64-bit size follows and replaces Size.
struct [[gnu::packed]] EFI_FFS_FILE_HEADER {
    EFI_GUID Name;
    uint8_t HeaderChecksum;
    uint8_t FileChecksum;
    EFI_FV_FILETYPE Type;
    uint8_t Attributes;
    uint32_t Size : 24;
    uint32_t State : 8;
};
static_assert(sizeof(EFI_FFS_FILE_HEADER) == 24);

using EFI_SECTION_TYPE = uint8_t;
inline constexpr EFI_SECTION_TYPE EFI_SECTION_ALL = 0x00;
inline constexpr EFI_SECTION_TYPE EFI_SECTION_COMPRESSION = 0x01;
inline constexpr EFI_SECTION_TYPE EFI_SECTION_GUID_DEFINED = 0x02;
inline constexpr EFI_SECTION_TYPE EFI_SECTION_DISPOSABLE = 0x03;
inline constexpr EFI_SECTION_TYPE EFI_SECTION_PE32 = 0x10;
inline constexpr EFI_SECTION_TYPE EFI_SECTION_PIC = 0x11;
inline constexpr EFI_SECTION_TYPE EFI_SECTION_TE = 0x12;
inline constexpr EFI_SECTION_TYPE EFI_SECTION_DXE_DEPEX = 0x13;
inline constexpr EFI_SECTION_TYPE EFI_SECTION_VERSION = 0x14;
inline constexpr EFI_SECTION_TYPE EFI_SECTION_USER_INTERFACE = 0x15;
inline constexpr EFI_SECTION_TYPE EFI_SECTION_COMPATIBILITY16 = 0x16;
inline constexpr EFI_SECTION_TYPE EFI_SECTION_FIRMWARE_VOLUME_IMAGE = 0x17;
inline constexpr EFI_SECTION_TYPE EFI_SECTION_FREEFORM_SUBTYPE_GUID = 0x18;
inline constexpr EFI_SECTION_TYPE EFI_SECTION_RAW = 0x19;
inline constexpr EFI_SECTION_TYPE EFI_SECTION_PEI_DEPEX = 0x1B;

// A Size of this value says that a 32-bit size follows the header.
inline constexpr uint32_t EFI_SECTION_EXTENDED_SIZE = 0xFFFFFF;

struct [[gnu::packed]] EFI_COMMON_SECTION_HEADER {
    uint32_t Size : 24;
    uint32_t Type : 8;
};
static_assert(sizeof(EFI_COMMON_SECTION_HEADER) == 4);

inline constexpr uint8_t EFI_NOT_COMPRESSED = 0x00;
inline constexpr uint8_t EFI_STANDARD_COMPRESSION = 0x01;

struct [[gnu::packed]] EFI_COMPRESSION_SECTION {
    EFI_COMMON_SECTION_HEADER CommonHeader;
    uint32_t UncompressedLength;
    uint8_t CompressionType;
};
static_assert(sizeof(EFI_COMPRESSION_SECTION) == 9);

inline constexpr uint16_t EFI_GUIDED_SECTION_PROCESSING_REQUIRED = 0x01;
inline constexpr uint16_t EFI_GUIDED_SECTION_AUTH_STATUS_VALID = 0x02;

struct [[gnu::packed]] EFI_GUID_DEFINED_SECTION {
    EFI_COMMON_SECTION_HEADER CommonHeader;
    EFI_GUID SectionDefinitionGuid;
    uint16_t DataOffset;
    uint16_t Attributes;
};
static_assert(sizeof(EFI_GUID_DEFINED_SECTION) == 24);

struct [[gnu::packed]] EFI_FREEFORM_SUBTYPE_GUID_SECTION {
    EFI_COMMON_SECTION_HEADER CommonHeader;
    EFI_GUID SubTypeGuid;
};
static_assert(sizeof(EFI_FREEFORM_SUBTYPE_GUID_SECTION) == 20);

using EFI_FV_ATTRIBUTES = uint64_t;
using EFI_FV_FILE_ATTRIBUTES = uint32_t;
struct EFI_FV_WRITE_FILE_DATA;

struct EFI_FIRMWARE_VOLUME2_PROTOCOL {
    static constexpr EFI_GUID kGuid = "220E73B6-6BDB-4413-8405-B974B108619A"_guid;

    EFI_STATUS(EFIAPI* GetVolumeAttributes)(EFI_FIRMWARE_VOLUME2_PROTOCOL* This, EFI_FV_ATTRIBUTES* FvAttributes);
    EFI_STATUS(EFIAPI* SetVolumeAttributes)(EFI_FIRMWARE_VOLUME2_PROTOCOL* This, EFI_FV_ATTRIBUTES* FvAttributes);
    // Both readers allocate the result from the pool when *Buffer is null.
    EFI_STATUS(EFIAPI* ReadFile)
    (EFI_FIRMWARE_VOLUME2_PROTOCOL* This, const EFI_GUID* NameGuid, void** Buffer, size_t* BufferSize,
     EFI_FV_FILETYPE* FoundType, EFI_FV_FILE_ATTRIBUTES* FileAttributes, uint32_t* AuthenticationStatus);
    EFI_STATUS(EFIAPI* ReadSection)
    (EFI_FIRMWARE_VOLUME2_PROTOCOL* This, const EFI_GUID* NameGuid, EFI_SECTION_TYPE SectionType,
     size_t SectionInstance, void** Buffer, size_t* BufferSize, uint32_t* AuthenticationStatus);
    EFI_STATUS(EFIAPI* WriteFile)
    (EFI_FIRMWARE_VOLUME2_PROTOCOL* This, uint32_t NumberOfFiles, uint32_t WritePolicy,
     EFI_FV_WRITE_FILE_DATA* FileData);
    // Key is KeySize bytes, zeroed to start from the first file.
    EFI_STATUS(EFIAPI* GetNextFile)
    (EFI_FIRMWARE_VOLUME2_PROTOCOL* This, void* Key, EFI_FV_FILETYPE* FileType, EFI_GUID* NameGuid,
     EFI_FV_FILE_ATTRIBUTES* Attributes, size_t* Size);
    uint32_t KeySize;
    EFI_HANDLE ParentHandle;
    EFI_STATUS(EFIAPI* GetInfo)
    (EFI_FIRMWARE_VOLUME2_PROTOCOL* This, const EFI_GUID* InformationType, size_t* BufferSize, void* Buffer);
    EFI_STATUS(EFIAPI* SetInfo)
    (EFI_FIRMWARE_VOLUME2_PROTOCOL* This, const EFI_GUID* InformationType, size_t BufferSize, const void* Buffer);
};
static_assert(sizeof(EFI_FIRMWARE_VOLUME2_PROTOCOL) == 80);

struct EFI_FIRMWARE_VOLUME_BLOCK2_PROTOCOL {
    static constexpr EFI_GUID kGuid = "8F644FA9-E850-4DB1-9CE2-0B44698E8DA4"_guid;

    void* GetAttributes;
    void* SetAttributes;
    EFI_STATUS(EFIAPI* GetPhysicalAddress)(EFI_FIRMWARE_VOLUME_BLOCK2_PROTOCOL* This, EFI_PHYSICAL_ADDRESS* Address);
    // Gives the size of the block at Lba, and how many of that size follow each other from there on.
    EFI_STATUS(EFIAPI* GetBlockSize)
    (EFI_FIRMWARE_VOLUME_BLOCK2_PROTOCOL* This, EFI_LBA Lba, size_t* BlockSize, size_t* NumberOfBlocks);
    void* Read;
    void* Write;
    void* EraseBlocks;
    EFI_HANDLE ParentHandle;
};
static_assert(sizeof(EFI_FIRMWARE_VOLUME_BLOCK2_PROTOCOL) == 64);
