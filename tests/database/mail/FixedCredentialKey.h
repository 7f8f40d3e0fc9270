// A credential key fixed for tests, so that encoded texts are known in advance.
#pragma once

#include "database/mail/CredentialKey.h"

namespace quillery::test {

// n = (2^64 - 59)(2^64 - 83) with e = 65537; the texts the tests expect under it were computed
// apart from this code, with arbitrary-precision integers.
inline const TCredentialKey FixedCredentialKey{
    {0xFFFFFFFFFFFFFF72u, 0x0000000000001321u}, 65537, {0x93C96C3693C96BE3u, 0x727C8D83727C98E1u}};

} // namespace quillery::test
