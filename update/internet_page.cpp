// The internet update's page over the flash update page: the kind of connection, the account or the addresses, the
// release that the server offers, and the outcome. Connecting, downloading and flashing block while they run.
#include <algorithm>
#include <array>

#include "base/event.h"
#include "base/secret.h"
#include "engine/format.h"
#include "engine/hii/strings.h"
#include "generated/strings.h"
#include "gui/gui_state.h"
#include "setupui/dialogs/dialog.h"
#include "setupui/dialogs/progress_box.h"
#include "setupui/model/refresh.h"
#include "setupui/run_state.h"
#include "update/flash_page.h"
#include "update/internet_update.h"
#include "update/net/internet_link.h"

namespace foyer {
namespace {

using namespace theme;
using namespace std::chrono_literals;

constexpr auto kProgressPeriod = 100ms;
constexpr size_t kOctets = 16;
constexpr int kOctetsPerAddress = 4;
constexpr int64_t kMaxOctet = 255;
constexpr size_t kCredentialLimit = 255;  // what the boxes take; the link uses the first 32 characters

enum : ItemId {
    kTypePage = 702517,
    kDhcpButton = 702522,
    kPppoeButton = 702523,
    kFixedButton = 702524,
    kPppoePage = 702527,
    kAccountBox = 702532,
    kPasswordBox = 702534,
    kFixedPage = 702537,
    kFirstOctetBox = 702542,
    kOfferPage = 702577,
    kOfferName = 702581,
    kWaitingText = 702583,
    kOfferOk = 702584,
    kStatusPage = 702586,
    kStatusTitle = 702587,
    kStatusText = 702588,
    kStatusOk = 702589,
};
constexpr ItemId kSubPages[] = {kTypePage, kPppoePage, kFixedPage, kOfferPage, kStatusPage};

enum class Outcome { LinkFailed = 0, ServerFailed = 1, IndexMissing = 2, DownloadFailed = 3, UpToDate = 4 };

struct InternetPageState {
    Ref<ModelNode> page;
    std::optional<ConnectionMode> selected;  // pressed once
    ConnectionMode mode = ConnectionMode::Dhcp;
    ItemId shownSubPage = kTypePage;
    SecretText account, password;
    std::array<uint8_t, kOctets> octets{};
    std::optional<FirmwareOffer> offer;
};

InternetPageState& State() {
    return RunState<InternetPageState>();
}

ModelNode& Part(ItemId id) {
    return *FindModelNode(*State().page, id);
}

void OnDhcpButton();
void OnPppoeButton();
void OnFixedIpButton();
void OnNextButton();
void OnBackButton();
void ConfirmAddressEntry();
void DownloadAndFlash();
void OnStatusOk();
void Leave();

SettingValue AccountValue() {
    return std::u16string(AsText(State().account));
}
SettingValue PasswordValue() {
    return std::u16string();  // what was typed is never shown again
}
WidgetOptions CredentialLimits() {
    return LengthLimits{0, kCredentialLimit};
}

void TakeAccount(ModelNode&, WidgetAction& action) {
    if (const auto* text = std::get_if<std::u16string>(&action.value)) State().account = MakeSecret(*text);
}
void TakePassword(ModelNode&, WidgetAction& action) {
    if (const auto* text = std::get_if<std::u16string>(&action.value)) State().password = MakeSecret(*text);
}

template <size_t octet>
SettingValue OctetValue() {
    return int64_t{State().octets[octet]};
}
// The first octet of the address, the gateway and the server is at most 223, which leaves out multicast and the
// reserved range: its box takes no more, and a larger value that reaches the page is cut to the largest allowed.
template <size_t octet>
constexpr int64_t kOctetLimit = octet % kOctetsPerAddress == 0 && octet != kOctetsPerAddress ? 223 : kMaxOctet;

template <size_t octet>
WidgetOptions OctetLimits() {
    return NumberRange{0, kOctetLimit<octet>, 1, NumberFormat::UnsignedDecimal};
}
template <size_t octet>
void TakeOctet(ModelNode&, WidgetAction& action) {
    if (const auto* value = std::get_if<int64_t>(&action.value); value && *value >= 0) {
        State().octets[octet] = static_cast<uint8_t>(std::min(*value, kOctetLimit<octet>));
    }
}

constexpr Colour kWaitingColour = 0xFFFFF100;
constexpr int kButtonY = 300, kLeftButtonX = 240, kRightButtonX = 380;

constexpr Style kSubPage = {Bounds(256, 229, 512, 340)};
constexpr Style kSubTitle = {Like(kDialogTitle), FontSize(16), TextColour(kAccent), Position(20, 10), Width(472)};
constexpr Style kSubText = {Like(kDialogText), FontSize(16), Position(20, 44), Width(472)};
constexpr Style kSubRule = {Like(kDialogSeparator), Position(20, 74), Width(472)};
constexpr Style kRowLabel = {Like(kDialogText), FontSize(15)};
// The icon stands above the framed name, and the two take the 85 x 84 of the button.
constexpr Style kTypeButton = {
    Like(kDialogButton), ButtonWidth(85), Height(30), FontSize(14), IconSide(IconPlacement::Above), IconSize(54)};
constexpr Style kLeftButton = {Like(kDialogButton), Position(kLeftButtonX, kButtonY)};
constexpr Style kRightButton = {Like(kDialogButton), Position(kRightButtonX, kButtonY)};
constexpr Style kCredentialBox = {Like(kEditField), Size(200, 30), FontSize(15), AutoCommit()};
constexpr Style kOctetBox = {Like(kEditField), Size(40, 30), FontSize(15), TextX(2), AutoCommit()};
constexpr Style kDot = {Like(kRowLabel), Size(5, 30), TextAlignVertical(TextPlacement::Centre)};

// A focused button is filled with the accent, so its icon stays white like its text; only hover lights it.
constexpr Style kDhcpIcons = {IconId(art::kNetDhcp), FocusIconId(art::kNetDhcp), HoverIconId(art::kNetDhcpLit),
                              HoverFocusIconId(art::kNetDhcp)};
constexpr Style kPppoeIcons = {IconId(art::kNetPppoe), FocusIconId(art::kNetPppoe), HoverIconId(art::kNetPppoeLit),
                               HoverFocusIconId(art::kNetPppoe)};
constexpr Style kFixedIcons = {IconId(art::kNetFixed), FocusIconId(art::kNetFixed), HoverIconId(art::kNetFixedLit),
                               HoverFocusIconId(art::kNetFixed)};

constexpr int kLabelDrop = 5;  // a label's first line sits level with the text in the box beside it
constexpr int kOctetX[kOctetsPerAddress] = {300, 350, 400, 450};
constexpr int kAddressRowY[] = {84, 124, 164, 204};

constexpr Item OctetBox(SettingValue (*value)(), WidgetOptions (*limits)(), ItemHandler take) {
    return Edit(SettingValueType::Uint8, value, limits, take);
}

// clang-format off
constexpr PageTableRow kTopRows[] = {
    {0, Dialog().OnCancel(Leave).HidesOverlay(), {Like(kFullScreen)}, 702514},
    {1, Image(),                            {Like(kFullScreen), Background(gfx::kBlack), Opacity(100)}, 702515},
    {1, Image(),                            {Like(kDialogBand), Height(340)}, 702516},

    {1, Panel(),                            {Like(kSubPage)}, kTypePage},
    {2, Label(str::kNetConnectionTitle),    {Like(kSubTitle)}, 702518},
    {2, Label(str::kNetConnectionText),     {Like(kSubText)}, 702519},
    {2, Separator(),                        {Like(kSubRule)}, 702520},
    {2, Panel(),                            {Bounds(0, 120, 512, 90)}, 702521},
    {3, Button(str::kNetDhcp, OnDhcpButton), {Like(kTypeButton), Like(kDhcpIcons),
                                             Position(64, 0)}, kDhcpButton},
    {3, Button(str::kNetPppoe, OnPppoeButton), {Like(kTypeButton), Like(kPppoeIcons),
                                             Position(213, 0)}, kPppoeButton},
    {3, Button(str::kNetFixedIp, OnFixedIpButton), {Like(kTypeButton), Like(kFixedIcons),
                                             Position(362, 0)}, kFixedButton},
    {2, Button(str::kUpdateNext, OnNextButton), {Like(kLeftButton)}, 702525},
    {2, Button(str::kCancel, Leave),        {Like(kRightButton)}, 702526},

    {1, Panel(),                            {Like(kSubPage)}, kPppoePage},
    {2, Label(str::kNetPppoe),              {Like(kSubTitle)}, 702528},
    {2, Label(str::kNetPppoeText),          {Like(kSubText)}, 702529},
    {2, Separator(),                        {Like(kSubRule)}, 702530},
    {2, Label(str::kNetAccount),            {Like(kRowLabel), Position(20, 124 + kLabelDrop), Width(78)}, 702531},
    {2, Edit(SettingValueType::Text, AccountValue, CredentialLimits, TakeAccount),
                                            {Like(kCredentialBox), Position(100, 124)}, kAccountBox},
    {2, Label(str::kNetPassword),           {Like(kRowLabel), Position(20, 174 + kLabelDrop), Width(78)}, 702533},
    {2, Edit(SettingValueType::Password, PasswordValue, CredentialLimits, TakePassword),
                                            {Like(kCredentialBox), Position(100, 174), CommitMasked()}, kPasswordBox},
    {2, Button(str::kNetBack, OnBackButton), {Like(kLeftButton)}, 702535},
    {2, Button(str::kOk, ConfirmAddressEntry), {Like(kRightButton)}, 702536},
};

constexpr PageTableRow kFixedRows[] = {
    {0, Panel(),                            {Like(kSubPage)}, kFixedPage},
    {1, Label(str::kNetFixedIp),            {Like(kSubTitle)}, 702538},
    {1, Label(str::kNetFixedText),          {Like(kSubText)}, 702539},
    {1, Separator(),                        {Like(kSubRule)}, 702540},
};

// After the address rows, so that the focus comes to them last.
constexpr PageTableRow kFixedButtons[] = {
    {0, Button(str::kNetBack, OnBackButton), {Like(kLeftButton)}, 702575},
    {0, Button(str::kOk, ConfirmAddressEntry), {Like(kRightButton)}, 702576},
};

constexpr PageTableRow kOfferRows[] = {
    {0, Panel(),                            {Like(kSubPage)}, kOfferPage},
    {1, Image(),                            {Bounds(20, 84, 64, 64), ImageId(art::kNetOffer)}, 702578},
    {1, Label(str::kNetNote),               {Like(kSubTitle)}, 702579},
    {1, Label(str::kNetLatestFile),         {Like(kSubText), Position(100, 84), Width(392)}, 702580},
    {1, Label(),                            {Like(kSubText), Position(100, 110), Width(392), FontSize(20),
                                             TextColour(kAccent)}, kOfferName},
    {1, Label(str::kNetDownloadQuestion),   {Like(kSubText), Position(100, 160), Width(392)}, 702582},
    {1, Label(str::kNetDownloading),        {Like(kSubText), Position(100, 240), Width(392),
                                             TextColour(kWaitingColour)}, kWaitingText},
    {1, Button(str::kOk, DownloadAndFlash), {Like(kLeftButton)}, kOfferOk},
    {1, Button(str::kCancel, Leave),        {Like(kRightButton)}, 702585},
};

constexpr PageTableRow kStatusRows[] = {
    {0, Panel(),                            {Like(kSubPage)}, kStatusPage},
    {1, Label(),                            {Like(kSubTitle)}, kStatusTitle},
    {1, Label(),                            {Like(kSubText)}, kStatusText},
    {1, Button(str::kOk, OnStatusOk),       {Like(kRightButton)}, kStatusOk},
};
// clang-format on

constexpr uint16_t kAddressLabels[] = {str::kNetIpAddress, str::kNetSubnetMask, str::kNetGateway, str::kNetDnsServer};
constexpr ItemId kAddressLabelIds[] = {702541, 702549, 702557, 702565};

template <size_t... octet>
constexpr std::array<Item, kOctets> MakeOctetBoxes(std::index_sequence<octet...>) {
    return {OctetBox(OctetValue<octet>, OctetLimits<octet>, TakeOctet<octet>)...};
}
constexpr std::array<Item, kOctets> kOctetBoxes = MakeOctetBoxes(std::make_index_sequence<kOctets>());

// Each address is a row: its label, and four boxes with a dot between them. The ids count up along the row.
void AddAddressRows(ModelNode& fixedPage) {
    for (size_t row = 0; row < std::size(kAddressRowY); ++row) {
        const int y = kAddressRowY[row];
        ItemId id = kAddressLabelIds[row];
        fixedPage.Add(Label(kAddressLabels[row]), {Like(kRowLabel), Position(20, y + kLabelDrop), Width(270)}, id++);
        for (int column = 0; column < kOctetsPerAddress; ++column) {
            const size_t octet = row * kOctetsPerAddress + column;
            fixedPage.Add(kOctetBoxes[octet], {Like(kOctetBox), Position(kOctetX[column], y)}, id++);
            if (column + 1 < kOctetsPerAddress) {
                fixedPage.Add(Label(), {Like(kDot), Position(kOctetX[column] + 42, y)}, id++).SetText(u".");
            }
        }
    }
}

Ref<ModelNode> BuildInternetUpdatePage() {
    Ref<ModelNode> page = BuildPage(kTopRows);
    ModelNode& fixedPage = page->Add(kFixedRows);
    AddAddressRows(fixedPage);
    fixedPage.Add(kFixedButtons);
    page->Add(kOfferRows);
    page->Add(kStatusRows);
    return page;
}

void HideSubPage(ItemId id) {
    Part(id).SetDormant(true);
}

// Exactly one sub-page is in sight.
void SwitchSubPage(ItemId shown, ItemId focus) {
    InternetPageState& state = State();
    if (state.shownSubPage != shown) HideSubPage(state.shownSubPage);
    Part(shown).SetDormant(false);
    state.shownSubPage = shown;
    // The page's focus order was taken when it came to the front, without the sub-pages that were hidden then: one of
    // them that already has its widgets, from an earlier visit, joins it now.
    if (ShownPage() == state.page.Get()) RegisterFocusOrder(Part(shown));
    ShowPageNode(*state.page, &Part(focus));
}

// The page from the start, on the connection type.
void ShowTypePage() {
    InternetPageState& state = State();
    state.selected.reset();
    for (ItemId id : kSubPages) HideSubPage(id);
    state.shownSubPage = kTypePage;
    SwitchSubPage(kTypePage, kDhcpButton);
}

void Leave() {
    ShowReturnPage();
}

void OnStatusOk() {
    State().shownSubPage = kTypePage;
    ShowReturnPage();
}

uint16_t StatusTitle(Outcome outcome) {
    switch (outcome) {
    case Outcome::IndexMissing:
    case Outcome::DownloadFailed: return str::kDownloadNotFound;
    case Outcome::UpToDate: return str::kUpToDate;
    default: return str::kConnectionFailed;
    }
}

uint16_t StatusText(Outcome outcome) {
    switch (outcome) {
    case Outcome::IndexMissing:
    case Outcome::DownloadFailed: return str::kDownloadNotFoundText;
    case Outcome::UpToDate: return str::kUpToDateText;
    default: return str::kConnectionFailedText;
    }
}

void ShowConnectionStatus(Outcome outcome) {
    Part(kStatusTitle).SetText(StatusTitle(outcome));
    Part(kStatusText).SetText(StatusText(outcome));
    // A failure past the link takes the link down; one of the link itself left nothing up.
    if (outcome != Outcome::LinkFailed && outcome != Outcome::UpToDate && IsNetworkConnected()) {
        CloseNetwork();
        ShowInternetState(false);
    }
    ShowTypePage();
    SwitchSubPage(kStatusPage, kStatusOk);
}

void CheckLatestFirmware() {
    InternetPageState& state = State();
    auto offer = FetchFirmwareOffer();
    if (!offer) return ShowConnectionStatus(Outcome::IndexMissing);
    ShowInternetState(true);
    if (!offer->HasRelease() || offer->version <= RunningFirmwareVersion()) {
        return ShowConnectionStatus(Outcome::UpToDate);
    }
    Part(kOfferName).SetText(offer->name);
    state.offer = std::move(*offer);
    ShowTypePage();
    Part(kWaitingText).SetDormant(true);
    SwitchSubPage(kOfferPage, kOfferOk);
}

// What the user typed, as the link takes it.
ConnectionRequest Request(ConnectionMode mode) {
    const InternetPageState& state = State();
    ConnectionRequest request{.mode = mode, .account = AsText(state.account), .password = AsText(state.password)};
    std::u16string* addresses[] = {&request.addresses.station, &request.addresses.subnetMask,
                                   &request.addresses.gateway, &request.addresses.dnsServer};
    for (size_t address = 0; address < std::size(addresses); ++address) {
        const uint8_t* octets = &state.octets[address * kOctetsPerAddress];
        *addresses[address] = Format(u"%d.%d.%d.%d", octets[0], octets[1], octets[2], octets[3]);
    }
    return request;
}

void Connect(ConnectionMode mode) {
    CGuiState::GetInstance().RepaintOnly();
    if (EFI_ERROR(ConnectNetwork(Request(mode)))) {
        // Fixed addresses with no card to take them end where they were typed; the debug output says why.
        if (mode == ConnectionMode::FixedIp && !FixedAddressCardPresent()) return;
        return ShowConnectionStatus(Outcome::LinkFailed);
    }
    CheckLatestFirmware();
}

// The first press of a type only marks it; a second, or Next, goes on with it.
void Choose(ConnectionMode mode) {
    InternetPageState& state = State();
    state.selected.reset();
    state.mode = mode;
    switch (mode) {
    case ConnectionMode::Dhcp: return Connect(mode);
    case ConnectionMode::Pppoe: return SwitchSubPage(kPppoePage, kAccountBox);
    case ConnectionMode::FixedIp: return SwitchSubPage(kFixedPage, kFirstOctetBox);
    }
}

void Press(ConnectionMode mode) {
    InternetPageState& state = State();
    if (state.selected == mode) return Choose(mode);
    state.selected = mode;
}

void OnDhcpButton() {
    Press(ConnectionMode::Dhcp);
}
void OnPppoeButton() {
    Press(ConnectionMode::Pppoe);
}
void OnFixedIpButton() {
    Press(ConnectionMode::FixedIp);
}
void OnNextButton() {
    if (const auto selected = State().selected) Choose(*selected);
}
void OnBackButton() {
    SwitchSubPage(kTypePage, kDhcpButton);
}

void ConfirmAddressEntry() {
    const ConnectionMode mode = State().mode;
    if (mode != ConnectionMode::Pppoe && mode != ConnectionMode::FixedIp) return;
    Connect(mode);
    State().password.clear();
}

// The progress box follows the download at most ten times a second. The timer is checked as the data comes in, not
// drawn from its notify: drawing the box runs a pass of the GUI loop, which is neither short nor re-entrant.
class DownloadProgressBox {
public:
    DownloadProgressBox() : title_(OwnString(str::kNetProgressTitle)), text_(OwnString(str::kNetProgressText)) {
        if (auto timer = Event::Timer()) {
            timer_ = std::move(*timer);
            timer_.StartPeriodic(kProgressPeriod);
        }
        ProgressBoxService(ProgressOperation::Open, title_.c_str(), text_.c_str(), nullptr, 0, nullptr, nullptr);
    }
    ~DownloadProgressBox() {
        ProgressBoxService(ProgressOperation::Close, nullptr, nullptr, nullptr, 0, nullptr, nullptr);
    }

    void DownloadProgressTick() {
        if (!timer_ || !timer_.Check()) return;
        PostKey key{};
        ProgressBoxService(ProgressOperation::Update, title_.c_str(), text_.c_str(), nullptr, DownloadPercentage(),
                           nullptr, &key);
    }

private:
    std::u16string title_, text_;
    Event timer_;
};

void DownloadAndFlash() {
    InternetPageState& state = State();
    if (!state.offer) return;
    Part(kWaitingText).SetDormant(false);
    ShowPageNode(*state.page);
    CGuiState::GetInstance().RepaintOnly();

    auto image = [&state] {
        DownloadProgressBox box;
        return DownloadFirmware(*state.offer, [&box] { box.DownloadProgressTick(); });
    }();
    if (!image) return ShowConnectionStatus(Outcome::DownloadFailed);
    FlashImageWithConsent(*image, OwnString(str::kNetDownloaded));
    ShowReturnPage();
}

}  // namespace

void OpenInternetUpdate() {
    InternetPageState& state = State();
    if (!state.page) state.page = BuildInternetUpdatePage();
    state.account.clear();
    state.password.clear();
    ShowTypePage();
    if (IsNetworkConnected()) CheckLatestFirmware();
}

}  // namespace foyer
