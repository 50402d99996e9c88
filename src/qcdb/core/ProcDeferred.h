#pragma once

#include <functional>

namespace qcdb {

// A registration of procedures (calls of ProcRegistry::add) kept for later: the first add, find, contains or isReadOnly
// of ProcRegistry after it, from any thread, runs every registration kept, in the order given, before it answers (a
// thread asking meanwhile waits). The start hands the program's procedures over this way, so that building them waits
// for the first call instead of delaying the first screen. A registration's own look-ups and additions go straight to
// the registry, and one it keeps from inside runs after those already waiting.
void deferProcedures(std::function<void()> registration);

// Runs the registrations kept now (for readers of what they registered beside the registry, the record families).
void completeDeferredProcedures();

} // namespace qcdb
