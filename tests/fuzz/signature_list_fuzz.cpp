// The input is a key database as an operating system may have written it; its first part also stands as the
// factory's copy, so that the comparison with the defaults runs too.
#include "boot/security/secure_boot.h"
#include "tests/firmware/machine.h"
#include "tests/firmware/variables.h"
#include "uefi/image_security.h"

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    using namespace foyer;
    static const bool started = [] {
        test::PowerOn();
        return true;
    }();
    (void)started;
    const Bytes lists(data, size);
    (void)ValidateSignatureLists(lists);
    test::PutVariable(u"db", EFI_IMAGE_SECURITY_DATABASE_GUID, lists);
    test::PutVariable(u"dbDefault", EFI_GLOBAL_VARIABLE_GUID, lists.first(size / 2));
    RefreshSecureBootState();
    return 0;
}
