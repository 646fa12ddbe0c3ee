// The user's favourite questions.
#pragma once

#include <vector>

#include "engine/forms/records.h"

namespace foyer {

inline constexpr char16_t kFavouritesName[] = u"MyFav";
// One byte: 1 once the user has emptied the list, so that the defaults stay away.
inline constexpr char16_t kFavouritesDeletedName[] = u"CheckFavDelAll";
inline constexpr EFI_GUID kFavouritesGuid = "4034591C-48EA-4CDC-864F-E7CB61CFD0F2"_guid;

// The question's keys, the second first, and the form id of its page.
struct [[gnu::packed]] MyFavEntry {
    uint16_t secondKey, firstKey, formId;

    friend constexpr bool operator==(const MyFavEntry&, const MyFavEntry&) = default;
};
static_assert(sizeof(MyFavEntry) == 6);

// "MyFav", or without it the defaults, as edited in this run of setup. The favourites tab follows any change.
std::vector<MyFavEntry>& Favourites();
EFI_STATUS SaveFavourites();

std::vector<MyFavEntry> BuildDefaultFavorites();

MyFavEntry FavouriteEntryOf(const ControlRecord& control);
// Null when the main form set has no such question, or it is a template.
const ControlRecord* FindFavouriteQuestion(const MyFavEntry& entry);

}  // namespace foyer
