/*
 * Turns a popup kind and the caller's filter into rows of text cells. loadPopRows picks the
 * source: fixed entries are copied, a procedure is called with the filter's text, and other kinds
 * run the statement built by popStatement from the filter's conditions. Records from a database
 * then pass through popRowCells, so callers can address cells by column index, which is also how
 * popMatchingRows searches them.
 */
#include "lookups/core/PopQuery.h"

#include "lookups/core/PopKinds.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"

#include <stdexcept>

// Values are bound in the order of their '?' marks: department and site, extraBinds, then one per
// condition. Since conditions are appended with AND, kind.sql must already have its WHERE clause.
PopStatement popStatement(const PopKind& kind, const PopContext& ctx, const PopFilter& filter)
{
    PopStatement st;
    st.sql = kind.sql;
    if (!kind.withoutSite)
        st.binds << ctx.buMunCode << ctx.subsiteCd;
    st.binds << kind.extraBinds;
    // Callers may write a column in any case, but filterColumns has to hold upper-case names for
    // the lookup to succeed.
    for (const PopFilter::Condition& c : filter.conditions()) {
        // Only the kind's own column names are ever placed in the statement.
        const int at = kind.filterColumns.indexOf(c.column.toUpper());
        if (at < 0)
            throw std::invalid_argument(
                QStringLiteral("%1: no condition on %2").arg(kind.name, c.column).toStdString());
        QString op = "<=";
        switch (c.op) {
        case PopFilter::Op::Equal:
            op = "=";
            break;
        case PopFilter::Op::From:
            op = ">=";
            break;
        case PopFilter::Op::To:
            op = "<=";
            break;
        case PopFilter::Op::NotEqual:
            op = "<>";
            break;
        case PopFilter::Op::Prefix:
            op = "LIKE";
            break;
        }
        st.sql += QStringLiteral(" AND %1%2 %3 ?").arg(kind.filterQualifier, kind.filterColumns[at], op);
        // A prefix matches its text literally: the pattern characters it holds are escaped.
        if (c.op == PopFilter::Op::Prefix) {
            QString v = c.value;
            // The '!' must be doubled first, or the ones added for '%' and '_' would be doubled
            // too. "5%_a!" is bound as "5!%!_a!!%", where only the last '%' is a wildcard.
            v.replace(u'!', QStringLiteral("!!"))
                .replace(u'%', QStringLiteral("!%"))
                .replace(u'_', QStringLiteral("!_"));
            st.sql += QStringLiteral(" ESCAPE '!'");
            st.binds << v + QStringLiteral("%");
        } else {
            st.binds << c.value;
        }
    }
    if (!kind.orderBy.isEmpty())
        st.sql += " ORDER BY " + kind.orderBy;
    return st;
}

QStringList popRowCells(const PopKind& kind, const qcdb::RowSet& rs, int row)
{
    QStringList cells;
    for (const PopColumn& c : kind.columns)
        cells << rs.text(row, c.name);
    return cells;
}

QList<QStringList> loadPopRows(const PopKind& kind, const PopContext& ctx, const PopFilter& filter,
                               qcdb::QcDatabase* qc, qcdb::QcDatabase* erp)
{
    QList<QStringList> rows;
    if (kind.source == PopSource::Fixed) {
        rows = kind.entries;
        if (kind.entryFromFilter && !filter.text().isEmpty())
            rows << QStringList{filter.text()};
        // Short entries are padded so that each row has a cell for every column.
        for (QStringList& r : rows)
            while (r.size() < kind.columns.size())
                r << QString();
        return rows;
    }

    // Only the connection this kind uses has to exist.
    qcdb::QcDatabase* db = kind.source == PopSource::Erp ? erp : qc;
    if (!db)
        throw qcdb::DbError(kind.source == PopSource::Erp ? QStringLiteral("ERP 데이터베이스에 연결되어 있지 않습니다.")
                                                          : QStringLiteral("데이터베이스에 연결되어 있지 않습니다."));
    qcdb::RowSet rs;
    if (kind.source == PopSource::QcProc) {
        qcdb::ProcCall call(*db, kind.procName);
        call.addReturnValue();
        call.addInput("AS_BUMUNCODE", ctx.buMunCode, 9);
        call.addInput("AS_SUBSITE_CD", ctx.subsiteCd, 9);
        call.addInput("AS_ORD_DT", filter.text(), 10);
        // execute() reports failure by its result; throwing here gives callers the same DbError as
        // a failed query.
        if (!call.execute())
            throw qcdb::DbError(call.error());
        rs = call.rows();
    } else {
        const PopStatement st = popStatement(kind, ctx, filter);
        rs = db->select(st.sql, st.binds);
    }
    for (int i = 0; i < rs.size(); ++i)
        rows << popRowCells(kind, rs, i);
    return rows;
}

// Returns ascending row indexes. An empty text matches every row that has the column, and a column
// out of range matches none.
QList<int> popMatchingRows(const QList<QStringList>& rows, int column, const QString& text)
{
    QList<int> hits;
    for (int i = 0; i < rows.size(); ++i)
        if (column >= 0 && column < rows[i].size() && rows[i][column].startsWith(text, Qt::CaseInsensitive))
            hits << i;
    return hits;
}
