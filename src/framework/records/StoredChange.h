#pragma once

#include "framework/records/core/RecordStamp.h"

#include <QString>

class QWidget;

// The one message of a write that another user's change of the record stopped (recordStamp::writeIfUnchanged), the
// same for every form that writes a record, a day or a delivery set: it names the record, says nothing was written and
// asks whether to read the stored record again.
namespace storedChange {

enum class Answer {
    Reload,   // Yes: the stored record is read again over the screen
    KeepMine, // No: the screen stays as it is, and the next write goes over the change (the user has seen it)
    Said,     // the record is gone: said, nothing asked
};

// In the caption of a save (자료저장) or a delete (자료삭제); name is the record as the user knows it.
Answer ask(QWidget* parent, recordStamp::Fate fate, bool deleting, const QString& name);

} // namespace storedChange
