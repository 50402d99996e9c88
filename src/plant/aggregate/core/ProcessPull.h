#pragma once

#include <QList>
#include <QPair>
#include <QString>

class QcGridModel;

namespace qcdb {
class QcDatabase;
}

// The pull of a process-control aggregate test into a combined-grading record: the fine aggregates (symbols "S…")
// or the coarse ones of the picked test become the record's aggregates 1..4 with their retained masses per sieve.

// Site option: aggregates of a pull in symbol order (and the test's work date and lot number taken over) instead of
// by falling fineness modulus. Off unless the site sets "Y".
inline const QString kPullSymbolOrderOption = QStringLiteral("0000011450");

// The refusal of a pull, or empty when it may go on: the work kind must contain "공정" ("작업구분이 공정관리용을
// 설정되어 있어야 합니다!"), the material class must be chosen ("품명을 먼저 선택하세요!").
QString ProcessPull_Refusal(const QString& workDiv, const QString& productName);

// True when the site's option orders the pull by symbol.
bool ProcessPull_SymbolOrder(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd);

struct PulledAggregate
{
    QString subInCd;
    QString label;                         // AGG_MARK + " " + ITEM_NM
    QList<QPair<QString, QString>> masses; // SIEVE_CD, SIEVE_AMT as text
};

// The aggregates of test inCd that the record takes, in their order: fine (productName "잔골재") takes symbols
// beginning with "S", coarse the others; a coarse aggregate whose first sieve differs from firstSieveCd is skipped,
// and so is one without sieve rows or with a zero total. Order: falling FM, or symbol when symbolOrder. At most four
// are returned. Database errors are thrown as qcdb::DbError.
QList<PulledAggregate> ProcessPull_Read(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                        const QString& inCd, bool fine, const QString& firstSieveCd, bool symbolOrder);

// Writes a pull into the record's grids: clears the old pull (masses, computed columns, names and remarks in a_gr,
// d_gr and Sub_d_gr), sets LOAD_0005, then per aggregate k its name, LOAD_0005_SUBk and SIEVE_AMTk; SIEVE_AMT takes
// the masses of the current aggregate (1..4). The caller recalculates.
void ProcessPull_Apply(QcGridModel& a_gr, QcGridModel& d_gr, QcGridModel& Sub_d_gr, QcGridModel& c_gr,
                       const QString& inCd, const QList<PulledAggregate>& aggregates, int current);
