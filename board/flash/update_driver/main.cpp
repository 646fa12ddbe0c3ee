// The update driver that every update image carries: it stands in for the running firmware's while the image is
// checked and written. Signed at build time; the setup driver starts it only when the signature holds.
#include "base/firmware.h"
#include "board/flash/update_agent.h"
#include "board/log.h"

extern "C" EFI_STATUS ImageMain(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
    foyer::board::Log("update driver: started");
    return foyer::board::InstallUpdateAgent({"", "", ""});
}
