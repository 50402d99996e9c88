/*
 * Builds the SQL, row statements and starting values for one plant's readings on one day, and
 * reads and writes the department's default correction basis. The query, the save statements and
 * the save check share one table name and key list, so a row is read, compared and updated under
 * the same identity.
 */
#include "shipping/erpplan/core/SolidsEntries.h"

#include "framework/core/DigitRules.h"
#include "framework/core/SiteConfig.h"
#include "qcdb/core/QcDatabase.h"

namespace shipping {

namespace {

const QString kBasisOption = QStringLiteral("고형분율보정기준");
// Bound by the query and written into new rows alike; if the two differed, a saved reading would
// vanish from its own list.
constexpr int kReadyMixed = 3;

} // namespace

const QStringList& solidsPlantChoices()
{
    static const QStringList choices{QStringLiteral("A배차"), QStringLiteral("B배차"), QStringLiteral("C배차")};
    return choices;
}

QString solidsPlantLetter(const QString& choice)
{
    // An empty choice gives an empty letter, not an error.
    return choice.left(1);
}

const QString& solidsTable()
{
    static const QString table = QStringLiteral("배차관리_일일고형분회수수등록");
    return table;
}

const QStringList& solidsKeyColumns()
{
    // The query fixes the first five columns and sorts by the last, 출발시, which alone tells one
    // day's readings at a plant apart.
    static const QStringList key{"부문코드", "제품구분코드", "SUBSITE_CD", "등록일", "BP", "출발시"};
    return key;
}

const QStringList& solidsColumns()
{
    static const QStringList cols{"부문코드", "제품구분코드", "SUBSITE_CD", "등록일",           "BP",
                                  "출발시",   "슬러지농도",   "회수수비율", "고형분율보정기준", "비고"};
    return cols;
}

erpgrid::ErpQuery solidsQuery(const SolidsDay& day)
{
    // The binds must stay in the order of the placeholders, and the table name here must match
    // solidsTable().
    return {QStringLiteral("SELECT * FROM 배차관리_일일고형분회수수등록 WHERE 부문코드 = ? AND 제품구분코드 = ? "
                           "AND SUBSITE_CD = ? AND 등록일 = ? AND BP = ? ORDER BY 출발시"),
            {day.buMunCode, kReadyMixed, day.siteCode, day.day, day.plant},
            {solidsTable()}};
}

qcdb::RowSet SolidsEntries_Read(qcdb::QcDatabase& erp, const SolidsDay& day)
{
    const erpgrid::ErpQuery q = solidsQuery(day);
    return erp.select(q.sql, q.binds);
}

const erpgrid::RowStatements& solidsStatements()
{
    static const erpgrid::RowStatements s =
        erpgrid::RowStatements::forTable(solidsTable(), solidsColumns(), solidsKeyColumns());
    return s;
}

const erpgrid::RowCheck& solidsCheck()
{
    static const erpgrid::RowCheck c{solidsTable(), solidsKeyColumns(), solidsColumns(), {}};
    return c;
}

QHash<QString, QVariant> solidsNewRow(const SolidsDay& day, const QString& basisText)
{
    return {{QStringLiteral("부문코드"), day.buMunCode},
            {QStringLiteral("제품구분코드"), kReadyMixed},
            {QStringLiteral("SUBSITE_CD"), day.siteCode},
            {QStringLiteral("등록일"), day.day},
            {QStringLiteral("BP"), day.plant},
            {QStringLiteral("고형분율보정기준"), StrToFloatSafe(basisText)}};
}

QString solidsBasis_Read(qcdb::QcDatabase& erp, const QString& buMunCode)
{
    return CommonOption_GetOn(erp, buMunCode, kBasisOption, QStringLiteral("0"));
}

void solidsBasis_Write(qcdb::QcDatabase& erp, const QString& buMunCode, const QString& text)
{
    // The text is passed on unconverted; solidsNewRow turns basis text into a number.
    CommonOption_SetOn(erp, buMunCode, kBasisOption, text);
}

} // namespace shipping
