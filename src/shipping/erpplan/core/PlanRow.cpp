/*
 * Gives access to a plan row's cells by column name through a single table of member pointers,
 * which both reading and writing search, and works out which design code position the toolbar
 * options fix.
 */
#include "shipping/erpplan/core/PlanRow.h"

namespace shipping {

const QList<PlanRowField>& planRowFields()
{
    static const QList<PlanRowField> fields = {
        {"설계번호", &PlanRow::designNo},        {"설계코드", &PlanRow::designCode},
        {"제품코드", &PlanRow::productCode},     {"규격명", &PlanRow::standardName},
        {"혼화재료1", &PlanRow::blend1},         {"혼화재료2", &PlanRow::blend2},
        {"시멘트종류1", &PlanRow::cement1},      {"시멘트종류2", &PlanRow::cement2},
        {"혼화제명", &PlanRow::admixtureName},   {"부문코드", &PlanRow::buMunCode},
        {"제품구분코드", &PlanRow::productKind}, {"혼화제코드", &PlanRow::admixtureCode},
    };
    return fields;
}

// The returned pointer stays valid because the table is static; null means the column has no
// member.
static const PlanRowField* fieldOf(const QString& column)
{
    for (const PlanRowField& f : planRowFields())
        if (column == QString::fromUtf8(f.column))
            return &f;
    return nullptr;
}

QString planRowValue(const PlanRow& row, const QString& column)
{
    const PlanRowField* f = fieldOf(column);
    return f ? row.*(f->member) : QString();
}

bool setPlanRowValue(PlanRow& row, const QString& column, const QString& value)
{
    const PlanRowField* f = fieldOf(column);
    if (!f)
        return false;
    row.*(f->member) = value;
    return true;
}

int PlanContext::fixedPosition() const
{
    const QString d = positionDigit.trimmed();
    // The size test comes before d[0] is read, so an empty digit is never indexed.
    if (positionRule < 1 || positionRule > 4 || d.size() != 1 || d[0] < u'0' || d[0] > u'9')
        return 0;
    // The rule counts from the right, the position from the left: rule 1 gives position 4, the
    // last character, and rule 4 gives position 1.
    return 5 - positionRule;
}

} // namespace shipping
