// The internet update without its pages: bringing the link up, asking what the server offers, and fetching it.
// Every call blocks, for a bounded time, and is made at TPL_APPLICATION.
#pragma once

#include <functional>
#include <string>
#include <string_view>

#include "base/buffer.h"
#include "uefi/network_address.h"

namespace foyer {

enum class ConnectionMode { Dhcp = 1, Pppoe = 2, FixedIp = 3 };

// Dotted quads, as typed.
struct FixedAddresses {
    std::u16string station;
    std::u16string subnetMask;
    std::u16string gateway;
    std::u16string dnsServer;
};

struct ConnectionRequest {
    ConnectionMode mode;
    std::u16string_view account;  // PPPoE; this and the password are cut to 32 characters
    std::u16string_view password;
    FixedAddresses addresses;  // fixed IP
};

// Installs the network interfaces, brings up the link (on the second of two adapters if the first fails), looks up the
// download host and connects to it. A failure leaves nothing of the attempt open. Fixed addresses need a card with IP4
// configuration: without one nothing is tried, and a link that was up stays up.
EFI_STATUS ConnectNetwork(const ConnectionRequest& request);

// Whether fixed addresses have a card to go on.
bool FixedAddressCardPresent();

// From a successful ConnectNetwork() until CloseNetwork().
bool IsNetworkConnected();
void CloseNetwork();

// The newest release in the server's index for this board.
struct FirmwareOffer {
    uint64_t version;     // 1903
    std::u16string name;  // of the archive, to show
    std::string path;     // on the server; empty when the index names no release

    bool HasRelease() const { return !path.empty(); }
};

// Fails when the index cannot be fetched; the link stays up either way. An index that names no release offers
// kNoReleaseVersion and nothing to download.
Result<FirmwareOffer> FetchFirmwareOffer();

// The version of the firmware that runs, as the index writes versions: 1804.
uint64_t RunningFirmwareVersion();

// Downloads and unpacks the archive, and leaves a copy of the image on every USB drive. Only its CRC has been checked.
// `onProgress` is called as the data comes in, at TPL_APPLICATION.
Result<Buffer> DownloadFirmware(const FirmwareOffer& offer, const std::function<void()>& onProgress = {});

// How far the running transfer is, or 0 without one.
unsigned DownloadPercentage();

}  // namespace foyer
