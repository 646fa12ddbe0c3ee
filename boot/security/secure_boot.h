// What setup's secure-boot pages show of the key databases: whether each is there, is the factory's, or holds one of
// the board's own certificates.
#pragma once

#include <optional>

#include "base/bytes.h"

namespace foyer {

// The number of signatures in a buffer of signature lists, or nothing when a list is malformed or there is none.
std::optional<size_t> ValidateSignatureLists(Bytes lists);

// Writes "SecureVarPresent" and hands it and the secure-boot modes to the form browser.
void RefreshSecureBootState();

}  // namespace foyer
