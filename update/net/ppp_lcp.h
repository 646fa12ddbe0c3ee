// The link control protocol: the link's size and magic number, and which authentication the peer wants.
#pragma once

#include "update/net/ppp_negotiation.h"

namespace foyer {

enum class PppAuthChoice : uint8_t { None = 0, Chap = 1, Pap = 2 };

class LCPService final : public PppNegotiation {
public:
    // `random` gives the magic numbers.
    LCPService(PppLinkContext& link, uint16_t mru, std::function<uint32_t()> random);

    PppAuthChoice AuthChoice() const { return authChoice_; }
    uint32_t MagicNumber() const { return magicNumber_; }
    uint16_t PeerMru() const { return peerMru_; }

    // Refuses a protocol that arrived while the link is open.
    void LcpSendProtocolReject(uint16_t protocol, Bytes packet);

private:
    void WriteRequestOptions(ByteWriter& out) override;
    Verdict CheckRequest(const std::vector<PppOption>& options, ByteWriter& reply) override;
    bool ApplyNak(const std::vector<PppOption>& options) override;
    bool ApplyReject(const std::vector<PppOption>& options) override;
    bool ReceiveOther(const PppControlPacket& packet) override;

    std::function<uint32_t()> random_;
    uint16_t mru_;
    uint16_t peerMru_ = 1500;
    uint32_t magicNumber_;
    bool requestMru_ = true;
    bool requestMagic_ = true;
    PppAuthChoice authChoice_ = PppAuthChoice::None;
};

}  // namespace foyer
