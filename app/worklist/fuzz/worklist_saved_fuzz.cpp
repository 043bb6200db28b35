// Fuzz target for the saved work list: a load either fails leaving the list as it was, or saves and loads
// back the same (see worklist_checks.h).
#include "files/fuzz/fuzz_driver.h"
#include "worklist/fuzz/worklist_checks.h"

TAVOLIN_FUZZ_TARGET_WRITING("worklist-saved", 1u << 16, tv::worklist::checks::CheckSavedList)
