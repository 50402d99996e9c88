#pragma once

#include <QList>
#include <QString>

namespace shipping {

// One row of the ERP shipment plan grid (b_gr) as its cell rules see it. The form copies the row's cells in by column
// name (planRowFields) before a rule runs and copies them back afterwards.
struct PlanRow
{
    QString productKind;   // 제품구분코드 ("3" for ready-mixed concrete)
    QString buMunCode;     // 부문코드 of the plan row
    QString designNo;      // 설계번호
    QString designCode;    // 설계코드
    QString productCode;   // 제품코드 as the grid shows it: the last four characters of the ERP's code
    QString standardName;  // 규격명
    QString blend1;        // 혼화재료1
    QString blend2;        // 혼화재료2
    QString cement1;       // 시멘트종류1
    QString cement2;       // 시멘트종류2
    QString admixtureName; // 혼화제명
    QString admixtureCode; // 혼화제코드

    bool operator==(const PlanRow&) const = default;
};

// The plan grid's column of a member.
struct PlanRowField
{
    const char* column;
    QString PlanRow::*member;
};

// Every member with its column, in grid order.
const QList<PlanRowField>& planRowFields();
// The row's value of a plan column; empty for a column the rules do not use.
QString planRowValue(const PlanRow& row, const QString& column);
// Sets the row's value of a plan column; false (nothing set) for a column the rules do not use.
bool setPlanRowValue(PlanRow& row, const QString& column, const QString& value);

// Where the rules look: the department the program took at start-up (the common option, the designated item and the
// blend-material ranges are the program's, not the row's), the form's site, and the toolbar's design-code options.
struct PlanContext
{
    QString buMunCode;
    QString siteCode;
    // SerkeCodeNoCombo's index: 0 (or -1, nothing chosen) no rule, 1 단단위 … 4 천단위.
    int positionRule = 0;
    // SerkeCodeNoEdit: the digit the fixed position must hold.
    QString positionDigit;

    // The position of the four-character design code (1 to 4) that the rule fixes; 0 when the rule is off, or when
    // no single digit is given (a chosen position without its digit fixes nothing).
    int fixedPosition() const;
};

} // namespace shipping
