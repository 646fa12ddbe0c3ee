// Unpacking the compressed and the GUID-defined sections of a firmware volume.
#pragma once

#include "uefi/types.h"

struct EFI_DECOMPRESS_PROTOCOL {
    static constexpr EFI_GUID kGuid = "D8117CFE-94A6-11D4-9A3A-0090273FC14D"_guid;

    EFI_STATUS(EFIAPI* GetInfo)
    (EFI_DECOMPRESS_PROTOCOL* This, const void* Source, uint32_t SourceSize, uint32_t* DestinationSize,
     uint32_t* ScratchSize);
    EFI_STATUS(EFIAPI* Decompress)
    (EFI_DECOMPRESS_PROTOCOL* This, const void* Source, uint32_t SourceSize, void* Destination,
     uint32_t DestinationSize, void* Scratch, uint32_t ScratchSize);
};
static_assert(sizeof(EFI_DECOMPRESS_PROTOCOL) == 16);

// Installed under the GUID of the sections that it unpacks, so it has none of its own.
struct EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL {
    EFI_STATUS(EFIAPI* ExtractSection)
    (EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL* This, const void* InputSection, void** OutputBuffer, size_t* OutputSize,
     uint32_t* AuthenticationStatus);
};
static_assert(sizeof(EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL) == 8);
