#include "base/event.h"
#include "base/pool.h"
#include "base/protocol.h"
#include "base/text.h"
#include "boot/security/password_questions.h"
#include "engine/browser/action_request.h"
#include "engine/browser/callbacks.h"
#include "engine/browser/form_browser.h"
#include "engine/browser/page_history.h"
#include "engine/hii/config_routing.h"
#include "engine/hii/config_string.h"
#include "engine/hii/strings.h"
#include "engine/lifecycle.h"
#include "engine/options/records.h"
#include "engine/post_state.h"
#include "foyer/engine_settings.h"
#include "tests/engine/settings_fixture.h"

namespace foyer::test {
namespace {

using namespace ifr;
using Call = FormDriver::Call;

constexpr uint8_t kCallback = EFI_IFR_FLAG_CALLBACK;

class Browser : public SettingsTest {
protected:
    static EFI_STATUS Change(uint16_t id, uint64_t value) {
        SaveQuestionOldValue(Question(id));
        Set(id, value);
        return NotifyQuestionCallback(Question(id), QuestionAction::Change);
    }

    void AnswerWith(EFI_STATUS status, EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE) {
        driver.calls.clear();
        driver.answer = [=](const Call&, auto&, EFI_BROWSER_ACTION_REQUEST& out) {
            out = request;
            return status;
        };
    }

    // Runs the code as the driver's callback for question 1.
    void DuringCallback(const std::function<void(EFI_IFR_TYPE_VALUE&)>& code) {
        driver.answer = [&](const Call&, EFI_IFR_TYPE_VALUE& value, auto&) {
            code(value);
            return EFI_SUCCESS;
        };
        EXPECT_EQ(NotifyQuestionCallback(Question(1), QuestionAction::Retrieve), EFI_SUCCESS);
        driver.answer = nullptr;
    }

