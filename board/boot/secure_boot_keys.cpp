#include "board/boot/secure_boot_keys.h"

#include "base/byte_writer.h"
#include "base/result.h"
#include "base/variable.h"
#include "uefi/image_security.h"
#include "uefi/runtime_services.h"

namespace foyer::board {

// The certificates, made for this board; their private keys were not kept.
Bytes PlatformKeyCertificate();
Bytes KeyExchangeKeyCertificate();
Bytes SignatureDatabaseCertificate();

namespace {

constexpr EFI_GUID kKeyOwner = "2B6E3A91-7C05-4F48-9D1E-A5C34F82B670"_guid;

// One list of one X.509 certificate.
ByteWriter CertificateList(Bytes certificate) {
    const auto signatureSize = static_cast<uint32_t>(sizeof(EFI_GUID) + certificate.size());
    ByteWriter list;
    list.Write(
        EFI_SIGNATURE_LIST{.SignatureType = EFI_CERT_X509_GUID,
                           .SignatureListSize = static_cast<uint32_t>(sizeof(EFI_SIGNATURE_LIST)) + signatureSize,
                           .SignatureHeaderSize = 0,
                           .SignatureSize = signatureSize});
    list.Guid(kKeyOwner).Bytes(certificate);
    return list;
}

EFI_STATUS PublishDefault(const char16_t* name, Bytes certificate) {
    if (ReadVariable(name, EFI_GLOBAL_VARIABLE_GUID)) return EFI_SUCCESS;
    constexpr uint32_t kVolatileRuntime = EFI_VARIABLE_BOOTSERVICE_ACCESS | EFI_VARIABLE_RUNTIME_ACCESS;
    return WriteVariable(name, EFI_GLOBAL_VARIABLE_GUID, kVolatileRuntime, CertificateList(certificate).View());
}

}  // namespace

EFI_STATUS InstallSecureBootDefaults() {
    RETURN_IF_ERROR(PublishDefault(u"PKDefault", PlatformKeyCertificate()));
    RETURN_IF_ERROR(PublishDefault(u"KEKDefault", KeyExchangeKeyCertificate()));
    return PublishDefault(u"dbDefault", SignatureDatabaseCertificate());
}

}  // namespace foyer::board
