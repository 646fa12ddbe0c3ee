#include "update/net/ppp_auth.h"

#include <mbedtls/md5.h>

#include "base/byte_reader.h"

namespace foyer {
namespace {

enum class PapCode : uint8_t { Request = 1, Ack = 2, Nak = 3 };
enum class ChapCode : uint8_t { Challenge = 1, Response = 2, Success = 3, Failure = 4 };

constexpr size_t kMd5Size = 16;

}  // namespace

std::array<uint8_t, 16> ChapMd5(uint8_t identifier, Bytes secret, Bytes challenge) {
    std::array<uint8_t, kMd5Size> digest{};
    mbedtls_md5_context md5;
    mbedtls_md5_init(&md5);
    mbedtls_md5_starts(&md5);
    mbedtls_md5_update(&md5, &identifier, 1);
    mbedtls_md5_update(&md5, secret.data(), secret.size());
    mbedtls_md5_update(&md5, challenge.data(), challenge.size());
    mbedtls_md5_finish(&md5, digest.data());
    mbedtls_md5_free(&md5);
    return digest;
}

void PapService::Start(PppTime now) {
    started_ = true;
    triesLeft_ = kPppMaxConfigure;
    PapSendAuthenticate(now);
}

void PapService::PapSendAuthenticate(PppTime now) {
    SecretBytes request;
    request.push_back(static_cast<uint8_t>(credentials_.name.size()));
    request.insert(request.end(), credentials_.name.begin(), credentials_.name.end());
    request.push_back(static_cast<uint8_t>(credentials_.password.size()));
    request.insert(request.end(), credentials_.password.begin(), credentials_.password.end());
    link_.debug.Print(u"PAP Send Authentication\n");
    identifier_ = link_.NextIdentifier();
    link_.Send(kPppPap, static_cast<PppCode>(PapCode::Request), identifier_, request);
    resendAt_ = now + kPppRestartTime;
}

// A request that the concentrator missed, as one that comes before its PPP has started, is sent again at the restart
// time, until the tries run out; the login does not wait on a peer that never answers.
void PapService::Tick(PppTime now) {
    if (!started_ || state_ != PppAuthState::Waiting || now < resendAt_) return;
    if (triesLeft_ == 0) {
        state_ = PppAuthState::Failed;
        return;
    }
    --triesLeft_;
    PapSendAuthenticate(now);
}

void PapService::PPP_PAP_Interpret(const PppControlPacket& packet) {
    link_.debug.Print(u"PPP_PAP_Interpret\n");
    // Only the answer to the last request counts: a late one to an earlier request says nothing of this one.
    if (!started_ || state_ != PppAuthState::Waiting || packet.identifier != identifier_) return;
    const auto code = static_cast<PapCode>(packet.code);
    if (code == PapCode::Ack) {
        link_.debug.Print(u"Authentication Success\n");
        link_.debug.Print(u"IPCP CurrentState set to REQ_SENT\n");
        state_ = PppAuthState::Succeeded;
    }
    if (code == PapCode::Nak) state_ = PppAuthState::Failed;
}

void CHAPService::ChapSendResponse(const PppControlPacket& challenge) {
    ByteReader in(challenge.data);
    const Bytes value = in.Bytes(in.U8());
    if (!in.Ok() || value.empty()) return;
    const auto digest = ChapMd5(challenge.identifier, credentials_.password, value);
    ByteWriter response;
    response.U8(kMd5Size).Bytes(digest).Bytes(AsBytes(credentials_.name));
    link_.Send(kPppChap, static_cast<PppCode>(ChapCode::Response), challenge.identifier, response.View());
}

void CHAPService::PPP_CHAP_Interpret(const PppControlPacket& packet) {
    link_.debug.Print(u"PPP_CHAP_Interpret\n");
    if (!started_) return;  // a challenge before LCP is open is not ours to answer
    switch (static_cast<ChapCode>(packet.code)) {
    case ChapCode::Challenge: ChapSendResponse(packet); return;
    case ChapCode::Success:
        if (state_ == PppAuthState::Waiting) state_ = PppAuthState::Succeeded;
        return;
    case ChapCode::Failure: state_ = PppAuthState::Failed; return;
    default: return;
    }
}

}  // namespace foyer
