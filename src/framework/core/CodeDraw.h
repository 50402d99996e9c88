#pragma once

#include <QString>

namespace qcdb {
class QcDatabase;
}

// The one draw of a new customer or delivery-site code, used by the customer form, the lookup popup's add panel and
// the day plan's import. It lives below both master data and the lookups so that each of them calls the same draw.

// A drawn code: the code (decimal text, empty when none could be drawn) and a message to show first (3001, 3002).
struct CodeDraw
{
    QString code;
    QString message;
    bool registered = false; // a find-or-register that added the row under this code (not one that found it)
};

// How often Get_BsSequence is asked for one code before the draw gives up: enough to step over any run of codes typed
// by hand, and the numbering never loops without end.
inline constexpr int kCodeDrawAsks = 1000;

// Draws the next unused code of the key ("QB_QMCUST" for customers, "QB_QMCUST_FILD" for sites) through
// Get_BsSequence: a code used anywhere in the table (whatever the department and site) is passed over and the next
// one drawn, at most kCodeDrawAsks times. The numbering hands out document numbers; the code is the whole number it
// counted. A key that is not registered (3001, 3002) ends the draw with its message and the local counter's number;
// another return value ends it with that code's message and no code. A failing call throws qcdb::DbError.
CodeDraw Cust_DrawCode(qcdb::QcDatabase& db, const QString& progCd, const QString& table, const QString& codeColumn,
                       const QString& today);
