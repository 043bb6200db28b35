// Fuzz target for the batch request: it is taken whole and once, loads only drawings of
// the source folder, and reads alike in every form (see batch_request_checks.h).
#include "files/fuzz/fuzz_driver.h"
#include "nesting/fuzz/batch_request_checks.h"

TAVOLIN_FUZZ_TARGET_WRITING("batch-request", 1u << 16, tv::nesting::checks::CheckInput)
