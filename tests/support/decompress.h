// The platform's decompress protocol, which must be there for any compressed section to be opened. It unpacks nothing
// itself: LZMA sections are the driver's own work.
#pragma once

namespace foyer::test {

void InstallDecompressProtocol();

}  // namespace foyer::test
