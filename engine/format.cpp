#include "engine/format.h"

#include <algorithm>
#include <span>

namespace foyer {
namespace {

constexpr unsigned kDecimal = 10;
constexpr unsigned kHexadecimal = 16;
constexpr std::u16string_view kLowerDigits = u"0123456789abcdef";
constexpr std::u16string_view kUpperDigits = u"0123456789ABCDEF";

// Wider than any line, and keeps a foreign format from asking for gigabytes of fill.
constexpr size_t kMaxWidth = 1024;

struct Directive {
    char16_t fill = u' ';
    size_t width = 0;
    bool wide = false;
};

std::u16string Digits(uint64_t number, unsigned base, std::u16string_view digits) {
    std::u16string text;
    do {
        text += digits[number % base];
        number /= base;
    } while (number != 0);
    std::ranges::reverse(text);
    return text;
}

std::u16string SignedDigits(int64_t number) {
    const auto bits = static_cast<uint64_t>(number);
    return number < 0 ? u'-' + Digits(0 - bits, kDecimal, kLowerDigits) : Digits(bits, kDecimal, kLowerDigits);
}

class Formatter {
public:
    Formatter(std::u16string_view format, std::span<const FormatArgument> arguments)
        : format_(format), arguments_(arguments) {}

    std::u16string Run() && {
        while (!format_.empty()) {
            if (Accept(u'%')) {
                Convert(ReadDirective());
            } else {
                out_ += Take();
            }
        }
        return std::move(out_);
    }

private:
    char16_t Take() {
        const char16_t character = format_.front();
        format_.remove_prefix(1);
        return character;
    }

    bool Accept(char16_t character) { return format_.starts_with(character) && Take(); }

    // The next argument, if there is one and it is a T. It is used up either way.
    template <typename T>
    const T* Next() {
        const FormatArgument* argument = NextArgument();
        return argument ? std::get_if<T>(&argument->value) : nullptr;
    }

    const FormatArgument* NextArgument() { return used_ < arguments_.size() ? &arguments_[used_++] : nullptr; }

    Directive ReadDirective() {
        Directive directive;
        if (Accept(u'0')) directive.fill = u'0';
        if (Accept(u'*')) {
            const uint64_t* width = Next<uint64_t>();
            directive.width = width ? std::clamp<int32_t>(static_cast<int32_t>(*width), 0, kMaxWidth) : 0;
        } else {
            while (!format_.empty() && format_.front() >= u'0' && format_.front() <= u'9') {
                directive.width = std::min(directive.width * kDecimal + (Take() - u'0'), kMaxWidth);
            }
        }
        directive.wide = Accept(u'l');
        return directive;
    }

    void Convert(const Directive& directive) {
        if (format_.empty()) return;
        const char16_t letter = Take();
        if (std::u16string_view(u"dixXp").find(letter) != std::u16string_view::npos) {
            PutNumber(letter, directive);
            return;
        }
        switch (directive.wide ? u'\0' : letter) {
        case u's':
        case u'S':
        case u'a': PutText(); break;
        case u'c': PutCharacter(); break;
        case u'g': PutGuid(u"%08x-%04x-%04x-%02x%02x-%02x%02x%02x%02x%02x%02x"); break;
        case u'G': PutGuid(u"%08X-%04X-%04X-%02X%02X-%02X%02X%02X%02X%02X%02X"); break;
        case u'r': PutStatus(); break;
        default: out_ += letter;
        }
    }

    void PutNumber(char16_t letter, const Directive& directive) {
        const uint64_t* number = Next<uint64_t>();
        if (!number) return;
        const bool wide = directive.wide || letter == u'p';
        std::u16string digits;
        if (letter == u'd' || letter == u'i') {
            digits = SignedDigits(wide ? static_cast<int64_t>(*number) : static_cast<int32_t>(*number));
        } else {
            digits = Digits(wide ? *number : static_cast<uint32_t>(*number), kHexadecimal,
                            letter == u'x' ? kLowerDigits : kUpperDigits);
        }
        if (digits.size() < directive.width) out_.append(directive.width - digits.size(), directive.fill);
        out_ += digits;
    }

    void PutText() {
        const FormatArgument* argument = NextArgument();
        if (!argument) return;
        if (const auto* text = std::get_if<std::u16string_view>(&argument->value)) out_ += *text;
        if (const auto* ascii = std::get_if<std::string_view>(&argument->value)) {
            for (const char character : *ascii) out_ += static_cast<uint8_t>(character);
        }
    }

