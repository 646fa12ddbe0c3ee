#include "tests/firmware/faults.h"

#include <map>

#include "tests/firmware/internal.h"

namespace foyer::test {
namespace {

struct Fault {
    Service service;
    EFI_STATUS error;
    FaultScope scope;
};

[[clang::no_destroy]] std::vector<Fault> faults;
[[clang::no_destroy]] std::map<Service, size_t> calls;

}  // namespace

void FailCalls(Service service, EFI_STATUS error, FaultScope scope) {
    faults.push_back({service, error, std::move(scope)});
}

void StopFailingCalls() {
    faults.clear();
}

size_t CallCount(Service service) {
    return calls[service];
}

EFI_STATUS InjectedFault(Service service, std::u16string_view subject) {
    ++calls[service];
    for (auto& [faulty, error, scope] : faults) {
        if (faulty != service || (!scope.subject.empty() && scope.subject != subject)) continue;
        if (scope.skip > 0) {
            --scope.skip;
        } else if (scope.times > 0) {
            --scope.times;
            return error;
        }
    }
    return EFI_SUCCESS;
}

}  // namespace foyer::test
