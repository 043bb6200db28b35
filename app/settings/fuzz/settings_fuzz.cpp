// Fuzz target for configuration files: a load either fails leaving the settings as they were,
// or saves and loads back the same (see settings_checks.h).
#include "files/fuzz/fuzz_driver.h"
#include "settings/fuzz/settings_checks.h"

TAVOLIN_FUZZ_TARGET_WRITING("settings", 1u << 16, tv::settings::checks::CheckInput)
