#pragma once

namespace testing_support {

// A loopback TCP port that was free a moment ago and that nobody listens on
// now, for tests of a link that must fail to connect.
int UnusedLoopbackPort();

}  // namespace testing_support
