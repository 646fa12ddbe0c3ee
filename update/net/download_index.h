// The server's list of the releases offered for one board model.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "base/bytes.h"
#include "update/net/net_debug.h"

namespace foyer {

// One release: three tagged lines in the index, "<version>", "<release-date>" and "<path>", in that order.
struct DownloadIndexRecord {
    uint64_t Version = 0;
    uint16_t Year = 0;  // the year less 2000
    uint8_t Month = 0;
    uint8_t Day = 0;
    std::u16string ROMPath;  // the release's directory, without a trailing separator
    std::u16string Name;     // of the archive
};

// The releases in index order; at most kMaxIndexRecords, later ones are ignored. A release whose tags or path
// cannot be read ends the list there. What it finds is written to `log`.
inline constexpr size_t kMaxIndexRecords = 20;
std::vector<DownloadIndexRecord> AnalyzeIdx(std::string_view text, NetDebugLog* log = nullptr);

// The version that an index offers when it names no release: below any that this board runs, so that the running
// firmware counts as up to date.
inline constexpr uint64_t kNoReleaseVersion = 315;

// The release with the highest version, the first of them on a tie; nothing for an index without one.
std::optional<DownloadIndexRecord> NewestRelease(const std::vector<DownloadIndexRecord>& releases);

}  // namespace foyer
