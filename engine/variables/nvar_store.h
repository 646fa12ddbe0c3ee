// Reads the platform's format for a whole store of variables, in which it hands over their defaults.
#pragma once

#include <optional>
#include <string_view>

#include "base/bytes.h"
#include "uefi/guid.h"

namespace foyer {

// A store as the reader walks it: its records from `first` on, and its table of GUIDs at the end.
struct NvarStore {
    Bytes bytes;
    size_t first = 0;
};

// The walk starts at the first record in use from `start` on. A store that has none is empty.
NvarStore OpenNvarStore(Bytes bytes, size_t start = 0);

// The data of the variable's newest undamaged version, as a view into the store.
//
// A damaged record is passed over if its size can be believed, and ends the search if not.
std::optional<Bytes> ReadNvarData(const NvarStore& store, std::u16string_view name, const EFI_GUID& guid);

}  // namespace foyer
