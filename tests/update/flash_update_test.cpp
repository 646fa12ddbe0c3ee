#include "update/flash_update.h"

#include <cstring>
#include <gtest/gtest.h>

#include "base/byte_writer.h"
#include "base/protocol.h"
#include "tests/firmware/firmware.h"
#include "tests/support/decompress.h"
#include "tests/support/paths.h"
#include "uefi/hob.h"
#include "uefi/runtime_services.h"

namespace foyer::test {
namespace {

constexpr uint16_t kFlashOffset = 64;

std::vector<uint8_t> ImageFile(size_t size, uint32_t sizeField, uint16_t flashOffset = kFlashOffset) {
    std::vector<uint8_t> file(size, 0xAB);
    const UpdateImageHeader header{UpdateImageHeader::kGuid, 0, 0, sizeField, flashOffset};
    std::copy_n(AsBytes(header).begin(), std::min(size, sizeof header), file.begin());
    return file;
}

TEST(UpdateSearchArea, OnlyAHeaderThatHoldsTogetherNarrowsTheSearch) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        size_t searchedFrom;
    };
    const Case cases[] = {
        {"whole header", ImageFile(4096, 4096), kFlashOffset},
        {"size field differs from the file", ImageFile(4096, 4000), 0},
        {"28 bytes", ImageFile(28, 28), 0},
        {"flash beyond the end", ImageFile(4096, 4096, 5000), 0},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        const Bytes area = UpdateSearchArea(test.file);
        EXPECT_EQ(area.data(), test.file.data() + test.searchedFrom);
        EXPECT_EQ(area.size(), test.file.size() - test.searchedFrom);
    }
}

int validations = 0;

EFI_STATUS EFIAPI CountValidation(const void*, UpdateCallback, uint64_t) {
    ++validations;
    return EFI_SUCCESS;
}

volatile uint8_t lastByteRead = 0;

// Reads the image as far as its header says, as an update driver does: under the sanitizers a read past the file's
// end is fatal.
EFI_STATUS EFIAPI ReadWhatTheHeaderClaims(const void* image, UpdateCallback, uint64_t) {
    ++validations;
    UpdateImageHeader header{};
    std::memcpy(&header, image, sizeof header);
    const auto* bytes = static_cast<const volatile uint8_t*>(image);
    for (uint32_t i = 0; i < header.imageSize; ++i) lastByteRead = bytes[i];
    return EFI_SUCCESS;
}

TEST(ValidateUpdateImage, OnlyAHeaderThatClaimsMoreThanTheFileKeepsTheImageFromTheDriver) {
    struct Case {
        const char* what;
        std::vector<uint8_t> file;
        EFI_STATUS result;
    };
    const Case cases[] = {
        {"claims more than the file", ImageFile(4096, 1 << 20), EFI_UNSUPPORTED},
        {"claims one byte more", ImageFile(4096, 4097), EFI_UNSUPPORTED},
        {"claims the file", ImageFile(4096, 4096), EFI_SUCCESS},
        {"claims less: the file runs on past its image", ImageFile(8192, 4096), EFI_SUCCESS},
        {"no header: the driver's to judge", std::vector<uint8_t>(64), EFI_SUCCESS},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.what);
        uint32_t mode = 0;
        UpdateInfoBlock info{.mode = &mode};
        FirmwareUpdateProtocol update{.info = &info, .Validate = ReadWhatTheHeaderClaims};
        validations = 0;
        EXPECT_EQ(ValidateUpdateImage(test.file, update), test.result);
        EXPECT_EQ(validations, test.result == EFI_SUCCESS ? 1 : 0);
        EXPECT_EQ(mode, test.result == EFI_SUCCESS ? kUpdateMode : 0u);
    }
}

// A hand-off block, then one capsule block for each region, then the end.
class CapsuleHobs : public FirmwareTest {
protected:
    void Publish(const std::vector<std::vector<uint8_t>*>& regions) {
        ByteWriter list;
        list.Write(EFI_HOB_HANDOFF_INFO_TABLE{{EFI_HOB_TYPE_HANDOFF, sizeof(EFI_HOB_HANDOFF_INFO_TABLE), 0}});
        for (std::vector<uint8_t>* region : regions) {
            list.Write(EFI_HOB_UEFI_CAPSULE{{EFI_HOB_TYPE_UEFI_CAPSULE, sizeof(EFI_HOB_UEFI_CAPSULE), 0},
                                            reinterpret_cast<uintptr_t>(region->data()),
                                            region->size()});
        }
        list.Write(EFI_HOB_GENERIC_HEADER{EFI_HOB_TYPE_END_OF_HOB_LIST, sizeof(EFI_HOB_GENERIC_HEADER), 0});
        hobs_ = list.Take();
        BootServices().InstallConfigurationTable(&HOB_LIST_GUID, hobs_.data());
    }

