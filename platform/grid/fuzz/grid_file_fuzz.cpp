// Fuzz target for the grid file (Mat.dat, work lists, pull lists): a load either fails
// cleanly or saves and loads back the same (see grid_file_checks.h).
#include "files/fuzz/fuzz_driver.h"
#include "grid/fuzz/grid_file_checks.h"

TAVOLIN_FUZZ_TARGET_WRITING("grid", 1u << 16, tv::grid::checks::CheckInput)
