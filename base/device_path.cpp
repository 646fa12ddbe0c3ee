#include "base/device_path.h"

#include "base/byte_reader.h"
#include "base/byte_writer.h"
#include "base/pool.h"
#include "base/protocol.h"
#include "base/text.h"

namespace foyer {
namespace {

using Header = EFI_DEVICE_PATH_PROTOCOL;

constexpr Header kEndNode = {END_DEVICE_PATH_TYPE, END_ENTIRE_DEVICE_PATH_SUBTYPE, sizeof(Header)};
constexpr size_t kMaxPathSize = UINT16_MAX;  // all that a load option can hold

bool IsEnd(const Header& node) {
    return node.Type == kEndNode.Type && node.SubType == kEndNode.SubType;
}

// A node of no type, or of no length, ends the path where it stands.
bool IsStop(const Header& node) {
    return node.Type == 0 || node.Length == 0;
}

}  // namespace

DevicePath::DevicePath() : bytes_(ByteWriter().Write(kEndNode).Take()) {}

std::optional<DevicePath> DevicePath::Parse(Bytes bytes) {
    const auto upTo = [bytes](size_t end) {
        DevicePath path;
        path.InsertBeforeEnd(bytes.first(end));
        return path;
    };
    ByteReader in(bytes);
    while (true) {
        const size_t start = in.Offset();
        const auto node = in.Read<Header>();
        if (!in.Ok()) return std::nullopt;
        if (IsStop(node)) return upTo(start);
        if (node.Length < sizeof node) return std::nullopt;
        in.Skip(node.Length - sizeof node);
        if (!in.Ok()) return std::nullopt;
        if (IsEnd(node)) return upTo(start);
    }
}

DevicePath DevicePath::CopyOf(const Header* path) {
    if (path == nullptr) return {};
    return Parse({reinterpret_cast<const uint8_t*>(path), kMaxPathSize}).value_or(DevicePath());
}

DevicePath DevicePath::Of(EFI_HANDLE handle) {
    return CopyOf(HandleProtocol<Header>(handle));
}

const Header* DevicePath::Get() const {
    return reinterpret_cast<const Header*>(bytes_.data());
}

std::vector<DevicePathNode> DevicePath::Nodes() const {
    std::vector<DevicePathNode> nodes;
    for (Bytes rest = WithoutEnd(); !rest.empty(); rest = rest.subspan(nodes.back().bytes.size())) {
        const Header node = *LoadAt<Header>(rest);
        nodes.push_back({node.Type, node.SubType, rest.first(node.Length)});
    }
    return nodes;
}

std::optional<DevicePathNode> DevicePath::Find(uint8_t type, uint8_t subType) const {
    for (const DevicePathNode& node : Nodes()) {
        if (node.Is(type, subType)) return node;
    }
    return std::nullopt;
}

bool DevicePath::StartsWith(const DevicePath& prefix) const {
    const auto head = Slice(WithoutEnd(), 0, prefix.WithoutEnd().size());
    return head && SameBytes(*head, prefix.WithoutEnd());
}

DevicePath& DevicePath::Append(uint8_t type, uint8_t subType, Bytes data) {
    data = data.first(std::min(data.size(), kMaxPathSize - sizeof(Header)));
    const Header header = {type, subType, static_cast<uint16_t>(sizeof header + data.size())};
    InsertBeforeEnd(ByteWriter().Write(header).Bytes(data).View());
    return *this;
}

DevicePath& DevicePath::Append(const DevicePath& tail) {
    InsertBeforeEnd(DevicePath(tail).WithoutEnd());  // a copy, since the tail may be this path
    return *this;
}

DevicePath& DevicePath::AppendFile(std::u16string_view name) {
    return Append(MEDIA_DEVICE_PATH, MEDIA_FILEPATH_DP, ByteWriter().Utf16z(name).View());
}

DevicePath& DevicePath::AppendFirmwareFile(const EFI_GUID& name) {
    return Append(MEDIA_DEVICE_PATH, MEDIA_PIWG_FW_FILE_DP, AsBytes(name));
}

EFI_HANDLE DevicePath::Locate(const EFI_GUID& protocol, DevicePath* remainder) const {
    const Header* rest = Get();
    EFI_HANDLE handle = nullptr;
    if (EFI_ERROR(BootServices().LocateDevicePath(&protocol, &rest, &handle))) return nullptr;
    if (remainder != nullptr) *remainder = CopyOf(rest);
    return handle;
}

std::u16string DevicePath::Text(bool displayOnly, bool allowShortcuts) const {
    const auto* converter = LocateProtocol<EFI_DEVICE_PATH_TO_TEXT_PROTOCOL>();
    if (converter == nullptr) return {};
    const PoolPtr<char16_t> text(converter->ConvertDevicePathToText(Get(), displayOnly, allowShortcuts));
    return std::u16string(TextOrEmpty(text.get()));
}

void DevicePath::InsertBeforeEnd(Bytes bytes) {
    bytes_.insert(bytes_.end() - sizeof(Header), bytes.begin(), bytes.end());
}

}  // namespace foyer
