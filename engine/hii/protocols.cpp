#include "engine/hii/protocols.h"

#include "base/protocol.h"

namespace foyer {
namespace {

struct HiiProtocols {
    EFI_HII_FONT_PROTOCOL* font = nullptr;
    EFI_HII_DATABASE_PROTOCOL* database = nullptr;
    EFI_HII_STRING_PROTOCOL* string = nullptr;
    EFI_HII_CONFIG_ROUTING_PROTOCOL* routing = nullptr;
} hii;

template <typename Protocol>
Protocol* Find(Protocol*& known) {
    if (!known) known = LocateProtocol<Protocol>();
    return known;
}

}  // namespace

EFI_STATUS LocateHiiProtocols() {
    return Find(hii.font) && Find(hii.database) && Find(hii.string) && Find(hii.routing) ? EFI_SUCCESS : EFI_NOT_FOUND;
}

EFI_HII_FONT_PROTOCOL* HiiFont() {
    return Find(hii.font);
}

EFI_HII_DATABASE_PROTOCOL* HiiDatabase() {
    return Find(hii.database);
}

EFI_HII_STRING_PROTOCOL* HiiString() {
    return Find(hii.string);
}

EFI_HII_CONFIG_ROUTING_PROTOCOL* HiiConfigRouting() {
    return Find(hii.routing);
}

}  // namespace foyer
