/*
 * Scoped run guard: the constructor sets RunInProgress and locks the four grids against the
 * operator, the destructor clears both, each sending Change::RunState.
 */
#include "core/run_lock.h"

namespace tv::core {

RunLock::RunLock(Program& program) : program_(program) {
  program_.RunInProgress = true;
  LockGrids(true);
  program_.Notify(Change::RunState);
}

RunLock::~RunLock() {
  program_.RunInProgress = false;
  LockGrids(false);
  program_.Notify(Change::RunState);
}

void RunLock::LockGrids(bool locked) {
  grid::Grid* const grids[] = {&program_.PList, &program_.Settings, &program_.SSList, &program_.MPL};
  for (grid::Grid* g : grids) g->SetUserLocked(locked);
}

}  // namespace tv::core
