#include <cstdio>
#include <sys/mman.h>
#include <sys/wait.h>
#include <unistd.h>

#include "tests/firmware/firmware.h"
#include "tests/firmware/internal.h"

namespace foyer::test {
namespace {

[[noreturn]] void BootAndExit(const std::function<void()>& boot, FILE* store) {
    boot();
    const std::vector<uint8_t> stored = SaveStoredVariables();
    if (!stored.empty()) std::fwrite(stored.data(), 1, stored.size(), store);
    std::fflush(nullptr);
    _exit(testing::Test::HasFailure() ? EXIT_FAILURE : EXIT_SUCCESS);
}

std::vector<uint8_t> ReadFromStart(FILE* file) {
    std::vector<uint8_t> bytes;
    std::rewind(file);
    for (int byte = std::fgetc(file); byte != EOF; byte = std::fgetc(file)) bytes.push_back(static_cast<uint8_t>(byte));
    return bytes;
}

}  // namespace

void RunBoot(const std::function<void()>& boot) {
    const std::unique_ptr<FILE, int (*)(FILE*)> store(std::tmpfile(), std::fclose);
    ASSERT_TRUE(store);
    std::fflush(nullptr);
    const pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) BootAndExit(boot, store.get());

    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == EXIT_SUCCESS) << "the boot failed; see above";
    LoadStoredVariables(ReadFromStart(store.get()));
}

void* MapSharedWithBoots(size_t size) {
    void* memory = mmap(nullptr, size, PROT_READ | PROT_WRITE, MAP_SHARED | MAP_ANONYMOUS, -1, 0);
    if (memory == MAP_FAILED) Misuse("no memory to share with a boot");
    return memory;
}

}  // namespace foyer::test
