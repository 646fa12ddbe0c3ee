#include "update/net/download_index.h"

#include <gtest/gtest.h>

namespace foyer::test {
namespace {

std::string Release(std::string_view version, std::string_view date, std::string_view path) {
    return std::string("<version> ") + std::string(version) + "\r\n<release-date> " + std::string(date) +
           "\r\n<path> " + std::string(path) + "\r\n";
}

TEST(DownloadIndex, TheNewestReleaseKeepsItsOwnPath) {
    for (const bool newestFirst : {true, false}) {
        const std::string older = Release("1804", "01/05/2018", "/pub/old/OLD.zip");
        const std::string newer = Release("1903", "25/03/2019", "/pub/new/NEW.zip");
        const auto releases = AnalyzeIdx(newestFirst ? newer + older : older + newer);
        ASSERT_EQ(releases.size(), 2u);
        const auto newest = NewestRelease(releases);
        ASSERT_TRUE(newest);
        EXPECT_EQ(newest->Version, 1903u);
        EXPECT_EQ(newest->ROMPath, u"/pub/new");
        EXPECT_EQ(newest->Name, u"NEW.zip");
        EXPECT_EQ(newest->Day, 25);
        EXPECT_EQ(newest->Month, 3);
        EXPECT_EQ(newest->Year, 19);
    }
}

TEST(DownloadIndex, ReadsBackslashPathsAndDatesAsWritten) {
    const auto releases = AnalyzeIdx(Release("1903", "07/29/2019", "\\a\\b\\X.CAP"));
    ASSERT_EQ(releases.size(), 1u);
    EXPECT_EQ(releases[0].ROMPath, u"\\a\\b");
    EXPECT_EQ(releases[0].Name, u"X.CAP");
    EXPECT_EQ(releases[0].Day, 7);
    EXPECT_EQ(releases[0].Month, 29);  // the fields are day, month, year whatever the server meant
}

// The log starts from the version that an index without a release offers, and follows each release read.
TEST(DownloadIndex, LogsTheVersionItStartsFromAndEachReleaseRead) {
    NetDebugLog log;
    AnalyzeIdx(Release("1903", "25/03/2019", "/pub/new/NEW.zip"), &log);
    const std::vector<std::u16string> texts = log.Take();
    const std::u16string rule = u"==============================================\n";
    EXPECT_EQ(texts, (std::vector<std::u16string>{rule, u"AnalyzeIdx\n", rule, u"(**Dataptr).Version :0315\n",
                                                  u"Version=1903\n", u"Now version is :1903\n",
                                                  u"Day=25    Month=3    Year=19\n", u"Rom path is /pub/new\n",
                                                  u"Rom name is NEW.zip\n", u"can't find <version>\n"}));
}

TEST(DownloadIndex, KeepsWhatWasReadBeforeAFault) {
    struct Case {
        const char* name;
        std::string text;
        size_t count;
    };
    std::string many;
    for (int i = 0; i < 21; ++i) many += Release(std::to_string(1000 + i), "01/01/2020", "/d/F.zip");
    const Case cases[] = {
        {"empty", "", 0},
        {"html error page", "<html><body>Not here</body></html>", 0},
        {"no date", "<version> 1903\r\n<path> /a/B.zip\r\n", 0},
        {"no path", Release("1804", "1/1/2018", "/a/A.zip") + "<version> 1903\r\n<release-date> 1/1/2019\r\n", 1},
        {"path without separator", Release("1903", "1/1/2019", "FILE.zip"), 0},
        {"path of a directory", Release("1903", "1/1/2019", "/dir/"), 0},
        {"release without a file between two",
         Release("1804", "1/1/2018", "/a/A.zip") + Release("1903", "1/1/2019", "FILE.zip") +
             Release("1805", "1/6/2018", "/a/B.zip"),
         2},
        {"twenty-first release", many, kMaxIndexRecords},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto releases = AnalyzeIdx(c.text);
        EXPECT_EQ(releases.size(), c.count);
        EXPECT_EQ(NewestRelease(releases).has_value(), c.count != 0);
    }
}

}  // namespace
}  // namespace foyer::test
