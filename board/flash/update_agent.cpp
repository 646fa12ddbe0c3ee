#include "board/flash/update_agent.h"

#include <algorithm>
#include <array>
#include <mbedtls/sha256.h>
#include <string>

#include "base/byte_reader.h"
#include "base/protocol.h"
#include "board/flash/flash_part.h"
#include "board/log.h"
#include "foyer/firmware_update.h"

namespace foyer::board {
namespace {

constexpr EFI_STATUS kRefused = EFI_UNSUPPORTED;

struct ValidatedImage {
    const uint8_t* start = nullptr;
    Bytes contents;
};

struct Agent {
    std::string model = kBoardModel, versionMajor, versionMinor, date, error;
    uint32_t mode = 0;
    uint32_t counter = 0;
    ValidatedImage image;
    UpdateInfoBlock info{};
    FirmwareUpdateProtocol protocol{};
};

Agent agent;

std::string FieldText(std::span<const char> field) {
    return std::string(field.begin(), std::find(field.begin(), field.end(), '\0'));
}

void Publish() {
    agent.info.model = agent.model.c_str();
    agent.info.versionMajor = agent.versionMajor.c_str();
    agent.info.versionMinor = agent.versionMinor.c_str();
    agent.info.date = agent.date.c_str();
    agent.info.error = agent.error.c_str();
}

// The header gives the image's size, which the digest then vouches for.
std::optional<ValidatedImage> Check(const void* start) {
    if (!start) return std::nullopt;
    const auto header = *static_cast<const UpdateImageHeader*>(start);
    const size_t least = sizeof(UpdateImageHeader) + sizeof(UpdateManifest);
    if (header.guid != UpdateImageHeader::kGuid || header.flashOffset < least || header.imageSize < header.flashOffset)
        return std::nullopt;
    const Bytes file(static_cast<const uint8_t*>(start), header.imageSize);
    ByteReader in(file.subspan(sizeof(UpdateImageHeader)));
    const auto manifest = in.Read<UpdateManifest>();
    if (!in.Ok() || !std::ranges::equal(manifest.magic, UpdateManifest::kMagic)) return std::nullopt;

    const Bytes contents = file.subspan(header.flashOffset);
    std::array<uint8_t, 32> digest{};
    mbedtls_sha256_ret(contents.data(), contents.size(), digest.data(), 0);
    if (!std::ranges::equal(digest, manifest.digest)) {
        Log("update: the digest does not match");
        return std::nullopt;
    }
    if (FieldText(manifest.model) != kBoardModel) {
        Log("update: the image is for %s", FieldText(manifest.model).c_str());
        return std::nullopt;
    }
    agent.versionMajor = FieldText(manifest.versionMajor);
    agent.versionMinor = FieldText(manifest.versionMinor);
    agent.date = FieldText(manifest.date);
    return ValidatedImage{static_cast<const uint8_t*>(start), contents};
}

uint32_t BlockCount(Bytes contents) {
    return static_cast<uint32_t>(AlignUp(contents.size(), kFlashBlockSize) / kFlashBlockSize);
}

EFI_STATUS EFIAPI Validate(const void* image, UpdateCallback, uint64_t) {
    const auto checked = Check(image);
    agent.image = checked.value_or(ValidatedImage{});
    agent.counter = checked ? BlockCount(checked->contents) : 0;
    Publish();
    return checked ? EFI_SUCCESS : kRefused;
}

EFI_STATUS EFIAPI Flash(const void* image, UpdateCallback progress, uint64_t) {
    auto* part = LocateProtocol<BoardFlashPartProtocol>();
    if (!part || image != agent.image.start || agent.image.contents.size() > part->size) {
        agent.error = "The image has not been validated.";
        Publish();
        return kRefused;
    }
    const Bytes contents = agent.image.contents;
    agent.counter = BlockCount(contents);
    for (uint64_t offset = 0; offset < contents.size(); offset += kFlashBlockSize) {
        const size_t size = std::min<size_t>(kFlashBlockSize, contents.size() - offset);
        if (EFI_ERROR(part->Write(offset, contents.data() + offset, size))) {
            agent.error = "Writing the flash failed at block " + std::to_string(offset / kFlashBlockSize) + ".";
            Publish();
            return EFI_DEVICE_ERROR;
        }
        --agent.counter;
        if (progress) progress();
    }
    Log("update: flashed %zu bytes", contents.size());
    return EFI_SUCCESS;
}

}  // namespace

EFI_STATUS InstallUpdateAgent(const UpdateRelease& release) {
    agent.versionMajor = release.versionMajor;
    agent.versionMinor = release.versionMinor;
    agent.date = release.date;
    agent.info.mode = &agent.mode;
    agent.info.progressCounter = &agent.counter;
    agent.protocol = {.info = &agent.info, .Flash = Flash, .Validate = Validate};
    Publish();
    EFI_HANDLE handle = nullptr;
    return InstallInterface(handle, FirmwareUpdateProtocol::kGuid, &agent.protocol);
}

EFI_STATUS InstallRunningUpdateProtocol() {
    return InstallUpdateAgent({"18", "04", "07/29/2019"});
}

}  // namespace foyer::board
