// The setup variables as the running setup holds them: what is changed here is what a save writes.
#pragma once

#include "foyer/setup_service.h"

namespace foyer {

// Null while setup has not installed its services.
SetupServiceProtocol* SetupService();

// Null when the variable is not in the cache or is shorter than a T.
void* FindCachedVariable(const char16_t* name, const EFI_GUID& guid, size_t minimumSize);

template <typename T>
T* CachedVariable(const char16_t* name, const EFI_GUID& guid) {
    return static_cast<T*>(FindCachedVariable(name, guid, sizeof(T)));
}

}  // namespace foyer
