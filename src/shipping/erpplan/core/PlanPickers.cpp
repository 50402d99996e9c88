/*
 * Serves the cell buttons of the ERP plan grid in three steps: planPickerOf maps the clicked
 * column to a kind of picker, planPickList reads that picker's list from the ERP, and
 * planPickChosen writes the chosen entry into the plan row. The list filled in the second step has
 * to be the one passed to the third, because the chosen cells are found in it by column name. Both
 * later steps ask planPickerOf again, so the column must be the same too. The ERP is only queried
 * here, with the row's values bound.
 */
#include "shipping/erpplan/core/PlanPickers.h"

#include "qcdb/core/ErpDialect.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/erpplan/core/PlanCellRules.h"

namespace shipping {

namespace {

QString emptyRegister(const QString& what)
{
    // The argument names the ERP screen to fill first and replaces %1, so each empty list points
    // to its own register.
    return QStringLiteral("등록된 자료가 없습니다 ERP모듈에서 %1을 먼저하세요!").arg(what);
}

// Reads exactly the columns named in list.columns at this moment, in that order. Optional columns
// therefore have to be added before the call, or the entries would lack their cells.
void fill(PickList& list, const qcdb::RowSet& rs)
{
    for (int r = 0; r < rs.size(); ++r) {
        QStringList cells;
        for (const QString& c : list.columns)
            cells << rs.text(r, c);
        list.rows << cells;
    }
}

} // namespace

// The name must match exactly; a column that is not in the table gets a default entry, whose
// picker is None.
PlanPickerEntry planPickerOf(const QString& column)
{
    struct Entry
    {
        const char* column;
        PlanPickerEntry entry;
    };
    // The braces after the picker are popKind, popFilter and popColumn in that order; only the Pop
    // entries use them.
    static const QList<Entry> entries = {
        {"혼화재료1", {PlanPicker::BlendMaterial, {}, {}, {}}},
        {"혼화재료2", {PlanPicker::BlendMaterial, {}, {}, {}}},
        {"시멘트종류1", {PlanPicker::CementType, {}, {}, {}}},
        {"시멘트종류2", {PlanPicker::CementType, {}, {}, {}}},
        {"설계번호", {PlanPicker::DesignNo, {}, {}, {}}},
        {"설계코드", {PlanPicker::DesignCode, {}, {}, {}}},
        {"혼화제명", {PlanPicker::Admixture, {}, {}, {}}},
        {"콘크리트구분", {PlanPicker::Pop, "콘크리트구분", "출력안함", "CON_GB"}},
        {"공기량기준", {PlanPicker::Pop, "공기량기준", "출력안함", "AIR_GM"}},
        {"배합출력", {PlanPicker::Pop, "배합출력", {}, "BEAHAP_PRN"}},
        {"회수수적용", {PlanPicker::Pop, "회수수적용", {}, "HESUSU_GUBUN"}},
    };
    for (const Entry& e : entries)
        if (column == QString::fromUtf8(e.column))
            return e.entry;
    return {};
}

QString PickList::cell(int row, const QString& column) const
{
    const int c = columns.indexOf(column);
    // A bad row, an unknown column (index -1) and an entry with too few cells all give an empty
    // text instead of an index out of range.
    if (row < 0 || row >= rows.size() || c < 0 || c >= rows[row].size())
        return {};
    return rows[row][c];
}

PickList planPickList(qcdb::QcDatabase& erp, const PlanContext& ctx, const QString& column, const PlanRow& row,
                      const QString& cellValue)
{
    PickList list;
    switch (planPickerOf(column).picker) {
    case PlanPicker::BlendMaterial: {
        list.caption = QStringLiteral("혼화재료선택");
        list.columns = QStringList{"시작설계코드", "마감설계코드", "혼화재료1", "혼화재료2"};
        list.captions = QStringList{"시작설계코드", "마감설게코드", "혼화재료1", "혼화재료2"};
        const qcdb::RowSet rs =
            erp.select(QStringLiteral("SELECT * FROM 혼화재료등록 WHERE 부문코드 = ? AND 제품구분 = ? AND 설계번호 = ? "
                                      "ORDER BY 시작설계코드"),
                       {row.buMunCode, row.productKind, row.designNo});
        // Some ERPs lack the cement columns. They are listed only when the table has them, and
        // planPickChosen later looks for them in list.columns to decide whether to set the cement
        // types.
        if (hasColumn(erp, QStringLiteral("혼화재료등록"), QStringLiteral("시멘트종류1"))) {
            list.columns << QStringList{"시멘트종류1", "시멘트종류2"};
            list.captions << QStringList{"시멘트종류1", "시멘트종류2"};
        }
        fill(list, rs);
        list.emptyMessage = emptyRegister(QStringLiteral("혼화재료등록"));
        break;
    }
    case PlanPicker::CementType: {
        list.caption = QStringLiteral("시멘트종류선택");
        list.columns = list.captions = QStringList{"시멘트종류코드", "시멘트종류1", "시멘트종류2"};
        // Nothing is bound because the cement types do not depend on the plan row.
        fill(list, erp.select(QStringLiteral("SELECT * FROM 시멘트종류등록 ORDER BY 시멘트종류코드")));
        list.emptyMessage = emptyRegister(QStringLiteral("시멘트종류등록"));
        break;
    }
    case PlanPicker::DesignNo: {
        list.caption = QStringLiteral("설계번호선택");
        list.columns = list.captions = QStringList{"설계번호"};
        QString sql = QStringLiteral("SELECT 설계번호 FROM 시방배합표 WHERE 부문코드 = ? AND 제품구분 = ?");
        // NULL <> 'N' is not true in SQL, so a row without a mark would drop out; ifNull replaces
        // the NULL before the comparison. Without the column no such filter is added.
        if (hasColumn(erp, QStringLiteral("시방배합표"), QStringLiteral("사용유무")))
            sql += QStringLiteral(" AND ") + qcdb::ErpDialect::of(erp).ifNull(QStringLiteral("사용유무"), "''") +
                   QStringLiteral(" <> 'N'");
        fill(list, erp.select(sql + QStringLiteral(" ORDER BY 설계번호"), {row.buMunCode, row.productKind}));
        list.locateColumn = QStringLiteral("설계번호");
        list.locateValue = cellValue;
        list.emptyMessage = emptyRegister(QStringLiteral("시방배합표등록"));
        break;
    }
    case PlanPicker::DesignCode: {
        list.caption = QStringLiteral("설계코드선택");
        list.columns = list.captions = QStringList{"설계코드", "규격명"};
        const bool remark = hasColumn(erp, QStringLiteral("시방배합표디테일"), QStringLiteral("REMARK"));
        if (remark) {
            list.columns << QStringLiteral("특기사항");
            list.captions << QStringLiteral("특기사항");
        }
        // The grid shows the product code without its leading "30", so it is put back for the
        // register: "0123" is looked up as "300123". DISTINCT works on the whole selected row, so
        // a design code with two different remarks appears twice.
        const qcdb::RowSet rs = erp.select(
            QStringLiteral("SELECT DISTINCT D.설계코드, P.규격명") +
                (remark ? QStringLiteral(", D.REMARK AS 특기사항") : QString()) +
                QStringLiteral(" FROM 시방배합표디테일 D INNER JOIN 제품등록 P "
                               "ON D.부문코드 = P.부문코드 AND D.제품코드 = P.제품코드 "
                               "WHERE D.부문코드 = ? AND D.제품구분 = ? AND D.설계번호 = ? AND D.제품코드 = ? "
                               "AND D.SubSite_cd = ? ORDER BY D.설계코드"),
            {row.buMunCode, row.productKind, row.designNo, QStringLiteral("30") + row.productCode, ctx.siteCode});
        fill(list, rs);
        list.locateColumn = QStringLiteral("설계코드");
        // Takes the design code from the row, not cellValue, which only the design number picker
        // uses.
        list.locateValue = row.designCode;
        list.emptyMessage = QStringLiteral("제품코드에 맞는 설계코드가 시방배합표(영업)에 없습니다.");
        break;
    }
    case PlanPicker::Admixture: {
        list.caption = QStringLiteral("혼화제선택");
        list.columns = list.captions = QStringList{"혼화제코드", "혼화제명"};
        fill(list, erp.select(QStringLiteral("SELECT 혼화제코드, 혼화제명 FROM 혼화제구분 ORDER BY 혼화제코드")));
        list.locateColumn = QStringLiteral("혼화제명");
        list.locateValue = row.admixtureName;
        list.emptyMessage = emptyRegister(QStringLiteral("혼화제등록"));
        break;
    }
    // These kinds have no ERP list: the result has no columns, no rows and no message, and no
    // query is run.
    case PlanPicker::None:
    case PlanPicker::Pop:
        break;
    }
    return list;
}

// An index outside the list yields empty texts, and these would overwrite the row's values, so
// call it only with an entry that was really chosen.
QString planPickChosen(qcdb::QcDatabase& erp, const PlanContext& ctx, const QString& column, PlanRow& row,
                       const PickList& list, int chosenRow)
{
    auto chosen = [&](const QString& c) { return list.cell(chosenRow, c); };
    switch (planPickerOf(column).picker) {
    case PlanPicker::BlendMaterial:
        row.blend1 = chosen(QStringLiteral("혼화재료1"));
        row.blend2 = chosen(QStringLiteral("혼화재료2"));
        // When the list came without cement columns the row keeps its cement types; without this
        // test they would be set to empty.
        if (list.columns.contains(QStringLiteral("시멘트종류1"))) {
            row.cement1 = chosen(QStringLiteral("시멘트종류1"));
            row.cement2 = chosen(QStringLiteral("시멘트종류2"));
        }
        break;
    case PlanPicker::CementType:
        row.cement1 = chosen(QStringLiteral("시멘트종류1"));
        row.cement2 = chosen(QStringLiteral("시멘트종류2"));
        break;
    case PlanPicker::DesignNo:
        row.designNo = chosen(QStringLiteral("설계번호"));
        // The order matters: the new design number is stored first, the old design code still goes
        // in as the current one and may be kept, and the blend materials come last because they
        // are looked up by the row's new number and code.
        row.designCode = DesignCode_Lookup(erp, ctx, row.designNo, row.productCode, row.designCode);
        BlendMaterial_Apply(erp, ctx, row);
        break;
    case PlanPicker::DesignCode:
        row.designCode = chosen(QStringLiteral("설계코드"));
        BlendMaterial_Apply(erp, ctx, row);
        break;
    case PlanPicker::Admixture:
        row.admixtureName = chosen(QStringLiteral("혼화제명"));
        row.admixtureCode = chosen(QStringLiteral("혼화제코드"));
        break;
    case PlanPicker::None:
    case PlanPicker::Pop:
        break;
    }
    // Read back from the row after all derivations. The Pop columns have no member in PlanRow, so
    // for them the result is empty.
    return planRowValue(row, column);
}

} // namespace shipping
