#include "update/net/dns_message.h"

#include <gtest/gtest.h>

#include "base/byte_writer.h"

namespace foyer::test {
namespace {

constexpr uint16_t kId = 0xBEEF;
constexpr uint16_t kResponseFlags = 0x8180;  // response, recursion desired and available

std::vector<uint8_t> Query(std::string_view host) {
    auto query = BuildDnsQuery(kId, host);
    EXPECT_TRUE(query);
    return query ? *query : std::vector<uint8_t>{};
}

ByteWriter& Name(ByteWriter& out, std::initializer_list<std::string_view> labels) {
    for (const std::string_view label : labels) out.U8(static_cast<uint8_t>(label.size())).Bytes(AsBytes(label));
    return out.U8(0);
}

// A reply that repeats the question of Query("dl.example.com") at offset 12, followed by `answers`.
struct Reply {
    explicit Reply(uint16_t answerCount, uint16_t flags = kResponseFlags) {
        out.U16Be(kId).U16Be(flags).U16Be(1).U16Be(answerCount).U16Be(0).U16Be(0);
        Name(out, {"dl", "example", "com"}).U16Be(1).U16Be(1);
    }
    Reply& Record(uint16_t type, Bytes data, bool pointerToQuestion = true) {
        if (pointerToQuestion) {
            out.U16Be(0xC00C);
        } else {
            Name(out, {"DL", "Example", "com"});
        }
        out.U16Be(type).U16Be(1).U32Be(300).U16Be(static_cast<uint16_t>(data.size())).Bytes(data);
        return *this;
    }
    ByteWriter out;
};

constexpr uint8_t kAddress[] = {192, 0, 2, 7};

TEST(DnsQuery, WritesEachLabelAfterItsLength) {
    const auto query = Query("dl.example.com");
    const std::vector<uint8_t> expected = {0xBE, 0xEF, 0x01, 0x00, 0,   1,   0,   0, 0,   0,   0,   0, 2, 'd', 'l', 7,
                                           'e',  'x',  'a',  'm',  'p', 'l', 'e', 3, 'c', 'o', 'm', 0, 0, 1,   0,   1};
    EXPECT_EQ(query, expected);
    EXPECT_EQ(Query("localhost").size(), 12u + 11u + 4u);  // one label

    EXPECT_FALSE(BuildDnsQuery(kId, ""));
    EXPECT_FALSE(BuildDnsQuery(kId, "a..b"));
    EXPECT_TRUE(BuildDnsQuery(kId, std::string(31, 'a') + ".com"));
    EXPECT_FALSE(BuildDnsQuery(kId, std::string(32, 'a') + ".com"));  // a label of 32 overruns the client's buffer
    EXPECT_FALSE(BuildDnsQuery(kId, std::string(30, 'a') + "." + std::string(30, 'b') + "." + std::string(30, 'c') +
                                        "." + std::string(30, 'd')));  // past the query's buffer
}

TEST(DnsReply, FindsTheAddressWithPlainOrCompressedNames) {
    for (const bool pointer : {true, false}) {
        Reply reply(1);
        reply.Record(1, kAddress, pointer);
        const auto address = ParseDnsReply(Query("dl.example.com"), reply.out.View());
        ASSERT_TRUE(address) << pointer;
        EXPECT_EQ(*address, (EFI_IPv4_ADDRESS{{192, 0, 2, 7}}));
    }
}

TEST(DnsReply, FollowsACnameToItsAddress) {
    ByteWriter alias;
    Name(alias, {"mirror", "example", "net"});
    Reply reply(3);
    reply.Record(5, alias.View());
    // An address for another name comes first and must not be taken.
    Name(reply.out, {"other", "example"}).U16Be(1).U16Be(1).U32Be(1).U16Be(4).Bytes(std::array<uint8_t, 4>{9, 9, 9, 9});
    Name(reply.out, {"mirror", "example", "net"}).U16Be(1).U16Be(1).U32Be(1).U16Be(4).Bytes(kAddress);
    const auto address = ParseDnsReply(Query("dl.example.com"), reply.out.View());
    ASSERT_TRUE(address);
    EXPECT_EQ(*address, (EFI_IPv4_ADDRESS{{192, 0, 2, 7}}));
}

TEST(DnsReply, RefusesWhatIsNotAnAnswerToOurQuery) {
    const auto query = Query("dl.example.com");
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
    };
    std::vector<Case> cases;
    auto add = [&](const char* name, Reply& reply) { cases.push_back({name, reply.out.Take()}); };
    {
        Reply r(1, 0x0180);  // our own query coming back
        r.Record(1, kAddress);
        add("not a response", r);
    }
    {
        Reply r(1, 0x8100);
        r.Record(1, kAddress);
        add("recursion not available", r);
    }
    {
        Reply r(0, 0x8183);
        add("no such name", r);
    }
    {
        Reply r(1);
        r.Record(0x0101, kAddress);  // a type whose low byte is that of A
        add("type 257", r);
    }
    {
        Reply r(1);
        r.Record(28, std::array<uint8_t, 16>{});
        add("only AAAA", r);
    }
    {
        Reply r(1);
        r.Record(1, std::array<uint8_t, 3>{1, 2, 3});
        add("short address", r);
    }
    {
        Reply r(1);
        r.out.U16Be(0xC000 | 200).U16Be(1).U16Be(1).U32Be(0).U16Be(4).Bytes(kAddress);
        add("pointer past the end", r);
    }
    {
        Reply r(1);
        r.out.U16Be(0xC000 | 32).U16Be(1).U16Be(1).U32Be(0).U16Be(4).Bytes(kAddress);  // points at itself
        add("pointer loop", r);
    }
    {
        Reply r(1);
        r.out.U16Be(0xC00C).U16Be(1).U16Be(1).U32Be(0).U16Be(40).Bytes(kAddress);
        add("length past the end", r);
    }
    {
        Reply r(1);
        r.Record(1, kAddress);
        auto bytes = r.out.Take();
        bytes[1] ^= 1;
        cases.push_back({"other transaction", bytes});
    }
    {
        Reply r(1);
        r.Record(1, kAddress);
        auto bytes = r.out.Take();
        bytes[13] = 'x';
        cases.push_back({"other question", bytes});
    }
    for (const Case& c : cases) EXPECT_FALSE(ParseDnsReply(query, c.bytes)) << c.name;
}

}  // namespace
}  // namespace foyer::test
