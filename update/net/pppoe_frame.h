// PPPoE frames as they travel on the Ethernet: discovery with its tags, and session frames that carry PPP.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "base/bytes.h"
#include "base/secret.h"
#include "update/net/net_debug.h"

namespace foyer {

struct [[gnu::packed]] MacAddress {
    uint8_t bytes[6]{};

    bool operator==(const MacAddress&) const = default;
    bool IsBroadcast() const { return *this == Broadcast(); }
    static constexpr MacAddress Broadcast() { return {{0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}}; }
};
static_assert(sizeof(MacAddress) == 6);

inline constexpr uint16_t kPppoeDiscoveryType = 0x8863;
inline constexpr uint16_t kPppoeSessionType = 0x8864;
inline constexpr uint8_t kPppoeVersionType = 0x11;
inline constexpr size_t kMaxPppoeTags = 1484;  // of a discovery frame we build
inline constexpr size_t kPppoeMru = 1492;      // the PPP packet in a session frame, with its protocol field

enum class PppoeCode : uint8_t { SessionData = 0x00, Pado = 0x07, Padi = 0x09, Padr = 0x19, Pads = 0x65, Padt = 0xA7 };

enum class PppoeTag : uint16_t {
    EndOfList = 0x0000,
    ServiceName = 0x0101,
    AcName = 0x0102,
    HostUniq = 0x0103,
    AcCookie = 0x0104,
    ServiceNameError = 0x0201,
    AcSystemError = 0x0202,
    GenericError = 0x0203,
};

// The Ethernet and PPPoE headers as on the wire; the numbers are in network order.
struct [[gnu::packed]] PppoeHeader {
    MacAddress destination;
    MacAddress source;
    uint16_t etherType;
    uint8_t versionType;
    uint8_t code;
    uint16_t sessionId;
    uint16_t length;
};
static_assert(sizeof(PppoeHeader) == 20);

struct PppoeFrame {
    MacAddress destination;
    MacAddress source;
    uint16_t etherType = kPppoeDiscoveryType;
    PppoeCode code = PppoeCode::Padi;
    uint16_t sessionId = 0;  // host order
    Bytes payload;           // the LENGTH bytes after the header; padding beyond them is not part of it
};

// Nothing for a frame shorter than its header, of another version, or whose LENGTH runs past its end; `log` says
// which.
std::optional<PppoeFrame> ParsePppoeFrame(Bytes frame, NetDebugLog* log = nullptr);
std::vector<uint8_t> BuildPppoeFrame(const PppoeFrame& frame);

struct DiscoveryTags {
    std::vector<std::vector<uint8_t>> serviceNames;   // every one, in order
    std::optional<std::vector<uint8_t>> serviceName;  // the last one
    std::optional<std::vector<uint8_t>> acName;
    std::optional<std::vector<uint8_t>> acCookie;
    std::optional<std::vector<uint8_t>> hostUniq;
    std::optional<PppoeTag> error;  // the first error tag
};

// Nothing when a tag runs past the payload, or an end-of-list tag has a length.
std::optional<DiscoveryTags> ParseDiscoveryTags(Bytes payload);

// Appends a tag, unless the tags would grow past kMaxPppoeTags.
bool AddPppoeTag(std::vector<uint8_t>& tags, PppoeTag type, Bytes value);

// A PPP packet without the framing: its protocol number and what follows it.
struct PppPacket {
    uint16_t protocol;
    Bytes data;
};

// Session frames between one server and us, in one session.
struct PppoeSessionPeer {
    MacAddress own;
    MacAddress server;
    uint16_t sessionId = 0;  // host order

    // Nothing when the PPP packet would pass kPppoeMru. The frame may carry the password, so it wipes itself.
    std::optional<SecretBytes> NewPppFrame(uint16_t protocol, Bytes data) const;
    // Nothing for a frame that is not session data of this session, from the server, to us; `log` says which.
    std::optional<PppPacket> Unwrap(const PppoeFrame& frame, NetDebugLog* log = nullptr) const;
};

}  // namespace foyer
