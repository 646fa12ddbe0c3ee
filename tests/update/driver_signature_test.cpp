#include "update/driver_signature.h"

#include <gtest/gtest.h>

#include "tests/support/paths.h"

namespace foyer::test {
namespace {

std::vector<uint8_t> Driver(std::string_view name) {
    return ReadHostFile(BuildPath("generated/update_samples/" + std::string(name) + ".efi"));
}

// forged_signature carries the trusted certificate with a signature that its key never made; mismatched_digest a
// true signature over attributes whose digest is not that of the contents they came with, which name another image.
// chain is signed by a key that the trusted certificate's key certified.
TEST(DriverSignature, OnlyAnIntactImageSignedWithTheBuildsKeyPasses) {
    for (const auto& [name, trusted] :
         {std::pair{"signed", true}, std::pair{"chain", true}, std::pair{"unsigned", false},
          std::pair{"altered", false}, std::pair{"other_key", false}, std::pair{"forged_signature", false},
          std::pair{"mismatched_digest", false}}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(HasTrustedSignature(Driver(name), UpdateSigningCertificate()), trusted);
    }
}

TEST(DriverSignature, ACutImageOrAnotherCertificateFails) {
    const auto signed_ = Driver("signed");
    for (size_t size : {size_t{0}, size_t{64}, signed_.size() / 2, signed_.size() - 1}) {
        EXPECT_FALSE(HasTrustedSignature(Bytes(signed_).first(size), UpdateSigningCertificate())) << size;
    }
    const Bytes certificate = UpdateSigningCertificate();
    EXPECT_FALSE(HasTrustedSignature(signed_, certificate.first(certificate.size() - 1)));
}

}  // namespace
}  // namespace foyer::test
