#include "board/platform/pppoe_carrier.h"

#include <deque>
#include <memory>

#include "base/event.h"
#include "base/protocol.h"
#include "board/log.h"
#include "board/platform/session_frames.h"
#include "foyer/network_interfaces.h"
#include "uefi/simple_network.h"

namespace foyer::board {
namespace {

// The card's driver keeps its own instance, so the layer takes the place of three of its members there: the managed
// network above keeps calling what it found, and the card's driver still knows its instance.
struct Card {
    EFI_SIMPLE_NETWORK_PROTOCOL* snp;
    decltype(EFI_SIMPLE_NETWORK_PROTOCOL::GetStatus) getStatus;
    decltype(EFI_SIMPLE_NETWORK_PROTOCOL::Transmit) transmit;
    decltype(EFI_SIMPLE_NETWORK_PROTOCOL::Receive) receive;
    std::deque<std::vector<uint8_t>> answers;   // frames made here, to be received next
    std::deque<void*> done;                     // the callers' buffers that were sent as copies, or answered here
    std::vector<std::vector<uint8_t>> sending;  // those copies, until the card hands them back
};

struct Carrier {
    std::vector<std::unique_ptr<Card>> cards;
    Event added;
};

Carrier& State() {
    static Carrier carrier;
    return carrier;
}

// A card may be added from a notify function while a frame of another goes through.
Card* CardOf(EFI_SIMPLE_NETWORK_PROTOCOL* snp) {
    const TplGuard guard(TPL_NOTIFY);
    for (const auto& card : State().cards) {
        if (card->snp == snp) return card.get();
    }
    return nullptr;
}

// The session while it is up and on this card.
const VornPppoeData* SessionOn(const EFI_SIMPLE_NETWORK_PROTOCOL* snp) {
    const auto* session = LocateProtocol<VornPppoeData>();
    if (session == nullptr || session->active == 0 || snp->Mode == nullptr ||
        !SameBytes(session->ClientAddress, Bytes(snp->Mode->CurrentAddress.Addr).first(sizeof(MacBytes)))) {
        return nullptr;
    }
    return session;
}

uint16_t EtherTypeOf(Bytes frame) {
    const auto header = LoadAt<EthernetHeader>(frame);
    return header ? __builtin_bswap16(header->typeBe) : 0;
}

EFI_STATUS EFIAPI GetStatus(EFI_SIMPLE_NETWORK_PROTOCOL* snp, uint32_t* interrupts, void** transmitted) {
    Card& card = *CardOf(snp);
    void* buffer = nullptr;
    EFI_STATUS status = card.getStatus(snp, interrupts, transmitted != nullptr ? &buffer : nullptr);
    if (EFI_ERROR(status)) return status;
    const TplGuard guard(TPL_NOTIFY);
    if (interrupts != nullptr && !card.done.empty()) *interrupts |= EFI_SIMPLE_NETWORK_PROTOCOL::kTransmitInterrupt;
    if (transmitted == nullptr) return status;
    // Our copies go back to the pool; the caller gets its own buffers.
    for (auto copy = card.sending.begin(); buffer != nullptr && copy != card.sending.end();) {
        if (copy->data() != buffer) {
            ++copy;
            continue;
        }
        card.sending.erase(copy);
        buffer = nullptr;
        if (EFI_ERROR(card.getStatus(snp, nullptr, &buffer))) buffer = nullptr;
        copy = card.sending.begin();
    }
    if (buffer == nullptr && !card.done.empty()) {
        buffer = card.done.front();
        card.done.pop_front();
    }
    *transmitted = buffer;
    return status;
}

EFI_STATUS EFIAPI Transmit(EFI_SIMPLE_NETWORK_PROTOCOL* snp, size_t headerSize, size_t size, void* buffer,
                           EFI_MAC_ADDRESS* source, EFI_MAC_ADDRESS* destination, uint16_t* protocol) {
    Card& card = *CardOf(snp);
    const VornPppoeData* session = SessionOn(snp);
    if (session == nullptr || buffer == nullptr || (headerSize != 0 && protocol == nullptr)) {
        return card.transmit(snp, headerSize, size, buffer, source, destination, protocol);
    }
    // The caller may have left the header to the card; its type then comes apart.
    const Bytes frame(static_cast<const uint8_t*>(buffer), size);
    const size_t header = headerSize != 0 ? headerSize : kEthernetHeaderSize;
    const uint16_t etherType = headerSize != 0 ? *protocol : EtherTypeOf(frame);
    if (size < header || (etherType != kIpv4EtherType && etherType != kArpEtherType)) {
        return card.transmit(snp, headerSize, size, buffer, source, destination, protocol);
    }
    const Bytes payload = frame.subspan(header);
    if (etherType == kArpEtherType) {
        auto answer = AnswerArp(*session, payload);
        const TplGuard guard(TPL_NOTIFY);
        if (answer) card.answers.push_back(std::move(*answer));
        card.done.push_back(buffer);
        return EFI_SUCCESS;
    }
    auto wrapped = WrapIpv4(*session, payload);
    if (!wrapped) return EFI_INVALID_PARAMETER;
    void* copy = wrapped->data();
    const size_t copySize = wrapped->size();
    {
        const TplGuard guard(TPL_NOTIFY);
        card.sending.push_back(std::move(*wrapped));
    }
    const EFI_STATUS status = card.transmit(snp, 0, copySize, copy, nullptr, nullptr, nullptr);
    const TplGuard guard(TPL_NOTIFY);
    if (EFI_ERROR(status)) {
        std::erase_if(card.sending, [copy](const std::vector<uint8_t>& sent) { return sent.data() == copy; });
    } else {
        card.done.push_back(buffer);
    }
    return status;
}

EFI_STATUS Deliver(std::vector<uint8_t>& frame, size_t* headerSize, size_t* size, void* buffer, EFI_MAC_ADDRESS* source,
                   EFI_MAC_ADDRESS* destination, uint16_t* protocol) {
    const size_t capacity = *size;
    *size = frame.size();
    if (capacity < frame.size()) return EFI_BUFFER_TOO_SMALL;
    std::memcpy(buffer, frame.data(), frame.size());
    if (headerSize != nullptr) *headerSize = kEthernetHeaderSize;
    const EthernetHeader header = *LoadAt<EthernetHeader>(frame);
    const auto mac = [](const MacBytes& bytes) {
        EFI_MAC_ADDRESS address{};
        std::memcpy(address.Addr, bytes.data(), bytes.size());
        return address;
    };
    if (destination != nullptr) *destination = mac(header.destination);
    if (source != nullptr) *source = mac(header.source);
    if (protocol != nullptr) *protocol = EtherTypeOf(frame);
    return EFI_SUCCESS;
}

EFI_STATUS EFIAPI Receive(EFI_SIMPLE_NETWORK_PROTOCOL* snp, size_t* headerSize, size_t* size, void* buffer,
                          EFI_MAC_ADDRESS* source, EFI_MAC_ADDRESS* destination, uint16_t* protocol) {
    Card& card = *CardOf(snp);
    if (size != nullptr && buffer != nullptr) {
        std::vector<uint8_t> answer;
        {
            const TplGuard guard(TPL_NOTIFY);
            if (!card.answers.empty()) {
                answer = std::move(card.answers.front());
                card.answers.pop_front();
            }
        }
        if (!answer.empty()) {
            const EFI_STATUS status = Deliver(answer, headerSize, size, buffer, source, destination, protocol);
            if (status == EFI_BUFFER_TOO_SMALL) {
                const TplGuard guard(TPL_NOTIFY);
                card.answers.push_front(std::move(answer));
            }
            return status;
        }
    }
    size_t capacity = size != nullptr ? *size : 0;
    const EFI_STATUS status = card.receive(snp, headerSize, size, buffer, source, destination, protocol);
    const VornPppoeData* session = SessionOn(snp);
    if (EFI_ERROR(status) || session == nullptr || size == nullptr || buffer == nullptr) return status;
    capacity = std::min(capacity, *size);
    const auto unwrapped = UnwrapIpv4(*session, MutableBytes(static_cast<uint8_t*>(buffer), capacity));
    if (!unwrapped) return status;
    *size = *unwrapped;
    if (headerSize != nullptr) *headerSize = kEthernetHeaderSize;
    if (source != nullptr) std::memcpy(source->Addr, session->ServerAddress, sizeof session->ServerAddress);
    if (protocol != nullptr) *protocol = kIpv4EtherType;
    return status;
}

// Every card, once, however often its protocol is installed.
void TakeOverCards() {
    for (EFI_HANDLE handle : LocateHandles(EFI_SIMPLE_NETWORK_PROTOCOL::kGuid)) {
        auto* snp = HandleProtocol<EFI_SIMPLE_NETWORK_PROTOCOL>(handle);
        if (snp == nullptr || snp->Transmit == Transmit) continue;
        {
            const TplGuard guard(TPL_NOTIFY);
            std::erase_if(State().cards, [snp](const auto& card) { return card->snp == snp; });  // a card made anew
            State().cards.push_back(std::make_unique<Card>(
                Card{.snp = snp, .getStatus = snp->GetStatus, .transmit = snp->Transmit, .receive = snp->Receive}));
            snp->GetStatus = GetStatus;
            snp->Transmit = Transmit;
            snp->Receive = Receive;
        }
        Log("board: PPPoE carrier on a card");
    }
}

}  // namespace

EFI_STATUS InstallPppoeCarrier() {
    TakeOverCards();
    auto added = Event::OnProtocol(EFI_SIMPLE_NETWORK_PROTOCOL::kGuid, TakeOverCards);
    RETURN_IF_ERROR(added.Status());
    State().added = std::move(*added);
    return EFI_SUCCESS;
}

}  // namespace foyer::board
