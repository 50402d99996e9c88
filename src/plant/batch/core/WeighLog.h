#pragma once

#include "framework/records/core/SaveResult.h"

#include <QDate>
#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

namespace qcdb {
class QcDatabase;
struct RowSet;
struct RowsFamilyDef;
} // namespace qcdb

// The daily material-weighing log: a header per department, site and production day (QM_QCC_0021) and the rows of
// the day (QM_QCC_0021_DETAIL: a batch-plant line, the volume shipped from it and the 27 material slots weighed for
// it), the log options of the whole database (QM_QCC_0021_OPTION) and the period list the log shows and prints.
// Procedures, registered by registerWeighLogProcedures(): the rows family of the day (logRowsFamily(), its header
// made by the day's rows) gives
//   QM_QCC_0021_UDT01_SP          Return_Value, @MYXML (group QM_QCC_0021: the header; group QM_QCC_0021_DETAIL: the
//                                 rows), @AS_PROG_CD, @RS_ERROR, @RS_MSG: the day's header (made with a new IN_CD when
//                                 the day has none) and its rows in one transaction, numbered 1 … n in their order; a
//                                 row without SUB_IN_CD gets one, a row with one replaces the stored row
//   QM_QCC_0021_DEL01_SP          Return_Value, @MYXML (group QM_QCC_0021: keys and INSPT_DT; group
//                                 QM_QCC_0021_DETAIL: SUB_IN_CD per row), @RS_ERROR, @RS_MSG: the listed rows of that
//                                 day; a day left without rows loses its header too
//   QM_QCC_0021_DETAIL_LST01_SP   AS_BUMUNCODE, AS_SUBSITE_CD, AS_INSPT_DT (by name or in this order): the day's rows
//                                 in their ORDNO order
// and the log's own
//   QM_QCC_0021_OPTION_UDT01_SP   Return_Value, @MYXML (group QM_QCC_0021_OPTION: one row of widths, rules and
//                                 flags), @RS_ERROR, @RS_MSG: the options row under the fixed keys, updated or, when
//                                 the table has no such row, inserted
// A quantity that is no number is refused with a message naming its column; nothing is written then.
void registerWeighLogProcedures();

namespace weighlog {

inline const QString kProgram = QStringLiteral("QCC_0021_01");
inline const QString kTable = QStringLiteral("QM_QCC_0021");
inline const QString kRowTable = QStringLiteral("QM_QCC_0021_DETAIL");
inline const QString kOptionTable = QStringLiteral("QM_QCC_0021_OPTION");
// The print layout and template of the printed log.
inline const QString kPrintLayout = QStringLiteral("레미콘재료계량공정관리일지");
inline const QString kReportFile = QStringLiteral("레미콘재료계량공정관리일지2.fr3");

// The rows of a day (QM_QCC_0021_DETAIL) under the header they make (QM_QCC_0021, one per department, site and day).
const qcdb::RowsFamilyDef& logRowsFamily();

// The 27 slots in the log's grid order: C1-C3, W1-W3, B1-B3, S1-S4, G1-G4, AD1-AD10.
const QStringList& logSlots();
// The slots in the order the print takes them: C, B, W, S, G, AD.
const QStringList& printSlotOrder();
// MIX_OUTGRAM and the 27 slots, in the grid order: the columns of a row that hold amounts.
const QStringList& amountColumns();

// --- numbers ----------------------------------------------------------------------------------------------------

// The log's number text: rule "0"/"정수" "#,##0", "1"/"1자리" "#,##0.0", "2"/"2자리" "#,##0.00##", "3"/"3자리"
// "#,##0.000##", "4"/"4자리" "#,##0.0000", any other rule "#,##0.####"; exactly 0 gives "0" and exactly 100 "100";
// a value that cannot be written gives an empty text.
QString FormatByDigitRuleGrouped(const QString& rule, double value);
// A typed amount as a number: thousands separators and blanks are dropped; empty is 0. False for any other text.
bool amountValue(const QString& text, double& out);

// --- the period of the list ---------------------------------------------------------------------------------------

enum class PeriodKind { Day, Month, Year };
// "일별", "월별", "년별" (anything else is a month).
PeriodKind periodKindOf(const QString& caption);
struct Period
{
    QDate start, end;
    QString startText() const { return start.toString(QStringLiteral("yyyy-MM-dd")); }
    QString endText() const { return end.toString(QStringLiteral("yyyy-MM-dd")); }
};
// The period of a kind from its start: the day itself, the start's month, or its year.
Period periodOf(PeriodKind kind, const QDate& start);

// --- the log options ----------------------------------------------------------------------------------------------

struct LogOptions
{
    QHash<QString, QString> width; // print width in cm: BP_DIV, MIX_OUTGRAM and every slot
    QHash<QString, QString> rule;  // digit rule: MIX_OUTGRAM and every slot
    QHash<QString, QString> use;   // use flag of every slot as stored ("Y" in use)

