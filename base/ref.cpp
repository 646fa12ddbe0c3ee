#include "base/ref.h"

namespace foyer {

void RefCounted::Destroy() const {
    references_ = 1;  // so that a reference taken and dropped by a destructor does not delete a second time
    delete this;
}

}  // namespace foyer
