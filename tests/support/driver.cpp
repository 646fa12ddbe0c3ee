/*
 * Brings the driver up in two stages: LoadDriver powers on the machine and installs the board, the
 * volume and the strings, and RunDriverEntry then calls the entry. StartDriver does both, and
 * OpenForms may follow once form sets are published. Steps checked by Require end the whole test
 * process on an error.
 */
#include "tests/support/driver.h"

#include "base/protocol.h"
#include "board/board.h"
#include "driver/entry.h"
#include "engine/format.h"
#include "engine/languages.h"
#include "engine/lifecycle.h"
#include "tests/support/paths.h"

namespace foyer::test {
namespace {

// Nothing that a test does after such a failure would mean anything.
void Require(EFI_STATUS status, const char* step) {
    // Warnings are not errors to EFI_ERROR, so they pass as success does.
    if (!EFI_ERROR(status)) return;
    const char* name = StatusCodeName(status);
    ADD_FAILURE() << step << " failed with " << (name ? name : "an unknown status") << "\n" << DebugLog();
    std::exit(EXIT_FAILURE);
}

}  // namespace

void LoadDriver(std::string_view boardOptions) {
    PowerOn();
    board::InstallComponents(boardOptions);
    SetImageOrigin(AddFirmwareVolumeImage(ReadHostFile(BuildPath("foyer.fv"))), kDriverFileGuid);

    // A real loader finds the list among the image's resources.
    static const std::vector<uint8_t> strings = ReadHostFile(BuildPath("generated/strings.hii"));
    // Only a pointer to the strings is installed, so they are static and are read from the host
    // once per process.
    EFI_HANDLE image = ImageHandle();
    Require(InstallInterface(image, EFI_HII_PACKAGE_LIST_PROTOCOL_GUID, strings.data()), "attaching the strings");
}

EFI_STATUS RunDriverEntry() {
    return SetupEngineEntry(ImageHandle(), &SystemTable());
}

void StartDriver(std::string_view boardOptions) {
    LoadDriver(boardOptions);
    Require(RunDriverEntry(), "the driver's entry");
}

void OpenForms() {
    if (EngineLanguageList().empty()) LoadLanguageList();
    Require(LoadFormsAndValues(), "loading the forms");
}

}  // namespace foyer::test
