/*
 * Defines the material slot columns and, built around them, the column lists of the calculation
 * table and the two forms of the mix table. The slot order made by Mix_SlotColumns carries through
 * to both tables, so a change there moves columns in each of them. SlotColumns_FillTo13 works on
 * such a list and decides which hidden slots a print adds.
 */
#include "mixdesign/core/MixColumns.h"

#include "framework/core/DigitRules.h"
#include "framework/core/Utilities.h"

#include <QList>

namespace mixdesign {

const QStringList& Mix_SlotColumns()
{
    // Built once on first use; callers get a reference to this one list.
    static const QStringList cols = [] {
        QStringList c;
        for (const auto& [letters, n] : {std::pair{"W", 3}, {"C", 3}, {"B", 3}, {"S", 4}, {"G", 4}, {"AD", 10}})
            for (int i = 1; i <= n; ++i)
                c << QString::fromLatin1(letters) + QString::number(i);
        return c;
    }();
    return cols;
}

QString Mix_SlotCaption(const QString& column)
{
    // A slot for which GCode_ToSize gives nothing keeps its column name as caption.
    const QString size = GCode_ToSize(column);
    return size.isEmpty() ? column : size;
}

QList<bool> SlotColumns_FillTo13(const QStringList& columns, QList<bool> shown, SlotFillRule rule)
{
    // A flag list shorter than the columns is padded with false, so that the indexes below stay in
    // range.
    shown.resize(columns.size());
    // With 13 or more already shown the loop does not run; nothing shown is hidden again.
    int n = int(shown.count(true));
    // Counts afresh at each call, so slots filled earlier in the loop count too. With S1 shown,
    // the Report rule adds S2 and S3 and then leaves S4, because three are shown by then.
    auto shownOf = [&](const QString& letters) {
        int count = 0;
        for (int i = 0; i < columns.size(); ++i)
            count += shown[i] && NonNumericPart(columns[i]) == letters ? 1 : 0;
        return count;
    };
    for (int i = 0; i < columns.size() && n < 13; ++i) {
        if (shown[i])
            continue;
        const QString letters = NonNumericPart(columns[i]);
        // The class and the number come from the name itself: AD10 splits into AD and 10, which
        // keeps it out of the rules that stop at number 2.
        const int number = StrToIntSafe(NumericPart(columns[i]));
        bool fill = false;
        if (rule == SlotFillRule::MixTable) {
            fill = ((letters == u"S" || letters == u"C" || letters == u"W" || letters == u"B" || letters == u"AD") &&
                    number <= 2) ||
                   (letters == u"G" && number <= 3);
        } else if (letters == u"S") {
            fill = shownOf(letters) < 3;
        } else if (letters == u"G") {
            fill = true;
        } else if (letters == u"W") {
            // Both limits apply: with W1 and W3 shown, W2 stays hidden because two waters are
            // already there.
            fill = number <= 2 && shownOf(letters) < 2;
        } else if (letters == u"C" || letters == u"B" || letters == u"AD") {
            fill = number <= 2;
        }
        if (fill) {
            shown[i] = true;
            ++n;
        }
    }
    return shown;
}

namespace {

void addSlots(QList<MixColumn>& out)
{
    for (const QString& c : Mix_SlotColumns())
        out.append({c, Mix_SlotCaption(c)});
}

// The trailing spaces widen the caption, and with it a column fitted to its texts.
const QString kRemarkCaption = QStringLiteral("특기사항") + QString(22, u' ');

} // namespace

QList<MixColumn> KesanTable_Columns()
{
    QList<MixColumn> out = {{QStringLiteral("출력"), QStringLiteral("출력")},
                            {QStringLiteral("I_NO"), QStringLiteral("일련No")},
                            {QStringLiteral("SERKE_CD"), QStringLiteral("설계코드")},
                            {QStringLiteral("BEAHAPBI"), QStringLiteral("   배합비   ")},
                            {QStringLiteral("WC"), QStringLiteral("W/C")},
                            {QStringLiteral("SA"), QStringLiteral("S/a")}};
    // The slots stand between SA and TOTAL; code that sums amounts relies on that position.
    addSlots(out);
    out += QList<MixColumn>{{QStringLiteral("TOTAL"), QStringLiteral("합계")},
                            {QStringLiteral("BKANGDO"), QStringLiteral("배합강도")},
                            {QStringLiteral("REMARK"), kRemarkCaption},
                            {QStringLiteral("WB"), QStringLiteral("W/B"), true},
                            {QStringLiteral("GUBUN"), QStringLiteral("구분"), true},
                            {QStringLiteral("T_IN_CD"), QStringLiteral("T_IN_CD"), true}};
    return out;
}

QList<MixColumn> MixTable_Columns(bool specified)
{
    QList<MixColumn> out;
    // The send column leads the trial table, which shifts the indexes after it by one; columns are
    // therefore better looked up by name than by number.
    if (!specified)
        out.append({QStringLiteral("전송"), QStringLiteral("전송")});
    out += QList<MixColumn>{{QStringLiteral("삭제"), QStringLiteral("삭제")},
                            {QStringLiteral("I_NO"), QStringLiteral("일련No")},
                            {QStringLiteral("SERKE_CD"), QStringLiteral("설계코드")},
                            {QStringLiteral("BEAHAPBI"), QStringLiteral("   배합비   ")},
                            {QStringLiteral("WC"), QStringLiteral("W/C")},
                            {QStringLiteral("SA"), QStringLiteral("S/a")}};
    addSlots(out);
    out += QList<MixColumn>{{QStringLiteral("TOTAL"), QStringLiteral("합 계")},
                            {QStringLiteral("BKANGDO"), QStringLiteral("배합강도")},
                            {QStringLiteral("REMARK"), kRemarkCaption},
                            {QStringLiteral("GUBUN"), QStringLiteral("구분")}};
    if (specified)
        out.append({QStringLiteral("시험설계번호"), QStringLiteral("   시험설계번호   ")});
    out += QList<MixColumn>{{QStringLiteral("WB"), QStringLiteral("W/B"), true},
                            {QStringLiteral("S_SERKE_NO"), QString(), true},
                            {QStringLiteral("S_SERKE_NO2"), QString(), true},
                            {QStringLiteral("T_IN_CD"), QString(), true}};
    return out;
}

} // namespace mixdesign
