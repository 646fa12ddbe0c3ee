#include "update/net/network_interfaces.h"

#include <gtest/gtest.h>

#include "base/protocol.h"
#include "base/text.h"
#include "tests/firmware/firmware.h"
#include "tests/update/net/debug_listener.h"
#include "update/net/net_debug.h"

namespace foyer::test {
namespace {

TEST(ParseIPv4Text, WritesOnlyAWholeDottedQuad) {
    const EFI_IPv4_ADDRESS before{{9, 9, 9, 9}};
    const struct {
        const char16_t* text;
        EFI_IPv4_ADDRESS expected;
    } cases[] = {
        {u"10.0.0.1", {{10, 0, 0, 1}}},
        {u" \t10.0.0.1\r", {{10, 0, 0, 1}}},
        {u"255.255.255.0 rest", {{255, 255, 255, 0}}},
        {u"192.168.1.256", before},
        {u"10.0.0", before},
        {u"10.0.0.", before},
        {u"10..0.1", before},
        {u"10.0.0.1x", before},
        {u"99999999999.1.1.1", before},
        {u"   ", before},
        {u"", before},
    };
    for (const auto& [text, expected] : cases) {
        EFI_IPv4_ADDRESS address = before;
        ParseIPv4Text(text, address);
        EXPECT_EQ(address, expected) << Narrow(text);
    }
}

class NetDebug : public FirmwareTest {};

TEST_F(NetDebug, WithoutAListenerNothingIsWritten) {
    EXPECT_EQ(NetDebugPrint(u"HTTP Init Start\n"), EFI_NOT_FOUND);
}

TEST_F(NetDebug, FormatsAndCutsALongTextWithANote) {
    DebugListener listener;
    EXPECT_EQ(NetDebugPrint(u"vorndns->GetIPbyName = %r\n", EFI_TIMEOUT), EFI_SUCCESS);
    NetDebugText(std::u16string(3000, u'x'));
    ASSERT_EQ(DebugListener::texts.size(), 2u);
    EXPECT_EQ(DebugListener::texts[0], "vorndns->GetIPbyName = EFI_TIMEOUT\n");
    EXPECT_EQ(DebugListener::texts[1], std::string(1978, 'x') + "... DEBUG BUFFER OVERFLOW!!!\n");
}

}  // namespace
}  // namespace foyer::test
