#include "update/net/download_index.h"

#include "base/text.h"

namespace foyer {
namespace {

constexpr std::string_view kVersionTag = "<version>";
constexpr std::string_view kDateTag = "<release-date>";
constexpr std::string_view kPathTag = "<path>";
constexpr unsigned kYearBase = 2000;

// The value that follows a tag: one separator character, then blanks and tabs, up to the end of the line. The
// carriage return before the line feed is not part of it.
std::string_view TagValue(std::string_view text, size_t tagAt, std::string_view tag) {
    size_t start = tagAt + tag.size() + 1;
    if (start > text.size()) return {};
    while (start < text.size() && (text[start] == ' ' || text[start] == '\t')) ++start;
    size_t end = text.find('\n', start);
    if (end == std::string_view::npos) end = text.size();
    std::string_view value = text.substr(start, end - start);
    while (!value.empty() && (value.back() == '\r' || value.back() == ' ' || value.back() == '\t')) {
        value.remove_suffix(1);
    }
    return value;
}

// The leading decimal digits, as far as they go; 0 without any.
uint64_t LeadingNumber(std::string_view text) {
    uint64_t value = 0;
    for (const char c : text) {
        if (!IsDigit(c) || value > (UINT64_MAX - 9) / 10) break;
        value = value * 10 + static_cast<uint64_t>(c - '0');
    }
    return value;
}

// "day/month/year"; a missing '/' leaves the later fields at 0.
void ParseReleaseDate(std::string_view value, DownloadIndexRecord& record) {
    const size_t first = value.find('/');
    record.Day = static_cast<uint8_t>(LeadingNumber(value));
    if (first == std::string_view::npos) return;
    value.remove_prefix(first + 1);
    const size_t second = value.find('/');
    record.Month = static_cast<uint8_t>(LeadingNumber(value));
    if (second == std::string_view::npos) return;
    record.Year = static_cast<uint16_t>((LeadingNumber(value.substr(second + 1)) - kYearBase) & 0xFF);
}

constexpr std::u16string_view kRule = u"==============================================\n";

// Splits "/dir/sub/FILE.zip" (or with '\') at its last separator. A value with no separator, or none before a
// name, is not a path.
bool GetPath(std::string_view value, DownloadIndexRecord& record) {
    const char separator = value.find('\\') != std::string_view::npos ? '\\' : '/';
    const size_t first = value.find(separator);
    const size_t last = value.rfind(separator);
    if (first == std::string_view::npos || last + 1 >= value.size()) return false;
    record.ROMPath = Widen(value.substr(first, last - first));
    record.Name = Widen(value.substr(last + 1));
    return true;
}

}  // namespace

std::vector<DownloadIndexRecord> AnalyzeIdx(std::string_view text, NetDebugLog* log) {
    NetDebugLog unread;
    NetDebugLog& out = log != nullptr ? *log : unread;
    out.Print(kRule);
    out.Print(u"AnalyzeIdx\n");
    out.Print(kRule);
    out.Print(u"(**Dataptr).Version :%04d\n", kNoReleaseVersion);
    std::vector<DownloadIndexRecord> records;
    uint64_t newest = 0;
    size_t position = 0;
    while (records.size() < kMaxIndexRecords) {
        const size_t versionAt = text.find(kVersionTag, position);
        if (versionAt == std::string_view::npos) {
            out.Print(u"can't find <version>\n");
            break;
        }
        DownloadIndexRecord record;
        record.Version = LeadingNumber(TagValue(text, versionAt, kVersionTag));
        out.Print(u"Version=%04d\n", record.Version);
        if (records.empty() || record.Version > newest) {
            newest = record.Version;
            out.Print(u"Now version is :%04d\n", newest);
        }
        const size_t dateAt = text.find(kDateTag, versionAt);
        if (dateAt == std::string_view::npos) {
            out.Print(u"can't find <release-date>\n");
            break;
        }
        ParseReleaseDate(TagValue(text, dateAt, kDateTag), record);
        out.Print(u"Day=%d    Month=%d    Year=%d\n", record.Day, record.Month, record.Year);
        const size_t pathAt = text.find(kPathTag, dateAt);
        if (pathAt == std::string_view::npos) {
            out.Print(u"can't find <path>\n");
            break;
        }
        position = pathAt + kPathTag.size();
        // A release that names no file cannot be offered; the releases after it still can.
        if (!GetPath(TagValue(text, pathAt, kPathTag), record)) {
            out.Print(u"GetPath: can't find symbol\n");
            continue;
        }
        out.Print(u"Rom path is %s\n", record.ROMPath);
        out.Print(u"Rom name is %s\n", record.Name);
        records.push_back(std::move(record));
    }
    return records;
}

std::optional<DownloadIndexRecord> NewestRelease(const std::vector<DownloadIndexRecord>& releases) {
    const DownloadIndexRecord* newest = nullptr;
    for (const DownloadIndexRecord& release : releases) {
        if (newest == nullptr || release.Version > newest->Version) newest = &release;
    }
    if (newest == nullptr) return std::nullopt;
    return *newest;
}

}  // namespace foyer
