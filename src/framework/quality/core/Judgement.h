#pragma once

#include <QString>
#include <optional>

namespace qcdb {
class QcDatabase;
}

// Pass/fail judgement of a measured value against a quality standard written as text ("2.5 이상", "0.5 이하",
// "± 1.5", "4.5 ± 1.5", "2.50 이상 2.70 이하", "1:30 이하", "150 ~ 200", "10 - 20", "5 이내" …).
//
// The verdict is "합격", "불합격", two verdicts joined (a value "1.2,1.6" against "± 1.5"), or empty when the item has
// no standard ("-"), the value is empty, or the standard has none of the known forms. Mode "수동" marks an item judged
// by hand: the out-argument form then leaves the caller's verdict untouched.
void Judge_PassFail(const QString& standard, const QString& value, const QString& mode, QString& result);
// The verdict as a result; under mode "수동" it is empty (use the form above to keep a typed verdict).
QString Judge_PassFail(const QString& standard, const QString& value, const QString& mode = QString());

// Empty when Judge_PassFail can read a standard or allowance text (empty and "-" mean "no standard"), else the
// message to show where it is typed: a text the judgement cannot read would be stored and then silently give no
// verdict.
QString standardTextProblem(const QString& text);

// The value of a text that is wholly a decimal number: leading blanks, sign, digits with a point, exponent, and nothing
// after it (not even a blank); none for anything else (a unit after the digits, a decimal comma).
std::optional<double> PlainNumber(const QString& text);

// The allowance text of two readings. Method "평균오차": the mean m rounded to the decimals, then (m - r1) and
// (m - r2) joined by " , "; any other method: |r1 - r2|. Numbers are written with that many decimals (0 to 4), or in
// the general format for any other count.
QString FormatMeanError(const QString& method, int decimals, double r1, double r2);

// The digit rule of a test item: for the density and absorption items the site option "밀도및흡수율소수점처리"
// (default "2"), else DECIMALSIZE of the item in QMS_INSPTITEM. Uses the data module's QC connection; database errors
// are thrown as qcdb::DbError.
QString InsptItem_DecimalRule(const QString& buMunCode, const QString& subsiteCd, const QString& itemCd,
                              const QString& itemName);
QString InsptItem_DecimalRuleOn(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                const QString& itemCd, const QString& itemName);

// The standard reference of a test item (STD of QMS_INSPTITEM), cut before "의" and before "부속서":
// "KS F 2504의 부속서 1" gives "KS F 2504".
QString InsptItem_Std(const QString& itemName);
QString InsptItem_StdOn(qcdb::QcDatabase& db, const QString& itemName);
