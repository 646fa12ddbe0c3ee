// libpng's stock options, less files. Its writer is not compiled.
#pragma once

#include "scripts/pnglibconf.h.prebuilt"

#undef PNG_CONSOLE_IO_SUPPORTED
#undef PNG_CONVERT_tIME_SUPPORTED
#undef PNG_SIMPLIFIED_WRITE_SUPPORTED
#undef PNG_SIMPLIFIED_WRITE_STDIO_SUPPORTED
#undef PNG_STDIO_SUPPORTED
