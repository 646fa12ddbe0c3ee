#include "board/console/display_modes.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/pool.h"
#include "base/protocol.h"
#include "base/result.h"
#include "base/text.h"
#include "board/log.h"
#include "board/options.h"
#include "uefi/graphics_output.h"

namespace foyer::board {
namespace {

struct Size {
    uint32_t width, height;
    bool operator==(const Size&) const = default;
};

constexpr Size kLeftOutByDefault = {1024, 600};

// A display whose mode numbers the board has taken over: offered mode i is the adapter's mode `modes[i]`.
struct FilteredDisplay {
    EFI_GRAPHICS_OUTPUT_PROTOCOL* display = nullptr;
    decltype(EFI_GRAPHICS_OUTPUT_PROTOCOL::QueryMode) queryMode = nullptr;
    decltype(EFI_GRAPHICS_OUTPUT_PROTOCOL::SetMode) setMode = nullptr;
    std::vector<uint32_t> modes;
    uint32_t adapterModeCount = 0;
    uint32_t adapterMode = 0;
    EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE presented = {};
};

bool IsOffered(Size size) {
    const auto wanted = Option("display-modes");
    if (!wanted) return size != kLeftOutByDefault;
    for (std::string_view rest = *wanted; !rest.empty();) {
        const std::string_view item = rest.substr(0, rest.find(','));
        rest.remove_prefix(std::min(rest.size(), item.size() + 1));
        const size_t cross = item.find('x');
        if (cross == std::string_view::npos) continue;
        if (ParseUnsigned(item.substr(0, cross)) == size.width && ParseUnsigned(item.substr(cross + 1)) == size.height)
            return true;
    }
    return false;
}

std::optional<Size> AdapterMode(const FilteredDisplay& filtered, uint32_t mode) {
    size_t size = 0;
    EFI_GRAPHICS_OUTPUT_MODE_INFORMATION* answer = nullptr;
    if (EFI_ERROR(filtered.queryMode(filtered.display, mode, &size, &answer))) return std::nullopt;
    const PoolPtr<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION> information(answer);
    return Size{information->HorizontalResolution, information->VerticalResolution};
}

uint32_t OfferedNumber(const FilteredDisplay& filtered, uint32_t adapterMode) {
    for (uint32_t mode = 0; mode < filtered.modes.size(); ++mode) {
        if (filtered.modes[mode] == adapterMode) return mode;
    }
    return 0;
}

// Callers see only the offered modes, numbered from 0.
void PresentOfferedModes(FilteredDisplay& filtered) {
    EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE& record = *filtered.display->Mode;
    filtered.adapterMode = record.Mode;
    record.MaxMode = static_cast<uint32_t>(filtered.modes.size());
    record.Mode = OfferedNumber(filtered, filtered.adapterMode);
    filtered.presented = record;
}

// Takes the adapter's mode record as it stands, and offers the modes it lists that the board offers.
void ScanAdapterModes(FilteredDisplay& filtered) {
    const EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE& record = *filtered.display->Mode;
    filtered.adapterModeCount = record.MaxMode;
    filtered.adapterMode = record.Mode;
    filtered.modes.clear();
    for (uint32_t mode = 0; mode < filtered.adapterModeCount; ++mode) {
        const auto size = AdapterMode(filtered, mode);
        if (size && IsOffered(*size)) filtered.modes.push_back(mode);
    }
    PresentOfferedModes(filtered);
}

// An adapter that has written its record anew since (its list of modes may have changed) is scanned again.
void FollowAdapter(FilteredDisplay& filtered) {
    const EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE& record = *filtered.display->Mode;
    if (record.MaxMode != filtered.presented.MaxMode || record.Mode != filtered.presented.Mode) {
        ScanAdapterModes(filtered);
    }
}

// The adapter checks mode numbers against the numbers in its mode record, so it sees its own while it is called.
class AdapterView {
public:
    explicit AdapterView(FilteredDisplay& filtered) : filtered_(filtered) {
        filtered.display->Mode->MaxMode = filtered.adapterModeCount;
        filtered.display->Mode->Mode = filtered.adapterMode;
    }
    ~AdapterView() { PresentOfferedModes(filtered_); }
    AdapterView(const AdapterView&) = delete;
    AdapterView& operator=(const AdapterView&) = delete;

private:
    FilteredDisplay& filtered_;
};

std::array<FilteredDisplay, 4> displays;

FilteredDisplay* Find(EFI_GRAPHICS_OUTPUT_PROTOCOL* display) {
    for (FilteredDisplay& filtered : displays) {
        if (filtered.display == display) return &filtered;
    }
    return nullptr;
}

EFI_STATUS EFIAPI QueryOfferedMode(EFI_GRAPHICS_OUTPUT_PROTOCOL* display, uint32_t mode, size_t* size,
                                   EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** information) {
    FilteredDisplay* filtered = Find(display);
    if (!filtered) return EFI_INVALID_PARAMETER;
    FollowAdapter(*filtered);
    if (mode >= filtered->modes.size()) return EFI_INVALID_PARAMETER;
    const AdapterView adapter(*filtered);
    return filtered->queryMode(display, filtered->modes[mode], size, information);
}

EFI_STATUS EFIAPI SetOfferedMode(EFI_GRAPHICS_OUTPUT_PROTOCOL* display, uint32_t mode) {
    FilteredDisplay* filtered = Find(display);
    if (!filtered) return EFI_UNSUPPORTED;
    FollowAdapter(*filtered);
    if (mode >= filtered->modes.size()) return EFI_UNSUPPORTED;
    const AdapterView adapter(*filtered);
    return filtered->setMode(display, filtered->modes[mode]);
}

EFI_STATUS Filter(FilteredDisplay& filtered, EFI_GRAPHICS_OUTPUT_PROTOCOL& display) {
    filtered = {&display, display.QueryMode, display.SetMode};
    const uint32_t current = display.Mode->Mode;
    ScanAdapterModes(filtered);
    if (filtered.modes.empty()) {
        display.Mode->MaxMode = filtered.adapterModeCount;
        display.Mode->Mode = current;
        filtered = {};
        return EFI_NOT_FOUND;
    }
    display.QueryMode = QueryOfferedMode;
    display.SetMode = SetOfferedMode;
    return std::ranges::find(filtered.modes, current) != filtered.modes.end() ? EFI_SUCCESS
                                                                              : SetOfferedMode(&display, 0);
}

}  // namespace

EFI_STATUS InstallDisplayModes() {
    size_t taken = 0;
    for (EFI_HANDLE handle : LocateHandles(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid)) {
        auto* display = HandleProtocol<EFI_GRAPHICS_OUTPUT_PROTOCOL>(handle);
        if (!display || taken == displays.size()) continue;
        RETURN_IF_ERROR(Filter(displays[taken++], *display));
        Log("display: %u modes offered", display->Mode->MaxMode);
    }
    return EFI_SUCCESS;
}

}  // namespace foyer::board
