// Fuzz target for the registry store file: every input must read, and a change to one key
// must keep everything else it holds (see store_checks.h).
#include "files/fuzz/fuzz_driver.h"
#include "registry/fuzz/store_checks.h"

TAVOLIN_FUZZ_TARGET_WRITING("registry", 1u << 16, tv::registry::checks::CheckInput)
