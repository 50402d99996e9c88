#pragma once

#include <QString>
#include <QStringList>
#include <functional>

class GridStamps;
class QWidget;
namespace qcdb {
class QcDatabase;
}

// The save of a grid register's changed rows, compared first with what the grid read of them (GridStamps): true when
// it ran (the write's own result, kept by the caller, tells how it went); false when another user's change of one of
// the rows stopped it: nothing is written, the rows are named in the one question and it is answered (Yes reads the
// grid again through reload; No keeps the typing on screen, and the next save writes it over the change). Rows
// another user removed are said, and the next save goes on without them being compared again. A database error
// of the check or the write is thrown as qcdb::DbError.
bool gridWrite(QWidget* parent, qcdb::QcDatabase& db, GridStamps& stamps, const QStringList& rows,
               const std::function<bool()>& write, const std::function<void()>& reload);
