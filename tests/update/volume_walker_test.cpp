#include "update/volume_walker.h"

#include <gmock/gmock.h>

#include "base/protocol.h"
#include "foyer/firmware_update.h"
#include "tests/firmware/firmware.h"
#include "tests/support/decompress.h"
#include "tests/support/paths.h"
#include "uefi/decompress.h"

namespace foyer::test {
namespace {

constexpr std::string_view kDriverCode = "The update driver's code.";
constexpr EFI_GUID kGuidedSample = "6D3C8E1A-4B27-4F90-A5E2-9C18D7B0F3A6"_guid;

std::vector<uint8_t> Sample(std::string_view name) {
    return ReadHostFile(BuildPath("generated/update_samples/" + std::string(name) + ".bin"));
}

// Extracts a stream that holds only a raw section.
EFI_STATUS EFIAPI ExtractRawOnly(EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL*, const void*, void** output, size_t* size,
                                 uint32_t*) {
    static constexpr uint8_t kRaw[] = {8, 0, 0, EFI_SECTION_RAW, 1, 2, 3, 4};
    RETURN_IF_ERROR(BootServices().AllocatePool(EfiBootServicesData, sizeof kRaw, output));
    std::copy(std::begin(kRaw), std::end(kRaw), static_cast<uint8_t*>(*output));
    *size = sizeof kRaw;
    return EFI_SUCCESS;
}
EFI_GUIDED_SECTION_EXTRACTION_PROTOCOL extraction = {ExtractRawOnly};

class VolumeWalkerTest : public FirmwareTest {
protected:
    VolumeWalkerTest() { InstallDecompressProtocol(); }

    Result<Bytes> FindDriver(Bytes image) {
        return walker.FindFfsSection(image, &kUpdateDriverFileGuid, EFI_SECTION_PE32);
    }

    VolumeWalker walker;
};

struct WalkCase {
    const char* sample;
    EFI_STATUS status;
};

constexpr WalkCase kWalkCases[] = {
    {"at_8k", EFI_SUCCESS},
    {"at_2k", EFI_NOT_FOUND},  // volumes lie on 4 KiB steps
    {"second_volume", EFI_SUCCESS},
    {"nested_lzma", EFI_SUCCESS},  // volume, volume-image file, LZMA section, volume-image section, volume, file
    {"shallow_nesting", EFI_SUCCESS},
    {"raw_file", EFI_NOT_FOUND},
    {"pad_file", EFI_NOT_FOUND},
    {"other_volume_only", EFI_NOT_FOUND},
    // Sizes that a trusting walk would loop on or read past the buffer with.
    {"zero_file_size", EFI_NOT_FOUND},
    {"zero_section_size", EFI_NOT_FOUND},
    {"section_past_end", EFI_NOT_FOUND},
    {"volume_past_end", EFI_NOT_FOUND},
    {"deep_nesting", EFI_NOT_FOUND},
    {"huge_unpacked", EFI_NOT_FOUND},
};

TEST_F(VolumeWalkerTest, FindsTheDriverWhereverAVolumeHoldsIt) {
    for (const WalkCase& test : kWalkCases) {
        SCOPED_TRACE(test.sample);
        const auto image = Sample(test.sample);
        const auto found = FindDriver(image);
        EXPECT_EQ(found.Status(), test.status);
        if (found) {
            const Bytes code = SectionData(*found).first(kDriverCode.size());
            EXPECT_EQ(std::string(code.begin(), code.end()), kDriverCode);
        }
    }
}

TEST_F(VolumeWalkerTest, AnExtractedStreamIsTheLastWordOnItsFile) {
    const auto image = Sample("guided_then_pe32");
    EXPECT_TRUE(FindDriver(image)) << "without the extraction protocol the section is passed by";
    EFI_HANDLE handle = nullptr;
    InstallInterface(handle, kGuidedSample, &extraction);
    EXPECT_EQ(FindDriver(image).Status(), EFI_NOT_FOUND);
}

TEST_F(VolumeWalkerTest, ACompressionSectionIsRefusedBeforeItIsUnpacked) {
    for (const auto& [sample, status] :
         {std::pair{"short_lzma", EFI_INVALID_PARAMETER}, std::pair{"huge_unpacked", EFI_OUT_OF_RESOURCES}}) {
        SCOPED_TRACE(sample);
        const auto image = Sample(sample);
        const auto section = walker.FindFfsSection(image, &kUpdateDriverFileGuid, EFI_SECTION_COMPRESSION);
        ASSERT_TRUE(section);
        EXPECT_EQ(walker.ExpandCompressionSection(*section, EFI_SECTION_PE32).Status(), status);
    }
}

TEST(VolumeWalkerAlone, WithoutTheDecompressProtocolNoCompressionSectionOpens) {
    PowerOn();
    VolumeWalker walker;
    EXPECT_EQ(walker.FindFfsSection(Sample("nested_lzma"), &kUpdateDriverFileGuid, EFI_SECTION_PE32).Status(),
              EFI_NOT_FOUND);
}

}  // namespace
}  // namespace foyer::test
