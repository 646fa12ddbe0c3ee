/*
 * Checks the text form of HII configuration: building headers and values, applying
 * OFFSET/WIDTH/VALUE blocks to a buffer, reading named values and checking a response's structure.
 * The last test sends such strings through the config access protocol and compares them with the
 * UEFI variable behind it.
 */
#include "engine/hii/config_string.h"

#include <gmock/gmock.h>

#include "base/device_path.h"
#include "base/pool.h"
#include "base/protocol.h"
#include "base/text.h"
#include "engine/hii/config_access.h"
#include "tests/firmware/firmware.h"

namespace foyer::test {
namespace {

using testing::ElementsAre;
using Data = std::vector<uint8_t>;

constexpr EFI_GUID kGuid = "01020304-0506-0708-090A-0B0C0D0E0FAB"_guid;

TEST(ConfigString, HasItsExactSpelling) {
    // The GUID is spelled in memory order, so 01020304 becomes 04030201, while each character of
    // the name is four digits with the high byte first.
    EXPECT_EQ(Narrow(AppendOffsetWidth(BuildConfigHeader(kGuid, u"Jo", Data{0x7F, 0xFF, 4, 0}), 0x1A, 2)),
              "GUID=0403020106050807090a0b0c0d0e0fab&NAME=004a006f&PATH=7fff0400&OFFSET=1a&WIDTH=2");
    // Four bytes are written as a number, last byte first. The ten bytes below are written as
    // text, character by character up to the null.
    EXPECT_EQ(Narrow(ValueToConfigHex(Data{0xAB, 1, 0, 0})), "000001AB");
    EXPECT_EQ(Narrow(ValueToConfigHex(Data{'J', 0, 'o', 0, 0, 0, 0, 0, 0, 0})), "004A006F");
}

TEST(ConfigString, AppliesEveryBlockAtItsOffset) {
    Data data(6, 0xEE);
    // The value a3B is 0x0A3B, stored low byte first and padded to three bytes: 3B 0A 00 at offset
    // 1. Blocks after ALTCFG are not applied, so byte 0 keeps 0xEE.
    EXPECT_EQ(ApplyConfigBlocks(u"OFFSET=1&WIDTH=3&VALUE=a3B&OFFSET=0005&WIDTH=0001&VALUE=0007"
                                u"&GUID=00&ALTCFG=0000&OFFSET=0&WIDTH=1&VALUE=99",
                                data),
              EFI_SUCCESS);
    EXPECT_THAT(data, ElementsAre(0xEE, 0x3B, 0x0A, 0, 0xEE, 7));

    Data window(2);
    // The window begins at offset 1 of the block's data 11 22 33 44. Bytes outside it are dropped
    // instead of making the call fail.
    EXPECT_EQ(ApplyConfigBlocks(u"OFFSET=0&WIDTH=4&VALUE=44332211", window, 1, OutsideBlocks::Ignore), EFI_SUCCESS);
    EXPECT_THAT(window, ElementsAre(0x22, 0x33));
}

TEST(ConfigString, ThatIsDamagedChangesNothing) {
    // A valid block comes before each tail, so the unchanged buffer shows that the whole string is
    // checked before anything is written. In the last case offset plus width would wrap around to
    // 1 and seem to fit.
    for (const std::u16string tail :
         {u"&OFFSET=1", u"&OFFSET=1&WIDTH=1", u"&OFFSET=1&WIDTH=1&VALUE=", u"&OFFSET=1&WIDTH=1&VALUE=1G",
          u"&OFFSET=1&WIDTH=1&VALUE=100", u"&OFFSET=3&WIDTH=2&VALUE=1", u"&OFFSET=ffffffffffffffff&WIDTH=2&VALUE=1"}) {
        Data data(4);
        EXPECT_EQ(ApplyConfigBlocks(u"OFFSET=0&WIDTH=1&VALUE=55" + tail, data), EFI_INVALID_PARAMETER) << Narrow(tail);
        EXPECT_EQ(data, Data(4));
    }
}

TEST(ConfigString, GivesANamedValueAtItsFullWidth) {
    // MyRate stands before Rate to show that a name must match whole, not as the end of another.
    const std::u16string response = u"GUID=00&NAME=&PATH=00&MyRate=9&Rate=123&Host=004A006f&";
    EXPECT_THAT(Bytes(NameValueToBuffer(response, u"Rate", 4).ValueOr({})), ElementsAre(0x23, 1, 0, 0));
    EXPECT_EQ(Utf16In(NameValueToBuffer(response, u"Host", 20).ValueOr({})), u"Jo");
    EXPECT_EQ(NameValueToBuffer(response, u"Rate", 1).Status(), EFI_INVALID_PARAMETER);
    EXPECT_EQ(NameValueToBuffer(response, u"Port", 1).Status(), EFI_NOT_FOUND);
}

TEST(ConfigString, ResponseNeedsItsKeywordsInOrder) {
    const std::u16string header = u"GUID=00&NAME=0041&PATH=00";
    // The flag chooses what must follow the header: any named value, or a block with OFFSET, WIDTH
    // and VALUE in that order. Even a leading & is refused.
    for (const auto& [response, nameValue, status] :
         {std::tuple(header + u"&A=1", true, EFI_SUCCESS),
          {header + u"&OFFSET=0&WIDTH=1&VALUE=7", false, EFI_SUCCESS},
          {header + u"&A=1", false, EFI_NOT_FOUND},
          {u"&" + header, true, EFI_NOT_FOUND},
          {u"GUID=00&PATH=00&NAME=0041&OFFSET=0&WIDTH=1&VALUE=7", false, EFI_NOT_FOUND},
          {header + u"&VALUE=7&OFFSET=0&WIDTH=1", false, EFI_NOT_FOUND}}) {
        EXPECT_EQ(CheckConfigResponse(response, nameValue), status) << Narrow(response);
    }
}

TEST_F(FirmwareTest, ConfigAccessServesUefiVariables) {
    const DevicePath path = DevicePath().Append(HARDWARE_DEVICE_PATH, HW_VENDOR_DP, AsBytes(kGuid));
    ASSERT_EQ(InstallProtocol(*path.Get()), EFI_SUCCESS);
    const std::u16string header = BuildConfigHeader(kGuid, u"Data", path.View());
    auto& access = SetupHiiConfigAccess();
    const char16_t* progress = nullptr;
    const auto route = [&](const std::u16string& text) { return access.RouteConfig(&access, text.c_str(), &progress); };

    EXPECT_EQ(route(header + u"&OFFSET=0&WIDTH=1&VALUE=11"), EFI_SUCCESS);
    // Lies past the end of the one-byte variable, which grows to three bytes with a zero between.
    EXPECT_EQ(route(header + u"&OFFSET=2&WIDTH=1&VALUE=33"), EFI_SUCCESS);
    EXPECT_THAT(VariableBytes(u"Data", kGuid), ElementsAre(0x11, 0, 0x33));
    EXPECT_EQ(VariableAttributes(u"Data", kGuid), kStoredBootOnly);

    char16_t* results = nullptr;
    // A request without blocks asks for the whole variable. The result is a pool allocation that
    // the caller must free, hence the PoolPtr.
    ASSERT_EQ(access.ExtractConfig(&access, header.c_str(), &progress, &results), EFI_SUCCESS);
    EXPECT_EQ(PoolPtr<char16_t>(results).get(), header + u"&OFFSET=0&WIDTH=3&VALUE=330011");
    // Ends two digits into the name. GUID= and its 32 digits take 37 characters, so progress
    // points at the & before NAME, the start of the element that failed.
    const std::u16string cut = header.substr(0, 45);
    EXPECT_EQ(access.ExtractConfig(&access, cut.c_str(), &progress, &results), EFI_INVALID_PARAMETER);
    EXPECT_EQ(progress - cut.c_str(), 37);

    FailCalls(Service::SetVariable, EFI_DEVICE_ERROR);
    EXPECT_EQ(route(header + u"&OFFSET=0&WIDTH=1&VALUE=12"), EFI_DEVICE_ERROR);
}

}  // namespace
}  // namespace foyer::test
