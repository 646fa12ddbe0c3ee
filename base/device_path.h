// Device paths whose node lengths have been checked once, so that walking one cannot leave it.
#pragma once

#include <string>
#include <vector>

#include "base/bytes.h"
#include "uefi/device_path.h"

namespace foyer {

// A view into the DevicePath that it came from.
struct DevicePathNode {
    uint8_t type;
    uint8_t subType;
    Bytes bytes;  // header included

    bool Is(uint8_t otherType, uint8_t otherSubType) const { return type == otherType && subType == otherSubType; }
    Bytes Data() const { return bytes.subspan(sizeof(EFI_DEVICE_PATH_PROTOCOL)); }

    // The node as its standard record, if it is long enough.
    template <typename Node>
    std::optional<Node> As() const {
        return LoadAt<Node>(bytes);
    }
};

class DevicePath {
public:
    DevicePath();  // the end node alone

    // The path at the start of stored bytes, up to its end node or a node of type 0 or length 0; nothing when a node is
    // too short or too long, or the path does not end.
    static std::optional<DevicePath> Parse(Bytes bytes);
    // A path that the firmware or another driver holds. Null, or a malformed path, gives an empty one.
    static DevicePath CopyOf(const EFI_DEVICE_PATH_PROTOCOL* path);
    static DevicePath Of(EFI_HANDLE handle);

    bool IsEmpty() const { return bytes_.size() == sizeof(EFI_DEVICE_PATH_PROTOCOL); }
    Bytes View() const { return bytes_; }  // with the end node
    const EFI_DEVICE_PATH_PROTOCOL* Get() const;

    std::vector<DevicePathNode> Nodes() const;  // without the end node
    std::optional<DevicePathNode> Find(uint8_t type, uint8_t subType) const;
    bool StartsWith(const DevicePath& prefix) const;
    bool operator==(const DevicePath&) const = default;

    DevicePath& Append(uint8_t type, uint8_t subType, Bytes data);
    DevicePath& Append(const DevicePathNode& node) { return Append(node.type, node.subType, node.Data()); }
    DevicePath& Append(const DevicePath& tail);
    DevicePath& AppendFile(std::u16string_view name);
    DevicePath& AppendFirmwareFile(const EFI_GUID& name);

    // The handle with this protocol that the longest beginning of the path leads to, or null.
    EFI_HANDLE Locate(const EFI_GUID& protocol, DevicePath* remainder = nullptr) const;

    // The standard's text form; empty when the firmware cannot give it.
    std::u16string Text(bool displayOnly = false, bool allowShortcuts = false) const;

private:
    Bytes WithoutEnd() const { return View().first(bytes_.size() - sizeof(EFI_DEVICE_PATH_PROTOCOL)); }
    void InsertBeforeEnd(Bytes bytes);

    std::vector<uint8_t> bytes_;
};

}  // namespace foyer
