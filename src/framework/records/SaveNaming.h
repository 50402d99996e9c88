#pragma once

class QObject;

namespace recordSave {

// Whether the save of the given form is bringing the cursor to a cell it refuses, to name it. A form's own reaction
// to leaving a row (saving first, showing another row's parts over the current one's edits) has no place in that move.
bool namingRefusedCell(const QObject& form);

} // namespace recordSave
