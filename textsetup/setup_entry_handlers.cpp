#include "textsetup/setup_entry_handlers.h"

namespace foyer {
namespace {

bool installed = false;

}  // namespace

void InstallTextDateTimeHandlers() {
    installed = true;
}

bool TextDateTimeHandlersInstalled() {
    return installed;
}

}  // namespace foyer
