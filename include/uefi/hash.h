// The algorithms by which a platform's hash service is asked for a digest.
#pragma once

#include "uefi/types.h"

inline constexpr EFI_GUID EFI_HASH_ALGORITHM_SHA256_GUID = "51AA59DE-FDF2-4EA3-BC63-875FB7842EE9"_guid;
