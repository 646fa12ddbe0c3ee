// Proving who we are once LCP is open: PAP sends the name and password, CHAP answers the peer's challenge with
// an MD5 digest of it.
#pragma once

#include <string>

#include "base/secret.h"
#include "update/net/ppp_negotiation.h"

namespace foyer {

inline constexpr size_t kMaxPppCredential = 32;  // characters of the account and of the password

struct PppCredentials {
    std::string name;
    SecretBytes password;
};

enum class PppAuthState : uint8_t { Waiting, Succeeded, Failed };

// PAP (RFC 1334), resending its request until the peer answers.
class PapService {
public:
    PapService(PppLinkContext& link, const PppCredentials& credentials) : link_(link), credentials_(credentials) {}

    void Start(PppTime now);
    void PPP_PAP_Interpret(const PppControlPacket& packet);
    void Tick(PppTime now);
    PppAuthState State() const { return state_; }

private:
    void PapSendAuthenticate(PppTime now);

    PppLinkContext& link_;
    const PppCredentials& credentials_;
    PppAuthState state_ = PppAuthState::Waiting;
    uint8_t identifier_ = 0;
    PppTime resendAt_ = 0;
    unsigned triesLeft_ = 0;
    bool started_ = false;
};

// CHAP with MD5 (RFC 1994). The peer drives it: every challenge gets a response, and it may challenge again.
class CHAPService {
public:
    CHAPService(PppLinkContext& link, const PppCredentials& credentials) : link_(link), credentials_(credentials) {}

    void Start() { started_ = true; }
    void PPP_CHAP_Interpret(const PppControlPacket& packet);
    PppAuthState State() const { return state_; }

private:
    // The digest of the challenge, and our name.
    void ChapSendResponse(const PppControlPacket& challenge);

    PppLinkContext& link_;
    const PppCredentials& credentials_;
    PppAuthState state_ = PppAuthState::Waiting;
    bool started_ = false;
};

// MD5 of the identifier, the secret and the challenge, as a CHAP response carries it.
std::array<uint8_t, 16> ChapMd5(uint8_t identifier, Bytes secret, Bytes challenge);

}  // namespace foyer
