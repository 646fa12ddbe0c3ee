// A USB drive that goes away in the middle of what setup does with it: at each call to its file system in turn, every
// call of that kind from then on answers that there is no medium. Setup says that it failed, and goes on.
#include "base/text.h"
#include "tests/support/setup.h"

namespace foyer::test {
namespace {

constexpr Service kFileServices[] = {Service::OpenVolume, Service::OpenFile, Service::ReadFile, Service::WriteFile,
                                     Service::FlushFile};

class PulledDrive : public SetupTest {
protected:
    PulledDrive() { AddOption(1, Loader::Boots); }

    // Each boot enters setup and runs `operation` with the drive pulled at one call of one service, until the
    // operation no longer reaches that call. `check` is told whether it did; setup must then still be running.
    void AtEachCall(const std::function<void()>& operation, const std::function<void(bool pulled)>& check) {
        bool& reached = SharedWithBoots<bool>();
        for (const Service service : kFileServices) {
            reached = true;
            for (size_t call = 0; reached && !HasFailure(); ++call) {
                RunBoot([&] {
                    EnterSetup();
                    const size_t start = CallCount(service);
                    FailCalls(service, EFI_NO_MEDIA, {.skip = call});
                    operation();
                    reached = CallCount(service) - start > call;
                    StopFailingCalls();
                    check(reached);
                    EXPECT_EQ(Machine().State(), GuestState::Waiting);
                });
            }
        }
    }
};

TEST_F(PulledDrive, DuringAScreenCapture) {
    AtEachCall(
        [this] {
            Press({Scan(SCAN_F12), kEnter});
        },
        [this](bool pulled) {
            EXPECT_TRUE(Shows(pulled ? u"Screen Capture Failed" : u"Screen Capture Successfully"))
                << testing::PrintToString(Texts());
            Press(kEnter);
            EXPECT_TRUE(Shows(u"Tuning"));
        });
}

}  // namespace
}  // namespace foyer::test
