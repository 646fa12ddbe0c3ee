#include "boot/flow/board_notify.h"

#include <array>
#include <cstring>
#include <string>

#include "base/device_path.h"
#include "base/file.h"
#include "base/firmware.h"
#include "base/protocol.h"
#include "engine/platform.h"
#include "foyer/board_protocols.h"
#include "uefi/disk.h"
#include "uefi/file_system.h"

namespace foyer {
namespace {

template <typename Protocol, typename Call>
EFI_STATUS CallBoard(Call call) {
    Protocol* board = LocateProtocol<Protocol>();
    return board ? call(*board) : EFI_NOT_FOUND;
}

std::optional<std::u16string> WantedLoaderPath() {
    auto* board = LocateProtocol<BoardBootControlProtocol>();
    if (board == nullptr) return std::nullopt;
    BoardLoaderFolder record{};
    if (EFI_ERROR(board->GetLoaderFolder(&record)) || record.enabled != 1 || board->LoaderWanted() == 0)
        return std::nullopt;
    std::array<char16_t, kLoaderFolderLength> folder{};
    // The name starts at an odd offset, so it is copied out before it is read.
    std::memcpy(folder.data(), reinterpret_cast<const uint8_t*>(&record) + offsetof(BoardLoaderFolder, folder),
                sizeof folder);
    const std::u16string_view name(folder.data(), std::u16string_view(folder.data(), folder.size()).find(u'\0'));
    return u"\\EFI\\" + std::u16string(name) + u"\\Boot\\bootmgfw.efi";
}

bool IsFixedDisk(EFI_HANDLE handle) {
    const auto* blocks = HandleProtocol<EFI_BLOCK_IO_PROTOCOL>(handle);
    return blocks != nullptr && blocks->Media != nullptr && !blocks->Media->RemovableMedia;
}

bool HasFile(EFI_HANDLE volume, std::u16string_view path) {
    const Result<File> root = File::OpenVolume(volume);
    return root && root->Open(path);
}

}  // namespace

EFI_STATUS NotifyBoardSetupEntry() {
    return CallBoard<BoardBootControlProtocol>([](auto& board) { return board.SetupEntered(); });
}

void NotifyBoardKeyPoll(EFI_EVENT, void*) {
    CallBoard<BoardKeyPollProtocol>([](auto& board) { return board.Poll(&board, 0); });
}

EFI_STATUS NotifyBoardBeforeBoot() {
    return CallBoard<BoardBootNotifyProtocol>([](auto& board) { return board.BeforeBoot(); });
}

EFI_STATUS NotifyBoardAfterBoot() {
    return CallBoard<BoardBootNotifyProtocol>([](auto& board) { return board.AfterBoot(); });
}

void BootOsLoaderFromFixedDisk() {
    const std::optional<std::u16string> path = WantedLoaderPath();
    if (!path) return;
    for (EFI_HANDLE volume : LocateHandles(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
        if (!IsFixedDisk(volume) || !HasFile(volume, *path)) continue;
        DevicePath loader = DevicePath::Of(volume);
        loader.AppendFile(*path);
        EFI_HANDLE image = nullptr;
        if (EFI_ERROR(BootServices().LoadImage(true, ImageHandle(), loader.Get(), nullptr, 0, &image))) continue;
        SignalProtocolNotify(kOsLoaderStartSignal);
        BootServices().StartImage(image, nullptr, nullptr);
    }
}

}  // namespace foyer
