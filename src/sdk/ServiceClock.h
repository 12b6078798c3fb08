#pragma once
// Where the analytics stand-ins take the "t" of each record from: seconds since the start of the
// run. The caller supplies it, so a headless run with a fixed step writes the same file every time.
#include <functional>

namespace sdk {

using ServiceClock = std::function<double()>;

}  // namespace sdk
