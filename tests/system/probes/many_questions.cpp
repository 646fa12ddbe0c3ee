// Another driver with one long page of questions, "questions=<count>" of them, which it shows through the form
// browser once the hand-shake waits for a key. The bench times how the count changes the time to parse and show it.
#include <string>

#include "base/event.h"
#include "base/protocol.h"
#include "base/text.h"
#include "board/log.h"
#include "board/options.h"
#include "foyer/post_manager.h"
#include "tests/support/form_driver.h"
#include "uefi/hii.h"

namespace {

using namespace foyer;
using namespace foyer::test::ifr;

constexpr EFI_GUID kProbeGuid = "2B7C41D8-5E93-4A06-B1F2-6C8D9E0A3F17"_guid;
constexpr uint32_t kBootOptionsKnown = 3;  // what the post state is while the hand-shake waits for a key
constexpr Event::Duration kPollPeriod{50'000};
constexpr uint64_t kDefaultCount = 200;
constexpr uint16_t kStore = 1;
constexpr uint16_t kTitle = 1;
constexpr uint16_t kFirstQuestionText = 2;
constexpr uint16_t kChoices = 3;

// Each question has a prompt and a help text; a third of them each are lists, switches and numbers.
Ops Questions(uint16_t count, test::FormDriver::Strings& strings) {
    Ops questions;
    for (uint16_t index = 0; index < count; ++index) {
        const uint16_t prompt = kFirstQuestionText + 2 * index;
        const Question question{.id = static_cast<uint16_t>(index + 1),
                                .offset = index,
                                .store = kStore,
                                .prompt = prompt,
                                .help = static_cast<uint16_t>(prompt + 1)};
        strings[prompt] = u"Setting " + UnsignedText(index + 1);
        strings[prompt + 1] = u"What setting " + UnsignedText(index + 1) + u" does, in a line of help.";
        switch (index % kChoices) {
        case 0: questions += OneOf(question, {Option(prompt, 0, EFI_IFR_OPTION_DEFAULT), Option(prompt + 1, 1)}); break;
        case 1: questions += Checkbox(question); break;
        default: questions += Numeric(question); break;
        }
    }
    return questions;
}

test::FormDriver* driver;
Event poll;

void ShowQuestions() {
    const auto count = static_cast<uint16_t>(board::NumberOption("questions").value_or(kDefaultCount));
    test::FormDriver::Strings strings{{kTitle, u"Many Questions"}};
    const Ops questions = Questions(count, strings);
    driver = new test::FormDriver(kProbeGuid);
    driver->storage.resize(count);
    driver->Publish(
        FormSet(kProbeGuid, {VarStore(kStore, kProbeGuid, "ManyQuestions", count), Form(1, questions, kTitle)}),
        strings);
    auto* browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
    if (!browser) return board::Log("many questions: no form browser");
    const EFI_HII_HANDLE list = driver->Handle();
    EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;
    const EFI_STATUS status = browser->SendForm(browser, &list, 1, nullptr, 0, nullptr, &request);
    board::Log("many questions: status %zx", status);
}

}  // namespace

extern "C" EFI_STATUS ImageMain(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
    auto timer = Event::Timer([post = LocateProtocol<PostManagerProtocol>()] {
        if (post->GetPostState() != kBootOptionsKnown) return;
        poll.Close();
        ShowQuestions();
    });
    if (!timer) return timer.Status();
    poll = std::move(*timer);
    return poll.StartPeriodic(kPollPeriod);
}
