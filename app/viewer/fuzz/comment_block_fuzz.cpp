// Fuzz target for the comment block of part drawings: any bytes read to UTF-8 fields,
// and the block written again reads back the same (see comment_block_checks.h).
#include "files/fuzz/fuzz_driver.h"
#include "viewer/fuzz/comment_block_checks.h"

TAVOLIN_FUZZ_TARGET_WRITING("comment-block", 1u << 16, tv::viewer::checks::CheckInput)
