#pragma once

#include <QString>
#include <functional>

class QDialog;

namespace dialogSave {

// Runs a dialog whose 확인 saves what was typed until it is saved or given up, through the program forms' dialog seam
// (TFmProgram::ExecDialog): after each 확인 `save` is tried; a save that is refused or fails says why once (its own
// message, or here the database's) and the dialog comes back with what was typed. True when saved, false when the
// user gave up. What is done once the save has succeeded belongs after the call: a failure there must not bring the
// dialog back to save a second time.
bool execUntilSaved(QDialog* dialog, const std::function<bool()>& save);

// For a dialog that keeps what was typed as it closes, with no 확인 that saves (print settings, the notice's "no more",
// a controller's transfer settings): its done() closes only when this says so. `save` returns why it failed, empty
// when it saved (a database error it throws says its own text). A failure is said once, as the question whether to
// close without keeping it, No the default: the dialog then stays open with what was typed and the next close tries
// again. True when the dialog may close.
bool saveBeforeClose(QDialog* dialog, const std::function<QString()>& save);

// The same for a dialog whose caller keeps what it holds once it has closed: it is shown (TFmProgram::ExecDialog) and
// `save` given its result, again with what was typed until the save succeeds or the user closes without it. The
// dialog's last result.
int execSavingOnClose(QDialog* dialog, const std::function<QString(int result)>& save);

// Why a settings file was not saved, as the failure `save` returns.
QString fileNotSaved(const QString& fileName);

} // namespace dialogSave
