#include "base/secret.h"

namespace foyer {

void Wipe(MutableBytes bytes) {
    for (volatile uint8_t& byte : bytes) byte = 0;
}

}  // namespace foyer
