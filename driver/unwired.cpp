// Stand-ins for functions that are called but not yet written. Whoever writes one deletes it here.

namespace foyer {}  // namespace foyer
