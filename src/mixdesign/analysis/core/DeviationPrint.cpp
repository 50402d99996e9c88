/*
 * Turns a strength-deviation record, already reduced to texts, into the memo texts of a report
 * template. Header values are looked up by name and go into their memos first; then the specimen
 * headings and the set lines are built from the same basis, specimen count and field width, so
 * that headings and figures line up. The set columns are joined line by line and finally given one
 * line spacing.
 */
#include "mixdesign/analysis/core/DeviationPrint.h"

#include "mixdesign/analysis/core/StrengthDeviation.h"
#include "report/core/Report.h"
#include "report/core/ReportMemos.h"
#include "report/core/ReportObjects.h"

#include <QStringList>
#include <array>

using namespace Qt::StringLiterals;

namespace deviation {

namespace {

// Returns null both when the name is absent and when the object is not a memo, so the static cast
// is reached only for a real memo.
ReportMemo* memoOf(Report& report, const QString& name)
{
    ReportComponent* c = report.findObject(name);
    return c && c->kind() == ComponentKind::Memo ? static_cast<ReportMemo*>(c) : nullptr;
}

} // namespace

void deviationBlankFill(Report& report, const QString& basis)
{
    ReportMemo_SetText(report, u"Kangdo_Title"_s, kangdoTitle(basisOf(basis), kMaxSpecimens).join(u'\n'));
}

void deviationPrintFill(Report& report, const DeviationPrint& record)
{
    const auto header = [&record](const QString& name) { return record.header.value(name); };
    ReportMemo_SetText(report, u"Data1"_s, record.designNo + u'\n' + record.designKind);
    ReportMemo_SetText(report, u"Data2"_s, header(u"SERKE_CD"_s) + u'\n' + header(u"BEAHAPBI"_s));
    ReportMemo_SetText(report, u"Data3"_s, header(u"SIHUM_DT"_s) + u'\n' + header(u"SIHUMJA_NM"_s));
    const Basis basis = basisOf(header(u"BUMYEE"_s));
    int k = specimenCount(header(u"KANGDOSU"_s));
    // A count that cannot be used comes back negative; the print then shows the full specimen
    // range instead of none.
    if (k < 0)
        k = kMaxSpecimens;
    const int dM = digitsOf(header(u"AVG_SOSU"_s));
    ReportMemo_SetText(report, u"Kesan_Pcha"_s, header(u"KESAN_PCHA"_s));
    ReportMemo_SetText(report, u"Kesan_Avg"_s, header(u"KESAN_AVG"_s));
    ReportMemo_SetText(report, u"PchaCigmaLabel"_s, record.pchaCigma);
    ReportMemo_SetText(report, u"NCount2Label"_s, record.nCount2);
    ReportMemo_SetText(report, u"Remarks"_s, record.remarks);
    // The font is fixed-pitch: a character is about half its size wide.
    int width = 6;
    // Characters that fit in the memo: at 10 points one takes 10 * 96 / 72 * 0.55 = 7.33 pixels,
    // so a 300-pixel column holds 40. Without the memo or a font size the width stays 6.
    if (const ReportMemo* column = memoOf(report, u"Kangdo_data"_s); column && column->font.size > 0)
        width = kangdoFieldWidth(basis, k, int(column->width / (column->font.size * 96.0 / 72.0 * 0.55)));
    ReportMemo_SetText(report, u"Kangdo_Title"_s, kangdoTitle(basis, k, width).join(u'\n'));

    QStringList no, gubun, data, avg;
    for (const QHash<QString, QString>& set : record.sets) {
        // Skipping the whole set keeps the four lists equally long, which keeps their lines side
        // by side.
        if (set.value(u"N_CD"_s).isEmpty())
            continue;
        SetCells cells;
        for (int i = 0; i < kMaxSpecimens; ++i)
            cells.kangdo[i] = set.value(u"KANGDO%1"_s.arg(i + 1));
        const std::array<QString, 3> groups{set.value(u"KANGDO3_AVG"_s), set.value(u"KANGDO6_AVG"_s),
                                            set.value(u"KANGDO9_AVG"_s)};
        no << set.value(u"N_CD"_s);
        gubun << set.value(u"GUBUN"_s);
        data << kangdoLine(basis, k, dM, cells, groups, width);
        avg << set.value(u"KANGDO_AVG"_s);
    }
    ReportMemo_SetText(report, u"N_Cd"_s, no.join(u'\n'));
    ReportMemo_SetText(report, u"Gubun"_s, gubun.join(u'\n'));
    ReportMemo_SetText(report, u"Kangdo_data"_s, data.join(u'\n'));
    ReportMemo_SetText(report, u"Avg"_s, avg.join(u'\n'));
    // The sets spread over the table's height; the four columns keep the spacing of the numbers.
    ReportMemo_SpreadLines(report, u"N_Cd"_s);
    // Must follow the spreading above, because it copies the spacing that step leaves in the memo.
    if (const ReportMemo* n = memoOf(report, u"N_Cd"_s)) {
        for (const QString& name : {u"Gubun"_s, u"Kangdo_data"_s, u"Avg"_s})
            if (ReportMemo* m = memoOf(report, name))
                m->lineSpacing = n->lineSpacing;
    }
}

} // namespace deviation
