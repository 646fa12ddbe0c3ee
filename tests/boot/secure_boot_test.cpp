// The key databases as setup's secure-boot pages see them.
#include "boot/security/secure_boot.h"

#include "base/byte_writer.h"
#include "foyer/hash_service.h"
#include "foyer/main_form_set.h"
#include "tests/support/driver.h"
#include "uefi/image_security.h"

namespace foyer::test {
namespace {

std::vector<uint8_t> List(const EFI_GUID& type, uint32_t listSize, uint32_t signatureSize, uint32_t headerSize = 0) {
    ByteWriter out;
    out.Write(EFI_SIGNATURE_LIST{type, listSize, headerSize, signatureSize});
    std::vector<uint8_t> bytes = out.Take();
    bytes.resize(std::max<size_t>(listSize, sizeof(EFI_SIGNATURE_LIST)), 0xA5);
    return bytes;
}

std::vector<uint8_t> Join(std::initializer_list<std::vector<uint8_t>> lists) {
    std::vector<uint8_t> all;
    for (const auto& list : lists) all.insert(all.end(), list.begin(), list.end());
    return all;
}

std::vector<uint8_t> Truncated(std::vector<uint8_t> bytes, size_t size) {
    bytes.resize(size);
    return bytes;
}

TEST(SignatureLists, AreCheckedAndCounted) {
    const struct {
        std::vector<uint8_t> bytes;
        std::optional<size_t> count;
    } cases[] = {
        {List(EFI_CERT_X509_GUID, 76, 48), 1},
        {List(EFI_CERT_SHA256_GUID, 28 + 3 * 48, 48), 3},
        {Join({List(EFI_CERT_SHA256_GUID, 76, 48), List(EFI_CERT_X509_GUID, 76, 24)}), 3},
        {List(EFI_CERT_X509_GUID, 44, 16), std::nullopt},
        {List(EFI_CERT_X509_GUID, 76, 48, 4), std::nullopt},
        {List(EFI_CERT_X509_GUID, 76, 0), std::nullopt},
        {List(kMainFormSetGuid, 76, 48), std::nullopt},
        {{}, std::nullopt},
        // A list that claims more than there is ends the walk, and is never read.
        {Truncated(Join({List(EFI_CERT_SHA256_GUID, 76, 48), List(kMainFormSetGuid, 2000, 48)}), 76 + 50), 1},
    };
    for (const auto& [bytes, count] : cases) EXPECT_EQ(ValidateSignatureLists(bytes), count) << bytes.size();
}

class SecureVarPresent : public DriverTest {
protected:
    SecureVarPresent() { StartDriver("without=pointer"); }

    static std::vector<uint8_t> Refreshed() {
        RefreshSecureBootState();
        return VariableBytes(u"SecureVarPresent", kMainFormSetGuid);
    }
};

TEST_F(SecureVarPresent, FollowsTheKeysAndTheirDefaults) {
    const auto db = List(EFI_CERT_X509_GUID, 100, 72);
    const auto more = List(EFI_CERT_SHA256_GUID, 76, 48);
    PutVariable(u"db", EFI_IMAGE_SECURITY_DATABASE_GUID, db);
    PutVariable(u"dbDefault", EFI_GLOBAL_VARIABLE_GUID, db);
    PutVariable(u"KEK", EFI_GLOBAL_VARIABLE_GUID, Join({more, db}));
    PutVariable(u"KEKDefault", EFI_GLOBAL_VARIABLE_GUID, db);
    PutVariable(u"dbx", EFI_IMAGE_SECURITY_DATABASE_GUID, more);
    EXPECT_EQ(Refreshed(), (std::vector<uint8_t>{1, 0, 0, 2, 3, 0}));

    PutVariable(u"PK", EFI_GLOBAL_VARIABLE_GUID, more);
    EXPECT_EQ(Refreshed(), (std::vector<uint8_t>{1, 0, 0, 2, 3, 1}));

    // A malformed database leaves what was shown before.
    PutVariable(u"dbt", EFI_IMAGE_SECURITY_DATABASE_GUID, List(EFI_CERT_X509_GUID, 44, 16));
    PutVariable(u"PK", EFI_GLOBAL_VARIABLE_GUID, {});
    EXPECT_EQ(Refreshed(), (std::vector<uint8_t>{1, 0, 0, 2, 3, 1}));
}

// The build recognises the board's key-exchange and database certificates: those two are named, through the
// platform's hash service, and the platform key counts as a default only. Without the service nothing is recognised.
TEST_F(SecureVarPresent, TheBoardsFactoryKeysAreOneCertificateEachAndTwoOfThemAreRecognised) {
    for (const char16_t* name : {u"PKDefault", u"KEKDefault", u"dbDefault"}) {
        EXPECT_EQ(ValidateSignatureLists(VariableBytes(name)), 1u);
    }
    PutVariable(u"PK", EFI_GLOBAL_VARIABLE_GUID, VariableBytes(u"PKDefault"));
    PutVariable(u"KEK", EFI_GLOBAL_VARIABLE_GUID, VariableBytes(u"KEKDefault"));
    PutVariable(u"db", EFI_IMAGE_SECURITY_DATABASE_GUID, VariableBytes(u"dbDefault"));
    RunBoot([] { EXPECT_EQ(Refreshed(), (std::vector<uint8_t>{0, 0, 0, 4, 4, 2})); });
    RemoveProtocol(HashServiceProtocol::kGuid);
    EXPECT_EQ(Refreshed(), (std::vector<uint8_t>{0, 0, 0, 2, 2, 2}));
}

}  // namespace
}  // namespace foyer::test
