/*
 * Copies the detail rows or the blend ranges of one design number to another in the same
 * department, product kind and site. Both copies take the same path: refuse equal numbers, read
 * the source and stop if it is empty, then in one transaction read the target, give it a register
 * row if needed, and go through the source rows before committing. Which rows the target already
 * has is looked up in memory, in the rows read before the first write. The list of value columns
 * is built once and drives the SELECT, the written columns and the binds, so their order must stay
 * common. Refusals come back in the outcome, while database errors leave as exceptions.
 */
#include "shipping/register/core/DesignCopy.h"

#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"
#include "shipping/register/core/RegisterNumbers.h"

#include <QDate>

namespace shipping {

namespace {

QStringList amountColumns()
{
    QStringList c;
    for (int i = 1; i <= 20; ++i)
        c << QStringLiteral("배합%1").arg(i);
    return c;
}

// Used for columns that not every ERP has: naming an absent one would make the whole statement
// fail.
bool hasColumn(qcdb::QcDatabase& erp, const QString& table, const QString& column)
{
    return erp.serverColumns(table).contains(column, Qt::CaseInsensitive);
}

// Finds the first row whose columns match the values given in the same positions, trimmed and
// without case, so "a01 " finds "A01"; -1 when there is none. The caller must pass at least as
// many values as columns.
int findRow(const qcdb::RowSet& rows, const QStringList& columns, const QStringList& values)
{
    for (int r = 0; r < rows.size(); ++r) {
        bool same = true;
        for (int i = 0; i < columns.size() && same; ++i)
            same = rows.text(r, columns[i]).trimmed().compare(values[i].trimmed(), Qt::CaseInsensitive) == 0;
        if (same)
            return r;
    }
    return -1;
}

// 3 gives "?, ?, ?".
QString placeholders(int n)
{
    QStringList q;
    for (int i = 0; i < n; ++i)
        q << QStringLiteral("?");
    return q.join(QStringLiteral(", "));
}

// Returns kind Done when the numbers differ, so callers must test the kind before going on. Both
// are trimmed first, so "A1" and "A1 " are refused as the same number.
CopyOutcome refused(const QString& source, const QString& target)
{
    CopyOutcome out;
    if (source.trimmed() == target.trimmed())
        out.kind = CopyOutcome::Kind::SameNumbers;
    return out;
}

// A target typed into the dialog that the register does not list: without a register row its copied rows could be
// neither seen, edited nor deleted from the register. The row takes the source's design particulars and today's date.
bool ensureRegistered(qcdb::QcDatabase& erp, const CopyPlace& at, const QString& source, const QString& target)
{
    // The design number is left out because it differs by query: the target is appended to test
    // for a row, the source to read the particulars. It is the last condition in the shared text,
    // so appending it keeps the binds in order.
    const QVariantList key{at.department, at.productKind, at.site};
    const QString where = QStringLiteral(" FROM 시방배합표 WHERE 부문코드 = ? AND 제품구분 = ? AND SUBSITE_CD = ? "
                                         "AND 설계번호 = ?");
    // An existing register row is left as it is, even where its particulars differ from the
    // source's.
    if (erp.select(QStringLiteral("SELECT 설계번호") + where, key + QVariantList{target}).size() > 0)
        return false;
    QStringList copied{QStringLiteral("설계구분"), QStringLiteral("담당자코드"), QStringLiteral("설계방법"),
                       QStringLiteral("비고")};
    if (hasColumn(erp, QStringLiteral("시방배합표"), QStringLiteral("사용유무")))
        copied << QStringLiteral("사용유무");
    const qcdb::RowSet from =
        erp.select(QStringLiteral("SELECT ") + copied.join(QStringLiteral(", ")) + where, key + QVariantList{source});
    // These five match the fixed columns of the INSERT, and the copied columns follow in their own
    // order. That makes 9 placeholders, or 10 where 사용유무 exists.
    QVariantList binds{at.department, at.site, at.productKind, target,
                       QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))};
    // The source may have rows to copy and yet no register row; its particulars are then filled
    // with empty strings.
    for (const QString& c : copied)
        binds << (from.size() > 0 ? from.value(0, c) : QVariant(QString()));
    erp.exec(QStringLiteral("INSERT INTO 시방배합표 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 설계일자, ") +
                 copied.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + placeholders(binds.size()) +
                 QStringLiteral(")"),
             binds);
    return true;
}

} // namespace

