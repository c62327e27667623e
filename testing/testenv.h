#pragma once

#include <QString>

namespace tessaly::test {

// Prepares the process before the application object exists: offscreen
// platform unless one is chosen, 72-dpi text metrics, and a private
// configuration folder so no test ever touches the user's real one.
void prepareEnvironment();

// The private configuration root made by prepareEnvironment() or by the
// last freshConfigRoot().
QString configRoot();

// Replaces the configuration root by a new empty one (the old one is
// removed). The test main calls it before every case, so that no case sees
// the settings, staging or recent-file lists an earlier case left behind.
void freshConfigRoot();

} // namespace tessaly::test