    EFI_FORM_BROWSER2_PROTOCOL& browser = *LocateProtocol<EFI_FORM_BROWSER2_PROTOCOL>();
    const Ops interactive = Form(1, {Numeric({.id = 1, .flags = kCallback}), Numeric({.id = 2, .offset = 1})});
};

TEST_F(Browser, OffersAChangeWhileTheCacheIsStillOld) {
    Open(interactive, {5, 6});
    std::vector<uint64_t> cached;
    driver.answer = [&](const Call& call, EFI_IFR_TYPE_VALUE& value, auto&) {
        cached.push_back(Value(1));
        if (call.action == EFI_BROWSER_ACTION_CHANGING) value.u8 = 8;
        return EFI_SUCCESS;
    };
    EXPECT_EQ(Change(1, 7), EFI_SUCCESS);
    EXPECT_THAT(cached, ElementsAre(5, 8));
    ReleaseEngineResources();
    EXPECT_THAT(driver.calls,
                ElementsAre(Call{EFI_BROWSER_ACTION_FORM_OPEN, 1, 0}, Call{EFI_BROWSER_ACTION_RETRIEVE, 1, 5},
                            Call{EFI_BROWSER_ACTION_CHANGING, 1, 7}, Call{EFI_BROWSER_ACTION_CHANGED, 1, 8},
                            Call{EFI_BROWSER_ACTION_FORM_CLOSE, 1, 8}));
}

TEST_F(Browser, HeedsTheDriversVerdict) {
    Open(interactive, {5, 6});
    const struct {
        EFI_STATUS answer;
        EFI_BROWSER_ACTION_REQUEST request;
        EFI_STATUS result;
        uint64_t value;
        size_t calls;
    } cases[] = {
        {EFI_ACCESS_DENIED, EFI_BROWSER_ACTION_REQUEST_NONE, EFI_ACCESS_DENIED, 5, 1},
        {EFI_UNSUPPORTED, EFI_BROWSER_ACTION_REQUEST_NONE, EFI_SUCCESS, 7, 2},  // CHANGING is not its concern
        {EFI_NOT_FOUND, EFI_BROWSER_ACTION_REQUEST_NONE, EFI_NOT_FOUND, 7, 1},
        {EFI_SUCCESS, EFI_BROWSER_ACTION_REQUEST_FORM_DISCARD, EFI_SUCCESS, 5, 2},
    };
    for (const auto& verdict : cases) {
        Set(1, 5);
        AnswerWith(verdict.answer, verdict.request);
        EXPECT_EQ(Change(1, 7), verdict.result);
        EXPECT_EQ(Value(1), verdict.value);
        EXPECT_EQ(driver.calls.size(), verdict.calls);
    }
}

TEST_F(Browser, PassesAListLongerThanTheValueArea) {
    constexpr uint8_t kWide = EFI_IFR_TYPE_NUM_SIZE_32;
    Open(Form(1, OrderedList({.id = 1, .flags = kCallback}, 10, {Option(2, 1, 0, kWide), Option(2, 2, 0, kWide)})),
         Data(41, 1));
    DuringCallback([](EFI_IFR_TYPE_VALUE& value) { reinterpret_cast<uint8_t*>(&value)[39] += 1; });
    EXPECT_THAT(DataOf(Bytes(Cached(Question(1).variable)).last(3)), ElementsAre(1, 2, 1));
}

TEST_F(Browser, CutsALongTextAndLeavesNoneInThePackage) {
    Open(Form(1, String({.id = 1, .flags = kCallback}, 2)), {'a', 0, 0, 0, 9});
    EFI_STRING_ID token = 0;
    DuringCallback([&](EFI_IFR_TYPE_VALUE& value) {
        token = value.string;
        EXPECT_EQ(LookupHiiString(driver.Handle(), token), u"a");
        SetHiiString(driver.Handle(), token, "en-US", u"xyz and more");
    });
    EXPECT_THAT(Cached(Question(1).variable), ElementsAre('x', 0, 'y', 0, 9));
    EXPECT_EQ(LookupHiiString(driver.Handle(), token), u"");
}

TEST_F(Browser, DoesNotEncodeAStoredPasswordAgain) {
    Open(Form(1, Password({.id = 1, .flags = kCallback}, 3)), Data(6));
    Question(1).variable = var::kEngineSettings;
    WriteVariableCache(var::kEngineSettings, 0, Data{1, 2, 0, 0, 5, 6});
    const Data before = Cached(var::kEngineSettings);
    DuringCallback([](auto&) {});
    EXPECT_EQ(Cached(var::kEngineSettings), before);
}

// The driver of an engine password question is offered what was typed, never the stored form of it.
TEST_F(Browser, OffersTheTypedPasswordToItsDriver) {
    Open(Form(1, Password({.id = 1, .flags = kCallback}, kSetupPasswordLength)), Data(2 * kSetupPasswordLength));
    Question(1).variable = var::kEngineSettings;
    std::u16string offered;
    driver.answer = [&](const Call& call, EFI_IFR_TYPE_VALUE& value, auto&) {
        if (call.action == EFI_BROWSER_ACTION_CHANGING) offered = LookupHiiString(driver.Handle(), value.string);
        return EFI_SUCCESS;
    };
    EXPECT_TRUE(StorePasswordQuestion(Question(1), u"walker"));
    EXPECT_EQ(offered, u"walker");
}

// A slot too small for the stored form: nothing is stored, rather than a password that can never be verified, and
// the change is refused, so that whoever set it is told.
TEST_F(Browser, StoresNoPasswordWhoseStoredFormCannotBeMade) {
    constexpr uint16_t kShort = 10;
    Open(Form(1, Password({.id = 1}, kShort)), Data(2 * kShort));
    Question(1).variable = var::kEngineSettings;
    const Data before = Cached(var::kEngineSettings);
    EXPECT_FALSE(StorePasswordQuestion(Question(1), u"walker"));
    EXPECT_EQ(Cached(var::kEngineSettings), before);
}

TEST_F(Browser, LetsACallbackReadAndWriteTheEditedValues) {
    Open(interactive, {5, 6, 7});
    Set(2, 0x60);
    size_t size = 0;
    EXPECT_EQ(browser.BrowserCallback(&browser, &size, nullptr, true, &kGuid, u"Data"), EFI_UNSUPPORTED);
    DuringCallback([&](auto&) {
        EXPECT_EQ(browser.BrowserCallback(&browser, &size, nullptr, true, &kGuid, u"Other"), EFI_NOT_FOUND);
        ASSERT_EQ(browser.BrowserCallback(&browser, &size, nullptr, true, &kGuid, u"Data"), EFI_BUFFER_TOO_SMALL);
        std::vector<char16_t> text(size / sizeof(char16_t));
        EXPECT_EQ(browser.BrowserCallback(&browser, &size, text.data(), true, nullptr, nullptr), EFI_SUCCESS);
        EXPECT_EQ(Narrow(text.data()), "OFFSET=0&WIDTH=3&VALUE=076005");

        char16_t inside[] = u"OFFSET=2&WIDTH=1&VALUE=70";
        char16_t outside[] = u"OFFSET=2&WIDTH=2&VALUE=1111";
        EXPECT_EQ(browser.BrowserCallback(&browser, &size, inside, false, &kGuid, u"Data"), EFI_SUCCESS);
        EXPECT_EQ(browser.BrowserCallback(&browser, &size, outside, false, &kGuid, u"Data"), EFI_INVALID_PARAMETER);

        // What lies beyond the size given is not the caller's text, terminated or not.
        const std::u16string_view given = u"OFFSET=2&WIDTH=1&VALUE=70";
        std::u16string longer = std::u16string(given) + u"&OFFSET=0&WIDTH=1&VALUE=99";
        size = given.size() * sizeof(char16_t);
        EXPECT_EQ(browser.BrowserCallback(&browser, &size, longer.data(), false, &kGuid, u"Data"), EFI_SUCCESS);
        std::vector<char16_t> unterminated(given.begin(), given.end());
        size = unterminated.size() * sizeof(char16_t);
        EXPECT_EQ(browser.BrowserCallback(&browser, &size, unterminated.data(), false, &kGuid, u"Data"), EFI_SUCCESS);
    });
    EXPECT_THAT(Cached(Question(1).variable), ElementsAre(5, 0x60, 0x70));
    DuringCallback([](auto&) { EXPECT_EQ(SetBrowserData(Data{5, 1, 2}, kGuid, u"Data"), EFI_SUCCESS); });
    EXPECT_THAT(Cached(Question(1).variable), ElementsAre(5, 1, 2));
    EXPECT_THAT(driver.storage, ElementsAre(5, 6, 7));
}

// Stands in for the test driver's own configuration access, to see and to choose the exact strings.
struct Exchange {
    static inline std::u16string answer;  // follows the header
    static inline std::u16string routed;  // without the header

