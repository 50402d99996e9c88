#pragma once

#include <functional>

class QDialog;

namespace dialogSave {

// Runs a dialog whose 확인 saves what was typed until it is saved or given up, through the program forms' dialog seam
// (TFmProgram::ExecDialog): after each 확인 `save` is tried; a save that is refused or fails says why once (its own
// message, or here the database's) and the dialog comes back with what was typed. True when saved, false when the
// user gave up. What is done once the save has succeeded belongs after the call: a failure there must not bring the
// dialog back to save a second time.
bool execUntilSaved(QDialog* dialog, const std::function<bool()>& save);

} // namespace dialogSave
