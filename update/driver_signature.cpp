#include "update/driver_signature.h"

#include <algorithm>
#include <array>
#include <mbedtls/asn1.h>
#include <mbedtls/sha256.h>
#include <mbedtls/x509_crt.h>
#include <optional>
#include <utility>
#include <vector>

#include "base/byte_reader.h"
#include "uefi/pe_image.h"

namespace foyer {
namespace {

using Digest = std::array<uint8_t, 32>;

// Object identifiers, as their DER contents.
constexpr uint8_t kSignedDataOid[] = {0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x07, 0x02};
constexpr uint8_t kIndirectDataOid[] = {0x2B, 0x06, 0x01, 0x04, 0x01, 0x82, 0x37, 0x02, 0x01, 0x04};
constexpr uint8_t kSha256Oid[] = {0x60, 0x86, 0x48, 0x01, 0x65, 0x03, 0x04, 0x02, 0x01};
constexpr uint8_t kContentTypeOid[] = {0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x09, 0x03};
constexpr uint8_t kMessageDigestOid[] = {0x2A, 0x86, 0x48, 0x86, 0xF7, 0x0D, 0x01, 0x09, 0x04};

constexpr int kSequence = MBEDTLS_ASN1_CONSTRUCTED | MBEDTLS_ASN1_SEQUENCE;
constexpr int kSet = MBEDTLS_ASN1_CONSTRUCTED | MBEDTLS_ASN1_SET;
constexpr int kExplicit0 = MBEDTLS_ASN1_CONTEXT_SPECIFIC | MBEDTLS_ASN1_CONSTRUCTED | 0;
constexpr int kExplicit1 = MBEDTLS_ASN1_CONTEXT_SPECIFIC | MBEDTLS_ASN1_CONSTRUCTED | 1;

bool Same(Bytes a, Bytes b) {
    return std::ranges::equal(a, b);
}

// DER elements one after another. A wrong tag or length fails it, and every later read.
class DerReader {
public:
    explicit DerReader(Bytes bytes) : next_(const_cast<uint8_t*>(bytes.data())), end_(next_ + bytes.size()) {}

    bool Ok() const { return ok_; }
    bool AtEnd() const { return next_ == end_; }
    bool Next(int tag) const { return ok_ && next_ != end_ && *next_ == tag; }

    // The element's contents.
    Bytes Take(int tag) { return Read(tag).contents; }
    // The element with its tag and length.
    Bytes TakeWhole(int tag) { return Read(tag).whole; }
    void Skip(int tag) { Read(tag); }
    void SkipIf(int tag) {
        if (Next(tag)) Read(tag);
    }
    bool TakeOid(Bytes oid) { return Same(Take(MBEDTLS_ASN1_OID), oid) && ok_; }

private:
    struct Element {
        Bytes whole, contents;
    };
    Element Read(int tag) {
        unsigned char* start = next_;
        size_t length = 0;
        if (!ok_ || mbedtls_asn1_get_tag(&next_, end_, &length, tag) != 0) {
            ok_ = false;
            return {};
        }
        const Bytes contents(next_, length);
        next_ += length;
        return {Bytes(start, next_), contents};
    }

