/*
 * Helpers that the tests' calculations use on a test grid, plus two database lookups. Cells are
 * addressed by column caption and row name as setupTestGrid laid them out, and values pass through
 * the grid as text. The averaging takes its trial values and its allowance method from the row
 * itself and writes the results back to the same row.
 */
#include "testrecords/core/TestRecordMember.h"

#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/Judgement.h"
#include "framework/quality/core/ReadingCheck.h"
#include "qcdb/core/QcDatabase.h"
#include "testrecords/core/MaterialTestCalc.h"
#include "testrecords/core/TestRecordCalc.h"
#include "widgets/core/QcGridModel.h"

int choiceIndex(const QStringList& choices, const QString& text)
{
    return choices.indexOf(text);
}

int Row_Decimals(const QcGridModel& c_gr, const QString& rowName, int fallback)
{
    bool ok = false;
    // " 2 " gives 2, while "12", "-1", "2.5" and a blank cell all give the fallback.
    const int n = Cell_Text(c_gr, QStringLiteral("DECIMAL"), rowName).trimmed().toInt(&ok);
    return ok && n >= 0 && n <= 9 ? n : fallback;
}

double trialNumber(const QcGridModel& c_gr, int trial, const QString& rowName)
{
    // A missing reading and a typed 0 look the same here; summarizeRow tests the text first for
    // that reason.
    return StrToFloatSafe(Cell_Text(c_gr, trialCaption(trial), rowName));
}

void setTrial(QcGridModel& c_gr, int trial, const QString& rowName, const QString& text)
{
    Grid_SetCellByNames(c_gr, trialCaption(trial), rowName, text);
}

void summarizeRow(QcGridModel& c_gr, const QString& rowName, int decimals, MeanError order)
{
    // The trials the row itself holds a value in: a trial typed in another row only is no trial of this one.
    QList<double> values;
    // The number of trials comes from the grid: the loop stops at the first trial caption that has
    // no column.
    for (int n = 1; Grid_ColByName(c_gr, trialCaption(n)) >= 0; ++n) {
        const QString text = Cell_Text(c_gr, trialCaption(n), rowName);
        if (readingCheck::readingOf(text) != readingCheck::Reading::Missing)
            values << Reading_Value(text);
    }
    QString mean, error;
    if (!values.isEmpty()) {
        double sum = 0;
        for (double v : values)
            sum += v;
        mean = Decimals_Text(decimals, sum / values.size());
    }
    // The values are compared by their place among those present, not by trial number. With 1회
    // blank, 2회 10 and 3회 12, the mean is 11 and SecondFirst passes 12, then 10.
    if (values.size() == 2 && order != MeanError::None) {
        const QString method = Cell_Text(c_gr, QStringLiteral("허용차계산방법"), rowName);
        error = order == MeanError::SecondFirst ? FormatMeanError(method, decimals, values[1], values[0])
                                                : FormatMeanError(method, decimals, values[0], values[1]);
    }
    // Written even when empty, so a mean from an earlier calculation doesn't outlive its readings.
    // 비고 is cleared the same way, but with MeanError::None it is left untouched.
    Grid_SetCellByNames(c_gr, QStringLiteral("평균"), rowName, mean);
    if (order != MeanError::None)
        Grid_SetCellByNames(c_gr, QStringLiteral("비고"), rowName, error);
}

void Units_Default(const TestRecordDef& def, QcGridModel& c_gr)
{
    const QString unit = QStringLiteral("단위");
    for (const TestItemRow* r : def.resultRows()) {
        // Only a blank cell takes the layout's unit, so a unit already filled in is kept.
        if (Cell_Text(c_gr, unit, r->name).trimmed().isEmpty())
            Grid_SetCellByNames(c_gr, unit, r->name, r->unit);
    }
}

void Row_Show(QcGridModel& c_gr, const QString& rowName, bool show)
{
    // A name the grid doesn't have is ignored. Hiding changes the height alone, so the row keeps
    // its index.
    const int r = Grid_RowByName(c_gr, rowName);
    if (r >= 0)
        c_gr.setRowHeight(r, show ? 21 : 0);
}

bool latestDensity(qcdb::QcDatabase& db, bool fine, const QString& buMunCode, const QString& subsiteCd,
                   const QString& itemCd, const QString& insptDt, DensityFetch* out)
{
    // The table name is one of two constants; every value is bound.
    const QString table = fine ? QStringLiteral("QM_QCA_0002") : QStringLiteral("QM_QCA_0003");
    // The values bind by position, and the date comes before the item code, unlike the parameter
    // order. Among tests of the same date the highest IN_CD wins.
    const qcdb::RowSet rs =
        db.select("SELECT RESULT1_1, RESULT2_1, RESULT1_2, RESULT2_2, RESULT1_4, RESULT2_4 FROM " + table +
                      " WHERE 부문코드 = ? AND SUBSITE_CD = ? AND INSPT_DT <= ? AND ITEM_CD = ?"
                      " ORDER BY INSPT_DT DESC, IN_CD DESC LIMIT 1",
                  {buMunCode, subsiteCd, insptDt, itemCd});
    // When nothing is found, out keeps whatever it held, so the caller must check the result
    // before using it.
    if (rs.isEmpty())
        return false;
    out->ds1 = rs.text(0, "RESULT1_1");
    out->ds2 = rs.text(0, "RESULT2_1");
    out->dd1 = rs.text(0, "RESULT1_2");
    out->dd2 = rs.text(0, "RESULT2_2");
    out->q1 = rs.text(0, "RESULT1_4");
    out->q2 = rs.text(0, "RESULT2_4");
    return true;
}

QString itemDecimalSize(qcdb::QcDatabase& db, const QString& userCd)
{
    const qcdb::RowSet rs = db.select("SELECT DECIMALSIZE FROM QMS_INSPTITEM WHERE USER_CD = ?", {userCd});
    // An empty result means either no entry or a blank size; the caller supplies its own fallback
    // for both.
    return rs.isEmpty() ? QString() : rs.text(0, "DECIMALSIZE").trimmed();
}
