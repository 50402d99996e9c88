/*
 * Fills and renumbers rows of the mix and calculation grids and finds serial numbers and design
 * codes that are used twice. Automatic registration writes new rows into the mix table, while
 * renumbering replaces digit positions in the calculation table. Both test a number before writing
 * it and collect the skipped ones in a MixToolReport, which MixTool_RepeatMessages turns into
 * text. The copy check compares plain rows with a result such as that of SerkeNoCopy_Stored. The
 * database is only read here; changed grid rows are just marked.
 */
#include "mixdesign/table/core/MixTableTools.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/core/Utilities.h"
#include "mixdesign/core/MixSnapshot.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/core/QcGridModel.h"

namespace mixdesign {

namespace {

QString entry(const QString& number, const QString& code)
{
    return PadText(number, 10, QStringLiteral("R"), u' ') + QStringLiteral(" (") + code + QStringLiteral(")\n\r");
}

// Returns the cell texts as they stand, not the parsed numbers, and drops rows whose text
// NamedTable::number reads as 0. A grid without the column gives an empty list.
QStringList columnValues(const QcGridModel& g, const char* column, int from)
{
    QStringList out;
    const int c = Grid_ColByName(g, QString::fromLatin1(column));
    if (c < 0)
        return out;
    for (int r = from; r < g.rowCount(); ++r) {
        const QString v = g.cellText(c, r);
        if (NamedTable::number(v) != 0)
            out << v;
    }
    return out;
}

bool columnHolds(const QcGridModel& g, int col, const QString& text)
{
    for (int r = g.fixedRows(); r < g.rowCount(); ++r)
        if (g.cellText(col, r) == text)
            return true;
    return false;
}

} // namespace

QStringList MixTool_RepeatMessages(const MixToolReport& r)
{
    QStringList out;
    if (!r.serialRepeats.isEmpty())
        out << QStringLiteral("동일한 일련No \n\r") + r.serialRepeats.join(QString()) +
                   QStringLiteral("\n\r는 무시되었습니다.");
    if (!r.codeRepeats.isEmpty())
        out << QStringLiteral("동일한 설계코드 \n\r") + r.codeRepeats.join(QString()) +
                   QStringLiteral("\n\r는 무시되었습니다.");
    return out;
}

QStringList AutoIns_Sizes(const QcGridModel& chisu)
{
    return columnValues(chisu, "CHISU", 1);
}

QStringList AutoIns_Strengths(const QcGridModel& kangdo)
{
    return columnValues(kangdo, "KANGDO", 2);
}

QStringList AutoIns_Slumps(const QcGridModel& slump)
{
    return columnValues(slump, "SLUMP", 1);
}

MixToolReport MixTable_AutoRegister(QcGridModel& t, const QString& size, const QStringList& strengths,
                                    const QStringList& slumps, int startSerial, int startCode)
{
    MixToolReport rep;
    const int iNo = Grid_ColByName(t, QStringLiteral("I_NO"));
    const int code = Grid_ColByName(t, QStringLiteral("SERKE_CD"));
    const int mix = Grid_ColByName(t, QStringLiteral("BEAHAPBI"));
    const int send = Grid_ColByName(t, QStringLiteral("전송"));
    const int del = Grid_ColByName(t, QStringLiteral("삭제"));
    int i = startSerial == 0 ? 1 : startSerial;
    int j = startCode == 0 ? 1 : startCode;
    // The slump runs fastest. With start serial 5, start code 0, strengths 24 and 27 and slumps 12
    // and 15, the combinations get 5/1, 6/2, 7/3 and 8/4. If the table already holds serial 6, the
    // second one is reported and the third still gets 7/3.
    for (const QString& strength : strengths)
        for (const QString& slump : slumps) {
            const QString mixCode = size + "-" + strength + "-" + slump;
            const QString si = QString::number(i), sj = QString::number(j);
            if (columnHolds(t, iNo, si)) {
                rep.serialRepeats << entry(si, mixCode);
            } else if (columnHolds(t, code, sj)) {
                rep.codeRepeats << entry(sj, mixCode);
            } else {
                int row = 1;
                // A blank design code in row 1 means that the first row is still unused, so it is
                // filled instead of leaving a gap; later rows go to the end. Only appended rows
                // get a new check box here.
                if (!t.cellText(code, 1).trimmed().isEmpty()) {
                    row = t.rowCount();
                    t.setRowCount(row + 1);
                    if (del >= 0)
                        t.addCheckBox(del, row, false);
                }
                t.setCurrentCell(iNo, row);
                if (send >= 0)
                    t.setReadOnly(send, row, true);
                t.setCellText(iNo, row, si);
                t.setCellText(code, row, sj);
                t.setCellText(mix, row, mixCode);
                t.setChangedMark(row, true);
                rep.rows << row;
            }
            ++i;
            ++j;
        }
    return rep;
}

// Index 0 is the leftmost position, and just the first character of a trimmed digit is used. "123"
// with the digits blank, blank, "9" becomes "000123" and then "009123"; a list shorter than six
// leaves the remaining positions alone.
QString SixDigits_Put(const QString& text, const QStringList& digits)
{
    QString six = PadText(text, 6, QStringLiteral("R"), u'0');
    for (int k = 0; k < 6 && k < digits.size(); ++k)
        if (!digits[k].trimmed().isEmpty())
            six[k] = digits[k].trimmed().at(0);
    return six;
}

// Works in two passes: the first links each calculation row to one entry of the design, the second
// computes new numbers row by row and compares them with the entries of the other rows. Serial
// "12" with "1" in the fourth position becomes "000112" and is written back as 112, without the
// leading zeros.
MixToolReport KesanTable_Renumber(QcGridModel& kesan, const QcGridModel& table, const QStringList& serialDigits,
                                  const QStringList& codeDigits)
{
    MixToolReport rep;
    const int kNo = Grid_ColByName(kesan, QStringLiteral("I_NO"));
    const int kCode = Grid_ColByName(kesan, QStringLiteral("SERKE_CD"));
    const int kKey = Grid_ColByName(kesan, QStringLiteral("T_IN_CD"));
    const int kMix = Grid_ColByName(kesan, QStringLiteral("BEAHAPBI"));
    const int tNo = Grid_ColByName(table, QStringLiteral("I_NO"));
    const int tCode = Grid_ColByName(table, QStringLiteral("SERKE_CD"));
    const int tKey = Grid_ColByName(table, QStringLiteral("T_IN_CD"));
    // Every row of the design once: the mix table's rows, each matched to its row of the calculation table by key
    // (or, for a row never saved, by its numbers); a matched row counts with the calculation table's numbers.
    struct Entry
    {
        int no, code;
        // Stays -1 until a calculation row claims the entry, which keeps two calculation rows from
        // sharing one.
        int kesanRow = -1;
    };
    QList<Entry> entries;
    QList<QString> keys;
    for (int r = table.fixedRows(); r < table.rowCount(); ++r) {
        entries.append({StrToIntSafe(table.cellText(tNo, r)), StrToIntSafe(table.cellText(tCode, r))});
        keys << (tKey >= 0 ? table.cellText(tKey, r).trimmed() : QString());
    }
    for (int q = kesan.fixedRows(); q < kesan.rowCount(); ++q) {
        const QString key = kesan.cellText(kKey, q).trimmed();
        const int no = StrToIntSafe(kesan.cellText(kNo, q)), code = StrToIntSafe(kesan.cellText(kCode, q));
        int match = -1;
        for (int e = 0; e < entries.size() && match < 0; ++e)
            if (entries[e].kesanRow < 0 &&
                (key.isEmpty() ? keys[e].isEmpty() && entries[e].no == no && entries[e].code == code : keys[e] == key))
                match = e;
        // A calculation row without a counterpart in the mix table becomes an entry of its own, so
        // that its numbers still block other rows.
        if (match < 0) {
            entries.append({no, code});
            keys << key;
            match = int(entries.size()) - 1;
        }
        entries[match].kesanRow = q;
    }
    for (int q = kesan.fixedRows(); q < kesan.rowCount(); ++q) {
        if (kesan.cellText(kNo, q).trimmed().isEmpty() && kesan.cellText(kCode, q).trimmed().isEmpty())
            continue;
        const int s = StrToIntSafe(SixDigits_Put(kesan.cellText(kNo, q), serialDigits));
        const int d = StrToIntSafe(SixDigits_Put(kesan.cellText(kCode, q), codeDigits));
        bool noTaken = false, codeTaken = false;
        Entry* self = nullptr;
        for (Entry& e : entries) {
            if (e.kesanRow == q) {
                self = &e;
                continue;
            }
            noTaken = noTaken || e.no == s;
            codeTaken = codeTaken || e.code == d;
        }
        const QString mixCode = kesan.cellText(kMix, q);
        if (noTaken) {
            rep.serialRepeats << entry(QString::number(s), mixCode);
        } else if (codeTaken) {
            rep.codeRepeats << entry(QString::number(d), mixCode);
        } else {
            const bool changed =
                kesan.cellText(kNo, q) != QString::number(s) || kesan.cellText(kCode, q) != QString::number(d);
            kesan.setCellText(kNo, q, QString::number(s));
            kesan.setCellText(kCode, q, QString::number(d));
            // Stores the new numbers in the entry, so rows further down are compared with them and
            // not with the old ones. The pointer stays valid because entries is not appended to in
            // this loop.
            if (self)
                *self = {s, d, q};
            if (changed) {
                kesan.setChangedMark(q, true);
                rep.rows << q;
            }
        }
    }
    return rep;
}

bool SerkeNoCopy_Check(QList<CopyRow>& rows, const qcdb::RowSet& stored)
{
    bool any = false;
    for (CopyRow& r : rows) {
        r.iNoX.clear();
        r.codeX.clear();
    }
    for (int a = 0; a < rows.size(); ++a) {
        const int no = StrToIntSafe(rows[a].iNo), code = StrToIntSafe(rows[a].code);
        // One zero number takes the whole row out, both as the row checked here and as a partner
        // for others below.
        if (no == 0 || code == 0)
            continue;
        // Each row looks at all others, so both sides of a repeat get the mark. With copy rows
        // 5/10 and 5/11 and a stored 7/11, both rows get the serial mark and the second also the
        // code mark.
        for (int b = 0; b < rows.size(); ++b) {
            if (a == b || StrToIntSafe(rows[b].iNo) == 0 || StrToIntSafe(rows[b].code) == 0)
                continue;
            if (StrToIntSafe(rows[b].iNo) == no)
                rows[a].iNoX = QStringLiteral("X");
            if (StrToIntSafe(rows[b].code) == code)
                rows[a].codeX = QStringLiteral("X");
        }
        for (int s = 0; s < stored.size(); ++s) {
            if (StrToIntSafe(stored.text(s, "I_NO")) == no)
                rows[a].iNoX = QStringLiteral("X");
            if (StrToIntSafe(stored.text(s, "SERKE_CD")) == code)
                rows[a].codeX = QStringLiteral("X");
        }
        any = any || !rows[a].iNoX.isEmpty() || !rows[a].codeX.isEmpty();
    }
    return any;
}

// Selects by SERKE_NO and not by IN_CD, so rows of several designs with the same number can come
// back.
qcdb::RowSet SerkeNoCopy_Stored(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                                const QString& serkeNo)
{
    return db.select(" SELECT I_NO, SERKE_CD FROM QM_QCG_0001_TABLE  WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "
                     "PRODUCT_CD = ? AND SERKE_NO = ?",
                     {dept, site, product, serkeNo});
}

// The design key stands in both the outer query and the subquery, hence the same four values bound
// twice; without the outer one, rows of other designs with the same mix code would appear too.
// COUNT(BEAHAPBI) passes over NULL, so rows without a mix code are not reported.
qcdb::RowSet MixTable_Duplicates(qcdb::QcDatabase& db, const QString& dept, const QString& site, const QString& product,
                                 const QString& inCd)
{
    return db.select(" select I_NO, SERKE_CD, BEAHAPBI from QM_QCG_0001_TABLE "
                     " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ? "
                     " AND BEAHAPBI IN ( SELECT BEAHAPBI FROM QM_QCG_0001_TABLE "
                     "   WHERE 부문코드 = ? AND SUBSITE_CD = ? AND PRODUCT_CD = ? AND IN_CD = ? "
                     "   GROUP BY BEAHAPBI HAVING COUNT(BEAHAPBI) > 1) "
                     " order by BEAHAPBI, I_NO, SERKE_CD",
                     {dept, site, product, inCd, dept, site, product, inCd});
}

} // namespace mixdesign
