#pragma once
// The instruments' identity request, as the acquisition names it; the request
// layer (comm/request) holds it for every caller.
#include "request/identity.h"

namespace acquisition {

using request::kMaxIdentityLength;
using request::ParseIdentityReply;
using request::ReadIdentity;

}  // namespace acquisition
