/*
 * Keeps a plan row's design code and blend materials in step when its design number or design code
 * changes. The code is settled first, and a key derived from it then picks a range in 혼화재료등록, so
 * BlendMaterial_Apply has to run after the code is set, as it does in both planCellTyped and
 * copyDesignNumber. The former keeps the typed code in its four-character form and warns if it is
 * not registered, while the latter replaces the code with a looked-up one. Both change the
 * caller's rows in place.
 */
#include "shipping/erpplan/core/PlanCellRules.h"

#include "framework/core/SiteConfig.h"
#include "framework/core/Utilities.h"
#include "qcdb/core/ErpDialect.h"
#include "qcdb/core/QcDatabase.h"

namespace shipping {

namespace {

constexpr int kDesignCodeWidth = 4;

// The first of the codes that equals the wanted one without case, else the first; empty when there are none.
QString equalOrFirst(const qcdb::RowSet& rs, const QString& column, const QString& wanted)
{
    for (int i = 0; i < rs.size(); ++i)
        if (rs.text(i, column).compare(wanted, Qt::CaseInsensitive) == 0)
            return rs.text(i, column);
    return rs.isEmpty() ? QString() : rs.text(0, column);
}

} // namespace

bool hasColumn(const qcdb::QcDatabase& erp, const QString& table, const QString& column)
{
    return erp.serverColumns(table).contains(column, Qt::CaseInsensitive);
}

// A longer code keeps its last four characters, so 301234 becomes 1234; a shorter one is filled
// with zeros by PadWith.
QString normaliseDesignCode(const QString& code)
{
    const QString t = code.trimmed();
    if (t.size() > kDesignCodeWidth)
        return t.right(kDesignCodeWidth);
    return PadWith(t, QStringLiteral("0"), kDesignCodeWidth, 1);
}

// Taking the right six characters lets a code that already has the prefix survive: 1234 gives
// 301234, and 301234 becomes 30301234 and then 301234 again.
QString erpProductCode(const QString& shownProductCode)
{
    return (QStringLiteral("30") + shownProductCode).right(6);
}

QString substituteDesignCode(const QString& productCode, const PlanContext& ctx)
{
    QString code = normaliseDesignCode(productCode);
    const int pos = ctx.fixedPosition();
    // The position counts from 1: product code 1234 with position 2 and digit 9 gives 1934. A
    // positive position must come with a non-blank digit, since its first character is read here.
    if (pos > 0 && !code.isEmpty())
        code[pos - 1] = ctx.positionDigit.trimmed()[0];
    return code;
}

// No value tells the caller to leave the blend alone, while a blank or unknown rule falls back to
// the whole design code. For design code 1234 the last-digit rule takes 4 and the two-digit rule
// 34, each then padded with zeros to four characters.
std::optional<QString> blendKey(const QString& rule, const QString& designCode, const QString& productCode)
{
    const QString r = rule.trimmed();
    const QString design = designCode.trimmed();
    QString key;
    if (r == QStringLiteral("수동적용"))
        return std::nullopt;
    if (r == QStringLiteral("설계코드끝번호기준"))
        key = design.right(1);
    else if (r == QStringLiteral("설계코드끝2자리기준"))
        key = design.right(2);
    else if (r == QStringLiteral("제품코드기준"))
        key = productCode.trimmed().right(4);
    else
        key = design;
    return PadWith(key, QStringLiteral("0"), kDesignCodeWidth, 1);
}

QString DesignCode_Lookup(qcdb::QcDatabase& erp, const PlanContext& ctx, const QString& designNo,
                          const QString& productCode, const QString& currentDesignCode)
{
    if (designNo.trimmed().isEmpty() || productCode.trimmed().isEmpty())
        return {};
    const QString substitute = substituteDesignCode(productCode, ctx);
    const bool substituteAllowed =
        CommonOption_GetOn(erp, ctx.buMunCode, QStringLiteral("설계코드제품코드대체"), QStringLiteral("N")).trimmed() ==
        QStringLiteral("Y");

    const int pos = ctx.fixedPosition();
    QString sql = QStringLiteral("SELECT D.설계코드 FROM 시방배합표디테일 D INNER JOIN 제품등록 P "
                                 "ON D.부문코드 = P.부문코드 AND D.제품코드 = P.제품코드 "
                                 "WHERE D.부문코드 = ? AND D.제품구분 = ? AND D.설계번호 = ? AND D.제품코드 = ? "
                                 "AND D.SubSite_cd = ?");
    QVariantList binds = {ctx.buMunCode, QStringLiteral("3"), designNo, erpProductCode(productCode), ctx.siteCode};
    if (pos > 0) {
        sql += QStringLiteral(" AND ") + qcdb::ErpDialect::of(erp).substring(QStringLiteral("D.설계코드"), pos, 1) +
               QStringLiteral(" = ?");
        binds << ctx.positionDigit.trimmed();
    }
    // The register's first code is its lowest: the order is stated, so every server gives the same one.
    sql += QStringLiteral(" ORDER BY D.설계코드");
    const qcdb::RowSet rs = erp.select(sql, binds);
    if (rs.isEmpty())
        return substituteAllowed ? substitute : QString();

    const QString current = currentDesignCode.trimmed();
    // With a fixed position the row's present code gives way to the substitute. Otherwise it is
    // kept if still registered: among 1230 and 1234 a present 1234 stays, but 9999 is replaced by
    // 1230, the lowest.
    const QString preferred = pos > 0 || current.isEmpty() ? substitute : current;
    return equalOrFirst(rs, QStringLiteral("설계코드"), preferred);
}

// Returning false leaves the row untouched, its earlier blend and cement values included.
bool BlendMaterial_Apply(qcdb::QcDatabase& erp, const PlanContext& ctx, PlanRow& row)
{
    if (row.designNo.trimmed().isEmpty() || row.designCode.trimmed().isEmpty())
        return false;
    const qcdb::RowSet rule = erp.select(
        QStringLiteral("SELECT 지정내용 FROM 지정사항 WHERE 부문코드 = ? AND 제품구분코드 = ? AND 지정사항 = ?"),
        {ctx.buMunCode, QStringLiteral("10") + row.productKind, QStringLiteral("혼합재적용기준")});
    const std::optional<QString> key = blendKey(rule.isEmpty() ? QString() : rule.text(0, QStringLiteral("지정내용")),
                                                row.designCode, row.productCode);
    if (!key)
        return false;

    const qcdb::ErpDialect d = qcdb::ErpDialect::of(erp);
    const qcdb::RowSet ranges = erp.select(
        QStringLiteral("SELECT * FROM 혼화재료등록 WHERE 부문코드 = ? AND 제품구분 = ? AND 설계번호 = ? AND ") +
            d.substring(QStringLiteral("시작설계코드"), 1, 4) + QStringLiteral(" <= ? AND ") +
            d.substring(QStringLiteral("마감설계코드"), 1, 4) +
            QStringLiteral(" >= ? ORDER BY 시작설계코드, 마감설계코드"),
        {ctx.buMunCode, row.productKind, row.designNo, *key, *key});
    // The first range is the default, but one starting exactly at the key wins over it: for key
    // 1234 the range 1200 to 1299 sorts first, yet 1234 to 1240 is chosen.
    int chosen = ranges.isEmpty() ? -1 : 0;
    for (int i = 0; i < ranges.size(); ++i) {
        if (ranges.text(i, QStringLiteral("시작설계코드")).trimmed().compare(*key, Qt::CaseInsensitive) == 0) {
            chosen = i;
            break;
        }
    }
    if (chosen < 0 || ranges.text(chosen, QStringLiteral("시작설계코드")).trimmed().isEmpty())
        return false;

    row.blend1 = ranges.text(chosen, QStringLiteral("혼화재료1"));
    row.blend2 = ranges.text(chosen, QStringLiteral("혼화재료2"));
    // Without the cement columns the row's cement values stay as they are; 시멘트종류1 answers for
    // both.
    if (hasColumn(erp, QStringLiteral("혼화재료등록"), QStringLiteral("시멘트종류1"))) {
        row.cement1 = ranges.text(chosen, QStringLiteral("시멘트종류1"));
        row.cement2 = ranges.text(chosen, QStringLiteral("시멘트종류2"));
    }
    return true;
}

QString designCodeNoStandardWarning()
{
    return QStringLiteral("규격명과 일치되는 설계코드가 없습니다.");
}

QString designCodeNoMatchWarning()
{
    return QStringLiteral("일치되는 설계코드가 없습니다.");
}

CellEditResult planCellTyped(qcdb::QcDatabase& erp, const PlanContext& ctx, PlanRow& row, const QString& column,
                             const QString& value)
{
    CellEditResult result;
    setPlanRowValue(row, column, value);
    if (column != QStringLiteral("설계코드") || value.trimmed().isEmpty())
        return result;

    row.designCode = normaliseDesignCode(value);
    const qcdb::RowSet rs = erp.select(
        QStringLiteral(
            "SELECT D.설계코드, P.규격명 FROM 시방배합표디테일 D INNER JOIN 제품등록 P "
            "ON D.부문코드 = P.부문코드 AND D.제품코드 = P.제품코드 "
            "WHERE D.부문코드 = ? AND D.제품구분 = ? AND D.설계번호 = ? AND P.규격명 = ? AND D.SubSite_cd = ?"),
        {row.buMunCode, row.productKind, row.designNo, row.standardName, ctx.siteCode});
    // equalOrFirst falls back to the first code, so a difference from the typed one means that
    // none matched. Either warning leaves the typed code in the row, and the blend is still worked
    // out from it.
    if (rs.isEmpty())
        result.warning = designCodeNoStandardWarning();
    else if (equalOrFirst(rs, QStringLiteral("설계코드"), row.designCode).compare(row.designCode, Qt::CaseInsensitive))
        result.warning = designCodeNoMatchWarning();
    BlendMaterial_Apply(erp, ctx, row);
    return result;
}

BulkCopyResult copyDesignNumber(qcdb::QcDatabase& erp, const PlanContext& ctx, QList<PlanRow>& rows,
                                const QString& designNo)
{
    BulkCopyResult result;
    for (int i = 0; i < rows.size(); ++i) {
        PlanRow& row = rows[i];
        result.changedRows << i;
        row.designNo = designNo;
        // The old code serves as the preference before it is overwritten. If nothing is found the
        // code becomes empty, and BlendMaterial_Apply then leaves the old blend values.
        row.designCode = DesignCode_Lookup(erp, ctx, designNo, row.productCode, row.designCode);
        BlendMaterial_Apply(erp, ctx, row);
    }
    return result;
}

} // namespace shipping
