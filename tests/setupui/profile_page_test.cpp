// The user profile page, opened from the Tool tab: profiles saved to a USB drive and loaded from it, and the list of
// the settings as text.
#include <algorithm>

#include "base/text.h"
#include "board/profile/profile_file.h"
#include "board/profile/user_profile.h"
#include "tests/support/gui.h"
#include "tests/support/setup.h"

namespace foyer::test {
namespace {

using testing::Contains;
using testing::ElementsAre;

// Drives the profile page with keys and checks both what the screen shows and which files end up
// on an emulated USB drive. A test saves a profile, leaves the page to change the "Setup
// Animation" setting, comes back and loads a file, then reads the setting to see which state won.
// The fixture enters setup and opens the Tool tab before a test begins, and its helpers find a
// file by its line in the folder's list. Saving and loading end in a message that the test has to
// close with Enter before it sends other keys.
constexpr Key kCtrlF2 = Scan(SCAN_F2, EFI_SHIFT_STATE_VALID | EFI_LEFT_CONTROL_PRESSED);
constexpr std::u16string_view kHeading =
    u"Vorn User Profile allows you to load or save the BIOS settings(*.CMO using a USB drive.)";

class ProfilePage : public SetupTest {
protected:
    // Both the way into the page and the "Setup Animation" row are reached from the Tool tab, so
    // the tests can go from one to the other without opening a tab again.
    void SetUp() override {
        EnterSetup();
        Open({u"Tool"});
    }

    void OpenProfilePage() {
        Activate(u"Vorn User Profile");
        ASSERT_TRUE(Shows(kHeading)) << testing::PrintToString(Texts());
    }

    // Escape only raises the question, and the Enter that follows confirms it. A message still
    // open would take the Escape for itself, so the tests close theirs first.
    void LeaveProfilePage() {
        Press(kEscape);
        ASSERT_TRUE(Shows(u"Do you want to exit Vorn User Profile?"));
        Press(kEnter);
        ASSERT_FALSE(Shows(kHeading));
    }

    // The closing Enter submits the name, so nothing has to be pressed after this call to start
    // the save.
    void Type(std::u16string_view text) {
        for (const char16_t character : text) Press(character);
        Press(kEnter);
    }

    // The wording of the prompt follows the key: a key with a shift state, such as kCtrlF2, asks
    // about the text list, and a plain F2 about the profile. The call returns with the result's
    // message still on the screen, for the caller to check and close.
    void SaveAs(Key key, std::u16string_view name) {
        Press(key);
        ASSERT_TRUE(Shows(u"Vorn User Profile"));
        ASSERT_TRUE(Shows(key.shiftState != 0 ? u"Save the current BIOS setting as a new file to the USB drive?"
                                              : u"Save as a new file to the USB drive?"));
        Type(name);
    }

    // The lines of the folder's list, which begin with a date.
    static std::vector<std::u16string> FolderLines() {
        std::vector<std::u16string> lines;
        for (const std::u16string& text : Texts()) {
            // The size is tested first, which keeps the two index reads in range. It also drops a
            // bare date such as 07/29/2019, which has its slashes in the right places but only 10
            // characters.
            if (text.size() > 16 && text[2] == u'/' && text[5] == u'/') lines.push_back(text);
        }
        return lines;
    }

    // The folder's line that ends in this name.
    static std::u16string LineOf(std::u16string_view name) {
        // The spaces before the name belong to the match: without them a search for "up.CMO" would
        // also take the line of "backup.CMO". A name that is not listed gives an empty string.
        const auto lines = FolderLines();
        const auto line = std::ranges::find_if(
            lines, [name](const std::u16string& text) { return text.ends_with(u"        " + std::u16string(name)); });
        return line == lines.end() ? std::u16string() : *line;
    }

    // Chooses it with the keys, in the list that has the focus.
    void ChooseLine(std::u16string_view name) {
        // A missing name makes LineOf return an empty string. No folder line is empty, so the find
        // then ends at lines.end() and the assertion reports the name.
        const auto lines = FolderLines();
        const auto line = std::ranges::find(lines, LineOf(name));
        ASSERT_NE(line, lines.end()) << Narrow(name) << " is not listed";
        // Home gives a known starting point wherever the selection was, and then one Down is sent
        // for each line ahead of the wanted one: the third line takes two.
        Press(Scan(SCAN_HOME));
        for (auto step = lines.begin(); step != line; ++step) Press(Scan(SCAN_DOWN));
        Press(kEnter);
    }

