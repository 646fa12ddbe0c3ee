/*
 * Plays a graphics output device on a vector of 32-bit pixels. InstallGraphics sets the modes and
 * publishes the protocol; from then on SetMode and SetVideoModes both pass through EnterMode,
 * which rebuilds the pixels and the mode record together. Blt checks its rectangles against the
 * current mode, then changes the pixels and, once a test has asked, notes the area. The functions
 * for tests read this same state, so they need a mode to have been entered first.
 */
#include "tests/firmware/graphics.h"

#include <algorithm>
#include <bit>
#include <fstream>

#include "base/byte_writer.h"
#include "base/device_path.h"
#include "base/protocol.h"
#include "tests/firmware/internal.h"
#include "uefi/graphics_output.h"

namespace foyer::test {
namespace {

using Output = EFI_GRAPHICS_OUTPUT_PROTOCOL;
using Pixel = EFI_GRAPHICS_OUTPUT_BLT_PIXEL;

// The mode record points at info and at the pixels' storage, and the published protocol points at
// mode. The object must therefore stay where it is, and the pixels may be replaced only together
// with the record.
struct Screen {
    std::vector<Resolution> modes;
    EFI_GRAPHICS_OUTPUT_MODE_INFORMATION info{};
    EFI_GRAPHICS_OUTPUT_PROTOCOL_MODE mode{};
    std::vector<uint32_t> pixels;
    std::vector<ScreenArea> drawn;
    bool recording = false;  // from a test's first TakeDrawnAreas() on
};
[[clang::no_destroy]] Screen screen;

EFI_GRAPHICS_OUTPUT_MODE_INFORMATION Describe(Resolution size) {
    // A scan line is exactly as long as the row is wide, so the pixels have no padding.
    // SaveScreenAsPng relies on this.
    return {0, size.width, size.height, PixelBlueGreenRedReserved8BitPerColor, {}, size.width};
}

void EnterMode(uint32_t number) {
    const Resolution size = screen.modes.at(number);
    screen.info = Describe(size);
    // The new vector is zeroed, so entering a mode blanks the screen, even if it is the current
    // one. The storage moves too: a frame buffer address or a FrameBuffer() span from before is no
    // longer valid.
    screen.pixels = std::vector<uint32_t>(size_t{size.width} * size.height);
    screen.mode = {static_cast<uint32_t>(screen.modes.size()),
                   number,
                   &screen.info,
                   sizeof screen.info,
                   reinterpret_cast<uintptr_t>(screen.pixels.data()),
                   AsBytes(screen.pixels).size()};
}

EFI_STATUS EFIAPI QueryMode(Output*, uint32_t number, size_t* size, EFI_GRAPHICS_OUTPUT_MODE_INFORMATION** info) {
    if (number >= screen.modes.size() || !size || !info) return EFI_INVALID_PARAMETER;
    *size = sizeof **info;
    *info = static_cast<EFI_GRAPHICS_OUTPUT_MODE_INFORMATION*>(NewPoolCopy(AsBytes(Describe(screen.modes[number]))));
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI SetMode(Output*, uint32_t number) {
    if (number >= screen.modes.size()) return EFI_UNSUPPORTED;
    RETURN_IF_ERROR(InjectedFault(Service::SetVideoMode));
    EnterMode(number);
    return EFI_SUCCESS;
}

bool IsOnScreen(size_t x, size_t y, size_t width, size_t height) {
    const Resolution size = ScreenResolution();
    // Subtracting from the screen size avoids a wrap in x + width. On a screen 1024 wide, x = 1000
    // leaves 24, so a huge width is refused.
    return x < size.width && width <= size.width - x && y < size.height && height <= size.height - y;
}

EFI_STATUS EFIAPI Blt(Output*, Pixel* buffer, EFI_GRAPHICS_OUTPUT_BLT_OPERATION operation, size_t fromX, size_t fromY,
                      size_t toX, size_t toY, size_t width, size_t height, size_t delta) {
    RequireTplAtMost(TPL_NOTIFY, "Blt");
    const bool fromVideo = operation == EfiBltVideoToBltBuffer || operation == EfiBltVideoToVideo;
    const bool toVideo = operation != EfiBltVideoToBltBuffer;
    if (width == 0 || height == 0 || operation > EfiBltVideoToVideo) return EFI_INVALID_PARAMETER;
    if (fromVideo && !IsOnScreen(fromX, fromY, width, height)) return EFI_INVALID_PARAMETER;
    if (toVideo && !IsOnScreen(toX, toY, width, height)) return EFI_INVALID_PARAMETER;
    RETURN_IF_ERROR(InjectedFault(Service::Blt));

    // Noted only after the checks and the injected failure, so a refused call leaves no area.
    if (toVideo && screen.recording) screen.drawn.push_back({toX, toY, width, height});
    // Delta is the length of a buffer row in bytes; zero means that the rows are packed, width
    // pixels each.
    const size_t stride = delta != 0 ? delta / sizeof(Pixel) : width;
    const auto at = [&](bool video, size_t x, size_t y) {
        return video ? reinterpret_cast<Pixel*>(&screen.pixels[y * screen.info.PixelsPerScanLine + x])
                     : buffer + y * stride + x;
    };
    for (size_t i = 0; i < height; ++i) {
        // When pixels move down, the last row goes first, so that no source row is overwritten
        // before it is read: three rows from 0 to 1 go in the order 2, 1, 0. Overlap within a row
        // is left to memmove.
        const size_t row = toY > fromY ? height - 1 - i : i;  // the two areas may overlap
        if (operation == EfiBltVideoFill) {
            std::fill_n(at(true, toX, toY + row), width, *buffer);
        } else {
            std::memmove(at(toVideo, toX, toY + row), at(fromVideo, fromX, fromY + row), width * sizeof(Pixel));
        }
    }
    return EFI_SUCCESS;
}

Output output{QueryMode, SetMode, Blt, &screen.mode};

// A zlib stream of stored blocks, which needs no compressor.
std::vector<uint8_t> AsZlibStream(Bytes bytes) {
    constexpr uint16_t kZlibHeader = 0x7801;
    constexpr uint32_t kAdlerModulus = 65521;
    ByteWriter out;
    out.U16Be(kZlibHeader);
    // The length field has 16 bits, so 70,000 bytes become a block of 65,535 and a last one of
    // 4,465. Only the last has its leading byte set to 1.
    for (size_t offset = 0; offset < bytes.size(); offset += UINT16_MAX) {
        const auto size = static_cast<uint16_t>(std::min<size_t>(bytes.size() - offset, UINT16_MAX));
        out.U8(offset + size == bytes.size()).U16(size).U16(~size).Bytes(bytes.subspan(offset, size));
    }
    // This is Adler-32, reduced at each step so that the sums cannot overflow. The single byte
    // 0x61 makes both sums 98, stored as 00 62 00 62.
    uint32_t sum = 1;
    uint32_t sumOfSums = 0;
    for (const uint8_t byte : bytes) {
        sum = (sum + byte) % kAdlerModulus;
        sumOfSums = (sumOfSums + sum) % kAdlerModulus;
    }
    return out.U16Be(sumOfSums).U16Be(sum).Take();
}

void WritePngChunk(ByteWriter& png, std::string_view type, Bytes data) {
    const std::vector<uint8_t> body = ByteWriter().Bytes(AsBytes(type)).Bytes(data).Take();
    // The length counts the data alone, while the checksum covers the type as well.
    png.U32Be(data.size()).Bytes(body).U32Be(Crc32(body));
}

}  // namespace

void SetVideoModes(std::vector<Resolution> modes, uint32_t current) {
    screen.modes = std::move(modes);
    screen.drawn.clear();
    // Unlike SetMode, this also forgets the drawn areas and stops the recording, so a test must
    // call TakeDrawnAreas() again to restart it.
    screen.recording = false;
    EnterMode(current);
}

Resolution ScreenResolution() {
    return {screen.info.HorizontalResolution, screen.info.VerticalResolution};
}

uint32_t ScreenPixel(size_t x, size_t y) {
    constexpr uint32_t kColourBits = 0xFFFFFF;
    if (!IsOnScreen(x, y, 1, 1)) Misuse("ScreenPixel outside the screen");
    return screen.pixels[y * screen.info.PixelsPerScanLine + x] & kColourBits;
}

std::vector<ScreenArea> TakeDrawnAreas() {
    // The first call returns nothing and only turns the record on, so a test makes it just before
    // the drawing that it wants to see.
    screen.recording = true;
    return std::exchange(screen.drawn, {});
}

std::span<const uint32_t> FrameBuffer() {
    return screen.pixels;
}

void SaveScreenAsPng(const std::string& path) {
    constexpr std::string_view kSignature = "\x89PNG\r\n\x1A\n";
    constexpr uint8_t kEightBitRgb[] = {8, 2, 0, 0, 0};
    constexpr uint8_t kUnfilteredRow = 0;
    const Resolution size = ScreenResolution();
    std::vector<uint8_t> rows;
    for (size_t i = 0; i < screen.pixels.size(); ++i) {
        if (i % size.width == 0) rows.push_back(kUnfilteredRow);
        const auto pixel = std::bit_cast<Pixel>(screen.pixels[i]);
        for (const uint8_t channel : {pixel.Red, pixel.Green, pixel.Blue}) rows.push_back(channel);
    }
    ByteWriter png;
    png.Bytes(AsBytes(kSignature));
    WritePngChunk(png, "IHDR", ByteWriter().U32Be(size.width).U32Be(size.height).Bytes(kEightBitRgb).View());
    WritePngChunk(png, "IDAT", AsZlibStream(rows));
    WritePngChunk(png, "IEND", {});
    std::ofstream(path, std::ios::binary).write(reinterpret_cast<const char*>(png.View().data()), png.Size());
}

void InstallGraphics(EFI_HANDLE handle) {
    constexpr uint32_t kFirstMode = 3;
    SetVideoModes({{640, 480}, {800, 600}, {1024, 600}, {1024, 768}, {1280, 1024}, {1920, 1080}}, kFirstMode);
    Publish(handle, output);

    // A display counts as real only with a device behind it.
    static const DevicePath path = DevicePath().Append(ACPI_DEVICE_PATH, ACPI_ADR_DP, AsBytes(uint32_t{0}));
    // The path is static because the handle database keeps the pointer, not a copy.
    InstallProtocol(handle, *path.Get());
}

}  // namespace foyer::test
