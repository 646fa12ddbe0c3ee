#include "board/boot/post_protocols.h"

#include "base/firmware_volume.h"
#include "base/pool.h"
#include "base/protocol.h"
#include "base/text.h"
#include "board/log.h"
#include "board/options.h"
#include "foyer/boot_protocols.h"
#include "foyer/logo.h"
#include "uefi/graphics_output.h"

namespace foyer::board {
namespace {

constexpr size_t kPictureMargin = 16;

EFI_STATUS EFIAPI ShowPostError(uint8_t* enterSetup) {
    Log("post error: shown");
    *enterSetup = OptionLists("post-error", "setup");
    return EFI_SUCCESS;
}

void EFIAPI NotifyPostStatus() {
    Log("post error: notified");
}

EFI_STATUS EFIAPI CollectPostStatus(BoardPostStatusProtocol*) {
    return EFI_SUCCESS;
}

BoardPostStatusProtocol postStatus = {.errorPending = 1, .ShowMessages = ShowPostError, .Notify = NotifyPostStatus};
BoardSetupRequestProtocol setupRequest = {CollectPostStatus};

EFI_STATUS EFIAPI BootOnce() {
    Log("one-shot boot");
    return EFI_SUCCESS;
}

OneShotBootProtocol oneShotBoot = {BootOnce};

EFI_STATUS EFIAPI GetFirmwareItem(uint8_t item, const char** data, size_t* size) {
    if (item != FirmwareInfoProtocol::kVersionItem) return EFI_NOT_FOUND;
    const std::string_view version = *Option("firmware-version");
    *data = version.data();
    *size = version.size();
    return EFI_SUCCESS;
}

FirmwareInfoProtocol firmwareInfo = {.GetItem = GetFirmwareItem};

EFI_STATUS EFIAPI GetPartnerLogo(LogoSupplierProtocol*, uint32_t* instance, uint32_t*, uint8_t** image, size_t* size,
                                 Placement* placement, size_t* x, size_t* y) {
    if ((*instance)++ != 0) return EFI_NOT_FOUND;
    const Result<Buffer> picture = ReadFvRawSection(kTextScreenPictureFile);
    RETURN_IF_ERROR(picture.Status());
    *image = CopyToPool(*picture).release();
    *size = picture->size();
    *placement = Placement::TopRight;
    *x = *y = kPictureMargin;
    return *image ? EFI_SUCCESS : EFI_OUT_OF_RESOURCES;
}

LogoSupplierProtocol logoSupplier = {GetPartnerLogo};

Buffer overlayFile;

EFI_STATUS EFIAPI GetOverlayPicture(size_t* x, size_t* y, const uint8_t** image) {
    overlayFile = ReadFvRawSection(kTextScreenPictureFile).ValueOr({});
    *image = overlayFile.data();
    *x = *y = kPictureMargin;
    return overlayFile.empty() ? EFI_NOT_FOUND : EFI_SUCCESS;
}

EFI_STATUS EFIAPI ReleaseOverlayPicture() {
    overlayFile = {};
    return EFI_SUCCESS;
}

OverlayPictureProtocol overlayPicture = {ReleaseOverlayPicture, GetOverlayPicture};

// The board's setting leaves the power-on password out: the user's password is then asked for at setup entry.
BoardPasswordPolicyProtocol setupOnlyPassword = {.active = 1, .alwaysAsk = 0};

EFI_STATUS InstallEdid(std::string_view size) {
    constexpr size_t kFeatures = 24, kFirstTimingWidth = 56, kFirstTimingHeight = 59;
    constexpr uint8_t kFirstTimingIsPreferred = 0x02;
    static uint8_t edid[128];
    static EFI_EDID_ACTIVE_PROTOCOL protocol = {sizeof edid, edid};
    const auto store = [](size_t offset, std::string_view digits) {
        const uint64_t pixels = ParseUnsigned(digits).value_or(0);
        edid[offset] = static_cast<uint8_t>(pixels);
        edid[offset + 2] = static_cast<uint8_t>(pixels >> 8 << 4);
    };
    edid[kFeatures] = kFirstTimingIsPreferred;
    store(kFirstTimingWidth, size.substr(0, size.find('x')));
    store(kFirstTimingHeight, size.substr(size.find('x') + 1));
    for (EFI_HANDLE display : LocateHandles(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid)) {
        if (const auto* own = HandleProtocol<EFI_EDID_ACTIVE_PROTOCOL>(display)) UninstallProtocol(display, *own);
        RETURN_IF_ERROR(InstallProtocol(display, protocol));
    }
    return EFI_SUCCESS;
}

template <typename Protocol>
EFI_STATUS InstallFor(std::string_view word, const Protocol& protocol) {
    return Option(word) ? InstallProtocol(protocol) : EFI_SUCCESS;
}

}  // namespace

EFI_STATUS InstallPostProtocols() {
    RETURN_IF_ERROR(InstallFor("post-error", postStatus));
    RETURN_IF_ERROR(InstallFor("post-error", setupRequest));
    RETURN_IF_ERROR(InstallFor("one-shot-boot", oneShotBoot));
    RETURN_IF_ERROR(InstallFor("firmware-version", firmwareInfo));
    RETURN_IF_ERROR(InstallFor("partner-logo", logoSupplier));
    RETURN_IF_ERROR(InstallFor("overlay-picture", overlayPicture));
    RETURN_IF_ERROR(InstallFor("password-at-setup-only", setupOnlyPassword));
    const auto display = Option("display");
    return display ? InstallEdid(*display) : EFI_SUCCESS;
}

}  // namespace foyer::board
