#include "engine/options/records.h"

#include <algorithm>

#include "base/byte_reader.h"
#include "base/variable.h"
#include "engine/format.h"
#include "uefi/boot_manager.h"

namespace foyer {
namespace {

// Paths from before UEFI 2.1 may have the top bit of a node's type set.
constexpr uint8_t kNodeTypeMask = 0x7F;

std::u16string OrderName(const OptionList& list) {
    return std::u16string(list.prefix) + u"Order";
}

}  // namespace

bool IsBbsPath(const DevicePath& path) {
    return (path.Get()->Type & kNodeTypeMask) == BBS_DEVICE_PATH && path.Get()->SubType == BBS_BBS_DP;
}

bool BootOptionRecord::IsActive() const {
    return attributes & LOAD_OPTION_ACTIVE;
}

bool BootOptionRecord::IsHidden() const {
    return attributes & LOAD_OPTION_HIDDEN;
}

bool BootOptionRecord::IsBbs() const {
    return IsBbsPath(devicePath);
}

uint16_t BootOptionRecord::BbsDeviceType() const {
    const auto node = IsBbs() ? devicePath.Nodes().front().As<BBS_BBS_DEVICE_PATH>() : std::nullopt;
    return node ? node->DeviceType : BBS_TYPE_UNKNOWN;
}

std::optional<BootOptionRecord> ParseLoadOption(uint16_t number, Bytes bytes) {
    ByteReader in(bytes);
    BootOptionRecord option;
    option.number = number;
    option.attributes = in.U32();
    const uint16_t pathsSize = in.U16();
    option.description = in.Utf16z();
    const Bytes paths = in.Bytes(pathsSize);
    const Bytes data = in.Rest();
    std::optional<DevicePath> path = DevicePath::Parse(paths);
    if (!in.Ok() || !path) return std::nullopt;
    option.secondPath = DevicePath::Parse(paths.subspan(path->View().size()));
    option.devicePath = std::move(*path);
    option.optionalData.assign(data.begin(), data.end());
    return option;
}

std::vector<uint16_t> OrderEntries(Bytes order) {
    std::vector<uint16_t> entries(order.size() / sizeof(uint16_t));
    CopyBytes(AsMutableBytes(entries), order);
    return entries;
}

BootOptionRecord* OptionList::Find(uint16_t number) {
    const auto found = std::ranges::find(records, number, &BootOptionRecord::number);
    return found != records.end() ? &*found : nullptr;
}

std::u16string OptionList::VariableName(uint16_t number) const {
    return Format(u"%s%04X", prefix, number);
}

std::vector<uint16_t> OptionList::StoredOrder() const {
    return OrderEntries(ReadVariable(OrderName(*this).c_str(), EFI_GLOBAL_VARIABLE_GUID).ValueOr({}));
}

EFI_STATUS OptionList::StoreOrder(std::span<const uint16_t> order) const {
    const std::u16string name = OrderName(*this);
    if (order.empty()) return DeleteVariable(name.c_str(), EFI_GLOBAL_VARIABLE_GUID);
    return WriteVariable(name.c_str(), EFI_GLOBAL_VARIABLE_GUID, kStoredRuntime, AsBytes(order));
}

void OptionList::SinkHiddenOptions(std::span<uint16_t> order) {
    SinkEntries(order, [this](uint16_t number) { return Find(number) && Find(number)->IsHidden(); });
}

OptionList& BootOptions() {
    static OptionList list{.prefix = u"Boot", .records = {}};
    return list;
}

OptionList& DriverOptions() {
    static OptionList list{.prefix = u"Driver", .records = {}};
    return list;
}

size_t CountBootEntries() {
    size_t count = 0;
    for (const BootOptionRecord& option : BootOptions().records) count += option.EntryCount();
    return count;
}

EFI_STATUS PublishCount(const char16_t* name, const EFI_GUID& vendor, size_t count) {
    return WriteVariable(name, vendor, kVolatileBootOnly, AsBytes(static_cast<uint16_t>(count)));
}

}  // namespace foyer