    // A slot is in use only when its flag is exactly "Y".
    bool inUse(const QString& slot) const { return use.value(slot) == QStringLiteral("Y"); }
    // What an empty table stands for: widths 1.4 (B/P 1), rule "1" for the volume, "0" for C, B, W, S and G, "2" for
    // AD, every slot in use.
    static LogOptions defaults();
};
// The first row of the table (whatever its keys), or the defaults when the table is empty.
LogOptions logOptions_Read(qcdb::QcDatabase& db);
// The row under the fixed keys (department "000000000", site "00001", IN_CD "0"), every value bound.
SaveResult logOptions_Save(qcdb::QcDatabase& db, const LogOptions& options);

// --- slot titles --------------------------------------------------------------------------------------------------

// The lowest-numbered active process-option set of the site (QM_QCC_0007, AYN 'Y'); empty when there is none.
QString logOptionSet(qcdb::QcDatabase& db, const QString& dept, const QString& site);
// The title of every slot in that set: its text, or the slot code when the text is empty or the set is missing.
QHash<QString, QString> logSlotTitles(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                      const QString& optionCd);
// The texts the set holds for its slots, empty ones included (the print tells unused slots by it).
QHash<QString, QString> logSlotTexts(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                     const QString& optionCd);

// --- a day --------------------------------------------------------------------------------------------------------

struct LogKey
{
    QString dept, site, product;
};

struct LogHeader
{
    QString date, inCd, merCd, merNm, remark, spmemo, optionCd, bpDiv;
};

// One row of a day by column name (BP_DIV, MIX_OUTGRAM, C1 … AD10, SUB_IN_CD, ORDNO, INSPT_DT).
struct LogRow
{
    QHash<QString, QString> cells;
    QString value(const QString& column) const { return cells.value(column.toUpper()); }
    void set(const QString& column, const QString& text) { cells.insert(column.toUpper(), text); }
    // True when the volume or a slot holds text.
    bool hasAmount() const;
};

struct LogDay
{
    bool stored = false; // the day has a header
    LogHeader header;    // date, code, writer, remarks (empty when not stored)
    QList<LogRow> rows;  // in their ORDNO order
};

// The day's header and its rows (the family's list).
LogDay logDay_Read(qcdb::QcDatabase& db, const LogKey& key, const QString& date);
// The day's header alone (its rows not read).
LogDay logDay_ReadHeader(qcdb::QcDatabase& db, const LogKey& key, const QString& date);
// The rows of the family's list as the log holds them (an amount stored whole reads without ".0").
QList<LogRow> logRows_Of(const qcdb::RowSet& rs);
// True when no row holds any text in BP_DIV, the volume or the slots (shown: the caller passes the shown columns):
// such a day is not saved at all.
bool logDay_IsBlank(const QList<LogRow>& rows, const QStringList& shownColumns);
// The header and every row, numbered 1 … n in the given order (QM_QCC_0021_UDT01_SP).
SaveResult logDay_Save(qcdb::QcDatabase& db, const QString& progCd, const LogKey& key, const LogHeader& header,
                       const QList<LogRow>& rows);
// The stored rows of these codes (QM_QCC_0021_DEL01_SP); blank codes are rows never saved: without any other code
// nothing is called and the result is a success.
SaveResult logDay_DeleteRows(qcdb::QcDatabase& db, const LogKey& key, const LogHeader& header,
                             const QStringList& subInCds);
// The days of the month ("yyyy-MM") that have a header and rows.
QStringList logDay_MarkedDays(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& month);

// --- the period list ----------------------------------------------------------------------------------------------

struct ListLine
{
    enum Kind { Log, Gap, Subtotal, Total };
    Kind kind = Log;
    QString date; // INSPT_DT, "<B/P>소계" or "합계"
    QString bpDiv;
    QString subInCd;
    QHash<QString, QString> amount; // MIX_OUTGRAM and the slots, formatted by the options' rules
};

struct PeriodList
{
    QList<ListLine> lines; // the log rows, a gap and the subtotals when made, the total
    QList<ListLine> sums;  // the subtotals and the total alone
};

// The rows of the period (of one B/P when bpFilter is not empty), with a subtotal per B/P when the filter is empty
// and the rows have two or more B/Ps, and the total.
PeriodList periodList_Read(qcdb::QcDatabase& db, const QString& dept, const QString& site, const Period& period,
                           const QString& bpFilter, const LogOptions& options);

} // namespace weighlog