    void PutCharacter() {
        if (const uint64_t* character = Next<uint64_t>()) out_ += static_cast<char16_t>(*character);
    }

    void PutGuid(std::u16string_view layout) {
        const EFI_GUID* guid = Next<EFI_GUID>();
        if (!guid) return;
        const uint8_t* tail = guid->Data4;
        out_ += FormatList(layout, {guid->Data1, guid->Data2, guid->Data3, tail[0], tail[1], tail[2], tail[3], tail[4],
                                    tail[5], tail[6], tail[7]});
    }

    void PutStatus() {
        const uint64_t* status = Next<uint64_t>();
        if (!status) return;
        const char* name = StatusCodeName(*status);
        out_ += name ? Format(u"%a", name) : Format(u"Status Code(%X)", *status);
    }

    std::u16string_view format_;
    std::span<const FormatArgument> arguments_;
    size_t used_ = 0;
    std::u16string out_;
};

constexpr EFI_STATUS kPlatformBit = EFI_ERROR_BIT >> 1;
constexpr EFI_STATUS kVendorBit = EFI_ERROR_BIT >> 2;

constexpr const char* kWarnings[] = {"EFI_SUCCESS", "EFI_WARN_UNKNOWN_GLYPH", "EFI_WARN_DELETE_FAILURE",
                                     "EFI_WARN_WRITE_FAILURE", "EFI_WARN_BUFFER_TOO_SMALL"};
constexpr const char* kVendorWarnings[] = {"EFI_WARN_INTERRUPT_SOURCE_PENDING", "EFI_WARN_INTERRUPT_SOURCE_QUIESCED"};
constexpr const char* kVendorErrors[] = {"EFI_INTERRUPT_PENDING", "EFI_REQUEST_UNLOAD_IMAGE", "EFI_NOT_AVAILABLE_YET"};
constexpr const char* kPlatformErrors[] = {"", "EFI_DBE_EOF", "EFI_DBE_BOF"};
constexpr const char* kErrors[] = {nullptr,
                                   "EFI_LOAD_ERROR",
                                   "EFI_INVALID_PARAMETER",
                                   "EFI_UNSUPPORTED",
                                   "EFI_BAD_BUFFER_SIZE",
                                   "EFI_BUFFER_TOO_SMALL",
                                   "EFI_NOT_READY",
                                   "EFI_DEVICE_ERROR",
                                   "EFI_WRITE_PROTECTED",
                                   "EFI_OUT_OF_RESOURCES",
                                   "EFI_VOLUME_CORRUPTED",
                                   "EFI_VOLUME_FULL",
                                   "EFI_NO_MEDIA",
                                   "EFI_MEDIA_CHANGED",
                                   "EFI_NOT_FOUND",
                                   "EFI_ACCESS_DENIED",
                                   "EFI_NO_RESPONSE",
                                   "EFI_NO_MAPPING",
                                   "EFI_TIMEOUT",
                                   "EFI_NOT_STARTED",
                                   "EFI_ALREADY_STARTED",
                                   "EFI_ABORTED",
                                   "EFI_ICMP_ERROR",
                                   "EFI_TFTP_ERROR",
                                   "EFI_PROTOCOL_ERROR",
                                   "EFI_INCOMPATIBLE_VERSION",
                                   "EFI_SECURITY_VIOLATION",
                                   "EFI_CRC_ERROR",
                                   "EFI_END_OF_MEDIA",
                                   "EFI_UNDEFINED_29",
                                   "EFI_UNDEFINED_30"};

std::span<const char* const> NamesOfKind(EFI_STATUS status) {
    if (EFI_ERROR(status)) {
        if (status & kVendorBit) return kVendorErrors;
        if (status & kPlatformBit) return kPlatformErrors;
        return kErrors;
    }
    if (status & kVendorBit) return kVendorWarnings;
    if (status & kPlatformBit) return {};
    return kWarnings;
}

}  // namespace

std::u16string FormatList(std::u16string_view format, std::initializer_list<FormatArgument> arguments) {
    return Formatter(format, arguments).Run();
}

const char* StatusCodeName(EFI_STATUS status) {
    const auto names = NamesOfKind(status);
    const size_t code = status & ~(EFI_ERROR_BIT | kPlatformBit | kVendorBit);
    return code < names.size() ? names[code] : nullptr;
}

std::u16string TwoDigitText(unsigned number) {
    return Format(u"%02d", number);
}

}  // namespace foyer
