#include "update/net/ppp_link.h"
#include "update/net/pppoe_discovery.h"

// Frames from the access concentrator: the input is split into frames at each 0xFF 0xFE pair, and every frame
// goes both to discovery and, as session data, to the PPP link.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace foyer;
    const MacAddress own = {{2, 0, 0, 0, 0, 1}};
    PppoeDiscovery discovery(own);
    discovery.Start();
    PppLink link(PppCredentials{"user", SecretBytes{'p', 'w'}}, [] { return 0x12345678u; });
    link.Start(0);
    PppTime now = 0;

    const Bytes input(data, size);
    size_t start = 0;
    for (size_t i = 0; i <= size; ++i) {
        if (i + 1 < size && !(data[i] == 0xFF && data[i + 1] == 0xFE)) continue;
        if (i + 1 >= size && i != size) continue;
        const Bytes piece = input.subspan(start, i - start);
        start = i + 2;
        ++i;
        if (const auto frame = ParsePppoeFrame(piece)) {
            discovery.Receive(*frame);
            const PppoeSessionPeer peer{own, frame->source, frame->sessionId};
            if (const auto packet = peer.Unwrap(*frame)) link.PppDispatchPacket(*packet, now);
        }
        now += 1000;
        discovery.Tick();
        link.Tick(now);
        discovery.TakeOutgoing();
        link.TakeOutgoing();
    }
    return 0;
}
