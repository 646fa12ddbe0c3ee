// Another driver, which shows one of the platform's own form sets through the form browser, twice in one boot, as a
// driver's configuration entry does. It waits, as drivers do, until the hand-shake has started.
#include <vector>

#include "base/byte_reader.h"
#include "base/event.h"
#include "base/protocol.h"
#include "base/text.h"
#include "board/log.h"
#include "board/options.h"
#include "foyer/post_manager.h"
#include "uefi/hii.h"
#include "uefi/hii_packages.h"
#include "uefi/ifr.h"

namespace {

using namespace foyer;

// Polls the post state from a periodic timer and, once it has the awaited value, finds a form set
// by its title and shows it through the form browser. The title is not in the package itself:
// FormSetTitle walks the exported package list to the form set's op, and Title looks up the string
// that it names. It all goes through the firmware's protocols and not through the engine's
// functions.
constexpr uint32_t kBootOptionsKnown = 3;  // what the post state is while the hand-shake waits for a key
constexpr Event::Duration kPollPeriod{50'000};
constexpr int kShowings = 2;

std::u16string Title(EFI_HII_HANDLE list, EFI_STRING_ID token) {
    auto& strings = *LocateProtocol<EFI_HII_STRING_PROTOCOL>();
    char16_t text[128] = {};
    // The size is in bytes and covers the terminator, so at most 127 characters fit. A longer
    // title, or one without an en-US string, gives an empty text.
    size_t size = sizeof text;
    if (EFI_ERROR(strings.GetString(&strings, "en-US", list, token, text, &size, nullptr))) return {};
    return text;
}

// The title of the list's first form set, or nothing.
std::u16string FormSetTitle(EFI_HII_HANDLE list) {
    auto& database = *LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
    size_t size = 0;
    // The first call has no buffer and only learns the size. If it leaves 0, the check below
    // returns before the header is touched.
    database.ExportPackageLists(&database, list, &size, nullptr);
    std::vector<uint8_t> bytes(size);
    auto* header = reinterpret_cast<EFI_HII_PACKAGE_LIST_HEADER*>(bytes.data());
    if (size < sizeof *header || EFI_ERROR(database.ExportPackageLists(&database, list, &size, header))) return {};

    ByteReader in(Bytes(bytes).subspan(sizeof *header));
    while (in.Ok() && !in.AtEnd()) {
        const auto package = in.Read<EFI_HII_PACKAGE_HEADER>();
        // A package's length includes its own header: a length of 20 leaves 16 bytes of body. The
        // minimum keeps a length below 4 from wrapping round to a huge count. The body is taken
        // before the type is checked, so that the reader stands at the next package either way.
        ByteReader body(in.Bytes(package.Length - std::min<size_t>(package.Length, sizeof package)));
        if (!in.Ok() || package.Type != EFI_HII_PACKAGE_FORMS) continue;
        const auto formSet = body.Read<EFI_IFR_FORM_SET>();
        if (body.Ok() && formSet.Header.OpCode == EFI_IFR_FORM_SET_OP) return Title(list, formSet.FormSetTitle);
    }
    return {};
}

EFI_HII_HANDLE FindFormSet(std::u16string_view title) {
    auto& database = *LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
    EFI_HII_HANDLE lists[128] = {};
    size_t size = sizeof lists;
    database.ListPackageLists(&database, EFI_HII_PACKAGE_FORMS, nullptr, &size, lists);
    // The call returns the size in bytes, so it is divided by the size of a handle to get the
    // count.
    for (size_t index = 0; index < size / sizeof lists[0]; ++index) {
        if (FormSetTitle(lists[index]) == title) return lists[index];
    }
    return nullptr;
}

void ShowFormSet() {
    const EFI_HII_HANDLE list = FindFormSet(u"OVMF Platform Configuration");
    auto* browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
    if (!list || !browser) {
        board::Log("send form: no form set");
        return;
    }
    for (int showing = 0; showing < kShowings; ++showing) {
        // SendForm returns once the browser is done with the form, so the second showing follows
        // the first. Each starts with a fresh request.
        EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;
        const EFI_STATUS status = browser->SendForm(browser, &list, 1, nullptr, 0, nullptr, &request);
        board::Log("send form: status %zx, request %zu", status, static_cast<size_t>(request));
    }
}

// Kept outside ImageMain, because the timer has to go on after the image's entry has returned.
Event poll;

}  // namespace

extern "C" EFI_STATUS ImageMain(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
    auto timer = Event::Timer([post = LocateProtocol<PostManagerProtocol>()] {
        if (post->GetPostState() != kBootOptionsKnown) return;
        // Closed first, so that no later tick shows the form set again. This also ends the
        // function object, so its capture must not be used from here on.
        poll.Close();
        ShowFormSet();
    });
    if (!timer) return timer.Status();
    poll = std::move(*timer);
    return poll.StartPeriodic(kPollPeriod);
}
