#include "update/net/dns_message.h"

#include <optional>
#include <string>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/text.h"

namespace foyer {
namespace {

enum class DnsType : uint16_t { A = 1, Cname = 5 };
constexpr uint16_t kClassInternet = 1;

constexpr uint16_t kFlagResponse = 0x8000;
constexpr uint16_t kFlagRecursionDesired = 0x0100;
constexpr uint16_t kFlagRecursionAvailable = 0x0080;
constexpr uint16_t kResponseCodeMask = 0x000F;

constexpr uint8_t kPointerBits = 0xC0;
constexpr size_t kMaxName = 255;
constexpr size_t kMaxPointerJumps = 32;  // more would be a loop

struct [[gnu::packed]] DnsHeader {
    uint16_t id, flags, questions, answers, authorities, additionals;  // network order
};
static_assert(sizeof(DnsHeader) == 12);

// A name at the reader's position, upper-cased and dotted, with its compression pointers followed inside
// `message`. The reader moves past the name as it is written in place.
std::optional<std::string> ReadName(Bytes message, ByteReader& in) {
    std::string name;
    ByteReader at = in;
    bool jumped = false;
    for (size_t jumps = 0;;) {
        const uint8_t length = at.U8();
        if (!at.Ok()) return std::nullopt;
        if ((length & kPointerBits) == kPointerBits) {
            const size_t target = ((length & ~kPointerBits) << 8) | at.U8();
            if (!at.Ok() || ++jumps > kMaxPointerJumps || target >= message.size()) return std::nullopt;
            if (!jumped) in = at;
            jumped = true;
            at = ByteReader(message);
            at.Seek(target);
            continue;
        }
        if ((length & kPointerBits) != 0) return std::nullopt;
        if (length == 0) break;
        const Bytes label = at.Bytes(length);
        if (!at.Ok()) return std::nullopt;
        if (!name.empty()) name += '.';
        for (const uint8_t c : label) name += ToUpper(static_cast<char>(c));
        if (name.size() > kMaxName) return std::nullopt;
    }
    if (!jumped) in = at;
    return name;
}

// The address of `name`, or of the name that its CNAME records lead to.
Result<EFI_IPv4_ADDRESS> FollowAliases(std::string wanted,
                                       const std::vector<std::pair<std::string, std::string>>& aliases,
                                       const std::vector<std::pair<std::string, EFI_IPv4_ADDRESS>>& addresses,
                                       NetDebugLog& out) {
    for (size_t hops = 0; hops <= aliases.size(); ++hops) {
        for (const auto& [name, value] : addresses) {
            if (name != wanted) continue;
            out.Print(u"RemoteIP = %d.%d.%d.%d\n", value.Addr[0], value.Addr[1], value.Addr[2], value.Addr[3]);
            return value;
        }
        bool renamed = false;
        for (const auto& [name, alias] : aliases) {
            if (name == wanted) {
                wanted = alias;
                renamed = true;
                break;
            }
        }
        if (!renamed) break;
    }
    out.Print(u"no IP answer!\n");
    return Error(EFI_NOT_FOUND);
}

}  // namespace

Result<std::vector<uint8_t>> BuildDnsQuery(uint16_t transactionId, std::string_view host) {
    ByteWriter out;
    out.U16Be(transactionId).U16Be(kFlagRecursionDesired).U16Be(1).U16Be(0).U16Be(0).U16Be(0);
    while (true) {
        const size_t dot = host.find('.');
        const std::string_view label = host.substr(0, dot);
        if (label.empty() || label.size() > kMaxDnsLabel) return Error(EFI_INVALID_PARAMETER);
        out.U8(static_cast<uint8_t>(label.size())).Bytes(AsBytes(label));
        if (dot == std::string_view::npos) break;
        host.remove_prefix(dot + 1);
        if (host.empty()) break;  // a fully qualified name's last dot
    }
    out.U8(0).U16Be(static_cast<uint16_t>(DnsType::A)).U16Be(kClassInternet);
    if (out.Size() > kMaxDnsQuery) return Error(EFI_INVALID_PARAMETER);
    return out.Take();
}

Result<EFI_IPv4_ADDRESS> ParseDnsReply(Bytes query, Bytes reply, NetDebugLog* log) {
    NetDebugLog unread;
    NetDebugLog& out = log != nullptr ? *log : unread;
    ByteReader asked(query);
    const auto sent = asked.Read<DnsHeader>();
    const auto askedName = ReadName(query, asked);
    if (!asked.Ok() || !askedName) return Error(EFI_INVALID_PARAMETER);

    ByteReader in(reply);
    const auto header = in.Read<DnsHeader>();
    const uint16_t flags = __builtin_bswap16(header.flags);
    if (!in.Ok() || header.id != sent.id) {
        out.Print(u"Transaction ID wrong!\n");
        return Error(EFI_PROTOCOL_ERROR);
    }
    if ((flags & kFlagResponse) == 0 || (flags & kFlagRecursionAvailable) == 0) {
        out.Print(u"Query error: not standard query!\n");
        return Error(EFI_PROTOCOL_ERROR);
    }
    if ((flags & kResponseCodeMask) != 0) {
        out.Print(u"no IP answer!\n");
        return Error(EFI_NOT_FOUND);
    }
    if (header.questions != sent.questions) {
        out.Print(u"question count wrong!\n");
        return Error(EFI_PROTOCOL_ERROR);
    }

    for (uint16_t i = 0; i < __builtin_bswap16(header.questions); ++i) {
        const auto name = ReadName(reply, in);
        const uint16_t type = in.U16Be();
        const uint16_t klass = in.U16Be();
        if (!in.Ok() || !name || *name != *askedName) {
            out.Print(u"question query wrong!\n");
            return Error(EFI_PROTOCOL_ERROR);
        }
        if (type != static_cast<uint16_t>(DnsType::A) || klass != kClassInternet) {
            out.Print(u"Not Type A,Class IN!\n");
            return Error(EFI_PROTOCOL_ERROR);
        }
    }

    // Answers may come in any order; a CNAME renames what we look for.
    const uint16_t answers = __builtin_bswap16(header.answers);
    std::vector<std::pair<std::string, std::string>> aliases;
    std::vector<std::pair<std::string, EFI_IPv4_ADDRESS>> addresses;
    for (uint16_t i = 0; i < answers; ++i) {
        const auto name = ReadName(reply, in);
        const uint16_t type = in.U16Be();
        const uint16_t klass = in.U16Be();
        in.Skip(4);  // time to live
        const uint16_t length = in.U16Be();
        const Bytes data = in.Bytes(length);
        if (!in.Ok() || !name) return Error(EFI_PROTOCOL_ERROR);
        out.Print(u"AnswerLen = %d\n", length);
        if (klass != kClassInternet) continue;
        if (type == static_cast<uint16_t>(DnsType::A)) {
            if (length != sizeof(EFI_IPv4_ADDRESS)) return Error(EFI_PROTOCOL_ERROR);
            EFI_IPv4_ADDRESS value;
            CopyBytes(AsMutableBytes(value), data);
            addresses.emplace_back(*name, value);
        } else if (type == static_cast<uint16_t>(DnsType::Cname)) {
            ByteReader target(reply);
            target.Seek(static_cast<size_t>(data.data() - reply.data()));
            const auto alias = ReadName(reply, target);
            if (!alias || target.Offset() > static_cast<size_t>(data.data() - reply.data()) + length) {
                return Error(EFI_PROTOCOL_ERROR);
            }
            aliases.emplace_back(*name, *alias);
        }
    }
    return FollowAliases(*askedName, aliases, addresses, out);
}

}  // namespace foyer
