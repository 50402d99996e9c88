/*
 * Runs a grid's save through the stamp comparison and, when that stops it, lets the user's answer
 * decide between reloading the grid and keeping the typing.
 */
#include "master/GridWrite.h"

#include "framework/records/StoredChange.h"
#include "master/core/GridStamps.h"
#include "qcdb/core/DbError.h"

bool gridWrite(QWidget* parent, qcdb::QcDatabase& db, GridStamps& stamps, const QStringList& rows,
               const std::function<bool()>& write, const std::function<void()>& reload)
{
    bool wrote = false;
    const GridStamps::Outcome out = stamps.write(db, rows, [&] {
        wrote = write();
        return wrote ? SaveResult::saved() : SaveResult::refused(1);
    });
    if (out.fate == recordStamp::Fate::Written) {
        if (!out.result.ran)
            throw qcdb::DbError(out.result.message); // the database failed: shown as the form shows any of its errors
        // Without fresh stamps the next save would take this write for another user's change.
        // After a refused write the old stamps still hold.
        if (wrote)
            stamps.retake(db, rows); // this user's own write
        return true;
    }
    // Several outcomes may carry the same name; the question should show it once.
    QStringList names = out.names;
    names.removeDuplicates();
    switch (storedChange::ask(parent, out.fate, false, names.join(u", "))) {
    case storedChange::Answer::Reload:
        reload();
        break;
    case storedChange::Answer::KeepMine:
    case storedChange::Answer::Said:
        stamps.keep(out);
        break;
    }
    return false;
}
