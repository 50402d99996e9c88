/*
 * Runs one register write through the stamps, and when the stored row has changed meanwhile, lets
 * the user's answer decide what happens to the stamp.
 */
#include "master/RegisterWrite.h"

#include "framework/records/StoredChange.h"
#include "master/core/RegisterStamps.h"

bool registerWrite(QWidget* parent, qcdb::QcDatabase& db, RegisterStamps& stamps, const QString& code,
                   const QString& name, bool deleting, const std::function<SaveResult()>& write,
                   const std::function<void()>& reload)
{
    const recordStamp::Outcome out = stamps.write(db, code, write);
    if (out.fate == recordStamp::Fate::Written) {
        // A write that ran but failed keeps the old stamp, and still returns true.
        if (out.result.ok())
            stamps.retake(db, code); // this user's own write
        return true;
    }
    if (out.fate == recordStamp::Fate::Gone && deleting)
        return true; // removed already: what the delete was for
    switch (storedChange::ask(parent, out.fate, deleting, name)) {
    case storedChange::Answer::Reload:
        stamps.retake(db, code);
        reload();
        break;
    case storedChange::Answer::KeepMine:
        // The next write is compared with the row as it stands now, so the same change does not
        // stop it again.
        stamps.keep(code, out.storedNow);
        break;
    case storedChange::Answer::Said:
        break;
    }
    return false;
}
