#include "setupui/dialogs/screen_capture.h"

#include <algorithm>

#include "base/firmware.h"
#include "base/scope_exit.h"
#include "boot/image/bmp.h"
#include "engine/format.h"
#include "engine/hii/strings.h"
#include "generated/strings.h"
#include "gui/render/render_manager.h"
#include "setupui/dialogs/dialog.h"
#include "setupui/dialogs/message_box.h"
#include "setupui/files/usb_volumes.h"
#include "setupui/run_state.h"

namespace foyer {
namespace {

// The file keeps each pixel's four bytes as the screen holds them.
constexpr uint16_t kCaptureBits = 32;
constexpr uint16_t kCenturyStart = 2000;

// A second F12 waits while the box that asks for a drive is up, and does nothing on the picker. Over the boxes that
// tell how the capture went it takes a picture of them.
struct CaptureState {
    bool askingForDrive = false;
    Ref<ModelNode> picker;
};

CaptureState& State() {
    return RunState<CaptureState>();
}

using namespace theme;

enum : ItemId { kDrives = 1, kCancel };

constexpr int kPickerBand = 410;

void CaptureClose() {
    CloseDialog();
}

constexpr PageTableRow kPickerRows[] = {
    {0, Column(), {Bounds(kDialogColumnX, 239, kDialogColumnWidth, 340)}},
    {1, Label(str::kCaptureSelectDrive), {Like(kDialogTitle), Width(kDialogColumnWidth)}},
    {1, Separator(), {Like(kDialogSeparator)}},
    {1,
     Widget(WidgetKind::OptionList, SettingValueType::Choice),
     {Like(kDialogList), Size(kDialogColumnWidth, 300), FixedHeight(300)},
     kDrives},
    {0, Button(str::kCancel, CaptureClose), {Like(kDialogButton), Position(638, 594)}, kCancel},
};

Ref<ModelNode> BuildCapturePickerModel(const UsbVolumeList& list) {
    Ref<ModelNode> picker = BuildDialog(kPickerRows, kPickerBand);
    SetListLines(DialogPart(*picker, kDrives), UsbDriveLabels(list));
    return picker;
}

// The drive chosen in the picker; none when it was left by Cancel or Escape.
std::optional<size_t> PickCaptureDrive(const UsbVolumeList& list) {
    const Ref<ModelNode> picker = BuildCapturePickerModel(list);
    const ScopedValue shown(State().picker, picker);
    std::optional<size_t> choice;
    DialogPart(*picker, kDrives).OnActivate([&choice](ModelNode&, WidgetAction& action) {
        if (const auto* drive = std::get_if<OptionIndex>(&action.value)) choice = drive->index;
        CaptureClose();
    });
    RunModalPage(*picker, &DialogPart(*picker, kDrives));
    return choice;
}

// The picture is taken before the drive picker covers it.
std::optional<Picture> CopyScreen() {
    const gfx::Bitmap* screen = CRenderManager::GetInstance().GetScreenBitmap();
    if (!screen) return std::nullopt;
    auto picture = Picture::Allocate(screen->Width(), screen->Height());
    if (!picture) return std::nullopt;
    for (int y = 0; y < screen->Height(); ++y) std::ranges::copy(screen->Row(y), picture->Row(y).begin());
    return std::move(*picture);
}

// Named after the moment the drive was chosen: fs1:\251231235959.BMP.
std::u16string CaptureFileName(const Volume& volume) {
    EFI_TIME now{};
    RuntimeServices().GetTime(&now, nullptr);
    return Format(u"%s%02d%02d%02d%02d%02d%02d.BMP", volume.name, now.Year - kCenturyStart, now.Month, now.Day,
                  now.Hour, now.Minute, now.Second);
}

void ReportFailure(uint16_t text) {
    MessageBoxTokens(str::kCaptureFailed, text);
}

// The header and the pixels, in one write from the file's start.
EFI_STATUS WriteCaptureBmp(const File& file, const Picture& picture) {
    const auto bytes = EncodeBmp(picture, kCaptureBits);
    if (!bytes) return EFI_OUT_OF_RESOURCES;
    return WriteUsbFile(file, *bytes);
}

// The text of what went wrong; none when every byte has reached the drive. The file is closed before any box shows.
std::optional<uint16_t> SaveCapture(const UsbVolumeList& list, std::u16string_view path, const Picture& picture) {
    auto file = CreateUsbFile(list, path);
    if (!file) return str::kCaptureNoFile;
    if (EFI_ERROR(WriteCaptureBmp(*file, picture))) {
        file->Delete();  // half a picture is of no use to anyone
        return str::kCaptureWriteFailed;
    }
    return std::nullopt;
}

void WriteCapture(const UsbVolumeList& list, const Volume& volume, const Picture& picture) {
    const std::u16string path = CaptureFileName(volume);
    if (const auto failure = SaveCapture(list, path, picture)) return ReportFailure(*failure);
    MessageBoxTokenText(str::kCaptureSucceeded, Format(u"%s %s", OwnString(str::kCaptureSavedIn), path));
}

}  // namespace

void HotKeyCapture() {
    CaptureState& state = State();
    if (state.askingForDrive || (state.picker && state.picker == ShownPage())) return;
    auto picture = CopyScreen();
    if (!picture) return;

    const UsbVolumeList list = ScanUsbVolumes();
    if (list.usbVolumes.empty()) {
        const ScopedValue asking(state.askingForDrive, true);
        return ReportFailure(str::kCaptureNeedsDrive);
    }

    const auto choice = PickCaptureDrive(list);
    if (choice && *choice < list.usbVolumes.size()) WriteCapture(list, list.usbVolumes[*choice], *picture);
}

}  // namespace foyer