    // Confirms the load but leaves its outcome on the screen, since the tests expect different
    // messages.
    void Load(std::u16string_view name) {
        ChooseLine(name);
        ASSERT_TRUE(Shows(u"Do you want to load the BIOS settings?"));
        Press(kEnter);
    }

    // A missing file and an empty one both come back as an empty vector, so a test that needs the
    // content checks the size first.
    std::vector<uint8_t> File(std::u16string_view name) const {
        return disk.Get(name).value_or(std::vector<uint8_t>{});
    }
};

TEST_F(ProfilePage, ASavedProfileBringsTheSettingsBack) {
    OpenProfilePage();
    EXPECT_TRUE(Shows(u"Model:  KRG M100-BASE SERIES"));
    EXPECT_TRUE(Shows(u"Version:  1804"));
    EXPECT_TRUE(Shows(u"Date: 07/29/2019"));
    EXPECT_TRUE(Shows(u"File Path: fs0:\\"));
    SaveScreenshot("profile_page");
    SaveAs(Scan(SCAN_F2), u"abc");
    EXPECT_THAT(Texts(),
                ElementsAre(u"BIOS settings saved successfully!", u"BIOS settings saved: fs0:\\abc.CMO", u"Ok"));
    Press(kEnter);
    const auto first = File(u"abc.CMO");
    // More than the header has to be there, or the file would hold no settings to bring back.
    ASSERT_GT(first.size(), sizeof(board::ProfileFileHeader));
    EXPECT_FALSE(LineOf(u"abc.CMO").empty()) << "the list shows the new file";
    LeaveProfilePage();

    // A changed setting makes the second save's bytes differ from the first's, which is how the
    // replacement can be seen under the same name.
    Choose(u"Setup Animation", u"Disabled");
    OpenProfilePage();
    SaveAs(Scan(SCAN_F2), u"abc");
    Press(kEnter);
    EXPECT_EQ(std::ranges::count(disk.List(), u"abc.CMO"), 1);
    EXPECT_NE(File(u"abc.CMO"), first) << "the second save replaced the first";
    // Puts the first save's bytes back under another name, so that the drive holds both states:
    // abc.CMO with Disabled and first.CMO with Enabled.
    disk.Put(u"first.CMO", first);
    LeaveProfilePage();
    // The setting is moved away from what abc.CMO holds, so the Disabled read after the load can
    // only come from the file.
    Choose(u"Setup Animation", u"Enabled");

    OpenProfilePage();
    Load(u"abc.CMO");
    EXPECT_TRUE(Shows(u"BIOS settings loaded successfully!"));
    Press(kEnter);
    LeaveProfilePage();
    EXPECT_EQ(ValueOf(u"Setup Animation"), u"Disabled");

    OpenProfilePage();
    Load(u"first.CMO");
    Press(kEnter);
    LeaveProfilePage();
    EXPECT_EQ(ValueOf(u"Setup Animation"), u"Enabled");
}

TEST_F(ProfilePage, ARefusedProfileChangesNothing) {
    OpenProfilePage();
    SaveAs(Scan(SCAN_F2), u"good");
    Press(kEnter);
    const auto good = File(u"good.CMO");
    ASSERT_FALSE(good.empty());

    // One flipped bit in the middle leaves the size as it was, so only a check of the content can
    // refuse this file.
    auto damaged = good;
    damaged[damaged.size() / 2] ^= 0x01;
    // Each of the three identities starts from this machine's own and differs in a single field,
    // so a refusal can be traced to that field.
    board::ProfileIdentity otherBoard = board::ThisMachine();
    otherBoard.platform[0] ^= 0x20;
    board::ProfileIdentity otherCpu = board::ThisMachine();
    otherCpu.cpuFamily += 0x100;
    board::ProfileIdentity otherVersion = board::ThisMachine();
    otherVersion.controlVersion += 1;
    // Here the identity matches and only the variable's name is foreign. The page answers with the
    // same message as for another control version.
    const std::vector<board::ProfileVariable> unknown = {{board::kBoardVariablesGuid, u"NotASetting", {1, 2, 3}}};

    const struct {
        const char16_t* name;
        std::vector<uint8_t> bytes;
        const char16_t* message;
    } cases[] = {
        {u"damaged.CMO", damaged, u"(File has been damaged)"},
        {u"short.CMO", {good.begin(), good.begin() + 30}, u"(File has been damaged)"},
        {u"board.CMO", board::BuildProfileFile(otherBoard, {}), u"(File is not for this platform)"},
        {u"cpu.CMO", board::BuildProfileFile(otherCpu, {}), u"(File is not for this CPU family)"},
        {u"version.CMO", board::BuildProfileFile(otherVersion, {}), u"(File is not for this control version)"},
        {u"unknown.CMO", board::BuildProfileFile(board::ThisMachine(), unknown),
         u"(File is not for this control version)"},
        {u"empty.CMO", {}, u"Vorn User Profile failed to read the profile."},
    };
    for (const auto& test : cases) disk.Put(test.name, test.bytes);
    LeaveProfilePage();
    // The good profile was saved with the setting Enabled. With Disabled set now, a damaged or cut
    // copy that was applied in spite of its message would show at the end of the test.
    Choose(u"Setup Animation", u"Disabled");
    OpenProfilePage();

    for (const auto& test : cases) {
        Load(test.name);
        const auto texts = Texts();
        // The message box is all that is shown: three texts, with the reason in the middle one.
        ASSERT_EQ(texts.size(), 3u) << Narrow(test.name);
        EXPECT_NE(texts[1].find(test.message), std::u16string::npos) << Narrow(texts[1]);
        Press(kEnter);
    }
    LeaveProfilePage();
    EXPECT_EQ(ValueOf(u"Setup Animation"), u"Disabled");
}

TEST_F(ProfilePage, ListsFoldersAndProfilesOnly) {
    constexpr uint8_t kAByte[] = {1};
    disk.Put(u"notes.cmo.bak", kAByte);
    disk.Put(u"profile.txt", kAByte);
    disk.Put(u"saved\\inner\\deep.CMO", kAByte);
    OpenProfilePage();
    // The name is listed although its ".cmo" is in lower case and not at the end, while
    // profile.txt is left out.
    EXPECT_FALSE(LineOf(u"notes.cmo.bak").empty());
    EXPECT_TRUE(LineOf(u"profile.txt").empty());
    // The folders exist only through the path of deep.CMO. They are chosen like files, and so is
    // "..", which goes up one level at a time.
    ChooseLine(u"saved");
    ChooseLine(u"inner");
    EXPECT_TRUE(Shows(u"File Path: fs0:\\saved\\inner\\"));
    EXPECT_FALSE(LineOf(u"deep.CMO").empty());
    ChooseLine(u"..");
    EXPECT_TRUE(Shows(u"File Path: fs0:\\saved\\"));
    ChooseLine(u"..");
    EXPECT_TRUE(Shows(u"File Path: fs0:\\"));
}

// A disk that is no USB drive stands between the two USB drives, as fs1:.
class ProfilePageOfThreeVolumes : public ProfilePage {
protected:
    // Member initializers run before SetUp, so both drives are attached when setup starts. Their
    // order matters: the first takes fs1: and the second fs2:.
    Drive& sata = AddDrive(DevicePath());
    Drive& second = AddUsbDrive(u"TWO");
};

TEST_F(ProfilePageOfThreeVolumes, TheDriveListNamesEachUsbVolumeByItsPath) {
    constexpr uint8_t kAByte[] = {1};
    disk.Put(u"here.CMO", kAByte);
    second.Put(u"there.CMO", kAByte);
    OpenProfilePage();
    const auto texts = Texts();
    EXPECT_THAT(texts, Contains(u"fs0:\\"));
    // The volume between the USB drives uses up a number, so the second USB drive is fs2: and not
    // fs1:.
    EXPECT_THAT(texts, Contains(u"fs2:\\"));
    EXPECT_TRUE(std::ranges::none_of(texts, [](const std::u16string& text) { return text.find(u"[USB") != text.npos; }))
        << "a line is the name, not the label";
    Press({Scan(SCAN_LEFT), Scan(SCAN_END), kEnter});  // from the folder's list to the drives', and the last drive
    EXPECT_TRUE(Shows(u"File Path: fs2:\\"));
    EXPECT_FALSE(LineOf(u"there.CMO").empty());
    EXPECT_TRUE(LineOf(u"here.CMO").empty());
}

TEST_F(ProfilePage, AFileThatCannotBeOpenedLoadsNothingAndSaysNothing) {
    OpenProfilePage();
    SaveAs(Scan(SCAN_F2), u"mine");
    Press(kEnter);
    LeaveProfilePage();
    Choose(u"Setup Animation", u"Disabled");
    OpenProfilePage();

    // Load is not used here because the failure has to be armed between the question and its
    // Enter, after the list has been read.
    ChooseLine(u"mine.CMO");
    ASSERT_TRUE(Shows(u"Do you want to load the BIOS settings?"));
    FailCalls(Service::OpenFile, EFI_ACCESS_DENIED, {.subject = u"mine.CMO"});
    Press(kEnter);
    StopFailingCalls();
    EXPECT_TRUE(Shows(kHeading));
    // A message box would bring an Ok button, so its absence shows that the page reported nothing.
    EXPECT_THAT(Texts(), testing::Not(Contains(u"Ok"))) << testing::PrintToString(Texts());
    EXPECT_FALSE(LineOf(u"mine.CMO").empty()) << "the list stays as it was";

    Load(u"mine.CMO");
    EXPECT_TRUE(Shows(u"BIOS settings loaded successfully!")) << "the page goes on";
    Press(kEnter);
    LeaveProfilePage();
    EXPECT_EQ(ValueOf(u"Setup Animation"), u"Enabled");
}

TEST_F(ProfilePage, CtrlF2WritesTheSettingsAsReadableText) {
    OpenProfilePage();
    SaveAs(kCtrlF2, u"abc");
    EXPECT_TRUE(Shows(u"BIOS settings saved: fs0:\\abc_setting.txt"));
    Press(kEnter);
    const auto bytes = File(u"abc_setting.txt");
    // Four bytes are the mark and one character, the least that the reads below need. An odd size
    // could not be 16-bit text.
    ASSERT_GE(bytes.size(), 4u);
    ASSERT_EQ(bytes.size() % 2, 0u);
    // FF FE is the byte order mark of little-endian UTF-16.
    EXPECT_EQ(bytes[0], 0xFF);
    EXPECT_EQ(bytes[1], 0xFE);
    // Adding 1 to the pointer skips the mark, and the length leaves it out: 10 bytes are 5 units,
    // of which 4 are text.
    const std::u16string text(reinterpret_cast<const char16_t*>(bytes.data()) + 1, bytes.size() / 2 - 1);
    EXPECT_TRUE(text.ends_with(u"\r\n"));
    std::vector<std::u16string> lines;
    // Stepping by 2 passes over the line end. For "ab\r\nc\r\n" the ends are found at 2 and 5, and
    // the search from 7 finds none, so the final line end adds no empty line.
    for (size_t start = 0, end; (end = text.find(u"\r\n", start)) != text.npos; start = end + 2) {
        lines.push_back(text.substr(start, end - start));
    }
    ASSERT_GT(lines.size(), 10u);
    EXPECT_EQ(lines[0].front(), u'[');
    EXPECT_THAT(lines, Contains(u"Setup Animation [Enabled]"));
    // A line feed without its carriage return would be missed by the split above but makes the two
    // counts differ.
    EXPECT_EQ(std::ranges::count(text, u'\n'), std::ranges::count(text, u'\r'));
}

TEST_F(ProfilePage, AnUnsafeNameOrAFullDriveLeavesTheOldFile) {
    OpenProfilePage();
    // The backslash makes this a path out of the folder. The empty listing afterwards shows that
    // nothing was written under any name.
    SaveAs(Scan(SCAN_F2), u"..\\up");
    EXPECT_TRUE(Shows(u"A file name cannot contain any of these characters: \\ / : * ? \" < > |"));
    Press(kEnter);
    EXPECT_THAT(disk.List(), ElementsAre());

    SaveAs(Scan(SCAN_F2), u"keep");
    Press(kEnter);
    const auto kept = File(u"keep.CMO");
    // The drive is filled only once keep.CMO is on it, so the next save has an old file to lose.
    disk.capacity = 0;
    SaveAs(Scan(SCAN_F2), u"keep");
    EXPECT_TRUE(Shows(u"Vorn User Profile failed to save the profile."));
    Press(kEnter);
    SaveAs(kCtrlF2, u"keep");
    EXPECT_TRUE(Shows(u"Vorn User Profile failed to save the profile.")) << "a failed list is not silent";
    Press(kEnter);
    // A save that emptied the old file before it knew of the room for the new one would fail here.
    // The listing below also rules out a leftover text file or partial copy.
    EXPECT_EQ(File(u"keep.CMO"), kept);
    EXPECT_THAT(disk.List(), ElementsAre(u"keep.CMO"));
}

}  // namespace
}  // namespace foyer::test
