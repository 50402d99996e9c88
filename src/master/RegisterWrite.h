#pragma once

#include "framework/records/core/SaveResult.h"

#include <QString>
#include <functional>

class QWidget;
class RegisterStamps;
namespace qcdb {
class QcDatabase;
}

// The write (an edit or a delete) of one register row, compared first with what the list read of it
// (RegisterStamps): true when it ran, its own result telling how it went; false when another user's change of the row
// stopped it, said once with the row's name and answered (reload runs when the user asked for the stored row; No
// keeps the screen, and the next write goes over the change). A row another user deleted is said; its delete counts
// as run.
bool registerWrite(QWidget* parent, qcdb::QcDatabase& db, RegisterStamps& stamps, const QString& code,
                   const QString& name, bool deleting, const std::function<SaveResult()>& write,
                   const std::function<void()>& reload);
