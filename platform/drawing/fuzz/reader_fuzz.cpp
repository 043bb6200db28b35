// Fuzz target for the DXF reader: every input must either fail with an error text or give
// a drawing that the queries, transforms, the view and the writer handle, whose written file
// reads back and then writes the same again (see drawing_checks.h).
#include "drawing/fuzz/drawing_checks.h"
#include "files/fuzz/fuzz_driver.h"

TAVOLIN_FUZZ_TARGET(1u << 20, tv::drawing::checks::CheckInput)
