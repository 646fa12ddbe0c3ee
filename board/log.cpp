#include "board/log.h"

#include <cstdarg>
#include <cstdio>

#include "base/hardware.h"

namespace foyer::board {

void Log(const char* format, ...) {
    va_list arguments;
    va_start(arguments, format);
    std::string line(static_cast<size_t>(std::vsnprintf(nullptr, 0, format, arguments)), '\0');
    va_end(arguments);
    va_start(arguments, format);
    std::vsnprintf(line.data(), line.size() + 1, format, arguments);
    va_end(arguments);

    for (const char c : line + '\n') WritePort(kLogPort, static_cast<uint8_t>(c));
}

std::string HexText(Bytes bytes) {
    constexpr std::string_view kDigits = "0123456789abcdef";
    std::string text;
    for (const uint8_t byte : bytes) text += {kDigits[byte / kDigits.size()], kDigits[byte % kDigits.size()]};
    return text;
}

}  // namespace foyer::board