QString CopyOutcome::summary(const QString& target) const
{
    QString s = QStringLiteral("복사가 완료되었습니다.\n설계번호 %1: 추가 %2건, 덮어씀 %3건, 건너뜀 %4건")
                    .arg(target.trimmed())
                    .arg(added)
                    .arg(overwritten)
                    .arg(skipped);
    if (registered)
        s += QStringLiteral("\n시방배합표에 없던 설계번호라 새로 등록했습니다.");
    return s;
}

QString CopyOutcome::message() const
{
    switch (kind) {
    case Kind::SameNumbers:
        return QStringLiteral("복사대상과 복사원본이 같을수는 없습니다!");
    case Kind::NoSource:
        return QStringLiteral("등록된 자료가 없습니다!");
    case Kind::Done:
        break;
    }
    // A finished copy has no message here; summary() describes it.
    return QString();
}

QStringList copyDesignNumbers(qcdb::QcDatabase& erp, const CopyPlace& at)
{
    const qcdb::RowSet rs =
        erp.select(QStringLiteral("SELECT 설계번호 FROM 시방배합표 WHERE 부문코드 = ? AND 제품구분 = ? "
                                  "AND SUBSITE_CD = ? ORDER BY 설계번호"),
                   {at.department, at.productKind, at.site});
    QStringList out;
    for (int r = 0; r < rs.size(); ++r)
        out << rs.text(r, 0).trimmed();
    return out;
}

CopyOutcome copyDesignDetails(qcdb::QcDatabase& erp, const CopyPlace& at, const QString& source, const QString& target,
                              bool overwrite)
{
    CopyOutcome out = refused(source, target);
    if (out.kind != CopyOutcome::Kind::Done)
        return out;
    // The list ends up as WC, SA and 배합1 to 배합20, 22 columns, or 23 with 계산기준코드 in front.
    QStringList values{QStringLiteral("WC"), QStringLiteral("SA")};
    if (hasColumn(erp, QStringLiteral("시방배합표디테일"), QStringLiteral("계산기준코드")))
        values.prepend(QStringLiteral("계산기준코드"));
    values << amountColumns();
    const QStringList pair{QStringLiteral("제품코드"), QStringLiteral("설계코드")};
    const QString read =
        QStringLiteral("SELECT 제품코드, 설계코드, ") + values.join(QStringLiteral(", ")) +
        QStringLiteral(" FROM 시방배합표디테일 WHERE 부문코드 = ? AND 제품구분 = ? AND 설계번호 = ? AND "
                       "SUBSITE_CD = ? ORDER BY 일련번호, 제품코드, 설계코드");
    // Read before the transaction is opened, so an empty source returns without having written
    // anything, the target's register row included.
    const qcdb::RowSet from = erp.select(read, {at.department, at.productKind, source.trimmed(), at.site});
    if (from.size() == 0) {
        out.kind = CopyOutcome::Kind::NoSource;
        return out;
    }

    qcdb::WriteTransaction tx(erp);
    const qcdb::RowSet to = erp.select(read, {at.department, at.productKind, target.trimmed(), at.site});
    QStringList sets;
    for (const QString& c : values)
        sets << c + QStringLiteral(" = ?");
    const QString update = QStringLiteral("UPDATE 시방배합표디테일 SET ") + sets.join(QStringLiteral(", ")) +
                           QStringLiteral(" WHERE 부문코드 = ? AND 제품구분 = ? AND 설계번호 = ? AND 제품코드 = ? AND "
                                          "설계코드 = ? AND SUBSITE_CD = ?");
    // Seven fixed columns come before the values, so 29 or 30 placeholders; a new fixed column
    // must change the 7 and the binds in the loop as well.
    const QString insert =
        QStringLiteral("INSERT INTO 시방배합표디테일 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 일련번호, "
                       "제품코드, 설계코드, ") +
        values.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + placeholders(7 + values.size()) +
        QStringLiteral(")");
    // Done inside the transaction, so a later failure takes the new register row back together
    // with the details.
    out.registered = ensureRegistered(erp, at, source.trimmed(), target.trimmed());
    // The running numbers belong to the target's design number, not the source's. One is drawn per
    // added row; overwritten and skipped rows draw none.
    DetailNumberDraw numbers(erp, at.department, at.site, detailNumberKey(at.productKindName, target.trimmed()));
    for (int r = 0; r < from.size(); ++r) {
        const QStringList key{from.text(r, pair[0]), from.text(r, pair[1])};
        QVariantList amounts;
        for (const QString& c : values)
            amounts << from.value(r, c);
        const int found = findRow(to, pair, key);
        if (found >= 0 && !overwrite) {
            ++out.skipped;
            continue;
        }
        if (found >= 0) {
            // The row is addressed by the target's own spelling of the codes. The match ignored
            // case and outer spaces, so the source's spelling might miss the row in the UPDATE.
            erp.exec(update, amounts + QVariantList{at.department, at.productKind, target.trimmed(),
                                                    to.value(found, pair[0]), to.value(found, pair[1]), at.site});
            ++out.overwritten;
            continue;
        }
        erp.exec(insert, QVariantList{at.department, at.site, at.productKind, target.trimmed(), numbers.next(), key[0],
                                      key[1]} +
                             amounts);
        ++out.added;
    }
    // Must stay before the commit, so that the numbers drawn and the rows carrying them belong to
    // the same transaction.
    numbers.store();
    tx.commit();
    return out;
}

