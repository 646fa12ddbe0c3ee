#include "boot/security/password_hash.h"

#include <algorithm>

#include "base/firmware.h"
#include "base/hardware.h"
#include "base/protocol.h"
#include "base/secret.h"
#include "mbedtls/md.h"
#include "mbedtls/pkcs5.h"
#include "mbedtls/sha256.h"
#include "uefi/rng.h"

namespace foyer {
namespace {

constexpr size_t kSaltBytes = 8;
constexpr size_t kHashBytes = 32;
constexpr size_t kStoredBytes = kSaltBytes + kHashBytes;
// Slow enough that guessing from a stolen copy costs, quick enough for the emulated processor at the prompt.
constexpr unsigned kIterations = 4096;

struct [[gnu::packed]] StoredPassword {
    uint8_t salt[kSaltBytes];
    uint8_t hash[kHashBytes];
};
static_assert(sizeof(StoredPassword) == kStoredBytes);

// A salt must only differ between two stores, so without the firmware's generator the clock and the cycle counter
// are stirred together.
void FillSalt(MutableBytes salt) {
    if (auto* rng = LocateProtocol<EFI_RNG_PROTOCOL>();
        rng && !EFI_ERROR(rng->GetRNG(rng, nullptr, salt.size(), salt.data())))
        return;
    static uint64_t calls = 0;
    struct {
        uint64_t cycles, calls;
        EFI_TIME time;
    } seed = {ReadTimeStampCounter(), ++calls, {}};
    RuntimeServices().GetTime(&seed.time, nullptr);
    uint8_t digest[32];
    mbedtls_sha256_ret(reinterpret_cast<const uint8_t*>(&seed), sizeof seed, digest, 0);
    std::copy_n(digest, salt.size(), salt.begin());
}

// The password's characters up to its end, as UTF-16 bytes in the order in which they are stored.
bool Derive(std::u16string_view text, Bytes salt, MutableBytes hash) {
    SecretText password(text.begin(), std::find(text.begin(), text.end(), u'\0'));
    UpperCaseChars(password);
    mbedtls_md_context_t context;
    mbedtls_md_init(&context);
    int status = mbedtls_md_setup(&context, mbedtls_md_info_from_type(MBEDTLS_MD_SHA256), 1);
    if (status == 0) {
        status = mbedtls_pkcs5_pbkdf2_hmac(&context, reinterpret_cast<const uint8_t*>(password.data()),
                                           password.size() * sizeof(char16_t), salt.data(), salt.size(), kIterations,
                                           hash.size(), hash.data());
    }
    mbedtls_md_free(&context);
    return status == 0;
}

}  // namespace

void UpperCaseChars(std::span<char16_t> text) {
    for (char16_t& c : text) {
        if (c >= u'a' && c <= u'z') c = static_cast<char16_t>(c - u'a' + u'A');
    }
}

// In place of a reversible mask, so that a copy of the store gives nothing away. A slot written in such a mask, or in
// clear upper case, as another firmware may have left it, matches no text: the prompt then fails three times and halts.
void EncodePassword(std::span<char16_t> slot) {
    MutableBytes bytes = AsMutableBytes(slot);
    StoredPassword stored{};
    FillSalt(stored.salt);
    stored.salt[0] |= 1;  // so that the stored form is never all zeros
    const SecretText text(slot.begin(), slot.end());
    const bool derived = bytes.size() >= kStoredBytes && Derive(AsText(text), stored.salt, stored.hash);
    std::ranges::fill(bytes, 0);
    if (derived) CopyBytes(bytes, AsBytes(stored));
    Wipe(AsMutableBytes(stored));
}

bool VerifyPassword(std::u16string_view typed, Bytes slot) {
    if (slot.size() < kStoredBytes) return false;
    StoredPassword stored;
    CopyBytes(AsMutableBytes(stored), slot.first(kStoredBytes));
    uint8_t hash[kHashBytes];
    bool derived = Derive(typed, stored.salt, hash);
    // Every byte is looked at, whichever differs first.
    uint8_t difference = 0;
    for (size_t i = 0; i < kHashBytes; ++i) difference |= hash[i] ^ stored.hash[i];
    for (uint8_t rest : slot.subspan(kStoredBytes)) difference |= rest;
    Wipe(AsMutableBytes(hash));
    return derived && difference == 0;
}

}  // namespace foyer
