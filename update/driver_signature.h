// The check that an update driver was signed by the key whose certificate this firmware was built with: the standard
// signature that is embedded in a PE image's certificate table.
#pragma once

#include "base/bytes.h"

namespace foyer {

// True only when the image's own hash, the signed attributes and the signature all match, and the signer is the
// trusted certificate or was issued by it. `trusted` is a DER certificate.
bool HasTrustedSignature(Bytes image, Bytes trusted);

// The certificate that update drivers must be signed with, a build setting.
Bytes UpdateSigningCertificate();

}  // namespace foyer
