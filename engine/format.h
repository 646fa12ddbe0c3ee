// Formatted text, in the dialect that the driver's strings and the platform's forms are written for.
//
//   %s %a %S   text, UTF-16 or ASCII              %d %i    signed decimal
//   %c         one character                      %x %X    hexadecimal
//   %g %G      a GUID, lower or upper case        %p       64 bits in upper-case hexadecimal
//   %r         the name of an EFI_STATUS          %%       a percent sign
//
// Numbers are cut to 32 bits unless 'l' precedes the letter. Only numbers heed a width ("%5d", "%04X", "%*d"), and zero
// fill goes in front of a minus sign. Any other letter stands for itself: "%u" prints "u" and takes no argument.
//
// Formats often come from string packages, so a missing argument, or one of the wrong kind, just prints nothing.
#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <type_traits>
#include <variant>

#include "uefi/types.h"

namespace foyer {

// One argument of Format(). It refers to text and does not own it.
struct FormatArgument {
    template <typename Number>
    requires std::is_integral_v<Number> || std::is_enum_v<Number> FormatArgument(Number number)
        : value(static_cast<uint64_t>(number)) {}
    FormatArgument(const void* pointer) : value(uint64_t{reinterpret_cast<uintptr_t>(pointer)}) {}
    FormatArgument(const char16_t* text) : value(std::u16string_view(text ? text : u"")) {}
    FormatArgument(const char* text) : value(std::string_view(text ? text : "")) {}
    FormatArgument(std::u16string_view text) : value(text) {}
    FormatArgument(std::string_view text) : value(text) {}
    FormatArgument(const EFI_GUID& guid) : value(guid) {}

    std::variant<uint64_t, std::u16string_view, std::string_view, EFI_GUID> value;
};

std::u16string FormatList(std::u16string_view format, std::initializer_list<FormatArgument> arguments);

template <typename... Arguments>
std::u16string Format(std::u16string_view format, const Arguments&... arguments) {
    return FormatList(format, {FormatArgument(arguments)...});
}

// "EFI_NOT_FOUND" and the like; null for a status without a name.
const char* StatusCodeName(EFI_STATUS status);

// At least two digits, as dates and times show them.
std::u16string TwoDigitText(unsigned number);

}  // namespace foyer
