// The stored form of a setup password: a random salt and a slow salted hash, so that a copy of the variable store
// neither shows the password nor tells two users with the same one apart.
#pragma once

#include <span>
#include <string_view>

#include "base/bytes.h"

namespace foyer {

// Replaces the text in the slot, which it fills, by its stored form. That is never all zeros, which means "no
// password": a slot left all zeros tells that no stored form could be made, in a slot too small for one or without
// the memory to compute it.
void EncodePassword(std::span<char16_t> slot);

// Whether the typed text is the one whose stored form the slot holds. Takes the same time for any wrong text.
bool VerifyPassword(std::u16string_view typed, Bytes slot);

// a-z become A-Z.
void UpperCaseChars(std::span<char16_t> text);

}  // namespace foyer
