// A TCP driver and a web server behind it, for the tests of the download client.
#pragma once

#include <cstring>
#include <deque>
#include <string>
#include <utility>
#include <vector>

#include "base/firmware.h"
#include "base/protocol.h"
#include "uefi/tcp4.h"
#include "update/net/http_client.h"

namespace foyer::test {

// The platform's TCP on one card, and a web server behind it that sends `segments` for each request, and then
// closes the connection (which takes no further request) or falls silent.
struct FakeTcp {
    static inline FakeTcp* current = nullptr;

    FakeTcp() {
        current = this;
        InstallInterface(card, EFI_TCP4_SERVICE_BINDING_PROTOCOL_GUID, &binding);
    }
    ~FakeTcp() { current = nullptr; }

    static EFI_STATUS EFIAPI CreateChild(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE* child) {
        ++current->children;
        RETURN_IF_ERROR(InstallInterface(*child, EFI_TCP4_PROTOCOL::kGuid, &current->protocol));
        current->child = *child;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI DestroyChild(EFI_SERVICE_BINDING_PROTOCOL*, EFI_HANDLE child) {
        --current->children;
        return UninstallInterface(child, EFI_TCP4_PROTOCOL::kGuid, &current->protocol);
    }
    static EFI_STATUS EFIAPI Configure(EFI_TCP4_PROTOCOL*, EFI_TCP4_CONFIG_DATA* config) {
        if (config != nullptr) current->access = config->AccessPoint;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI Routes(EFI_TCP4_PROTOCOL*, bool, EFI_IPv4_ADDRESS*, EFI_IPv4_ADDRESS*, EFI_IPv4_ADDRESS*) {
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI GetModeData(EFI_TCP4_PROTOCOL*, EFI_TCP4_CONNECTION_STATE* state, EFI_TCP4_CONFIG_DATA*,
                                         EFI_IP4_MODE_DATA*, EFI_MANAGED_NETWORK_CONFIG_DATA*,
                                         EFI_SIMPLE_NETWORK_MODE*) {
        constexpr auto kCloseWait = static_cast<EFI_TCP4_CONNECTION_STATE>(9);
        if (state != nullptr) *state = current->serverClosed ? kCloseWait : Tcp4StateEstablished;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI Connect(EFI_TCP4_PROTOCOL*, EFI_TCP4_CONNECTION_TOKEN* token) {
        ++current->connects;
        current->serverClosed = false;
        token->CompletionToken.Status = EFI_SUCCESS;
        return BootServices().SignalEvent(token->CompletionToken.Event);
    }
    static EFI_STATUS EFIAPI Transmit(EFI_TCP4_PROTOCOL*, EFI_TCP4_IO_TOKEN* token) {
        const EFI_TCP4_FRAGMENT_DATA& fragment = token->Packet.TxData->FragmentTable[0];
        current->requests.emplace_back(static_cast<const char*>(fragment.FragmentBuffer), fragment.FragmentLength);
        if (std::exchange(current->closesIdle, false)) current->serverClosed = true;
        if (!current->serverClosed)
            current->pending.insert(current->pending.end(), current->segments.begin(), current->segments.end());
        token->CompletionToken.Status = EFI_SUCCESS;
        return BootServices().SignalEvent(token->CompletionToken.Event);
    }
    static EFI_STATUS EFIAPI Receive(EFI_TCP4_PROTOCOL*, EFI_TCP4_IO_TOKEN* token) {
        if (current->receives++ == current->failingReceive) return EFI_DEVICE_ERROR;
        current->receiving = token;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI Close(EFI_TCP4_PROTOCOL*, EFI_TCP4_CLOSE_TOKEN* token) {
        ++current->closes;
        RETURN_IF_ERROR(current->closeFails);
        token->CompletionToken.Status = EFI_SUCCESS;
        return BootServices().SignalEvent(token->CompletionToken.Event);
    }
    static EFI_STATUS EFIAPI Cancel(EFI_TCP4_PROTOCOL*, EFI_TCP4_COMPLETION_TOKEN*) {
        current->receiving = nullptr;
        return EFI_SUCCESS;
    }
    static EFI_STATUS EFIAPI Poll(EFI_TCP4_PROTOCOL*) {
        EFI_TCP4_IO_TOKEN* token = current->receiving;
        if (token == nullptr) return EFI_SUCCESS;
        if (current->pending.empty()) {
            if ((!current->closeWhenDone && !current->serverClosed) || current->requests.empty()) return EFI_SUCCESS;
            token->CompletionToken.Status = EFI_CONNECTION_FIN;
        } else {
            std::string& next = current->pending.front();
            EFI_TCP4_FRAGMENT_DATA& fragment = token->Packet.RxData->FragmentTable[0];
            const size_t count = std::min<size_t>(next.size(), fragment.FragmentLength);
            std::memcpy(fragment.FragmentBuffer, next.data(), count);
            fragment.FragmentLength = token->Packet.RxData->DataLength = static_cast<uint32_t>(count);
            next.erase(0, count);
            if (next.empty()) current->pending.pop_front();
            if (current->pending.empty() && current->closeWhenDone) current->serverClosed = true;
            token->CompletionToken.Status = EFI_SUCCESS;
        }
        current->receiving = nullptr;
        return BootServices().SignalEvent(token->CompletionToken.Event);
    }

    EFI_HANDLE card = nullptr;
    EFI_HANDLE child = nullptr;  // the last one made
    EFI_SERVICE_BINDING_PROTOCOL binding{CreateChild, DestroyChild};
    EFI_TCP4_PROTOCOL protocol{.GetModeData = GetModeData,
                               .Configure = Configure,
                               .Routes = Routes,
                               .Connect = Connect,
                               .Transmit = Transmit,
                               .Receive = Receive,
                               .Close = Close,
                               .Cancel = Cancel,
                               .Poll = Poll};
    EFI_TCP4_ACCESS_POINT access{};
    std::vector<std::string> segments;
    bool closeWhenDone = false;
    bool serverClosed = false;  // after the last segment, when it closes
    bool closesIdle = false;    // the kept connection, just as the next request comes
    int connects = 0;
    std::deque<std::string> pending;
    std::vector<std::string> requests;
    EFI_TCP4_IO_TOKEN* receiving = nullptr;
    int children = 0;
    int closes = 0;
    int receives = 0;
    int failingReceive = -1;  // the number of the receive that fails, counted from 0
    EFI_STATUS closeFails = EFI_SUCCESS;
};

inline const HttpEndpoint kHttpEndpoint = {
    .station = {{192, 168, 7, 20}}, .subnetMask = {{255, 255, 255, 0}}, .server = {{203, 0, 113, 80}}};

}  // namespace foyer::test
