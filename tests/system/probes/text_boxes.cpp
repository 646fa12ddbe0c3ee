// Another driver, which shows each of the post manager's boxes and logs the answers. It does so from a timer, as
// drivers do, once the hand-shake knows the boot options: the menu is not offered before.
#include "base/event.h"
#include "base/protocol.h"
#include "base/text.h"
#include "board/log.h"
#include "foyer/post_manager.h"
#include "uefi/hii.h"

namespace {

using namespace foyer;

constexpr uint32_t kBootOptionsKnown = 3;  // what the post state is while the hand-shake waits for a key
constexpr Event::Duration kPollPeriod{50'000};

// The strings of the first package list that has any: it does not matter what the entries say.
HiiHandle AnyStrings() {
    auto& database = *LocateProtocol<EFI_HII_DATABASE_PROTOCOL>();
    EFI_HII_HANDLE handles[64] = {};
    size_t size = sizeof handles;
    database.ListPackageLists(&database, EFI_HII_PACKAGE_STRINGS, nullptr, &size, handles);
    return handles[0];
}

uint16_t Token(const char16_t* text) {
    auto& strings = *LocateProtocol<EFI_HII_STRING_PROTOCOL>();
    EFI_STRING_ID token = 0;
    strings.NewString(&strings, AnyStrings(), &token, "en-US", nullptr, text, nullptr);
    return token;
}

void ShowProgress(const PostManagerProtocol& post) {
    void* box = nullptr;
    PostKey key{};
    post.PostProgressBox(ProgressOperation::Open, u"Working", u"Copying the tables across", u"Any key stops", 0, &box,
                         nullptr);
    while (key == PostKey{}) post.PostProgressBox(ProgressOperation::Update, nullptr, nullptr, nullptr, 60, &box, &key);
    post.PostProgressBox(ProgressOperation::Close, nullptr, nullptr, nullptr, 0, &box, nullptr);
    board::Log("progress: %c", key.character);
}

void ShowEachBox(const PostManagerProtocol& post) {
    post.LeaveQuietBootScreen();

    uint8_t answer = 0;
    post.PostMessageBox(u"Question", u"Shall the array be rebuilt?", BoxType::YesNo, &answer);
    board::Log("message: %d", answer);

    char16_t name[13] = {};
    PostPopupItem field = {Token(u"Volume name"), 12, CharacterClass::Letters, false, name};
    post.PostOptionPopup(AnyStrings(), Token(u"New volume"), &field, 1, nullptr);
    board::Log("entry: %s", Narrow(name).c_str());

    PostMenuItem items[] = {{Token(u"Striped")}, {PostMenuItem::kSeparatorToken}, {Token(u"Mirrored")}};
    uint16_t chosen = 0;
    const EFI_STATUS menu =
        post.PostMenu(AnyStrings(), Token(u"Choose a layout"), Token(u"Enter selects"), items, 3, &chosen);
    board::Log("menu: %d, status %zx", chosen, menu);

    ShowProgress(post);
}

Event poll;

}  // namespace

extern "C" EFI_STATUS ImageMain(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
    auto timer = Event::Timer([post = LocateProtocol<PostManagerProtocol>()] {
        if (post->GetPostState() != kBootOptionsKnown) return;
        const PostManagerProtocol& service = *post;  // closing the timer ends this function object
        poll.Close();
        ShowEachBox(service);
    });
    if (!timer) return timer.Status();
    poll = std::move(*timer);
    return poll.StartPeriodic(kPollPeriod);
}
