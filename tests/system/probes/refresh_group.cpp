// Another driver, whose pump switches between its modes by itself. Its form puts the pump's mode in a refresh group,
// which a timer of the driver signals at every switch; once the hand-shake has started, the driver shows the form
// through the form browser, as a driver's configuration entry does.
#include "base/event.h"
#include "base/protocol.h"
#include "board/log.h"
#include "foyer/post_manager.h"
#include "tests/support/form_driver.h"
#include "uefi/hii.h"

namespace {

using namespace foyer;
using namespace foyer::test::ifr;

constexpr EFI_GUID kPumpGuid = "6B1D3F58-2C94-4E7A-B0D5-93A8E4C1F726"_guid;
constexpr EFI_GUID kPumpGroup = "E2C47A19-5D3B-4F86-9A0E-71B5C8D2F394"_guid;
constexpr uint32_t kBootOptionsKnown = 3;  // what the post state is while the hand-shake waits for a key
constexpr Event::Duration kPollPeriod{50'000};
constexpr Event::Duration kModePeriod{4'000'000};

enum PumpMode : uint8_t { kQuiet = 1, kFull = 2 };
enum Token : EFI_STRING_ID { kLimitPrompt = 3, kModePrompt, kQuietText, kFullText };

test::FormDriver& Pump() {
    static test::FormDriver pump(kPumpGuid);  // its protocols stay installed after the probe has returned
    return pump;
}

// The limit comes first and takes the focus, so that nothing covers the mode's row.
void PublishForms() {
    Pump().storage = {50, kQuiet};
    Pump().Publish(FormSet(kPumpGuid, {VarStore(1, kPumpGuid, "Pump", 2),
                                       Form(1, {Numeric({.id = 1, .prompt = kLimitPrompt}),
                                                OneOf({.id = 2, .offset = 1, .prompt = kModePrompt},
                                                      {Option(kQuietText, kQuiet), Option(kFullText, kFull),
                                                       Op(EFI_IFR_REFRESH_ID_OP, kPumpGroup)})})}),
                   {{kFormSetTitle, u"Pump Settings"},
                    {kLimitPrompt, u"Pump Limit"},
                    {kModePrompt, u"Pump Mode"},
                    {kQuietText, u"Quiet"},
                    {kFullText, u"Full"}});
}

void SwitchMode() {
    uint8_t& mode = Pump().storage[1];
    mode = mode == kQuiet ? kFull : kQuiet;
    board::Log("pump: mode %u, signal %zx", mode, SignalEventGroup(kPumpGroup));
}

void ShowForms() {
    auto* browser = LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
    if (!browser) return board::Log("pump: no form browser");
    EFI_HII_HANDLE list = Pump().Handle();
    EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;
    board::Log("pump: form shown, status %zx", browser->SendForm(browser, &list, 1, nullptr, 0, nullptr, &request));
}

Event poll, modes;

EFI_STATUS Start() {
    PublishForms();
    auto modeTimer = Event::Timer(SwitchMode);
    if (!modeTimer) return modeTimer.Status();
    modes = std::move(*modeTimer);
    RETURN_IF_ERROR(modes.StartPeriodic(kModePeriod));

    auto pollTimer = Event::Timer([post = LocateProtocol<PostManagerProtocol>()] {
        if (!post || post->GetPostState() != kBootOptionsKnown) return;
        poll.Close();
        ShowForms();
    });
    if (!pollTimer) return pollTimer.Status();
    poll = std::move(*pollTimer);
    return poll.StartPeriodic(kPollPeriod);
}

}  // namespace

extern "C" EFI_STATUS ImageMain(EFI_HANDLE, EFI_SYSTEM_TABLE*) {
    board::Log("pump: started, status %zx", Start());
    return EFI_SUCCESS;
}
