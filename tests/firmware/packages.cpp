// Packages as a driver makes them. They go into whichever HII database is there: the in-memory one or the
// firmware's own, so that a probe on the emulator can publish forms as a test does.
#include "base/byte_writer.h"
#include "base/protocol.h"
#include "tests/firmware/hii.h"
#include "uefi/hii_packages.h"

namespace foyer::test {
namespace {

constexpr EFI_STRING_ID kLanguageNameId = 1;

}  // namespace

Package MakePackage(uint8_t type, Bytes body) {
    const auto length = static_cast<uint32_t>(sizeof(EFI_HII_PACKAGE_HEADER) + body.size());
    return ByteWriter().Write(EFI_HII_PACKAGE_HEADER{length, type}).Bytes(body).Take();
}

std::vector<uint8_t> MakePackageList(const EFI_GUID& guid, const std::vector<Package>& packages) {
    ByteWriter body;
    for (const Package& package : packages) body.Bytes(package);
    body.Bytes(MakePackage(EFI_HII_PACKAGE_END, {}));
    return ByteWriter().Guid(guid).U32(sizeof(EFI_HII_PACKAGE_LIST_HEADER) + body.Size()).Bytes(body.View()).Take();
}

EFI_HII_HANDLE AddPackageList(Bytes list, EFI_HANDLE driver) {
    auto* database = LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
    EFI_HII_HANDLE handle = nullptr;
    database->NewPackageList(database, reinterpret_cast<const EFI_HII_PACKAGE_LIST_HEADER*>(list.data()), driver,
                             &handle);
    return handle;
}

Package MakeStringPackage(std::string_view language, const std::map<EFI_STRING_ID, std::u16string>& strings) {
    EFI_HII_STRING_PACKAGE_HDR header{};
    header.HdrSize = header.StringInfoOffset = sizeof header + language.size() + 1;
    header.LanguageName = kLanguageNameId;
    ByteWriter body;
    body.Bytes(AsBytes(header).subspan(sizeof header.Header)).Asciiz(language);
    size_t next = 1;
    for (const auto& [id, text] : strings) {
        if (id > next) body.U8(EFI_HII_SIBT_SKIP2).U16(id - next);
        body.U8(EFI_HII_SIBT_STRING_UCS2).Utf16z(text);
        next = id + 1;
    }
    return MakePackage(EFI_HII_PACKAGE_STRINGS, body.U8(EFI_HII_SIBT_END).View());
}

}  // namespace foyer::test
