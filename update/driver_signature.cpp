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

namespace foyer {
namespace {

using Digest = std::array<uint8_t, 32>;

constexpr uint16_t kDosSignature = 0x5A4D;  // "MZ"
constexpr size_t kNewHeaderOffset = 0x3C;
constexpr uint32_t kPeSignature = 0x00004550;  // "PE\0\0"
constexpr uint16_t kPe32Magic = 0x10B;
constexpr uint16_t kPe32PlusMagic = 0x20B;
constexpr size_t kChecksumOffset = 64;  // in the optional header, for both kinds
constexpr size_t kHeadersSizeOffset = 60;
constexpr size_t kSecurityDirectory = 4;
constexpr size_t kDirectorySize = 8;
constexpr size_t kSectionHeaderSize = 40;
constexpr uint16_t kCertificateRevision = 0x0200;
constexpr uint16_t kPkcsSignedData = 0x0002;
constexpr size_t kCertificateHeaderSize = 8;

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

Digest Sha256(std::initializer_list<Bytes> parts) {
    mbedtls_sha256_context context;
    mbedtls_sha256_init(&context);
    mbedtls_sha256_starts_ret(&context, 0);
    for (Bytes part : parts) mbedtls_sha256_update_ret(&context, part.data(), part.size());
    Digest digest{};
    mbedtls_sha256_finish_ret(&context, digest.data());
    mbedtls_sha256_free(&context);
    return digest;
}

struct PeLayout {
    Digest hash;        // the image's own, which leaves out the checksum and the certificates
    Bytes certificate;  // the first entry of the certificate table
};

struct Range {
    size_t start, end;
};

// The hash covers the headers but the checksum and the certificate table's entry, then the sections in file order,
// then what follows them up to the certificate table.
std::optional<PeLayout> ReadPeLayout(Bytes image) {
    ByteReader in(image);
    const uint16_t dosSignature = in.U16();
    in.Seek(kNewHeaderOffset);
    const size_t peHeader = in.U32();
    in.Seek(peHeader);
    const uint32_t peSignature = in.U32();
    in.Skip(2);
    const uint16_t sectionCount = in.U16();
    in.Skip(12);
    const uint16_t optionalSize = in.U16();
    in.Skip(2);
    const size_t optional = in.Offset();
    const uint16_t magic = in.U16();
    in.Seek(optional + kHeadersSizeOffset);
    const size_t headersSize = in.U32();
    const size_t directories = optional + (magic == kPe32PlusMagic ? 112 : 96);
    in.Seek(directories - sizeof(uint32_t));
    const uint32_t directoryCount = in.U32();
    const size_t securityEntry = directories + kSecurityDirectory * kDirectorySize;
    in.Seek(securityEntry);
    const size_t certificateOffset = in.U32();
    const size_t certificateSize = in.U32();
    if (!in.Ok() || dosSignature != kDosSignature || peSignature != kPeSignature ||
        (magic != kPe32Magic && magic != kPe32PlusMagic) || directoryCount <= kSecurityDirectory ||
        securityEntry + kDirectorySize > headersSize || headersSize > image.size() || certificateSize == 0 ||
        certificateOffset < headersSize || certificateOffset > image.size() ||
        certificateSize > image.size() - certificateOffset)
        return std::nullopt;

    std::vector<Range> sections;
    in.Seek(optional + optionalSize);
    for (uint16_t i = 0; i < sectionCount; ++i) {
        const Bytes header = in.Bytes(kSectionHeaderSize);
        ByteReader fields(header.subspan(std::min<size_t>(16, header.size())));
        const size_t rawSize = fields.U32();
        const size_t rawStart = fields.U32();
        if (!in.Ok() || !fields.Ok() || rawStart > certificateOffset || rawSize > certificateOffset - rawStart)
            return std::nullopt;
        if (rawSize != 0) sections.push_back({rawStart, rawStart + rawSize});
    }
    std::ranges::sort(sections, {}, &Range::start);

    const size_t checksum = optional + kChecksumOffset;
    mbedtls_sha256_context context;
    mbedtls_sha256_init(&context);
    mbedtls_sha256_starts_ret(&context, 0);
    const auto add = [&context, image](size_t start, size_t end) {
        mbedtls_sha256_update_ret(&context, image.data() + start, end - start);
    };
    add(0, checksum);
    add(checksum + sizeof(uint32_t), securityEntry);
    add(securityEntry + kDirectorySize, headersSize);
    size_t hashed = headersSize;
    for (const Range& section : sections) {
        add(section.start, section.end);
        hashed += section.end - section.start;
    }
    if (hashed < certificateOffset) add(hashed, certificateOffset);
    PeLayout layout{};
    mbedtls_sha256_finish_ret(&context, layout.hash.data());
    mbedtls_sha256_free(&context);

    ByteReader table(image.subspan(certificateOffset, certificateSize));
    const size_t length = table.U32();
    const uint16_t revision = table.U16();
    const uint16_t type = table.U16();
    if (!table.Ok() || revision != kCertificateRevision || type != kPkcsSignedData ||
        length <= kCertificateHeaderSize || length > certificateSize)
        return std::nullopt;
    layout.certificate = image.subspan(certificateOffset + kCertificateHeaderSize, length - kCertificateHeaderSize);
    return layout;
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
    const auto layout = ReadPeLayout(image);
    if (!layout) return false;
    const auto data = ReadSignedData(layout->certificate);
    if (!data || !Same(data->imageDigest, layout->hash)) return false;
    if (!Same(data->messageDigest, Sha256({data->indirectContents}))) return false;

    Certificates anchor, embedded;
    if (!anchor.Add(trusted)) return false;
    mbedtls_x509_crt* signer = FindSigner(embedded, *data);
    if (!signer || !SignerIsTrusted(*signer, anchor)) return false;

    // What was signed is the attributes as a set, where the signer info holds them under an implicit tag.
    std::vector<uint8_t> signedAttributes(data->attributes.begin(), data->attributes.end());
    signedAttributes[0] = kSet;
    const Digest digest = Sha256({signedAttributes});
    return mbedtls_pk_verify(&signer->pk, MBEDTLS_MD_SHA256, digest.data(), digest.size(), data->signature.data(),
                             data->signature.size()) == 0;
}

}  // namespace foyer
