// File systems and their files.
#pragma once

#include "uefi/types.h"

inline constexpr uint64_t EFI_FILE_MODE_READ = 0x01;
inline constexpr uint64_t EFI_FILE_MODE_WRITE = 0x02;
inline constexpr uint64_t EFI_FILE_MODE_CREATE = 0x8000000000000000;

inline constexpr uint64_t EFI_FILE_READ_ONLY = 0x01;
inline constexpr uint64_t EFI_FILE_HIDDEN = 0x02;
inline constexpr uint64_t EFI_FILE_SYSTEM = 0x04;
inline constexpr uint64_t EFI_FILE_RESERVED = 0x08;
inline constexpr uint64_t EFI_FILE_DIRECTORY = 0x10;
inline constexpr uint64_t EFI_FILE_ARCHIVE = 0x20;

inline constexpr uint64_t EFI_FILE_PROTOCOL_REVISION = 0x00010000;

struct EFI_FILE_PROTOCOL {
    uint64_t Revision;
    EFI_STATUS(EFIAPI* Open)
    (EFI_FILE_PROTOCOL* This, EFI_FILE_PROTOCOL** NewHandle, const char16_t* FileName, uint64_t OpenMode,
     uint64_t Attributes);
    EFI_STATUS(EFIAPI* Close)(EFI_FILE_PROTOCOL* This);
    EFI_STATUS(EFIAPI* Delete)(EFI_FILE_PROTOCOL* This);
    // On a directory each call gives one EFI_FILE_INFO, and a size of 0 after the last.
    EFI_STATUS(EFIAPI* Read)(EFI_FILE_PROTOCOL* This, size_t* BufferSize, void* Buffer);
    EFI_STATUS(EFIAPI* Write)(EFI_FILE_PROTOCOL* This, size_t* BufferSize, const void* Buffer);
    EFI_STATUS(EFIAPI* GetPosition)(EFI_FILE_PROTOCOL* This, uint64_t* Position);
    EFI_STATUS(EFIAPI* SetPosition)(EFI_FILE_PROTOCOL* This, uint64_t Position);
    EFI_STATUS(EFIAPI* GetInfo)
    (EFI_FILE_PROTOCOL* This, const EFI_GUID* InformationType, size_t* BufferSize, void* Buffer);
    EFI_STATUS(EFIAPI* SetInfo)
    (EFI_FILE_PROTOCOL* This, const EFI_GUID* InformationType, size_t BufferSize, const void* Buffer);
    EFI_STATUS(EFIAPI* Flush)(EFI_FILE_PROTOCOL* This);
};
static_assert(sizeof(EFI_FILE_PROTOCOL) == 88);

// The terminated file name follows, and Size counts it.
struct EFI_FILE_INFO {
    static constexpr EFI_GUID kGuid = "09576E92-6D3F-11D2-8E39-00A0C969723B"_guid;

    uint64_t Size;
    uint64_t FileSize;
    uint64_t PhysicalSize;
    EFI_TIME CreateTime;
    EFI_TIME LastAccessTime;
    EFI_TIME ModificationTime;
    uint64_t Attribute;
};
static_assert(sizeof(EFI_FILE_INFO) == 80);

// The terminated volume label follows, and Size counts it.
struct [[gnu::packed]] EFI_FILE_SYSTEM_INFO {
    static constexpr EFI_GUID kGuid = "09576E93-6D3F-11D2-8E39-00A0C969723B"_guid;

    uint64_t Size;
    bool ReadOnly;
    uint8_t Pad[7];
    uint64_t VolumeSize;
    uint64_t FreeSpace;
    uint32_t BlockSize;
};
static_assert(sizeof(EFI_FILE_SYSTEM_INFO) == 36);

// The information is the terminated label alone.
inline constexpr EFI_GUID EFI_FILE_SYSTEM_VOLUME_LABEL_ID = "DB47D7D3-FE81-11D3-9A35-0090273FC14D"_guid;

struct EFI_SIMPLE_FILE_SYSTEM_PROTOCOL {
    static constexpr EFI_GUID kGuid = "964E5B22-6459-11D2-8E39-00A0C969723B"_guid;

    uint64_t Revision;
    EFI_STATUS(EFIAPI* OpenVolume)(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL* This, EFI_FILE_PROTOCOL** Root);
};
static_assert(sizeof(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL) == 16);

inline constexpr char16_t EFI_REMOVABLE_MEDIA_FILE_NAME[] = u"\\EFI\\BOOT\\BOOTX64.EFI";
