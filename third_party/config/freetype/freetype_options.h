// FreeType for TrueType outlines held in memory: no files, no compression, no byte-code hinting.
#pragma once

#define FT_CONFIG_OPTION_DISABLE_STREAM_SUPPORT
#define FT_CONFIG_OPTION_INLINE_MULFIX
#define FT_MAX_MODULES 8
#define FT_RENDER_POOL_SIZE 8192L  // on the stack
#define TT_CONFIG_CMAP_FORMAT_4
#define TT_CONFIG_CMAP_FORMAT_12

// Named by a header that the base module includes.
#define T1_MAX_CHARSTRINGS_OPERANDS 256
#define T1_MAX_SUBRS_CALLS 16
