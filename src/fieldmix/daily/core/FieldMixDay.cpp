/*
 * Ties a shipping day's header and list grids to the QM_QCC_0008 tables. Calendar marks and the
 * manager are read for display, while the save turns grid cells into one document that a stored
 * procedure receives. Nothing is kept between calls: database, grids and row selection come from
 * the caller.
 */
#include "fieldmix/daily/core/FieldMixDay.h"

#include "fieldmix/daily/core/IssueDay.h"
#include "framework/core/GridAccess.h"
#include "framework/records/core/GroupedSave.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/core/QcGridModel.h"

namespace fieldmix {

namespace {

const QString kDay = QStringLiteral("QM_QCC_0008");
const QString kDetail = QStringLiteral("QM_QCC_0008_DETAIL");

} // namespace

CalendarMarkSource issuedDays(const QString& buMunCode, const QString& subsiteCd)
{
    return IssueDay_MarkSource(designFormDay(), buMunCode, subsiteCd);
}

QPair<QString, QString> dayManager(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                   const QString& productCd, const QString& day)
{
    // The bound values follow the order of the question marks. Only row 0 is used, so several
    // matching rows still give one manager.
    const qcdb::RowSet rs = db.select("SELECT MER_CD, MER_NM FROM QM_QCC_0008 WHERE 부문코드 = ? AND SUBSITE_CD = ? "
                                      "AND PRODUCT_CD = ? AND IN_DT = ?",
                                      {buMunCode, subsiteCd, productCd, day});
    if (rs.isEmpty())
        return {};
    return {rs.text(0, "MER_CD"), rs.text(0, "MER_NM")};
}

SaveResult saveDay(qcdb::QcDatabase& db, QcGridModel& header, const QcGridModel& list, const QList<int>& rows,
                   const QString& xmlFile)
{
    groupedSave::Rows doc;
    try {
        doc.newRow(kDay);
        // The table's column order sets the cell order. A column without a named cell still adds
        // an empty, unnamed one.
        for (const QString& column : db.columnNames(kDay)) {
            TCellColRow rec;
            Grid_NamedCell(header, column, rec);
            if (rec.Col < 0 || rec.Row < 0)
                doc.addCell(QString(), QString());
            else
                doc.addCell(header.cellText(rec.Col, rec.Row), CellTag_NameAt(header, rec.Col, rec.Row));
        }
        const QStringList detailColumns = db.columnNames(kDetail);
        const QStringList captions = list.columnHeaders();
        for (int r : rows) {
            doc.newRow(kDetail);
            // Cells are matched by caption, so an index in captions must also be the grid's column
            // index. A column without a matching caption adds nothing here, unlike in the header
            // row.
            for (const QString& column : detailColumns)
                for (int c = 0; c < captions.size(); ++c)
                    if (captions[c] == column)
                        doc.addCell(list.cellText(c, r), column);
        }
    } catch (const qcdb::DbError& e) {
        // A failure while reading the column names ends here, before the procedure is called.
        return SaveResult::notRun(e.text());
    }
    return groupedSave::run(db, QStringLiteral("QM_QCC_0008_UDT01_SP"), doc, xmlFile, QStringLiteral("QCC_0008_01"));
}

} // namespace fieldmix
