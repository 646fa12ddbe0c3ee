#include "base/byte_writer.h"

namespace foyer {

ByteWriter& ByteWriter::Bytes(foyer::Bytes bytes) {
    bytes_.insert(bytes_.end(), bytes.begin(), bytes.end());
    return *this;
}

ByteWriter& ByteWriter::Zeros(size_t count) {
    bytes_.resize(bytes_.size() + count);
    return *this;
}

}  // namespace foyer