    static std::vector<uint8_t> Wrapped(const std::vector<uint8_t>& image, uint32_t headerSize) {
        const EFI_CAPSULE_HEADER header{kDefaultUpdateCapsuleGuid, headerSize, 0,
                                        static_cast<uint32_t>(headerSize + image.size())};
        std::vector<uint8_t> region(AsBytes(header).begin(), AsBytes(header).end());
        region.insert(region.end(), image.begin(), image.end());
        return region;
    }

private:
    std::vector<uint8_t> hobs_;
};

TEST_F(CapsuleHobs, TheFirstRegionThatHoldsAnImageIsTaken) {
    auto claimsTooMuch = ImageFile(256, 4096);
    auto headerPastEnd = Wrapped(ImageFile(256, 256), 1 << 20);
    auto wrapped = Wrapped(ImageFile(256, 256), sizeof(EFI_CAPSULE_HEADER));
    Publish({&claimsTooMuch, &headerPastEnd, &wrapped});
    const auto image = FindUpdateCapsuleInMemory();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->data(), wrapped.data() + sizeof(EFI_CAPSULE_HEADER));
    EXPECT_EQ(image->size(), 256u);
}

// A platform that hands over the whole pages it copied the capsule into: the image is what its header says, and the
// driver then takes it.
TEST_F(CapsuleHobs, APaddedRegionIsCutToTheImage) {
    auto padded = Wrapped(ImageFile(256, 256), sizeof(EFI_CAPSULE_HEADER));
    padded.resize(EFI_PAGE_SIZE, 0xFF);
    Publish({&padded});
    const auto image = FindUpdateCapsuleInMemory();
    ASSERT_TRUE(image);
    EXPECT_EQ(image->size(), 256u);
    uint32_t mode = 0;
    UpdateInfoBlock info{.mode = &mode};
    FirmwareUpdateProtocol update{.info = &info, .Validate = CountValidation};
    EXPECT_EQ(ValidateUpdateImage(*image, update), EFI_SUCCESS);
}

TEST_F(CapsuleHobs, NoImageNoCapsule) {
    auto empty = std::vector<uint8_t>(64);
    Publish({&empty});
    EXPECT_FALSE(FindUpdateCapsuleInMemory());
}

// The running firmware's instance, which an image's driver replaces only for as long as its image is handled.
class UpdateDriverStart : public FirmwareTest {
protected:
    UpdateDriverStart() {
        InstallDecompressProtocol();
        InstallInterface(handle, FirmwareUpdateProtocol::kGuid, &running);
    }

    static std::vector<uint8_t> Image(std::string_view name) {
        return ReadHostFile(BuildPath("generated/update_samples/" + std::string(name) + "_image.bin"));
    }

    FirmwareUpdateProtocol running{};
    EFI_HANDLE handle = nullptr;
};

TEST_F(UpdateDriverStart, ADriverWithoutATrueSignatureIsRefusedBeforeAnythingChanges) {
    for (const char* name : {"unsigned", "forged_signature", "mismatched_digest"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(LoadUpdateDriverFromImage(Image(name)), EFI_SECURITY_VIOLATION);
        EXPECT_EQ(LocateUpdateProtocol(), &running);
        EXPECT_EQ(LoadedImageCount(), 0u);
    }
}

// The sample drivers are signed but no image that this firmware can load: getting as far as loading is passing the
// check.
TEST_F(UpdateDriverStart, TheRunningInstanceIsBackWhenTheDriverFailsToStart) {
    for (const char* name : {"signed", "chain"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(LoadUpdateDriverFromImage(Image(name)), EFI_LOAD_ERROR);
        EXPECT_EQ(LocateUpdateProtocol(), &running);
        EXPECT_EQ(LocateHandles(FirmwareUpdateProtocol::kGuid).size(), 1u);
    }
}

// Its volumes lie on 4 KiB steps from the file's start, so the driver is still found when the size field no longer
// narrows the search, and what the file holds after the image is never searched past its end.
TEST_F(UpdateDriverStart, AFileWhoseSizeDiffersFromItsHeaderIsSearchedFromItsFirstByte) {
    for (const uint32_t extra : {0u, 4096u, 100u}) {
        SCOPED_TRACE(extra);
        std::vector<uint8_t> file = Image("signed");
        file.resize(file.size() + extra);
        EXPECT_EQ(UpdateSearchArea(file).size(), extra == 0 ? file.size() - 4096 : file.size());
        EXPECT_EQ(LoadUpdateDriverFromImage(file), EFI_LOAD_ERROR);
    }
}

}  // namespace
}  // namespace foyer::test
