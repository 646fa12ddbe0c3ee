// The image cache, and the files that it reads.
#include <cstdlib>

#include "base/protocol.h"
#include "base/text.h"
#include "generated/images.h"
#include "gui/files/port_file.h"
#include "gui/gfx/png.h"
#include "gui/images/image_cache.h"
#include "gui/images/image_decoder.h"
#include "tests/support/gui.h"
#include "tests/support/paths.h"
#include "uefi/boot_manager.h"
#include "uefi/loaded_image.h"

namespace foyer::test {
namespace {

// Stands for a file in a firmware volume, for a key of pixels held in memory and for a package
// that is asked for by id.
constexpr EFI_GUID kFile = "0A1B2C3D-4E5F-4061-8273-8495A6B7C8D9"_guid;

using ImageTest = GuiTest;

// 4 x 3, half-transparent red with one green pixel (rgb: opaque, half-dark red).
std::vector<uint8_t> SmallPng(const std::string& kind = "rgba") {
    // These pictures are also the seeds of the PNG fuzz target, so a changed seed changes the
    // pixels expected here.
    return ReadHostFile(SourcePath("tests/fuzz/corpus/png/" + kind + ".png"));
}

Bytes Ascii(std::string_view text) {
    return AsBytes(text);
}

// Failures come back as text, so that a failed comparison shows whether the file did not open or
// did not read.
std::string Contents(const std::unique_ptr<PortFile>& file) {
    if (!file) return "(not opened)";
    std::string text(file->Size(), '\0');
    return EFI_ERROR(file->Read(AsMutableBytes(text))) ? "(not read)" : text;
}

TEST_F(ImageTest, APictureIsDecodedOnceAndPremultiplied) {
    Drive& drive = AddUsbDrive();
    for (const std::string kind : {"rgba", "palette"}) {
        // The two names differ only after 300 equal characters. A path or cache key cut short
        // would miss the file or mix up the two pictures.
        const std::string name = std::string(300, 'n') + kind;
        drive.Put(Widen(name), SmallPng(kind));
        const auto image = CImageCache::GetByPath("file://" + name);
        ASSERT_EQ(image->Bounds(), (gfx::Rect{0, 0, 4, 3}));
        // Half-transparent red after premultiplying: alpha 0x80 and red 0xFF * 0x80 / 0xFF = 0x80.
        // Without that step the pixel would be 0x80FF0000.
        EXPECT_EQ(image->At(0, 0), 0x80800000);
        EXPECT_EQ(image->At(1, 1), 0xFF00FF00);
        // The same bitmap, not merely an equal one: the second request must be answered from the
        // cache.
        EXPECT_EQ(CImageCache::GetByPath("file://" + name), image);
    }
}

// rgb.png is the opaque picture as the art's build stores it, its rows unfiltered.
TEST(PngDecoding, OnlyAPictureWithAlphaMayBeTransparent) {
    struct Case {
        const char* kind;
        uint32_t first;
        bool opaque;
    };
    // A palette PNG keeps its transparency apart from its colours, so it has to give the same
    // pixel as the rgba picture. The rgb one has the same red, 0x80, but full alpha.
    for (const Case& picture :
         {Case{"rgb", 0xFF800000, true}, Case{"rgba", 0x80800000, false}, Case{"palette", 0x80800000, false}}) {
        SCOPED_TRACE(picture.kind);
        const Ref<gfx::Bitmap> image = gfx::DecodePng(SmallPng(picture.kind));
        ASSERT_TRUE(image);
        ASSERT_EQ(image->Bounds(), (gfx::Rect{0, 0, 4, 3}));
        EXPECT_EQ(image->At(0, 0), picture.first);
        EXPECT_EQ(image->At(1, 1), 0xFF00FF00);
        EXPECT_EQ(image->IsOpaque(), picture.opaque);
    }
}

TEST_F(ImageTest, AMissingFileAndBadDataAreTriedAgain) {
    Drive& drive = AddUsbDrive();
    // Getting this back stands for failure in all the steps below.
    const auto placeholder = CImageCache::GetPlaceholder();

    EXPECT_EQ(CImageCache::GetByPath("file://late.png"), placeholder);
    drive.Put(u"late.png", SmallPng());
    EXPECT_NE(CImageCache::GetByPath("file://late.png"), placeholder);

    // The signature and the header chunk take 8 + 25 = 33 bytes, so 50 bytes still look like a
    // PNG, and only the data after them breaks off.
    drive.Put(u"cut.png", Bytes(SmallPng()).first(50));
    EXPECT_EQ(CImageCache::GetByPath("file://cut.png"), placeholder);
    // The result is the placeholder either way, so only the count of opened files shows that the
    // second request went back to the drive instead of remembering the failure.
    const size_t opened = CallCount(Service::OpenFile);
    EXPECT_EQ(CImageCache::GetByPath("file://cut.png"), placeholder);
    EXPECT_GT(CallCount(Service::OpenFile), opened);
    drive.Put(u"cut.png", SmallPng());
    const auto mended = CImageCache::GetByPath("file://cut.png");
    EXPECT_EQ(mended->Width(), 4);
    EXPECT_EQ(CImageCache::GetByPath("file://cut.png"), mended);

    // The same for a picture of the provider's.
    static int asked = 0;
    // A copy of the real provider with one function replaced; it has to be taken before the real
    // one is removed.
    ImageProviderProtocol provider = *LocateProtocol<ImageProviderProtocol>();
    // A protocol function is a plain pointer, so the lambda cannot capture and counts in a static
    // variable.
    provider.GetImage = [](const EFI_GUID*, uint16_t, const void** data, size_t* size) EFIAPI {
        // The call succeeds but hands over only the start of a PNG signature, so it is the
        // decoding that fails. The bytes are static because they are read after the function has
        // returned.
        static constexpr uint8_t kNoPicture[] = {0x89, 'P', 'N', 'G'};
        ++asked;
        *data = kNoPicture;
        *size = sizeof kNoPicture;
        return EFI_SUCCESS;
    };
    RemoveProtocol(ImageProviderProtocol::kGuid);
    InstallProtocol(provider);
    constexpr uint16_t kUnusedId = 0x7777;
    EXPECT_EQ(CImageCache::GetById(kFile, kUnusedId), placeholder);
    EXPECT_EQ(CImageCache::GetById(kFile, kUnusedId), placeholder);
    EXPECT_EQ(asked, 2);
    RemoveProtocol(ImageProviderProtocol::kGuid);
}

// The placeholder is read at its first use, once in the driver's life, so each case runs in a process of its own.
TEST_F(ImageTest, ThePlaceholderIsTheFileInvalidPngOrNothing) {
    // In this style the child process starts the test again from its beginning and runs up to its
    // own EXPECT_EXIT. Nothing ahead of those statements may ask for the placeholder, or the child
    // would have loaded it already.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    Drive& drive = AddUsbDrive();
    CView* view = Root()->AddView();
    view->SetBounds(0, 0, 8, 8);
    view->SetShowBackgroundImage(true);
    // Asks for a file that no drive has, lets the GUI settle and returns what the view ended up
    // with.
    const auto missingPictureShows = [&] {
        view->SetImagePath("file://missing.png");
        Settle();
        return view->GetImage();
    };

    // An expectation that fails in the child would not fail the test, so the result travels in the
    // exit code: 0 when all of it held.
    EXPECT_EXIT(
        {
            const bool none =
                !CImageCache::GetPlaceholder() && !missingPictureShows() && PixelAt({4, 4}) == gfx::kBlack;
            std::exit(none ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");

    // Must stay below the first case, which needs a drive without this file. The second child runs
    // this line too on its way.
    drive.Put(u"invalid.png", SmallPng());
    // The file is replaced after the first use. The first pixel tells the two apart: 0x80800000 is
    // the old rgba picture, 0xFF800000 would be the new rgb one.
    EXPECT_EXIT(
        {
            const Ref<gfx::Bitmap> placeholder = CImageCache::GetPlaceholder();
            drive.Put(u"invalid.png", SmallPng("rgb"));
            const bool loadedOnce = placeholder && placeholder->Width() == 4 && placeholder->At(0, 0) == 0x80800000 &&
                                    CImageCache::GetPlaceholder() == placeholder &&
                                    missingPictureShows() == placeholder.Get();
            std::exit(loadedOnce ? 0 : 1);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(ImageTest, IdsComeFromTheProviderAndGuidsFromTheVolumes) {
    const auto hand = CImageCache::Get(art::kCursorHand);
    EXPECT_NE(hand, CImageCache::GetPlaceholder());
    // With an id other than 0 the provider's picture is found under this GUID too; with id 0,
    // below, the GUID names a file in a firmware volume.
    EXPECT_EQ(CImageCache::GetById(kFile, art::kCursorHand.id), hand);
    AddFirmwareVolume({{kFile, {{EFI_SECTION_RAW, SmallPng()}}}});
    EXPECT_EQ(CImageCache::GetById(kFile, 0)->Width(), 4);

    // The id below the series is asked of neither service.
    static std::vector<ptrdiff_t> indexes;
    static std::vector<uint16_t> singles;
    ImageProviderProtocol provider = *LocateProtocol<ImageProviderProtocol>();
    // Both functions report that nothing was found, so no picture comes from them and the two
    // lists show which one was asked for which id.
    provider.GetSeriesImage = [](const EFI_GUID*, uint16_t, uint32_t, ptrdiff_t index, const void**, size_t*) EFIAPI {
        indexes.push_back(index);
        return EFI_NOT_FOUND;
    };
    provider.GetImage = [](const EFI_GUID*, uint16_t id, const void**, size_t*) EFIAPI {
        singles.push_back(id);
        return EFI_NOT_FOUND;
    };
    RemoveProtocol(ImageProviderProtocol::kGuid);
    InstallProtocol(provider);
    // Two series of 30 pictures lie side by side: 0x951 to 0x96E and 0x96F to 0x98C, each giving
    // the indexes 0 to 29. 0x98D is past both and is asked for as a single picture. A series
    // picture that is missing is not asked for again as a single one.
    for (const uint16_t id : {0x950, 0x951, 0x96E, 0x96F, 0x98C, 0x98D}) CImageCache::GetById(kImagePackageGuid, id);
    EXPECT_EQ(indexes, (std::vector<ptrdiff_t>{0, 29, 0, 29}));
    EXPECT_EQ(singles, std::vector<uint16_t>{0x98D});
    RemoveProtocol(ImageProviderProtocol::kGuid);
}

TEST(ImageDecoderChoice, FollowsTheFirstBytes) {
    const std::vector<uint8_t> jpeg = {0xFF, 0xD8, 0xFF, 0xE0};
    // Only the third byte differs from the JPEG above: the two bytes FF D8 are not enough, and the
    // choice falls to the decoder that also gets "BM".
    const std::vector<uint8_t> notJpeg = {0xFF, 0xD8, 0x00, 0xE0};
    EXPECT_NE(ImageDecoderFactory(jpeg), ImageDecoderFactory(notJpeg));
    EXPECT_EQ(ImageDecoderFactory(notJpeg), ImageDecoderFactory(std::vector<uint8_t>{'B', 'M'}));
    EXPECT_EQ(ImageDecoderFactory(SmallPng()), gfx::DecodePng);
}

TEST_F(ImageTest, PixelsReplaceThePictureOfTheirKey) {
    CView* view = Root()->AddView();
    view->SetSize(2, 1);
    view->SetShowBackgroundImage(true);
    // Two pixels of four bytes each, just what a view of 2 x 1 needs. The single white pixel
    // further down is four bytes short.
    view->SetImageFromMemory(kFile, AsBytes(std::array<uint32_t, 2>{0xFF112233, 0xFF445566}));
    EXPECT_EQ(PixelAt({1, 0}), 0xFF445566);
    view->SetImageFromMemory(kFile, AsBytes(gfx::kWhite));
    EXPECT_EQ(PixelAt({0, 0}), gfx::kBlack) << "too few bytes";
    EXPECT_EQ(CImageCache::SetFromPixels({}, 2, 1, kFile), CImageCache::GetPlaceholder());
    // After the failed calls the key and the view agree, so the first picture lives on in neither.
    EXPECT_EQ(CImageCache::GetById(kFile, 0), view->GetImage());
}

TEST_F(ImageTest, FileNamesSearchTheDriversOwnDriveFirst) {
    std::vector<Drive*> drives;
    for (int i = 0; i < 12; ++i) {
        // Each drive's a.txt holds the drive's own index, so the text that is read tells which
        // drive answered. Only drive 5 has another label.
        drives.push_back(&AddUsbDrive(i == 5 ? u"MY PICTURES" : u"USB"));
        drives.back()->Put(u"a.txt", Ascii(std::to_string(i)));
    }
    drives[3]->Put(u"img\\b.txt", Ascii("b"));
    // Makes the last drive the one that the driver was loaded from, so that a search in plain
    // order would give "0" and not "11".
    HandleProtocol<EFI_LOADED_IMAGE_PROTOCOL>(ImageHandle())->DeviceHandle = drives[11]->handle;

    EXPECT_EQ(Contents(OpenPortFile("file://a.txt")), "11");
    // The driver's own drive lacks this file, so the search has to go on to the others and find it
    // on drive 3.
    EXPECT_EQ(Contents(OpenPortFile("file://img\\b.txt")), "b");
    // Two digits must be read as one number, 10 and not 1, and the scheme may be in capitals.
    EXPECT_EQ(Contents(OpenPortFile("FILE://fs10:\\a.txt")), "10");
    // A label may stand for the drive, cut short and with an underscore for its space: MY_PIC
    // finds "MY PICTURES".
    EXPECT_EQ(Contents(OpenPortFilePath("MY_PIC:\\a.txt")), "5");
    // The drives end at fs11. A drive that is named is the only one searched, so fs2 does not lead
    // to the file on drive 3. A name without the scheme opens nothing here, though a.txt is on all
    // the drives.
    for (const char* name : {"file://fs12:\\a.txt", "file://fs2:\\img\\b.txt", "a.txt", "droidsans.ttf"}) {
        EXPECT_EQ(OpenPortFile(name), nullptr) << name;
    }
    // The opened files were temporaries and are gone by now, so a count above zero means a handle
    // left open, perhaps by the search itself.
    for (const Drive* drive : drives) EXPECT_EQ(drive->openFiles, 0u);
}

TEST_F(ImageTest, PathsReachVolumesMemoryAndLoadFileDevices) {
    // sizeof counts the terminator, so the view has six characters and the section ends in a zero,
    // as a user interface section must.
    const std::u16string_view title(u"Title", sizeof "Title");
    const auto vector = [](Bytes bytes) { return std::vector(bytes.begin(), bytes.end()); };
    AddFirmwareVolume(
        {{kFile, {{EFI_SECTION_RAW, vector(Ascii("raw"))}, {EFI_SECTION_USER_INTERFACE, vector(AsBytes(title))}}}});
    // The file is found by the title in its user interface section, and 19 is the section type in
    // hexadecimal, the value of EFI_SECTION_RAW.
    EXPECT_EQ(Contents(OpenPortFilePath("fv1:/Title:19")), "raw");
    // The GUID is written in mixed case and without its first dash, and is still understood. The
    // section type comes as an argument instead of in the path.
    EXPECT_EQ(
        Contents(OpenPortFilePath("FV1:0a1b2c3d4e5f-4061-8273-8495A6B7C8D9", EFI_FILE_MODE_READ, EFI_SECTION_RAW)),
        "raw");

    static constexpr EFI_LOAD_FILE_PROTOCOL kLoader = {
        [](EFI_LOAD_FILE_PROTOCOL*, const EFI_DEVICE_PATH_PROTOCOL*, bool, size_t* size, void* buffer) EFIAPI {
            const Bytes file = Ascii("served");
            // Takes the caller's size and leaves the file's size in its place. A first call with
            // size 0 copies nothing, reports 6 and returns EFI_BUFFER_TOO_SMALL; a second with 6
            // bytes gets the whole file.
            const size_t copied = CopyBytes({static_cast<uint8_t*>(buffer), std::exchange(*size, file.size())}, file);
            return copied == file.size() ? EFI_SUCCESS : EFI_BUFFER_TOO_SMALL;
        }};
    InstallProtocol(kLoader);
    const auto served = OpenPortFilePath("l0:");
    EXPECT_EQ(Contents(served), "served");
    EXPECT_EQ(Contents(served), "served") << "a load-file device serves its file whole each time";
    for (const char* path : {"", "fv1", "fv9:Title", "fv1:Other", "x0:a", "b0:0"})
        EXPECT_EQ(OpenPortFilePath(path), nullptr) << path;

    const char* memory = "0123456789ABCDEF";
    // Address and length are both hexadecimal: "a" makes a file of ten bytes, "0123456789", though
    // the string goes on.
    const auto file = OpenPortFilePath("a:0x" + Narrow(UnsignedText(reinterpret_cast<uintptr_t>(memory), 16)) + ":a");
    std::string text(7, '\0');
    EXPECT_EQ(file->Seek(4, SeekFrom::Start), EFI_SUCCESS);
    // Six bytes are left after position 4 and seven are asked for. The failed read must not move
    // the position, since the shorter read below still starts at "4".
    EXPECT_EQ(file->Read(AsMutableBytes(text)), EFI_END_OF_FILE);
    // 4 + 7 = 11 is past the ten bytes, and this refusal leaves the position alone too.
    EXPECT_EQ(file->Seek(7, SeekFrom::Current), EFI_NOT_FOUND);
    EXPECT_EQ(file->Seek(1, SeekFrom::End), EFI_UNSUPPORTED);
    text.pop_back();
    EXPECT_EQ(file->Read(AsMutableBytes(text)), EFI_SUCCESS);
    EXPECT_EQ(text, "456789");

    const auto font = OpenPortFile(kBuiltInFontName);
    // The built-in font has rules of its own: a start beyond its size is an invalid parameter,
    // while a seek past the end counted from the end is accepted and stops at the end.
    EXPECT_EQ(font->Seek(font->Size() + 1, SeekFrom::Start), EFI_INVALID_PARAMETER);
    EXPECT_EQ(font->Seek(5, SeekFrom::End), EFI_SUCCESS);
    EXPECT_EQ(font->Position(), font->Size());
}

}  // namespace
}  // namespace foyer::test
