// IPv4 in the session frames of a PPPoE session, as the card's IPv4 layer needs it carried: its packets wrapped for
// the concentrator and unwrapped on the way back, its address requests answered here, and no packet larger than the
// session takes. Pure: bytes in, bytes out.
#pragma once

#include <array>
#include <optional>
#include <vector>

#include "base/bytes.h"
#include "foyer/network_interfaces.h"

namespace foyer::board {

using MacBytes = std::array<uint8_t, 6>;

struct [[gnu::packed]] EthernetHeader {
    MacBytes destination;
    MacBytes source;
    uint16_t typeBe;
};
static_assert(sizeof(EthernetHeader) == 14);

inline constexpr size_t kEthernetHeaderSize = sizeof(EthernetHeader);
inline constexpr uint16_t kIpv4EtherType = 0x0800;
inline constexpr uint16_t kArpEtherType = 0x0806;
// The largest IPv4 packet that a session frame carries.
inline constexpr size_t kSessionMtu = 1492;

// The whole session frame to the concentrator for one IPv4 packet (`packet` may carry padding after it), with the
// maximum segment size of a TCP opening cut to what fits. Nothing when the packet is malformed or too large.
std::optional<std::vector<uint8_t>> WrapIpv4(const VornPppoeData& session, Bytes packet);

// Turns a frame of the session that carries IPv4 into the Ethernet frame that the concentrator would have sent on a
// plain network, in place, and gives its new length. Nothing for any other frame, which stays as it was.
std::optional<size_t> UnwrapIpv4(const VornPppoeData& session, MutableBytes frame);

// The Ethernet frame that answers an ARP request from us: every address is behind the concentrator, so its hardware
// address answers for all. Nothing for an announcement, a probe or anything else.
std::optional<std::vector<uint8_t>> AnswerArp(const VornPppoeData& session, Bytes request);

}  // namespace foyer::board
