#include "base/firmware_volume.h"
#include "base/protocol.h"
#include "engine/browser/form_browser.h"
#include "engine/forms/setup_section.h"
#include "engine/forms/tables.h"
#include "engine/hii/strings.h"
#include "engine/post_state.h"
#include "engine/variables/cache.h"
#include "foyer/logo.h"
#include "foyer/post_manager.h"
#include "foyer/post_status.h"
#include "generated/strings.h"
#include "tests/support/driver.h"

namespace foyer::test {
namespace {

class Entry : public DriverTest {
protected:
    Entry() {
        LoadDriver();
        InstallProtocol(platformBrowser);
        const auto built = ReadSection(kDriverFileGuid, EFI_SECTION_FREEFORM_SUBTYPE_GUID);
        section.assign(built->begin(), built->end());
    }

    static void UseSections(const std::vector<std::vector<uint8_t>>& contents) {
        FirmwareFile file{kDriverFileGuid, {}};
        for (const auto& data : contents) file.sections.push_back({EFI_SECTION_FREEFORM_SUBTYPE_GUID, data});
        SetImageOrigin(AddFirmwareVolume({file}), kDriverFileGuid);
    }

    void ExpectCleanFailure(EFI_STATUS expected) {
        const size_t protocols = InstalledProtocolCount();
        const size_t events = OpenEventCount();
        EXPECT_EQ(RunDriverEntry(), expected);
        EXPECT_EQ(InstalledProtocolCount(), protocols);
        EXPECT_EQ(OpenEventCount(), events);
        EXPECT_EQ(OwnHiiHandle(), nullptr);
        EXPECT_EQ(LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>(), &platformBrowser);
        // Nothing of the section stays in the pool of an image that is unloaded.
        EXPECT_TRUE(foyer::Section().pages.empty());
        EXPECT_TRUE(Tables().pages.empty());
        EXPECT_TRUE(Tables().variables.empty());
        EXPECT_FALSE(CurrentCache().IsLoaded());
    }

    const EFI_FORM_BROWSER2_PROTOCOL platformBrowser{};
    std::vector<uint8_t> section;
};

TEST_F(Entry, FindsItsSectionAmongOthersAndOffersItsProtocols) {
    UseSections({std::vector<uint8_t>(40, 1), {2}, section});
    ASSERT_EQ(RunDriverEntry(), EFI_SUCCESS);
    EXPECT_GE(Tables().variables.size(), 55);
    EXPECT_EQ(Tables().pages.size(), foyer::Section().pages.size());
    EXPECT_EQ(SectionFormsReads(), 0u) << "the pages' controls wait for a build";
    EXPECT_EQ(SetupLayout().titleToken, str::kSetupTitle);
    EXPECT_EQ(HiiString(OwnHiiHandle(), str::kExitWithoutSaving), u"Exit Without Saving");
    const auto openings = ProtocolOpenings(ImageHandle(), EFI_HII_PACKAGE_LIST_PROTOCOL_GUID);
    ASSERT_EQ(openings.size(), 1u);
    EXPECT_EQ(openings[0].AgentHandle, ImageHandle());
    EXPECT_EQ(openings[0].Attributes, EFI_OPEN_PROTOCOL_GET_PROTOCOL);
    EXPECT_EQ(LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>(), &FormBrowser());
    for (const EFI_GUID& guid :
         {PostManagerProtocol::kGuid, PostStatusProtocol::kGuid, LogoInvalidateProtocol::kGuid}) {
        EXPECT_TRUE(IsProtocolInstalled(guid));
    }
}

TEST_F(Entry, SucceedsWithoutStrings) {
    RemoveProtocol(EFI_HII_PACKAGE_LIST_PROTOCOL_GUID);
    EXPECT_EQ(RunDriverEntry(), EFI_SUCCESS);
    EXPECT_EQ(OwnString(str::kExitWithoutSaving), u"");
}

TEST_F(Entry, FailsCleanlyWithoutItsSection) {
    UseSections({std::vector<uint8_t>(40, 1)});
    ExpectCleanFailure(EFI_NOT_FOUND);
}

TEST_F(Entry, FailsCleanlyWithADamagedSection) {
    section.resize(section.size() / 2);
    UseSections({section});
    ExpectCleanFailure(EFI_VOLUME_CORRUPTED);
}

TEST_F(Entry, FailsCleanlyWithoutAnHiiProtocol) {
    RemoveProtocol(EFI_HII_CONFIG_ROUTING_PROTOCOL::kGuid);
    const size_t registrations = CallCount(Service::NewPackageList);
    ExpectCleanFailure(EFI_NOT_FOUND);
    EXPECT_EQ(CallCount(Service::NewPackageList), registrations + 1) << "its strings come before the HII protocols";
}

TEST_F(Entry, GoesOnToThePowerOnScreenWhenThePostManagerCannotBeInstalled) {
    FailCalls(Service::InstallProtocol, EFI_OUT_OF_RESOURCES, {.skip = 1, .times = 1});  // the post status comes first
    ASSERT_EQ(RunDriverEntry(), EFI_SUCCESS);
    EXPECT_FALSE(IsProtocolInstalled(PostManagerProtocol::kGuid));
    EXPECT_FALSE(IsProtocolInstalled(LogoInvalidateProtocol::kGuid));
    EXPECT_EQ(LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>(), &platformBrowser);
    EXPECT_NE(Post().state, PostState::DriverStarted) << "the console notifications were not registered";
}

TEST_F(Entry, FailsCleanlyWhenItCannotWaitForTheConsole) {
    FailCalls(Service::RegisterProtocolNotify, EFI_OUT_OF_RESOURCES, {.skip = 2});
    ExpectCleanFailure(EFI_OUT_OF_RESOURCES);
}

TEST_F(Entry, DoesWithoutTheNotificationOfOneConsoleProtocol) {
    FailCalls(Service::RegisterProtocolNotify, EFI_OUT_OF_RESOURCES, {.skip = 2, .times = 1});
    ASSERT_EQ(RunDriverEntry(), EFI_SUCCESS);
    EXPECT_TRUE(IsProtocolInstalled(PostManagerProtocol::kGuid));
    EXPECT_NE(Post().state, PostState::DriverStarted) << "the screen came up all the same";
}

}  // namespace
}  // namespace foyer::test
