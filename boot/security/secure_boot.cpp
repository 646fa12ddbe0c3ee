#include "boot/security/secure_boot.h"

#include <algorithm>
#include <array>

#include "base/byte_reader.h"
#include "base/protocol.h"
#include "base/variable.h"
#include "engine/browser/form_browser.h"
#include "foyer/hash_service.h"
#include "foyer/main_form_set.h"
#include "generated/certificate_digests.h"
#include "uefi/hash.h"
#include "uefi/image_security.h"
#include "uefi/runtime_services.h"

namespace foyer {
namespace {

constexpr size_t kLargestList = 0x20000;
constexpr size_t kSmallestList = sizeof(EFI_SIGNATURE_LIST) + sizeof(EFI_GUID) + 1;
// A certificate list holds at least an owner and a little of a certificate.
constexpr size_t kSmallestCertificateList = 76;

constexpr char16_t kSecureVarPresentName[] = u"SecureVarPresent";

enum class KeyState : uint8_t { Absent = 0, Present = 1, Default = 2, ExtendsDefault = 3, RecognisedCertificate = 4 };

struct KeyVariable {
    const char16_t* name;
    const EFI_GUID& vendor;
    const char16_t* defaultName;
};

constexpr KeyVariable kKeyVariables[] = {
    {u"dbx", EFI_IMAGE_SECURITY_DATABASE_GUID, u"dbxDefault"},
    {u"dbt", EFI_IMAGE_SECURITY_DATABASE_GUID, u"dbtDefault"},
    {u"dbr", EFI_IMAGE_SECURITY_DATABASE_GUID, u"dbrDefault"},
    {u"db", EFI_IMAGE_SECURITY_DATABASE_GUID, u"dbDefault"},
    {u"KEK", EFI_GLOBAL_VARIABLE_GUID, u"KEKDefault"},
    {u"PK", EFI_GLOBAL_VARIABLE_GUID, u"PKDefault"},
};

constexpr const EFI_GUID* kSignatureTypes[] = {
    &EFI_CERT_X509_SHA256_GUID,    &EFI_CERT_X509_SHA384_GUID,  &EFI_CERT_X509_SHA512_GUID,
    &EFI_CERT_SHA256_GUID,         &EFI_CERT_X509_GUID,         &EFI_CERT_RSA2048_GUID,
    &EFI_CERT_RSA2048_SHA256_GUID, &EFI_CERT_RSA2048_SHA1_GUID, &EFI_CERT_EXTERNAL_MANAGEMENT_GUID,
};

using Digest = std::array<uint8_t, 32>;

// Located when it is first needed: a platform driver provides it.
HashServiceProtocol* HashService() {
    static HashServiceProtocol* service = nullptr;
    if (service == nullptr) service = LocateProtocol<HashServiceProtocol>();
    return service;
}

struct ListView {
    EFI_SIGNATURE_LIST header;
    Bytes bytes;  // the whole list
};

// The lists one after another, each checked to lie wholly within the buffer.
std::vector<ListView> SplitLists(Bytes data, size_t smallest) {
    std::vector<ListView> lists;
    ByteReader in(data);
    while (in.Remaining() >= sizeof(EFI_SIGNATURE_LIST)) {
        const auto header = LoadAt<EFI_SIGNATURE_LIST>(data, in.Offset());
        if (!header || header->SignatureListSize < smallest || header->SignatureListSize > kLargestList ||
            header->SignatureListSize > in.Remaining())
            break;
        lists.push_back({*header, in.Bytes(header->SignatureListSize)});
    }
    return lists;
}

std::optional<size_t> CountSignatures(const EFI_SIGNATURE_LIST& list) {
    const bool known =
        std::ranges::any_of(kSignatureTypes, [&](const EFI_GUID* type) { return *type == list.SignatureType; });
    if (!known || list.SignatureListSize < kSmallestList || list.SignatureListSize > kLargestList ||
        list.SignatureHeaderSize != 0 || list.SignatureSize == 0)
        return std::nullopt;
    return (list.SignatureListSize - sizeof(EFI_SIGNATURE_LIST) + list.SignatureSize - 1) / list.SignatureSize;
}

// One of the two certificates that the build was told to recognise, the board's own unless it was told otherwise.
bool HoldsRecognisedCertificate(Bytes data) {
    for (const ListView& list : SplitLists(data, kSmallestCertificateList)) {
        if (list.header.SignatureType != EFI_CERT_X509_GUID && list.header.SignatureType != EFI_CERT_RSA2048_GUID)
            continue;
        ByteReader in(list.bytes);
        in.Skip(sizeof(EFI_SIGNATURE_LIST) + list.header.SignatureHeaderSize + sizeof(EFI_GUID));
        const Bytes certificate =
            in.Bytes(list.header.SignatureSize - std::min<size_t>(list.header.SignatureSize, sizeof(EFI_GUID)));
        if (!in.Ok()) continue;
        // Without the platform's hash service no certificate is recognised.
        HashServiceProtocol* hash = HashService();
        Digest digest;
        if (hash == nullptr || EFI_ERROR(hash->Hash(hash, &EFI_HASH_ALGORITHM_SHA256_GUID, certificate.data(),
                                                    certificate.size(), digest.data())))
            return false;
        if (std::ranges::find(kRecognisedCertificateDigests, digest) != std::end(kRecognisedCertificateDigests))
            return true;
    }
    return false;
}

KeyState DefaultState(Bytes data, Bytes defaults) {
    for (const ListView& list : SplitLists(data, kSmallestList)) {
        const size_t start = static_cast<size_t>(list.bytes.data() - data.data());
        if (data.size() - start < defaults.size()) break;
        if (std::ranges::equal(data.subspan(start, defaults.size()), defaults))
            return data.size() > defaults.size() ? KeyState::ExtendsDefault : KeyState::Default;
    }
    return KeyState::Present;
}

void PublishSecureBootVariables(Bytes present) {
    SetBrowserData(present, kMainFormSetGuid, kSecureVarPresentName);
    for (const char16_t* mode : {u"SetupMode", u"SecureBoot", u"VendorKeys", u"AuditMode", u"DeployedMode"}) {
        SetBrowserData(ReadVariable(mode, EFI_GLOBAL_VARIABLE_GUID).ValueOr({}), EFI_GLOBAL_VARIABLE_GUID, mode);
    }
}

}  // namespace

std::optional<size_t> ValidateSignatureLists(Bytes lists) {
    if (lists.empty() || lists.size() > kLargestList) return std::nullopt;
    size_t count = 0;
    size_t offset = 0;
    bool any = false;
    while (const auto header = LoadAt<EFI_SIGNATURE_LIST>(lists, offset)) {
        // What is left is too short for the list it claims: the walk ends there.
        if (header->SignatureListSize > lists.size() - offset) break;
        const std::optional<size_t> signatures = CountSignatures(*header);
        if (!signatures) return std::nullopt;
        count += *signatures;
        any = true;
        offset += header->SignatureListSize;
    }
    return any ? std::optional(count) : std::nullopt;
}

void RefreshSecureBootState() {
    std::array<KeyState, std::size(kKeyVariables)> present{};
    for (size_t i = 0; i < std::size(kKeyVariables); ++i) {
        const KeyVariable& key = kKeyVariables[i];
        const Result<Buffer> data = ReadVariable(key.name, key.vendor);
        if (!data) continue;
        if (!ValidateSignatureLists(*data)) return;  // the state shown so far stays
        present[i] = KeyState::Present;
        if (const Result<Buffer> defaults = ReadVariable(key.defaultName, EFI_GLOBAL_VARIABLE_GUID);
            defaults && !defaults->empty())
            present[i] = DefaultState(*data, *defaults);
        if (HoldsRecognisedCertificate(*data)) present[i] = KeyState::RecognisedCertificate;
    }
    // Unchanged, it is not written again; a machine without keys reads the same without it, since the forms are handed
    // the six bytes below all the same, and leaving setup without a save then writes nothing at all.
    const Buffer stored = ReadVariable(kSecureVarPresentName, kMainFormSetGuid).ValueOr({});
    const bool noKeys = std::ranges::all_of(present, [](KeyState state) { return state == KeyState::Absent; });
    if (stored.empty() ? !noKeys : !std::ranges::equal(stored, AsBytes(present)))
        WriteVariable(kSecureVarPresentName, kMainFormSetGuid, EFI_VARIABLE_BOOTSERVICE_ACCESS, AsBytes(present));
    PublishSecureBootVariables(AsBytes(present));
}

}  // namespace foyer
