// Copying the settings grid into the program-wide setting values.
#pragma once

namespace tv::core {
class Program;
}

namespace tv::settings {

// Looks every setting the program uses up by name and stores its converted value; a missing
// row gives the empty answer and with it 0, false, "" or, for the cut-out switch, true. Lengths
// go through ToWorkUnits, so Program::MetricUnits must be set first. A nest folder shorter
// than 4 characters or an empty CSV folder (missing rows included) becomes the program
// folder's "Nests/" or "CSV/", made when missing and written into the grid's row when it has
// one, so that no configuration sends a run's files into the root folder.
void SetSettings(core::Program& program);

}  // namespace tv::settings
