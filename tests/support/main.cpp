// Runs each test in a process of its own. The driver's state lasts for a boot, so a fresh process is a fresh boot;
// and a crash or a leak is then one test's failure.
#include <cstdio>
#include <cstring>
#include <gtest/gtest.h>
#include <string>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

// A size taken from hostile input must fail as it does in the firmware, not end the process.
extern "C" const char* __asan_default_options() {
    return "allocator_may_return_null=1:handle_abort=1";
}

extern "C" const char* __ubsan_default_options() {
    return "print_stacktrace=1";
}

namespace {

constexpr unsigned kHangSeconds = 600;

// Runs `body` in a child, and returns whether it ended well.
template <typename Body>
bool InChild(Body body) {
    std::fflush(nullptr);
    const pid_t child = fork();
    if (child == 0) std::exit(body());
    int status = 0;
    return waitpid(child, &status, 0) == child && status == 0;
}

// Leaves only the failures of GoogleTest's own report.
class FailurePrinter : public testing::EmptyTestEventListener {
    void OnTestPartResult(const testing::TestPartResult& result) override {
        if (!result.failed()) return;
        std::printf("%s:%d: %s\n", result.file_name() ? result.file_name() : "", result.line_number(),
                    result.message());
        std::fflush(stdout);
    }
};

// GoogleTest applies its filter only on running, so let it list the tests where nobody sees.
std::vector<std::string> SelectedTests() {
    GTEST_FLAG_SET(list_tests, true);
    testing::internal::CaptureStdout();
    std::ignore = RUN_ALL_TESTS();
    testing::internal::GetCapturedStdout();
    GTEST_FLAG_SET(list_tests, false);

    std::vector<std::string> names;
    const auto& all = *testing::UnitTest::GetInstance();
    for (int s = 0; s < all.total_test_suite_count(); ++s) {
        const auto& suite = *all.GetTestSuite(s);
        for (int t = 0; t < suite.total_test_count(); ++t) {
            const auto& test = *suite.GetTestInfo(t);
            if (test.should_run()) names.push_back(std::string(suite.name()) + "." + test.name());
        }
    }
    return names;
}

int RunOne(const std::string& name) {
    alarm(kHangSeconds);
    GTEST_FLAG_SET(filter, name);
    auto& listeners = testing::UnitTest::GetInstance()->listeners();
    delete listeners.Release(listeners.default_result_printer());
    listeners.Append(new FailurePrinter);
    return RUN_ALL_TESTS();
}

}  // namespace

int main(int argc, char** argv) {
    testing::InitGoogleTest(&argc, argv);
    if (GTEST_FLAG_GET(list_tests)) return RUN_ALL_TESTS();

    const std::vector<std::string> names = SelectedTests();
    size_t failed = 0;
    for (const std::string& name : names) {
        if (InChild([&name] { return RunOne(name); })) continue;
        std::printf("FAILED %s\n\n", name.c_str());
        ++failed;
    }
    std::printf("%zu passed, %zu failed\n", names.size() - failed, failed);
    return failed == 0 && !names.empty() ? EXIT_SUCCESS : EXIT_FAILURE;
}