    unsigned char* next_;
    unsigned char* end_;
    bool ok_ = true;
};

Digest Sha256(std::span<const Bytes> parts) {
    mbedtls_sha256_context context;
    mbedtls_sha256_init(&context);
    mbedtls_sha256_starts_ret(&context, 0);
    for (Bytes part : parts) mbedtls_sha256_update_ret(&context, part.data(), part.size());
    Digest digest{};
    mbedtls_sha256_finish_ret(&context, digest.data());
    mbedtls_sha256_free(&context);
    return digest;
}

struct Range {
    size_t start, end;
};

struct PeHeaders {
    size_t checksum;       // where the optional header's checksum stands
    size_t securityEntry;  // and the certificate table's entry
    size_t headersSize;
    EFI_IMAGE_DATA_DIRECTORY certificates;
    std::vector<Range> sections;  // in file order
};

std::optional<PeHeaders> ReadPeHeaders(Bytes image) {
    ByteReader in(image);
    const auto dos = in.Read<EFI_IMAGE_DOS_HEADER>();
    in.Seek(dos.e_lfanew);
    const uint32_t signature = in.U32();
    const auto file = in.Read<EFI_IMAGE_FILE_HEADER>();
    const size_t optional = in.Offset();
    const auto common = in.Read<EFI_IMAGE_OPTIONAL_HEADER_COMMON>();
    const bool wide = common.Magic == EFI_IMAGE_NT_OPTIONAL_HDR64_MAGIC;
    in.Seek(optional + (wide ? EFI_IMAGE_RVA_COUNT_OFFSET64 : EFI_IMAGE_RVA_COUNT_OFFSET32));
    const uint32_t directoryCount = in.U32();
    const size_t securityEntry = in.Offset() + EFI_IMAGE_DIRECTORY_ENTRY_SECURITY * sizeof(EFI_IMAGE_DATA_DIRECTORY);
    in.Seek(securityEntry);
    PeHeaders headers{optional + offsetof(EFI_IMAGE_OPTIONAL_HEADER_COMMON, CheckSum), securityEntry,
                      common.SizeOfHeaders, in.Read<EFI_IMAGE_DATA_DIRECTORY>()};
    const size_t tableStart = headers.certificates.VirtualAddress;
    if (!in.Ok() || dos.e_magic != EFI_IMAGE_DOS_SIGNATURE || signature != EFI_IMAGE_NT_SIGNATURE ||
        (!wide && common.Magic != EFI_IMAGE_NT_OPTIONAL_HDR32_MAGIC) ||
        directoryCount <= EFI_IMAGE_DIRECTORY_ENTRY_SECURITY ||
        securityEntry + sizeof(EFI_IMAGE_DATA_DIRECTORY) > headers.headersSize || headers.headersSize > tableStart ||
        headers.certificates.Size == 0 || tableStart > image.size() ||
        headers.certificates.Size > image.size() - tableStart)
        return std::nullopt;

    in.Seek(optional + file.SizeOfOptionalHeader);
    for (uint16_t i = 0; i < file.NumberOfSections; ++i) {
        const auto section = in.Read<EFI_IMAGE_SECTION_HEADER>();
        const size_t start = section.PointerToRawData, size = section.SizeOfRawData;
        if (!in.Ok() || start > tableStart || size > tableStart - start) return std::nullopt;
        if (size != 0) headers.sections.push_back({start, start + size});
    }
    std::ranges::sort(headers.sections, {}, &Range::start);
    return headers;
}

// The image's own hash covers the headers but for the checksum and the certificate table's entry, then the sections
// in file order, then whatever follows them up to the certificate table.
Digest ImageHash(Bytes image, const PeHeaders& headers) {
    const size_t tableStart = headers.certificates.VirtualAddress;
    std::vector<Bytes> parts = {
        image.subspan(0, headers.checksum),
        image.subspan(headers.checksum + sizeof(uint32_t), headers.securityEntry - headers.checksum - sizeof(uint32_t)),
        image.subspan(headers.securityEntry + sizeof(EFI_IMAGE_DATA_DIRECTORY),
                      headers.headersSize - headers.securityEntry - sizeof(EFI_IMAGE_DATA_DIRECTORY)),
    };
    size_t hashed = headers.headersSize;
    for (const Range& section : headers.sections) {
        parts.push_back(image.subspan(section.start, section.end - section.start));
        hashed += section.end - section.start;
    }
    if (hashed < tableStart) parts.push_back(image.subspan(hashed, tableStart - hashed));
    return Sha256(parts);
}

// The signature of the first entry of the certificate table.
std::optional<Bytes> EmbeddedSignature(Bytes image, const PeHeaders& headers) {
    const Bytes table = image.subspan(headers.certificates.VirtualAddress, headers.certificates.Size);
    ByteReader in(table);
    const auto entry = in.Read<WIN_CERTIFICATE>();
    if (!in.Ok() || entry.wRevision != WIN_CERT_REVISION_2_0 ||
        entry.wCertificateType != WIN_CERT_TYPE_PKCS_SIGNED_DATA || entry.dwLength <= sizeof entry ||
        entry.dwLength > table.size())
        return std::nullopt;
    return table.subspan(sizeof entry, entry.dwLength - sizeof entry);
}

struct SignedData {
    Bytes indirectContents;  // what the message digest covers: the contents of the indirect data's sequence
    Bytes imageDigest;
    Bytes certificates;
    Bytes issuer;  // of the signer, tag included
    Bytes serial;
    Bytes attributes;  // tag included
    Bytes messageDigest;
    Bytes signature;
};

bool ReadAttributes(Bytes attributes, SignedData& data) {
    bool contentTypeMatches = false;
    DerReader in(attributes);
    while (in.Ok() && !in.AtEnd()) {
        DerReader attribute(in.Take(kSequence));
        const Bytes type = attribute.Take(MBEDTLS_ASN1_OID);
        DerReader values(attribute.Take(kSet));
        if (Same(type, kContentTypeOid)) contentTypeMatches = Same(values.Take(MBEDTLS_ASN1_OID), kIndirectDataOid);
        if (Same(type, kMessageDigestOid)) data.messageDigest = values.Take(MBEDTLS_ASN1_OCTET_STRING);
        if (!attribute.Ok() || !values.Ok()) return false;
    }
    return in.Ok() && contentTypeMatches && data.messageDigest.size() == sizeof(Digest);
}

// The attributes' own elements, inside the implicit tag that stands for their set.
Bytes SignedAttributeSet(Bytes attributes) {
    return DerReader(attributes).Take(kExplicit0);
}

bool IsSha256(Bytes algorithm) {
    DerReader in(algorithm);
    return in.TakeOid(kSha256Oid);
}

std::optional<SignedData> ReadSignedData(Bytes der) {
    SignedData data;
    DerReader info(DerReader(der).Take(kSequence));
    if (!info.TakeOid(kSignedDataOid)) return std::nullopt;
    DerReader signedData(DerReader(info.Take(kExplicit0)).Take(kSequence));
    signedData.Skip(MBEDTLS_ASN1_INTEGER);
    signedData.Skip(kSet);

    DerReader content(signedData.Take(kSequence));
    if (!content.TakeOid(kIndirectDataOid)) return std::nullopt;
    data.indirectContents = DerReader(content.Take(kExplicit0)).Take(kSequence);
    DerReader indirect(data.indirectContents);
    indirect.Skip(kSequence);
    DerReader digestInfo(indirect.Take(kSequence));
    const bool imageDigestIsSha256 = IsSha256(digestInfo.Take(kSequence));
    data.imageDigest = digestInfo.Take(MBEDTLS_ASN1_OCTET_STRING);

    data.certificates = signedData.Next(kExplicit0) ? signedData.Take(kExplicit0) : Bytes{};
    signedData.SkipIf(kExplicit1);
    DerReader signers(signedData.Take(kSet));
    DerReader signer(signers.Take(kSequence));
    signer.Skip(MBEDTLS_ASN1_INTEGER);
    DerReader issuerAndSerial(signer.Take(kSequence));
    data.issuer = issuerAndSerial.TakeWhole(kSequence);
    data.serial = issuerAndSerial.Take(MBEDTLS_ASN1_INTEGER);
    const bool signerDigestIsSha256 = IsSha256(signer.Take(kSequence));
    data.attributes = signer.TakeWhole(kExplicit0);
    signer.Skip(kSequence);
    data.signature = signer.Take(MBEDTLS_ASN1_OCTET_STRING);

    const bool ok = info.Ok() && signedData.Ok() && content.Ok() && indirect.Ok() && digestInfo.Ok() && signers.Ok() &&
                    signer.Ok() && issuerAndSerial.Ok();
    if (!ok || !imageDigestIsSha256 || !signerDigestIsSha256 || data.imageDigest.size() != sizeof(Digest) ||
        !ReadAttributes(SignedAttributeSet(data.attributes), data))
        return std::nullopt;
    return data;
}

// Owns a parsed certificate chain.
class Certificates {
public:
    Certificates() { mbedtls_x509_crt_init(&chain_); }
    Certificates(const Certificates&) = delete;
    Certificates& operator=(const Certificates&) = delete;
    ~Certificates() { mbedtls_x509_crt_free(&chain_); }

