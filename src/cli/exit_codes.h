#pragma once

// velmora-cli's exit status besides 0.
inline constexpr int kExitWriteFailed = 1;  // the output could not be written
inline constexpr int kExitUsage = 2;        // a bad command line or target
