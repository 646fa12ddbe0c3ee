/*
 * Parses the input as ATA identify data and reads the length of the model string that comes back.
 */
#include "hwmon/ata_identify.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    if (const auto identity = foyer::ParseAtaIdentify({data, size})) (void)identity->model.size();
    return 0;
}
