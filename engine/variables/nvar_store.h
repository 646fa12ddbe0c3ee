// Reads the platform's format for a whole store of variables, in which it hands over their defaults.
#pragma once

#include <optional>
#include <string_view>

#include "base/bytes.h"
#include "uefi/guid.h"

namespace foyer {

// The data of the variable's newest undamaged version, as a view into the store.
//
// A damaged record is passed over if its size can be believed, and ends the search if not.
std::optional<Bytes> ReadNvarData(Bytes store, std::u16string_view name, const EFI_GUID& guid);

}  // namespace foyer
