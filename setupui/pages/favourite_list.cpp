/*
 * Keeps one list of favourite questions for the run, read from its variable when the list is first
 * built and written back only by SaveFavourites. An entry names a question by its keys and form
 * id, and FindFavouriteQuestion turns it back into a control of the main form set. Without the
 * variable, the list starts empty or with the defaults.
 */
#include "setupui/pages/favourite_list.h"

#include <algorithm>

#include "base/variable.h"
#include "engine/forms/tables.h"
#include "engine/questions/special_control.h"
#include "foyer/main_form_set.h"
#include "setupui/run_state.h"

namespace foyer {
namespace {

struct DefaultFavourite {
    uint16_t promptToken;  // of the main form set's strings
    uint16_t formId;

    friend constexpr bool operator==(const DefaultFavourite&, const DefaultFavourite&) = default;
};

constexpr DefaultFavourite kDefaultFavourites[] = {
    {2006, form::kTuning},  {2052, form::kTuning},          {1862, form::kTuning},
    {1866, form::kTuning},  {1865, form::kTuning},          {1869, form::kTuning},
    {1872, form::kTuning},  {1969, form::kTuning},          {195, form::kCpuConfiguration},
    {527, form::kAdvanced}, {3061, form::kAdvanced},        {38, form::kBoot},
    {2463, form::kBoot},    {36, form::kBootConfiguration}, {1795, form::kBootConfiguration},
    {1240, form::kBoot},
};

std::vector<MyFavEntry> LoadFavourites() {
    const Result<Buffer> stored = ReadVariable(kFavouritesName, kFavouritesGuid);
    if (stored) {
        std::vector<MyFavEntry> entries(stored->size() / sizeof(MyFavEntry));
        CopyBytes(AsMutableBytes(entries), *stored);
        return entries;
    }
    // SaveFavourites deletes the variable for an empty list, so its absence alone does not settle
    // the matter: a nonzero mark gives an empty list, a zero or missing one the defaults.
    const bool emptied = ReadVariableAs<uint8_t>(kFavouritesDeletedName, kFavouritesGuid).ValueOr(0) != 0;
    return emptied ? std::vector<MyFavEntry>() : BuildDefaultFavorites();
}

struct FavouriteList {
    std::vector<MyFavEntry> entries = LoadFavourites();
};

}  // namespace

std::vector<MyFavEntry>& Favourites() {
    // Callers edit the list in place through this reference.
    return RunState<FavouriteList>().entries;
}

EFI_STATUS SaveFavourites() {
    if (Favourites().empty()) return DeleteVariable(kFavouritesName, kFavouritesGuid);
    return WriteVariable(kFavouritesName, kFavouritesGuid, kStoredRuntime, AsBytes(Favourites()));
}

std::vector<MyFavEntry> BuildDefaultFavorites() {
    std::vector<MyFavEntry> entries;
    for (const PageRecord& page : Tables().pages) {
        if (!page.handle || FormSetOf(page).guid != kMainFormSetGuid) continue;
        for (const ControlRecord& control : page.controls) {
            const bool listed =
                std::ranges::count(kDefaultFavourites, DefaultFavourite{control.promptToken, page.formId});
            // The order is that of the pages and their controls, not of the table of defaults.
            // Templates are left out because FindFavouriteQuestion never returns them.
            if (listed && !GetConditionValue(control).IsTemplate()) entries.push_back(FavouriteEntryOf(control));
        }
    }
    return entries;
}

MyFavEntry FavouriteEntryOf(const ControlRecord& control) {
    const PageRecord* page = GetPageRecord(control.page);
    const QuestionKeys keys = control.Keys();
    return {keys.second, keys.first, page ? page->formId : uint16_t{0}};
}

const ControlRecord* FindFavouriteQuestion(const MyFavEntry& entry) {
    const PageRecord* page = FindPageByFormId(kMainFormSetGuid, entry.formId);
    if (!page) return nullptr;
    // Each control is turned into an entry and compared whole; the first match decides, even when
    // it is a template and the answer is therefore null.
    const auto control = std::ranges::find(page->controls, entry, FavouriteEntryOf);
    return control == page->controls.end() || GetConditionValue(*control).IsTemplate() ? nullptr : &*control;
}

}  // namespace foyer
