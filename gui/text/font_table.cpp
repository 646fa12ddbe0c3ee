#include "gui/text/font_table.h"

#include <vector>

#include "base/firmware_volume.h"
#include "gui/files/port_file.h"

namespace foyer {
namespace {

struct FontEntry {
    EFI_GUID guid;
    Ref<gfx::Typeface> typeface;
};

std::vector<FontEntry>& FontTable() {
    static auto* const table = new std::vector<FontEntry>;
    return *table;
}

void AddFont(const EFI_GUID& guid, Result<Buffer> file) {
    if (!file) return;
    if (const Ref<gfx::Typeface> typeface = gfx::Typeface::FromFile(std::move(*file))) {
        FontTable().push_back({guid, typeface});
    }
}

}  // namespace

void LoadSetupFonts() {
    UnloadSetupFonts();
    for (const EFI_GUID& guid : {kRegularFontGuid, kMediumFontGuid, kBoldFontGuid})
        AddFont(guid, ReadFvRawSection(guid));
}

void UnloadSetupFonts() {
    FontTable().clear();
}

gfx::Font SetupFont(int size, const std::optional<EFI_GUID>& key) {
    const std::vector<FontEntry>& table = FontTable();
    if (table.empty()) AddFont({}, LoadPortFile(kBuiltInFontName));
    for (const FontEntry& entry : table) {
        if (entry.guid == key) return {entry.typeface, size};
    }
    return {table.empty() ? nullptr : table.front().typeface, size};
}

}  // namespace foyer
