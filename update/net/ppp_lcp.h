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

    // A packet of the link control protocol, taken in by the handler of the state the link is in.
    void PPP_LCP_Interpret(const PppControlPacket& packet, PppTime now);
    // Sends a Configure-Request, which opens the link, or a Terminate-Request, which ends it; other codes do nothing.
    void LcpOutput(PppCode code, PppTime now);

    // Refuses a protocol that arrived while the link is open.
    void LcpSendProtocolReject(uint16_t protocol, Bytes packet);

private:
    void SendConfigureRequest(PppTime now) override { LcpSendConfigureRequest(now); }
    void LcpSendConfigureRequest(PppTime now);
    // Our magic number in place of the peer's, and the rest of its data as it came.
    void LcpSendEchoReply(Bytes data);
    void WriteRequestOptions(ByteWriter& out) override;
    Verdict CheckRequest(const std::vector<PppOption>& options, ByteWriter& reply) override {
        return LCP_Configure_Req_Check(options, reply);
    }
    bool ApplyNak(const std::vector<PppOption>& options) override { return LcpApplyNak(options); }
    bool ApplyReject(const PppControlPacket&, const std::vector<PppOption>& options) override {
        return LcpApplyReject(options);
    }
    Verdict LCP_Configure_Req_Check(const std::vector<PppOption>& options, ByteWriter& reply);
    bool LcpApplyNak(const std::vector<PppOption>& options);
    bool LcpApplyReject(const std::vector<PppOption>& options);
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