    bool Add(Bytes der) { return mbedtls_x509_crt_parse_der(&chain_, der.data(), der.size()) == 0; }
    mbedtls_x509_crt* Chain() { return &chain_; }

private:
    mbedtls_x509_crt chain_;
};

Bytes View(const mbedtls_x509_buf& buffer) {
    return {buffer.p, buffer.len};
}

// The embedded certificate that the signer names by issuer and serial number.
mbedtls_x509_crt* FindSigner(Certificates& embedded, const SignedData& data) {
    DerReader in(data.certificates);
    while (in.Ok() && !in.AtEnd()) {
        if (!embedded.Add(in.TakeWhole(kSequence))) return nullptr;
    }
    for (mbedtls_x509_crt* certificate = embedded.Chain(); certificate && certificate->raw.p;
         certificate = certificate->next) {
        if (Same(View(certificate->issuer_raw), data.issuer) && Same(View(certificate->serial), data.serial))
            return certificate;
    }
    return nullptr;
}

bool SignerIsTrusted(mbedtls_x509_crt& signer, Certificates& trusted) {
    if (Same(View(signer.raw), View(trusted.Chain()->raw))) return true;
    uint32_t flags = 0;
    mbedtls_x509_crt* next = std::exchange(signer.next, nullptr);  // the signer alone, against the trusted one
    const int result = mbedtls_x509_crt_verify(&signer, trusted.Chain(), nullptr, nullptr, &flags, nullptr, nullptr);
    signer.next = next;
    return result == 0 && flags == 0;
}

}  // namespace

bool HasTrustedSignature(Bytes image, Bytes trusted) {
    const auto headers = ReadPeHeaders(image);
    const auto signature = headers ? EmbeddedSignature(image, *headers) : std::nullopt;
    const auto data = signature ? ReadSignedData(*signature) : std::nullopt;
    if (!data || !Same(data->imageDigest, ImageHash(image, *headers))) return false;
    if (!Same(data->messageDigest, Sha256(std::array{data->indirectContents}))) return false;

    Certificates anchor, embedded;
    if (!anchor.Add(trusted)) return false;
    mbedtls_x509_crt* signer = FindSigner(embedded, *data);
    if (!signer || !SignerIsTrusted(*signer, anchor)) return false;

    // What was signed is the attributes as a set, where the signer info holds them under an implicit tag.
    std::vector<uint8_t> signedAttributes(data->attributes.begin(), data->attributes.end());
    signedAttributes[0] = kSet;
    const Digest digest = Sha256(std::array{Bytes(signedAttributes)});
    return mbedtls_pk_verify(&signer->pk, MBEDTLS_MD_SHA256, digest.data(), digest.size(), data->signature.data(),
                             data->signature.size()) == 0;
}

}  // namespace foyer
