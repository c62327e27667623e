#pragma once

#include <QString>

namespace tessaly::test {

// Prepares the process before the application object exists: offscreen
// platform unless one is chosen, 72-dpi text metrics, and a private
// configuration folder so no test ever touches the user's real one.
void prepareEnvironment();

// The private configuration root made by prepareEnvironment().
QString configRoot();

} // namespace tessaly::test
