// What the network client writes about each step, through the platform's status-code service, whose listener decides
// where the text goes. No secret is ever written here.
#pragma once

#include <utility>
#include <vector>

#include "base/bytes.h"
#include "engine/format.h"
#include "uefi/status.h"

namespace foyer {

// Texts longer than this end in an overflow note.
inline constexpr size_t kNetDebugBufferSize = 2008;

// EFI_NOT_FOUND, and nothing written, without a status-code service.
EFI_STATUS NetDebugText(std::u16string_view text);

template <typename... Arguments>
EFI_STATUS NetDebugPrint(std::u16string_view format, const Arguments&... arguments) {
    return NetDebugText(Format(format, arguments...));
}

// `label` and then each byte in hexadecimal, as the client dumps a packet. Only the bytes given are written: a caller
// passes what was received, and never a packet that holds a secret.
std::u16string NetDebugHex(std::u16string_view label, Bytes bytes, std::u16string_view byteFormat = u"%x ");

// The texts that the client's pure parts (parsers and automata) write as they run, kept in order until the code
// that drives them hands them to the status-code service.
class NetDebugLog {
public:
    template <typename... Arguments>
    void Print(std::u16string_view format, const Arguments&... arguments) {
        texts_.push_back(Format(format, arguments...));
    }

    std::vector<std::u16string> Take() { return std::exchange(texts_, {}); }

private:
    std::vector<std::u16string> texts_;
};

// Writes the texts that `log` holds, and empties it.
void NetDebugFlush(NetDebugLog& log);

}  // namespace foyer
