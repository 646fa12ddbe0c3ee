// The text form of the common nodes; any other is written in the standard's generic form.
#include <cstdio>

#include "base/text.h"
#include "tests/firmware/internal.h"

namespace foyer::test {
namespace {

template <typename... Values>
std::u16string Printed(const char* format, Values... values) {
    char text[128];
    std::snprintf(text, sizeof text, format, values...);
    return Widen(text);
}

std::u16string HexText(Bytes bytes) {
    std::u16string text;
    for (const uint8_t byte : bytes) text += Printed("%02X", byte);
    return text;
}

std::u16string GuidText(const EFI_GUID& guid) {
    const Bytes tail = guid.Data4;
    return Printed("%08X-%04X-%04X-", guid.Data1, guid.Data2, guid.Data3) + HexText(tail.first(2)) + u'-' +
           HexText(tail.subspan(2));
}

template <typename Node>
std::optional<Node> Match(const DevicePathNode& node, uint8_t type, uint8_t subType) {
    return node.Is(type, subType) ? node.As<Node>() : std::nullopt;
}

std::u16string PartitionText(const HARDDRIVE_DEVICE_PATH& node) {
    const std::u16string signature = node.SignatureType == SIGNATURE_TYPE_GUID
                                         ? u"GPT," + GuidText(*LoadAt<EFI_GUID>(node.Signature))
                                         : Printed("MBR,0x%08X", *LoadAt<uint32_t>(node.Signature));
    return Printed("HD(%u,", node.PartitionNumber) + signature +
           Printed(",0x%lX,0x%lX)", node.PartitionStart, node.PartitionSize);
}

std::u16string NodeText(const DevicePathNode& node) {
    constexpr uint16_t kPciRootBridge = 0x0A03;
    constexpr size_t kEthernetAddressSize = 6;
    if (const auto n = Match<ACPI_HID_DEVICE_PATH>(node, ACPI_DEVICE_PATH, ACPI_DP)) {
        return n->HID == EISA_PNP_ID(kPciRootBridge) ? Printed("PciRoot(0x%X)", n->UID)
                                                     : Printed("Acpi(0x%08X,0x%X)", n->HID, n->UID);
    }
    if (const auto n = Match<PCI_DEVICE_PATH>(node, HARDWARE_DEVICE_PATH, HW_PCI_DP)) {
        return Printed("Pci(0x%X,0x%X)", n->Device, n->Function);
    }
    if (const auto n = Match<VENDOR_DEVICE_PATH>(node, HARDWARE_DEVICE_PATH, HW_VENDOR_DP)) {
        return u"VenHw(" + GuidText(n->Guid) + u')';
    }
    if (const auto n = Match<USB_DEVICE_PATH>(node, MESSAGING_DEVICE_PATH, MSG_USB_DP)) {
        return Printed("USB(0x%X,0x%X)", n->ParentPortNumber, n->InterfaceNumber);
    }
    if (const auto n = Match<SATA_DEVICE_PATH>(node, MESSAGING_DEVICE_PATH, MSG_SATA_DP)) {
        return Printed("Sata(0x%X,0x%X,0x%X)", n->HBAPortNumber, n->PortMultiplierPortNumber, n->Lun);
    }
    if (const auto n = Match<MAC_ADDR_DEVICE_PATH>(node, MESSAGING_DEVICE_PATH, MSG_MAC_ADDR_DP)) {
        return u"MAC(" + HexText(Bytes(n->MacAddress).first(kEthernetAddressSize)) + Printed(",0x%X)", n->IfType);
    }
    if (const auto n = Match<HARDDRIVE_DEVICE_PATH>(node, MEDIA_DEVICE_PATH, MEDIA_HARDDRIVE_DP))
        return PartitionText(*n);
    if (const auto n = Match<MEDIA_FW_VOL_FILEPATH_DEVICE_PATH>(node, MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_FILE_DP)) {
        return u"FvFile(" + GuidText(n->FvFileName) + u')';
    }
    if (node.Is(MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP)) return Utf16In(node.Data());
    return Printed("Path(%u,%u,", node.type, node.subType) + HexText(node.Data()) + u')';
}

char16_t* EFIAPI ConvertNode(const EFI_DEVICE_PATH_PROTOCOL* node, bool, bool) {
    return node ? NewPoolText(NodeText({node->Type, node->SubType, BytesAt(node, node->Length)})) : nullptr;
}

char16_t* EFIAPI ConvertPath(const EFI_DEVICE_PATH_PROTOCOL* path, bool, bool) {
    if (!path) return nullptr;
    const DevicePath copy = DevicePath::CopyOf(path);
    std::u16string text;
    for (const DevicePathNode& node : copy.Nodes()) text += (text.empty() ? u"" : u"/") + NodeText(node);
    return NewPoolText(text);
}

EFI_DEVICE_PATH_TO_TEXT_PROTOCOL protocol{ConvertNode, ConvertPath};

}  // namespace

void InstallDevicePathText() {
    Publish(nullptr, protocol);
}

}  // namespace foyer::test
