#pragma once

#include <QByteArray>
#include <QString>

class QcGridModel;
struct AcceptanceDef;
struct AcceptanceKey;

namespace qcdb {
class QcDatabase;
}

// Creating, saving, deleting an acceptance record and pasting sieve masses, on the record's grids. The forms call
// these; each returns what the form needs to tell the user.

// The three save documents of the open record: the header (one ROW), every sieve-grid row from the first sieve to
// the last row (rows without a sieve carry the keys only) and every item row.
struct AcceptanceDocuments
{
    QByteArray header;
    QByteArray sieves;
    QByteArray items;
};
// The item table's field an item-grid column is saved to ("TEST_VAL1" for the first trial's column); empty for a
// column the items document leaves out.
QString AcceptanceItem_SavedField(const AcceptanceDef& def, const QString& column);

AcceptanceDocuments AcceptanceSave_Documents(const AcceptanceDef& def, const AcceptanceKey& key, QcGridModel& a_gr,
                                             const QcGridModel& c_gr, QcGridModel& d_gr, const QString& remarks);

// Saves the open record: writes the documents into the XML folder and runs the update procedure. Status "성공",
// "에러" (message in *message) or "자재종류,규격명 미선택" (nothing written).
QString AcceptanceRecord_Save(qcdb::QcDatabase& db, const AcceptanceDef& def, const AcceptanceKey& key,
                              QcGridModel& a_gr, const QcGridModel& c_gr, QcGridModel& d_gr, const QString& remarks,
                              const QString& xmlFolder, QString* message);

// A new record after the previous one (may be empty), with the member's results carried over. The new code, or
// empty with the procedure's message in *message.
QString AcceptanceRecord_New(qcdb::QcDatabase& db, const AcceptanceDef& def, const AcceptanceKey& key,
                             const QString& previousCode, QString* message);

// Runs the delete procedure; its return value (-1 when it could not run, the provider's text in *message).
int AcceptanceRecord_Delete(qcdb::QcDatabase& db, const AcceptanceDef& def, const AcceptanceKey& key,
                            const QString& code, QString* message);

// Pastes the sieve masses of the source record into the open one, when both are of the same material; the open
// record then names the source as where its masses came from, and is recalculated. False with the message otherwise.
bool AcceptanceSieves_Paste(qcdb::QcDatabase& db, const AcceptanceDef& def, const AcceptanceKey& key,
                            const QString& sourceCode, const QString& sourceItemCd, QcGridModel& a_gr,
                            QcGridModel& c_gr, QcGridModel& d_gr, const QString& decimalsOption, QString* message);
