#include "board/boot/boot_manager.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/event.h"
#include "base/file.h"
#include "base/pool.h"
#include "base/protocol.h"
#include "base/text.h"
#include "base/variable.h"
#include "board/bench/bench.h"
#include "board/log.h"
#include "board/options.h"
#include "foyer/boot_protocols.h"
#include "foyer/boot_variables.h"
#include "foyer/post_manager.h"
#include "foyer/setup_events.h"
#include "uefi/acpi.h"
#include "uefi/boot_manager.h"
#include "uefi/file_system.h"
#include "uefi/usb_io.h"

namespace foyer::board {
namespace {

constexpr char16_t kLoader[] = u"\\EFI\\BOOT\\BOOTX64.EFI";
constexpr char16_t kBootOrder[] = u"BootOrder";
constexpr size_t kNumberDigits = 4;

struct StoredOption {
    uint16_t number;
    std::vector<uint8_t> paths;
};

Buffer ReadGlobal(const std::u16string& name) {
    return ReadVariable(name.c_str(), EFI_GLOBAL_VARIABLE_GUID).ValueOr({});
}

std::u16string OptionName(uint16_t number) {
    return u"Boot" + UnsignedText(number, 16, kNumberDigits);
}

std::vector<StoredOption> StoredOptions() {
    std::vector<StoredOption> options;
    for (const std::u16string& name : ListVariables(EFI_GLOBAL_VARIABLE_GUID)) {
        const auto number = ParseUnsigned(name.substr(name.size() - std::min(name.size(), kNumberDigits)), 16);
        if (!number || name != OptionName(*number)) continue;
        const Buffer data = ReadGlobal(name);
        ByteReader in(data);
        const auto header = in.Read<EFI_LOAD_OPTION>();
        in.Utf16z();
        const Bytes paths = in.Bytes(header.FilePathListLength);
        options.push_back({static_cast<uint16_t>(*number), {paths.begin(), paths.end()}});
    }
    return options;
}

// The setup driver drops the number from the boot order, but a key must not be left to point at its next owner.
void RemoveOption(uint16_t number) {
    DeleteVariable(OptionName(number).c_str(), EFI_GLOBAL_VARIABLE_GUID);
    for (const std::u16string& name : ListVariables(EFI_GLOBAL_VARIABLE_GUID)) {
        const auto key = name.starts_with(u"Key") ? LoadAt<EFI_KEY_OPTION>(ReadGlobal(name)) : std::nullopt;
        if (key && key->BootOption == number) DeleteVariable(name.c_str(), EFI_GLOBAL_VARIABLE_GUID);
    }
}

void RemoveFirmwareOptions() {
    for (const StoredOption& option : StoredOptions()) {
        const auto path = DevicePath::Parse(option.paths);
        if (path && path->Find(MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_FILE_DP)) RemoveOption(option.number);
    }
}

// OVMF has published its own logo, and an operating system takes the first table that it finds.
void RemoveFirmwareLogo() {
    const auto* tables = LocateProtocol<EFI_ACPI_SDT_PROTOCOL>();
    auto* acpi = LocateProtocol<EFI_ACPI_TABLE_PROTOCOL>();
    const EFI_ACPI_DESCRIPTION_HEADER* table = nullptr;
    uint32_t version = 0;
    size_t key = 0;
    for (size_t index = 0; tables && acpi && !EFI_ERROR(tables->GetAcpiTable(index, &table, &version, &key)); ++index) {
        if (AsciiIn(AsBytes(table->Signature)) == "BGRT") acpi->UninstallAcpiTable(acpi, key);
    }
}

std::u16string UsbString(EFI_USB_IO_PROTOCOL& usb, uint8_t index) {
    constexpr uint16_t kEnglish = 0x0409;
    char16_t* text = nullptr;
    if (index == 0 || EFI_ERROR(usb.UsbGetStringDescriptor(&usb, kEnglish, index, &text))) return {};
    return std::u16string(TextOrEmpty(PoolPtr<char16_t>(text).get()));
}

// By its identity, so that the option follows the drive to another port.
EFI_STATUS AddUsbOption(EFI_USB_IO_PROTOCOL& usb) {
    EFI_USB_DEVICE_DESCRIPTOR device{};
    RETURN_IF_ERROR(usb.UsbGetDeviceDescriptor(&usb, &device));
    constexpr uint16_t kFirstInterface = 0;
    ByteWriter identity;
    identity.U16(kFirstInterface).U16(device.IdVendor).U16(device.IdProduct);
    identity.Bytes(AsBytes(UsbString(usb, device.StrSerialNumber)));
    return AddBootOption(u"UEFI: " + UsbString(usb, device.StrProduct),
                         DevicePath().Append(MESSAGING_DEVICE_PATH, MSG_USB_WWID_DP, identity.View()).View());
}

EFI_STATUS AddDriveOption(const DevicePath& volume) {
    if (auto* usb = HandleProtocol<EFI_USB_IO_PROTOCOL>(volume.Locate(EFI_USB_IO_PROTOCOL::kGuid))) {
        return AddUsbOption(*usb);
    }
    if (const auto partition = volume.Find(MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP)) {
        return AddBootOption(u"UEFI OS", DevicePath().Append(*partition).AppendFile(kLoader).View());
    }
    const bool isDisc = volume.Find(MEDIA_DEVICE_PATH, MEDIA_CDROM_DP).has_value();
    return AddBootOption(isDisc ? u"UEFI: Optical Drive" : u"UEFI: Drive", volume.View());
}

bool HasLoader(EFI_HANDLE volume) {
    auto root = File::OpenVolume(volume);
    return root && root->Open(kLoader);
}

}  // namespace

EFI_STATUS AddBootOption(std::u16string_view description, Bytes devicePaths) {
    const std::vector<StoredOption> options = StoredOptions();
    if (std::ranges::any_of(options, [&](const StoredOption& old) { return SameBytes(old.paths, devicePaths); })) {
        return EFI_SUCCESS;
    }
    uint16_t number = 0;
    while (std::ranges::count(options, number, &StoredOption::number) != 0) ++number;

    ByteWriter option;
    option.Write(EFI_LOAD_OPTION{LOAD_OPTION_ACTIVE, static_cast<uint16_t>(devicePaths.size())});
    option.Utf16z(description).Bytes(devicePaths);
    RETURN_IF_ERROR(WriteVariable(OptionName(number).c_str(), EFI_GLOBAL_VARIABLE_GUID, kStoredRuntime, option.View()));

    // The number may still stand in the order for an option that has gone.
    ByteWriter order;
    const Buffer oldOrder = ReadGlobal(kBootOrder);
    for (ByteReader in(oldOrder); !in.AtEnd();) {
        if (const uint16_t entry = in.U16(); in.Ok() && entry != number) order.U16(entry);
    }
    return WriteVariable(kBootOrder, EFI_GLOBAL_VARIABLE_GUID, kStoredRuntime, order.U16(number).View());
}

EFI_STATUS PrepareBootOptions() {
    RemoveFirmwareOptions();
    RemoveFirmwareLogo();
    if (const auto flow = NumberOption("boot-flow")) {
        WriteVariable(u"BootFlow", kBootFlowGuid, kVolatileBootOnly, AsBytes(static_cast<BootFlowCode>(*flow)));
    }
    if (OptionLists("without", "drive-scan")) return EFI_SUCCESS;
    for (const EFI_HANDLE volume : LocateHandles(EFI_SIMPLE_FILE_SYSTEM_PROTOCOL::kGuid)) {
        if (HasLoader(volume)) RETURN_IF_ERROR(AddDriveOption(DevicePath::Of(volume)));
    }
    return EFI_SUCCESS;
}

void WatchBootFlowSignals() {
    if (OptionLists("without", "handshake")) return;
    static std::vector<Event> events;
    const auto watch = [](const EFI_GUID& signal, const char* text) {
        events.push_back(Event::OnProtocol(signal, [text] { Log("boot: %s", text); }).ValueOr({}));
    };
    watch(kWaitStartSignal, "waiting for a key");
    watch(kWaitEndSignal, "wait ended");
    watch(kSetupEntryGuid, "setup entry");
    watch(kSetupExitSignal, "setup ended");
    watch(kBeforeStartSignal, "starting an image");
    watch(kAfterStartSignal, "option returned");
}

EFI_STATUS RunBootManager() {
    const auto* postManager = LocateProtocol<PostManagerProtocol>();
    if (!postManager || OptionLists("without", "handshake")) return EFI_NOT_STARTED;
    postManager->WritePostMessage(u"Foyer virtual board");
    postManager->WritePostMessage(u"Press DEL or F2 to enter setup, F8 for the boot menu");
    return RunOnMeasuredStack([] { return LocateProtocol<PostManagerProtocol>()->BootFlowHandshake(); });
}

}  // namespace foyer::board
