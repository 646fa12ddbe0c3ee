#include "boot/driver_health.h"

#include <algorithm>
#include <array>
#include <vector>

#include "base/device_path.h"
#include "base/firmware.h"
#include "base/pool.h"
#include "base/protocol.h"
#include "base/text.h"
#include "base/variable.h"
#include "boot/post/post_manager.h"
#include "engine/format.h"
#include "engine/forms/tables.h"
#include "engine/hii/strings.h"
#include "foyer/engine_variables.h"
#include "generated/strings.h"
#include "uefi/driver_model.h"

namespace foyer {
namespace {

constexpr size_t kMostMessages = 16;
constexpr char16_t kColumnGap[] = u"     ";
constexpr size_t kMostPathCharacters = 511;
constexpr uint8_t kEndTypeFlag = 0x80;

constexpr uint16_t kStatusNames[] = {
    str::kHealthHealthy, str::kHealthRepairRequired,    str::kHealthConfigurationRequired,
    str::kHealthFailed,  str::kHealthReconnectRequired, str::kHealthRebootRequired};

struct DriverHealthNode {
    EFI_HANDLE controller, child;
    EFI_DRIVER_HEALTH_STATUS status;
};

struct CurrentDriver {
    EFI_HANDLE handle = nullptr;
    EFI_DRIVER_HEALTH_PROTOCOL* health = nullptr;
    std::vector<DriverHealthNode> nodes;
};

CurrentDriver current;

std::u16string StatusName(EFI_DRIVER_HEALTH_STATUS status) {
    return status < std::size(kStatusNames) ? OwnString(kStatusNames[status]) : std::u16string();
}

EFI_HANDLE HealthHandle(size_t n) {
    const std::vector<EFI_HANDLE> handles = LocateHandles(EFI_DRIVER_HEALTH_PROTOCOL::kGuid);
    return n < handles.size() ? handles[n] : nullptr;
}

// The component name's first language, "en-US" of "en-US;fr-FR".
std::string FirstLanguage(const EFI_COMPONENT_NAME2_PROTOCOL& names) {
    const std::string_view all = names.SupportedLanguages ? names.SupportedLanguages : "";
    return std::string(all.substr(0, all.find(';')));
}

std::u16string DriverName(EFI_HANDLE driver) {
    if (auto* names = HandleProtocol<EFI_COMPONENT_NAME2_PROTOCOL>(driver)) {
        const char16_t* name = nullptr;
        if (!EFI_ERROR(names->GetDriverName(names, FirstLanguage(*names).c_str(), &name)) && name) return name;
    }
    if (const DevicePath path = DevicePath::Of(driver); !path.IsEmpty()) return DevicePathToText(path);
    return Format(u"Driver At Handle %lx", reinterpret_cast<uintptr_t>(driver));
}

// A node too short for its record reads as an unknown one.
template <typename Node, typename Describer>
std::optional<std::u16string> Describe(const DevicePathNode& node, Describer describe) {
    const std::optional<Node> record = node.As<Node>();
    return record ? std::optional(describe(*record)) : std::nullopt;
}

std::u16string HardDriveText(const HARDDRIVE_DEVICE_PATH& disk) {
    switch (disk.SignatureType) {
    case SIGNATURE_TYPE_MBR:
        return Format(u"HD(Part%d,Sig%08X)", disk.PartitionNumber, *LoadAt<uint32_t>(disk.Signature));
    case SIGNATURE_TYPE_GUID:
        return Format(u"HD(Part%d,Sig%g)", disk.PartitionNumber, *LoadAt<EFI_GUID>(disk.Signature));
    default:
        return Format(u"HD(Part%d,MBRType=%02x,SigType=%02x)", disk.PartitionNumber, disk.MBRType, disk.SignatureType);
    }
}

std::optional<std::u16string> KnownNodeText(const DevicePathNode& node) {
    const auto vendor = [&node](const char16_t* format) {
        return Describe<VENDOR_DEVICE_PATH>(node, [format](const auto& v) { return Format(format, v.Guid); });
    };
    switch (node.type << 8 | node.subType) {
    case HARDWARE_DEVICE_PATH << 8 | HW_PCI_DP:
        return Describe<PCI_DEVICE_PATH>(
            node, [](const auto& pci) { return Format(u"PCI(%X|%X)\\", pci.Device, pci.Function); });
    case HARDWARE_DEVICE_PATH << 8 | HW_PCCARD_DP:
        return Describe<PCCARD_DEVICE_PATH>(
            node, [](const auto& card) { return Format(u"Pccard(Socket %x)\\", card.FunctionNumber); });
    case HARDWARE_DEVICE_PATH << 8 | HW_VENDOR_DP: return vendor(u"VenHw(%g)\\");
    case MESSAGING_DEVICE_PATH << 8 | MSG_ATAPI_DP:
        return Describe<ATAPI_DEVICE_PATH>(node, [](const auto& ata) {
            return Format(u"ATA(%s,%s)\\", ata.PrimarySecondary ? u"Sec" : u"Pri", ata.SlaveMaster ? u"Sl" : u"Ma");
        });
    case MESSAGING_DEVICE_PATH << 8 | MSG_SCSI_DP:
        return Describe<SCSI_DEVICE_PATH>(
            node, [](const auto& scsi) { return Format(u"SCSI(%x,%x)\\", scsi.Pun, scsi.Lun); });
    case MESSAGING_DEVICE_PATH << 8 | MSG_USB_DP:
        return Describe<USB_DEVICE_PATH>(
            node, [](const auto& usb) { return Format(u"USB(%x,%x)\\", usb.ParentPortNumber, usb.InterfaceNumber); });
    case MESSAGING_DEVICE_PATH << 8 | MSG_VENDOR_DP: return vendor(u"VenMsg(%g)\\");
    case MEDIA_DEVICE_PATH << 8 | MEDIA_HARDDRIVE_DP: return Describe<HARDDRIVE_DEVICE_PATH>(node, HardDriveText);
    case MEDIA_DEVICE_PATH << 8 | MEDIA_CDROM_DP:
        return Describe<CDROM_DEVICE_PATH>(node,
                                           [](const auto& cd) { return Format(u"CDROM(Entry%x)\\", cd.BootEntry); });
    case MEDIA_DEVICE_PATH << 8 | MEDIA_VENDOR_DP: return vendor(u"VenMedia(%g)\\");
    // The file's own name reads better than its first bytes taken for a GUID.
    case MEDIA_DEVICE_PATH << 8 | MEDIA_FILEPATH_DP: return Utf16In(node.Data());
    default: return std::nullopt;
    }
}

std::u16string NodeText(const DevicePathNode& node) {
    if (node.type == ACPI_DEVICE_PATH) return {};
    // The end of one instance, where another follows: its type is 0x7F, or 0xFF with the flag bit, either way.
    if ((node.type & ~kEndTypeFlag) == END_DEVICE_PATH_TYPE) return u"|";
    if (std::optional<std::u16string> text = KnownNodeText(node)) return *std::move(text);
    return Format(u"DevicePath(Type %x, SubType %x)", node.type, node.subType);
}

std::optional<EFI_DRIVER_HEALTH_STATUS> StatusOf(EFI_DRIVER_HEALTH_PROTOCOL& health, EFI_HANDLE controller,
                                                 EFI_HANDLE child) {
    EFI_DRIVER_HEALTH_STATUS status{};
    if (EFI_ERROR(health.GetHealthStatus(&health, controller, child, &status, nullptr, nullptr))) return std::nullopt;
    return status;
}

struct HealthReport {
    EFI_DRIVER_HEALTH_STATUS status{};
    PoolPtr<EFI_DRIVER_HEALTH_HII_MESSAGE> messages;
    EFI_HII_HANDLE form = nullptr;
};

std::optional<HealthReport> ReportOf(const DriverHealthNode& node) {
    HealthReport report;
    EFI_DRIVER_HEALTH_HII_MESSAGE* messages = nullptr;
    const EFI_STATUS status = current.health->GetHealthStatus(current.health, node.controller, node.child,
                                                              &report.status, &messages, &report.form);
    report.messages.reset(messages);
    if (EFI_ERROR(status)) return std::nullopt;
    return report;
}

bool Confirm(uint16_t question) {
    uint8_t answer = 1;
    PostManager().PostMessageBox(OwnString(str::kDriverHealth).c_str(), OwnString(question).c_str(), BoxType::OkCancel,
                                 &answer);
    return answer == 0;
}

// The driver's form becomes the entry's destination, listed under the entry's page: the text and the graphical setup
// both go on to it.
void OpenConfigurationForm(ControlRecord& control, EFI_HII_HANDLE form) {
    const auto page = std::ranges::find(Tables().pages, form, &PageRecord::handle);
    if (page == Tables().pages.end()) return;
    control.destination = page->number;
    page->notListed = false;
    page->parent = control.page;
}

}  // namespace

std::u16string DevicePathToText(const DevicePath& path) {
    std::u16string text;
    for (const DevicePathNode& node : path.Nodes()) {
        const bool isEnd =
            (node.type & ~kEndTypeFlag) == END_DEVICE_PATH_TYPE && node.subType == END_ENTIRE_DEVICE_PATH_SUBTYPE;
        if (isEnd || text.size() >= kMostPathCharacters) break;
        text += NodeText(node);
    }
    if (text.size() > kMostPathCharacters) text.resize(kMostPathCharacters);
    return text;
}

void ShowDriverHealthMessages(const EFI_DRIVER_HEALTH_HII_MESSAGE* messages) {
    std::u16string text;
    for (size_t i = 0; messages != nullptr && i < kMostMessages && messages[i].HiiHandle != nullptr; ++i) {
        if (messages[i].StringId == 0xFFFF) continue;
        text += LookupHiiString(messages[i].HiiHandle, messages[i].StringId) + u"\n";
    }
    if (!text.empty())
        PostManager().PostMessageBox(OwnString(str::kDriverHealth).c_str(), text.c_str(), BoxType::Ok, nullptr);
}

std::optional<std::u16string> DriverHealthDriverLine(size_t n) {
    const EFI_HANDLE driver = HealthHandle(n);
    auto* health = driver ? HandleProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(driver) : nullptr;
    if (health == nullptr) return std::nullopt;
    const std::u16string name = DriverName(driver);
    const auto status = StatusOf(*health, nullptr, nullptr);
    return status ? name + kColumnGap + StatusName(*status) : name;
}

EFI_STATUS RefreshDriverHealthCount(size_t n) {
    current = {};
    current.handle = HealthHandle(n);
    current.health = current.handle ? HandleProtocol<EFI_DRIVER_HEALTH_PROTOCOL>(current.handle) : nullptr;
    if (current.health != nullptr) {
        const std::vector<EFI_HANDLE> handles = LocateAllHandles();
        for (EFI_HANDLE controller : handles) {
            if (const auto status = StatusOf(*current.health, controller, nullptr)) {
                current.nodes.push_back({controller, nullptr, *status});
            }
            for (EFI_HANDLE child : handles) {
                if (const auto status = StatusOf(*current.health, controller, child)) {
                    current.nodes.push_back({controller, child, *status});
                }
            }
        }
    }
    const uint64_t count = current.nodes.size();
    return WriteVariable(kHealthControllerCountName, kHealthControllerCountGuid, EFI_VARIABLE_BOOTSERVICE_ACCESS,
                         AsBytes(count));
}

std::optional<std::u16string> DriverHealthControllerLine(size_t n) {
    if (n >= current.nodes.size() || current.health == nullptr) return std::nullopt;
    DriverHealthNode& node = current.nodes[n];
    const auto status = StatusOf(*current.health, node.controller, node.child);
    if (!status) return std::nullopt;
    node.status = *status;
    std::u16string name;
    if (auto* names = HandleProtocol<EFI_COMPONENT_NAME2_PROTOCOL>(current.handle)) {
        const char16_t* text = nullptr;
        if (!EFI_ERROR(
                names->GetControllerName(names, node.controller, node.child, FirstLanguage(*names).c_str(), &text)) &&
            text)
            name = text;
    }
    if (name.empty()) {
        name = Format(u"Controller %lx Child %lx", reinterpret_cast<uintptr_t>(node.controller),
                      reinterpret_cast<uintptr_t>(node.child));
    }
    return name + kColumnGap + StatusName(node.status);
}

void ProcessDriverHealthEntry(ControlRecord& control, size_t n) {
    if (n >= current.nodes.size() || current.health == nullptr) return;
    const DriverHealthNode node = current.nodes[n];
    EFI_DRIVER_HEALTH_PROTOCOL& health = *current.health;
    std::optional<HealthReport> report;
    switch (node.status) {
    case EfiDriverHealthStatusFailed:
        if ((report = ReportOf(node))) ShowDriverHealthMessages(report->messages.get());
        return;
    case EfiDriverHealthStatusHealthy:
        if ((report = ReportOf(node))) ShowDriverHealthMessages(report->messages.get());
        break;
    case EfiDriverHealthStatusRepairRequired:
        if (!EFI_ERROR(health.Repair(&health, node.controller, node.child, nullptr)) && (report = ReportOf(node)))
            ShowDriverHealthMessages(report->messages.get());
        break;
    case EfiDriverHealthStatusReconnectRequired:
        if (Confirm(str::kReconnectControllerQuestion)) {
            BootServices().DisconnectController(node.controller, nullptr, nullptr);
            BootServices().ConnectController(node.controller, nullptr, nullptr, true);
        }
        return;
    case EfiDriverHealthStatusRebootRequired:
        if (!Confirm(str::kRebootSystemQuestion)) return;
        for (const DriverHealthNode& other : current.nodes) {
            if (other.status == EfiDriverHealthStatusRepairRequired)
                health.Repair(&health, other.controller, other.child, nullptr);
        }
        current.nodes.clear();
        RuntimeServices().ResetSystem(EfiResetCold, EFI_SUCCESS, 0, nullptr);
        return;
    case EfiDriverHealthStatusConfigurationRequired: break;
    }
    // Configuration is asked for, or a repair has left it to be done.
    if (!report) report = ReportOf(node);
    if (report && report->status == EfiDriverHealthStatusConfigurationRequired && report->form != nullptr) {
        if (node.status == EfiDriverHealthStatusConfigurationRequired) ShowDriverHealthMessages(report->messages.get());
        OpenConfigurationForm(control, report->form);
    }
}

}  // namespace foyer
