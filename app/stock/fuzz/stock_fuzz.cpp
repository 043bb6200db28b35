// Fuzz target for the stock library "Mat.dat": a file that does not load is never overwritten,
// one that loads saves and loads back the same (see stock_checks.h).
#include "files/fuzz/fuzz_driver.h"
#include "stock/fuzz/stock_checks.h"

TAVOLIN_FUZZ_TARGET_WRITING("stock", 1u << 16, tv::stock::checks::CheckInput)
