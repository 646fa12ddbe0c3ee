/*
 * Builds a boot scenario out of variables, loader images and a guest that runs the board's boot
 * manager. AddOption puts a loader on the disk and stores the option that points to it, and
 * PutBootOrder fixes the sequence. HandOver then runs the boot manager in a guest, each loader
 * that runs appends to `events`, and the manager's status ends up in `handshakeStatus` if it
 * returns.
 */
#include "tests/support/boot_machine.h"

#include "base/byte_writer.h"
#include "base/hardware.h"
#include "base/text.h"
#include "board/boot/boot_manager.h"
#include "engine/options/records.h"
#include "foyer/boot_protocols.h"
#include "uefi/boot_manager.h"

namespace foyer::test {
namespace {

// The hand-shake never gives up, and with nothing to boot it would not even pause.
constexpr size_t kMostEvents = 8;

void Note(std::vector<std::string>& events, std::string event) {
    events.push_back(std::move(event));
    // The event is stored before the halt, so the eighth one can still be read afterwards.
    if (events.size() >= kMostEvents) HaltMachine();
}

}  // namespace

std::vector<uint8_t> LoadOptionBytes(std::u16string_view description, const DevicePath& path, uint32_t attributes) {
    // The path's size in bytes goes ahead of the description, because a reader needs it to know
    // where the path ends.
    return ByteWriter().U32(attributes).U16(path.View().size()).Utf16z(description).Bytes(path.View()).Take();
}

void PutBootOrder(const std::vector<uint16_t>& order) {
    PutVariable(u"BootOrder", EFI_GLOBAL_VARIABLE_GUID, AsBytes(order));
}

std::vector<uint16_t> StoredBootOrder() {
    return OrderEntries(VariableBytes(u"BootOrder"));
}

std::vector<uint8_t> BootMachineTest::MakeLoader(Loader loader) {
    return MakeImage([this, loader](EFI_HANDLE) {
        const auto current = VariableAs<uint16_t>(u"BootCurrent");
        Note(events, current ? "boot " + std::to_string(*current) : "boot");
        // Must follow the note: nothing after the halt runs, so a loader that boots would
        // otherwise leave no trace.
        if (loader == Loader::Boots) HaltMachine();
        return loader == Loader::Fails ? EFI_UNSUPPORTED : EFI_SUCCESS;
    });
}

void BootMachineTest::AddOption(uint16_t number, Loader loader, bool active) {
    const std::u16string file = u"\\loader" + UnsignedText(number) + u".efi";
    disk.Put(file, MakeLoader(loader));
    PutVariable(BootOptions().VariableName(number), EFI_GLOBAL_VARIABLE_GUID,
                LoadOptionBytes(u"Option " + UnsignedText(number), DevicePath(disk.path).AppendFile(file),
                                active ? LOAD_OPTION_ACTIVE : 0));
}

void BootMachineTest::Start(const std::string& boardOptions) {
    // Has to be registered before the driver starts, since setup may end while StartDriver is
    // still running.
    setupEnded_ = *Event::OnProtocol(kSetupExitSignal, [this] { Note(events, "setup"); });
    StartDriver("without=pointer,drive-scan " + boardOptions);
}

Guest& BootMachineTest::StartAndHandOver(const std::string& boardOptions) {
    // The options are captured by copy, so the guest's function does not depend on the caller's
    // string.
    return guest_.emplace([this, boardOptions] {
        StartDriver(boardOptions);
        handshakeStatus = board::RunBootManager();
    });
}

Guest& BootMachineTest::HandOver() {
    return guest_.emplace([this] { handshakeStatus = board::RunBootManager(); });
}

}  // namespace foyer::test
