#include "engine/post_state.h"

#include "base/variable.h"

namespace foyer {
namespace {

constexpr char16_t kBootFlowName[] = u"BootFlow";

}  // namespace

PostStatus& Post() {
    static PostStatus status;
    return status;
}

BootFlowCode StoredBootFlow() {
    return ReadVariableAs<BootFlowCode>(kBootFlowName, kBootFlowGuid).ValueOr(BootFlowCode::Normal);
}

EFI_STATUS StoreBootFlow(BootFlowCode code) {
    return WriteVariable(kBootFlowName, kBootFlowGuid, kVolatileBootOnly, AsBytes(code));
}

EFI_STATUS ClearBootFlow() {
    Post().bootFlow = BootFlowCode::Normal;
    return StoreBootFlow(BootFlowCode::Normal);
}

}  // namespace foyer
