/*
 * Runs Format over a table of format strings and compares the narrowed text with the expected one,
 * then feeds it arguments of the wrong type or number. The specifiers are checked one against
 * another: %d keeps the low 32 bits, so 0x1FFFFFFFF prints as -1, while %ld takes 64.
 */
#include "engine/format.h"

#include <gtest/gtest.h>

#include "base/text.h"

namespace foyer::test {
namespace {

TEST(Format, KeepsItsDialect) {
    constexpr EFI_GUID kGuid = "8BE4DF61-93CA-11D2-AA0D-00E098032B8C"_guid;
    const std::pair<std::u16string, const char*> cases[] = {
        {Format(u"%05d|%5d|%*i", -42, -42, 3, 7), "00-42|  -42|  7"},
        {Format(u"%x %lx %04X", -1, -1, 0xAB), "ffffffff ffffffffffffffff 00AB"},
        {Format(u"%d %ld", 0x1FFFFFFFFULL, INT64_MIN), "-1 -9223372036854775808"},
        {Format(u"%p", reinterpret_cast<void*>(0xABC00000000)), "ABC00000000"},
        {Format(u"%9s|%a|%S|%c|%%", std::u16string(u"wide"), "narrow", std::string("too"), u'!'),
         "wide|narrow|too|!|%"},
        {Format(u"%g %G", kGuid, kGuid), "8be4df61-93ca-11d2-aa0d-00e098032b8c 8BE4DF61-93CA-11D2-AA0D-00E098032B8C"},
        {Format(u"%r %r %r", EFI_NOT_FOUND, EFI_SUCCESS, EFI_ERROR_BIT | 0xAB),
         "EFI_NOT_FOUND EFI_SUCCESS Status Code(AB)"},
        {Format(u"%r", 0xE000000000000001), "EFI_REQUEST_UNLOAD_IMAGE"},
        {Format(u"%u %ls %d", 5), "u s 5"},
    };
    for (const auto& [actual, expected] : cases) EXPECT_EQ(Narrow(actual), expected);
}

TEST(Format, SurvivesAFormatThatDoesNotFitItsArguments) {
    // An argument of the wrong type prints as nothing, and so do a specifier without an argument
    // and a lone % at the end.
    EXPECT_EQ(Narrow(Format(u"[%s][%d][%g][%s]%", 1, u"text", 2)), "[][][][]");
    EXPECT_LT(Format(u"%99999999999999999999d", 1).size(), 10000);
}

}  // namespace
}  // namespace foyer::test