    static EFI_STATUS EFIAPI Extract(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* request,
                                     const char16_t** progress, char16_t** results) {
        *progress = request;
        if (!request) return EFI_NOT_FOUND;  // asked for all it holds
        const std::u16string text = request;
        *progress = request + text.size();
        *results = CopyTextToPool(text.substr(0, ParseConfigHeader(text).length) + answer).release();
        return EFI_SUCCESS;
    }

    static EFI_STATUS EFIAPI Route(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* text, const char16_t** progress) {
        routed = text + ParseConfigHeader(text).length;
        *progress = text + std::u16string_view(text).size();
        return EFI_SUCCESS;
    }
};

TEST_F(Browser, ExchangesValuesAsConfigurationStrings) {
    Open({NameValueStore(2, kGuid),
          Form(1, {Numeric({.id = 1}), Numeric({.id = 2, .offset = 3, .store = 2}, {}, EFI_IFR_TYPE_NUM_SIZE_32)})},
         {0, 0, 0}, {{3, u"Rate"}});
    auto& access = **FindConfigAccess(driver.Handle());
    access.ExtractConfig = Exchange::Extract;
    access.RouteConfig = Exchange::Route;
    const auto read = [](uint16_t id, std::u16string answer) {
        Exchange::answer = answer;
        return DataOf(ReadVariableByIndex(Question(id).variable));
    };
    EXPECT_THAT(read(1, u"&OFFSET=0&WIDTH=3&VALUE=1234"), ElementsAre(0x34, 0x12, 0));
    EXPECT_THAT(read(1, u"&OFFSET=0&WIDTH=3&VAL"), IsEmpty());
    EXPECT_THAT(read(2, u"&Rate=5"), ElementsAre(5, 0, 0, 0));

    EXPECT_EQ(StoreVariable(Question(1).variable, Data{0xAB, 0x12, 0}), EFI_SUCCESS);
    EXPECT_EQ(Narrow(Exchange::routed), "&OFFSET=0&WIDTH=3&VALUE=0012AB");
    EXPECT_EQ(StoreVariable(Question(2).variable, Data{5, 0, 0, 0}), EFI_SUCCESS);
    EXPECT_THAT(Narrow(Exchange::routed), testing::StartsWith("&Rate=00000005"));
}

// A driver whose form calls its store "Data" but which answers only to "Kept", and names it so when asked for all.
struct OtherName {
    static inline std::u16string whole;  // the header of its answer to a request for all
    static inline std::u16string routed;
    static inline size_t askedForAll = 0;

    static bool Names(const char16_t* text, std::u16string_view name) {
        return text && ParseConfigHeader(text).name == name;
    }

