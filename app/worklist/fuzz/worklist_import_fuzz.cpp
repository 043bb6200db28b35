// Fuzz target for the work-list import: every list read must save and load back the same (see
// worklist_checks.h).
#include "files/fuzz/fuzz_driver.h"
#include "worklist/fuzz/worklist_checks.h"

TAVOLIN_FUZZ_TARGET_WRITING("worklist-import", 1u << 16, tv::worklist::checks::CheckImport)
