#include "board/forms/new_option.h"

#include <algorithm>

#include "base/byte_writer.h"
#include "base/device_path.h"
#include "base/file.h"
#include "base/protocol.h"
#include "base/text.h"
#include "base/variable.h"
#include "board/forms/board_settings.h"
#include "board/forms/main_forms.h"
#include "foyer/setup_service.h"
#include "generated/board_forms.h"
#include "uefi/boot_manager.h"

namespace foyer::board {
namespace {

constexpr uint16_t kDriveTokens[] = {text::kDrive1, text::kDrive2, text::kDrive3, text::kDrive4,
                                     text::kDrive5, text::kDrive6, text::kDrive7, text::kDrive8};

struct TypedOption {
    std::u16string description;
    std::u16string path;
};

std::optional<TypedOption> ReadTypedOption(const SetupServiceProtocol& setup, OptionKind kind) {
    const char16_t* name = kind == OptionKind::Boot ? kNewBootOptionName : kNewDriverOptionName;
    void* data = nullptr;
    uint64_t size = 0;
    if (EFI_ERROR(setup.FindVariable(name, &kBoardVariablesGuid, &data, &size))) return std::nullopt;
    NewOption fields{};
    CopyBytes(AsMutableBytes(fields), {static_cast<const uint8_t*>(data), size});

    const Bytes bytes = AsBytes(fields);
    TypedOption typed = {Utf16In(bytes.first(sizeof fields.description)), Utf16In(bytes.last(sizeof fields.path))};
    if (typed.description.empty() || typed.path.empty()) return std::nullopt;
    std::ranges::replace(typed.path, u'/', u'\\');
    if (typed.path.front() != u'\\') typed.path.insert(0, u"\\");
    return typed;
}

std::vector<EFI_HANDLE> DrivesWithFile(std::u16string_view path) {
    auto drives = LocateHandles(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid);
    std::erase_if(drives, [path](EFI_HANDLE drive) {
        const auto root = File::OpenVolume(drive);
        return !root || !root->Open(path);
    });
    return drives;
}

// Null when the user cancels.
EFI_HANDLE ChooseDrive(const std::vector<EFI_HANDLE>& drives, EFI_HII_HANDLE strings) {
    const auto* postManager = LocateProtocol<PostManagerProtocol>();
    if (drives.size() == 1 || postManager == nullptr) return drives.front();

    std::vector<PostMenuItem> items(std::min(drives.size(), std::size(kDriveTokens)));
    for (size_t index = 0; index < items.size(); ++index) {
        items[index].token = kDriveTokens[index];
        SetFormText(items[index].token, DevicePath::Of(drives[index]).Text(/*displayOnly=*/true).c_str());
    }
    uint16_t chosen = 0;
    const EFI_STATUS status = postManager->PostMenu(strings, text::kChooseDrive, text::kChooseDriveHelp, items.data(),
                                                    static_cast<uint16_t>(items.size()), &chosen);
    return EFI_ERROR(status) || chosen >= items.size() ? nullptr : drives[chosen];
}

// The boot manager puts an option that its order lacks at the end, the next time that it starts.
EFI_STATUS StoreOption(OptionKind kind, std::u16string_view description, const DevicePath& path) {
    ByteWriter option;
    option.Write(EFI_LOAD_OPTION{LOAD_OPTION_ACTIVE, static_cast<uint16_t>(path.View().size())});
    option.Utf16z(description).Bytes(path.View());

    // OVMF writes its own menu into Boot0000 again at every start, over whatever holds that number.
    const uint32_t first = kind == OptionKind::Boot ? 1 : 0;
    for (uint32_t number = first; number <= UINT16_MAX; ++number) {
        const std::u16string name = (kind == OptionKind::Boot ? u"Boot" : u"Driver") + UnsignedText(number, 16, 4);
        if (ReadVariable(name.c_str(), EFI_GLOBAL_VARIABLE_GUID).Status() != EFI_NOT_FOUND) continue;
        return WriteVariable(name.c_str(), EFI_GLOBAL_VARIABLE_GUID, kStoredRuntime, option.View());
    }
    return EFI_OUT_OF_RESOURCES;
}

}  // namespace

EFI_STATUS CreateOption(OptionKind kind, EFI_HII_HANDLE strings) {
    const auto* setup = LocateProtocol<SetupServiceProtocol>();
    if (setup == nullptr) return EFI_NOT_READY;
    const auto tell = [&](uint16_t title, uint16_t message, EFI_STATUS status) {
        const MessageBoxText box = {.titleToken = title, .strings = strings, .textToken = message};
        setup->ShowSetupMessage(&box, BoxType::Ok);
        return status;
    };

    const auto typed = ReadTypedOption(*setup, kind);
    if (!typed) return tell(text::kNotCreated, text::kNameAndPathNeeded, EFI_INVALID_PARAMETER);
    const auto drives = DrivesWithFile(typed->path);
    if (drives.empty()) return tell(text::kNotCreated, text::kFileNotFound, EFI_INVALID_PARAMETER);
    const EFI_HANDLE drive = ChooseDrive(drives, strings);
    if (drive == nullptr) return EFI_ABORTED;

    const EFI_STATUS status = StoreOption(kind, typed->description, DevicePath::Of(drive).AppendFile(typed->path));
    if (EFI_ERROR(status)) return tell(text::kNotCreated, text::kNotStored, status);
    return tell(text::kCreated, text::kListedAfterRestart, EFI_SUCCESS);
}

}  // namespace foyer::board