    static EFI_STATUS EFIAPI Extract(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* request,
                                     const char16_t** progress, char16_t** results) {
        *progress = request;
        if (!request) ++askedForAll;
        if (request && !Names(request, u"Kept")) return EFI_NOT_FOUND;
        const std::u16string header =
            request ? std::u16string(request).substr(0, ParseConfigHeader(request).length) : whole;
        *results = CopyTextToPool(header + u"&OFFSET=0&WIDTH=3&VALUE=030201").release();
        return EFI_SUCCESS;
    }

    static EFI_STATUS EFIAPI Route(EFI_HII_CONFIG_ACCESS_PROTOCOL*, const char16_t* text, const char16_t** progress) {
        *progress = text;
        if (!Names(text, u"Kept")) return EFI_NOT_FOUND;
        routed = text + ParseConfigHeader(text).length;
        return EFI_SUCCESS;
    }
};

TEST_F(Browser, ReachesAStoreByTheNameItsDriverGivesIt) {
    Open(interactive, {0, 0, 0});
    auto& access = **FindConfigAccess(driver.Handle());
    access.ExtractConfig = OtherName::Extract;
    access.RouteConfig = OtherName::Route;
    OtherName::whole = BuildConfigHeader(kGuid, u"Kept", Data{0x7F, 0xFF, 4, 0});
    const VariableNumber store = Question(1).variable;
    EXPECT_THAT(DataOf(ReadVariableByIndex(store)), ElementsAre(1, 2, 3));
    EXPECT_EQ(StoreVariable(store, Data{4, 5, 6}), EFI_SUCCESS);
    EXPECT_EQ(Narrow(OtherName::routed), "&OFFSET=0&WIDTH=3&VALUE=060504");
}

TEST_F(Browser, AsksADriverForAllThatItHoldsOnlyOnce) {
    Open(interactive, {0, 0, 0});
    auto& access = **FindConfigAccess(driver.Handle());
    access.ExtractConfig = OtherName::Extract;
    access.RouteConfig = OtherName::Route;
    OtherName::whole = BuildConfigHeader(kGuid, u"Data", Data{0x7F, 0xFF, 4, 0});  // no other name to learn
    const VariableNumber store = Question(1).variable;
    const size_t asked = OtherName::askedForAll;
    for (int read = 0; read < 3; ++read) EXPECT_THAT(DataOf(ReadVariableByIndex(store)), IsEmpty());
    EXPECT_EQ(StoreVariable(store, Data{4, 5, 6}), EFI_NOT_FOUND);
    EXPECT_EQ(OtherName::askedForAll, asked + 1);
}

class LinkedPages : public Browser {
protected:
    LinkedPages() {
        Open({Form(1, {Numeric({.id = 1}), GoTo(2)}), Form(2, {Numeric({.id = 2, .offset = 1}), GoTo(1)}),
              Form(3, Numeric({.id = 3, .offset = 2}))},
             {1, 2, 3});
        for (const uint16_t id : {1, 2, 3}) Set(id, id * 10);
    }
};

TEST_F(LinkedPages, AreSubmittedTogetherInOneWrite) {
    const size_t writes = CallCount(Service::RouteConfig);
    EXPECT_EQ(SubmitPage(Page(1)), EFI_SUCCESS);
    EXPECT_THAT(driver.storage, ElementsAre(10, 20, 3));
    EXPECT_EQ(CallCount(Service::RouteConfig), writes + 1);
    EXPECT_EQ(Value(3), 30);

    FailCalls(Service::RouteConfig, EFI_DEVICE_ERROR);
    EXPECT_EQ(SubmitPage(Page(3)), EFI_DEVICE_ERROR);
}

TEST_F(LinkedPages, AreStoredWholeWhenTheirStoreCannotBeRead) {
    FailCalls(Service::ExtractConfig, EFI_NOT_FOUND);
    EXPECT_EQ(SubmitPage(Page(3)), EFI_SUCCESS);
    EXPECT_THAT(driver.storage, ElementsAre(10, 20, 30));

    Set(3, 40);
    FailCalls(Service::RouteConfig, EFI_DEVICE_ERROR);
    EXPECT_EQ(SubmitPage(Page(3)), EFI_DEVICE_ERROR);
}

TEST_F(LinkedPages, AreDiscardedTogether) {
    EXPECT_EQ(DiscardPage(Page(2)), EFI_SUCCESS);
    EXPECT_THAT(Cached(Question(1).variable), ElementsAre(1, 2, 30));
}

TEST_F(LinkedPages, NeverStoreTheShownFormOfAnOrder) {
    BootOptions().records = {BootOptionRecord{}};  // option 0, disabled
    PutVariable(u"BootOrder", EFI_GLOBAL_VARIABLE_GUID, Data{0, 0});
    RefreshCachedVariable(var::kBootOrder);
    ASSERT_THAT(Cached(var::kBootOrder), ElementsAre(0xFF, 0xFF));
    Question(1).variable = var::kBootOrder;
    EXPECT_EQ(SubmitPage(Page(1)), EFI_SUCCESS);
    EXPECT_THAT(VariableBytes(u"BootOrder"), ElementsAre(0, 0));
}

TEST_F(LinkedPages, AreLeftTheWayTheyWereEntered) {
    PageHistory history;
    history.RecordPageHistory(kRootPage, Page(1));
    history.RecordPageHistory(Page(1), Page(2));
    history.RecordPageHistory(Page(2), Page(3));
    EXPECT_EQ(history.FindHistoryEntry(Page(3)), Page(2));
    history.RecordPageHistory(Page(3), Page(2));
    EXPECT_EQ(history.FindHistoryEntry(Page(3)), std::nullopt);
    EXPECT_EQ(history.FindHistoryEntry(Page(2)), Page(1));
    EXPECT_EQ(history.FindHistoryEntry(Page(1)), std::nullopt);
}

TEST_F(Browser, SendFormNeedsFormsAndKeepsTheCallersTpl) {
    RemoveProtocol(EFI_GRAPHICS_OUTPUT_PROTOCOL::kGuid);  // so that setup ends at once
    Publish(interactive, {5, 6});
    const auto send = [&](EFI_HII_HANDLE handle, size_t count = 1) {
        return browser.SendForm(&browser, &handle, count, nullptr, 0, nullptr, nullptr);
    };
    EXPECT_EQ(send(driver.Handle(), 0), EFI_INVALID_PARAMETER);
    EXPECT_EQ(send(OwnHiiHandle()), EFI_NOT_FOUND);

    const TplGuard raised(TPL_CALLBACK);
    send(driver.Handle());
    EXPECT_EQ(CurrentTpl(), TPL_CALLBACK);
    EXPECT_FALSE(CurrentFormSetFilter());
}

// A driver may show its forms before the hand-shake, while the power-on screen still polls for its hot keys.
TEST_F(Browser, SendFormBeforeTheHandShakeGetsEveryKey) {
    Publish(Form(1, Numeric({.id = 1, .prompt = 10}, {}, EFI_IFR_TYPE_NUM_SIZE_32)), Data(4), {{10, u"Count"}});
    EFI_HII_HANDLE handle = driver.Handle();
    Guest caller([&] { browser.SendForm(&browser, &handle, 1, nullptr, 0, nullptr, nullptr); });
    ASSERT_TRUE(caller.RunUntil([] { return Post().state == PostState::GraphicalSetup; }));
    caller.Settle();
    // Each key waits for as long as the power-on screen's poll takes to come round.
    for (const char16_t key : std::u16string_view(u"1234567\r")) {
        QueueKey(key);
        AdvanceClock(500ms);
        caller.Settle();
    }
    EXPECT_EQ(Value(1), 1234567u);
}

TEST_F(Browser, SendFormPassesAResetRequestOnOnce) {
    Open(interactive, {5, 6});
    AnswerWith(EFI_SUCCESS, EFI_BROWSER_ACTION_REQUEST_RESET);
    Change(1, 7);
    for (const auto expected : {EFI_BROWSER_ACTION_REQUEST_RESET, EFI_BROWSER_ACTION_REQUEST_NONE}) {
        EFI_BROWSER_ACTION_REQUEST request = EFI_BROWSER_ACTION_REQUEST_NONE;
        browser.SendForm(&browser, nullptr, 0, nullptr, 0, nullptr, &request);
        EXPECT_EQ(request, expected);
    }
}

TEST_F(Browser, SendFormIsRefusedInsideSetup) {
    Post().inSetup = true;
    EFI_STATUS status = EFI_SUCCESS;
    Guest caller([&] { status = browser.SendForm(&browser, nullptr, 0, nullptr, 0, nullptr, nullptr); });
    EXPECT_TRUE(ScreenShows(u"SendForm Unsupported")) << ScreenDump();
    caller.Press(u'\r');
    EXPECT_EQ(caller.Finish(), GuestState::Returned);
    EXPECT_EQ(status, EFI_UNSUPPORTED);
}

}  // namespace
}  // namespace foyer::test