CopyOutcome copyBlendRanges(qcdb::QcDatabase& erp, const CopyPlace& at, const QString& source, const QString& target)
{
    CopyOutcome out = refused(source, target);
    if (out.kind != CopyOutcome::Kind::Done)
        return out;
    // With the cement types the list has five columns, otherwise three, which gives the INSERT 10
    // or 8 placeholders after its five fixed columns.
    QStringList values{QStringLiteral("마감설계코드"), QStringLiteral("혼화재료1"), QStringLiteral("혼화재료2")};
    // Not every ERP keeps the cement types with the ranges.
    if (hasColumn(erp, QStringLiteral("혼화재료등록"), QStringLiteral("시멘트종류1")))
        values << QStringLiteral("시멘트종류1") << QStringLiteral("시멘트종류2");
    const QString read = QStringLiteral("SELECT 시작설계코드, ") + values.join(QStringLiteral(", ")) +
                         QStringLiteral(" FROM 혼화재료등록 WHERE 부문코드 = ? AND 제품구분 = ? AND 설계번호 = ? AND "
                                        "SUBSITE_CD = ? ORDER BY 시작설계코드");
    const qcdb::RowSet from = erp.select(read, {at.department, at.productKind, source.trimmed(), at.site});
    if (from.size() == 0) {
        out.kind = CopyOutcome::Kind::NoSource;
        return out;
    }
    qcdb::WriteTransaction tx(erp);
    const qcdb::RowSet to = erp.select(read, {at.department, at.productKind, target.trimmed(), at.site});
    const QString insert =
        QStringLiteral("INSERT INTO 혼화재료등록 (부문코드, SUBSITE_CD, 제품구분, 설계번호, 시작설계코드, ") +
        values.join(QStringLiteral(", ")) + QStringLiteral(") VALUES (") + placeholders(5 + values.size()) +
        QStringLiteral(")");
    out.registered = ensureRegistered(erp, at, source.trimmed(), target.trimmed());
    const QStringList start{QStringLiteral("시작설계코드")};
    for (int r = 0; r < from.size(); ++r) {
        const QString code = from.text(r, start[0]);
        // The start code alone decides. A source range 0010 to 0020 is skipped if the target has a
        // range starting at 0010, whatever that one's end code or materials are.
        if (findRow(to, start, {code}) >= 0) {
            ++out.skipped;
            continue;
        }
        QVariantList binds{at.department, at.site, at.productKind, target.trimmed(), code};
        for (const QString& c : values)
            binds << from.value(r, c);
        erp.exec(insert, binds);
        ++out.added;
    }
    tx.commit();
    return out;
}

} // namespace shipping
