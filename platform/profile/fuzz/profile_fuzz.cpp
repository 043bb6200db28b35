// Fuzz target for the INI file: every input must read, and a write to one key
// must keep every other value (see profile_checks.h).
#include "files/fuzz/fuzz_driver.h"
#include "profile/fuzz/profile_checks.h"

TAVOLIN_FUZZ_TARGET_WRITING("profile", 1u << 16, tv::profile::checks::CheckInput)
