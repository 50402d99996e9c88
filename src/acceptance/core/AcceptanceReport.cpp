/*
 * Fills an acceptance report template from a record's three grids and, for a batch, gathers the
 * prepared pages of many records in one report. AcceptanceReport_Batch opens each record into the
 * same grids, reads the options that go with it and hands both to AcceptanceReport_Fill. The fill
 * sets the captions, then the numbered item rows, then the memos bound to grid cells, for which
 * Sieve_ReportTable builds a reduced copy of the sieve grid, and last the chart and remarks.
 * Template objects are found by name, and those a template lacks are passed over.
 */
#include "acceptance/core/AcceptanceReport.h"

#include "acceptance/core/AcceptanceDef.h"
#include "acceptance/core/AcceptanceRecord.h"
#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "framework/quality/core/GradingCurve.h"
#include "qcdb/core/QcDatabase.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "testrecords/core/TestReport.h"
#include "widgets/core/QcGridModel.h"

namespace {

// The template's item objects are numbered 1 to 16, and the grading verdict takes one of these
// rows too.
constexpr int kItemRows = 16;

void setText(Report& report, const QString& name, const QString& text)
{
    if (ReportMemo* m = report.findMemo(name))
        m->text = text;
}

// The template caption changes only when the header grid's caption cell, at offset -1 from the
// named cell, holds exactly the given word. A colon anywhere in the template's text is kept as a
// style: the new caption is then "시료번호:" instead of "시료번호".
void relabel(Report& report, QcGridModel& a_gr, const QString& cell, const QString& word, const QString& object)
{
    if (Grid_GetNamedOffset(a_gr, cell, -1) != word)
        return;
    if (ReportMemo* m = report.findMemo(object))
        m->text = m->text.contains(':') ? word + ":" : word;
}

void labels(Report& report, const AcceptanceDef& def, QcGridModel& a_gr)
{
    relabel(report, a_gr, def.header.lotNo, QStringLiteral("시료번호"), QStringLiteral("PLBL_LOTNO"));
    relabel(report, a_gr, def.header.lotSize, QStringLiteral("입 고 량"), QStringLiteral("PLBL_LOTSIZE"));
    relabel(report, a_gr, def.header.remark, QStringLiteral("입고일자"), QStringLiteral("PLBL_REMARK"));
    // The colon style is read from ITEMG_LBL before that memo is overwritten, and it decides both
    // captions.
    ReportMemo* group = report.findMemo(QStringLiteral("ITEMG_LBL"));
    const bool colon = group && group->text.contains(':');
    setText(report, QStringLiteral("ITEMG_LBL"), colon ? QStringLiteral("자 재 명:") : QStringLiteral("자 재 명"));
    setText(report, QStringLiteral("ITEM_LBL"), colon ? QStringLiteral("종    류:") : QStringLiteral("종    류"));
}

void chart(Report& report, const AcceptanceDef& def, const QcGridModel& c_gr, bool blank)
{
    ReportPicture* picture = report.findPicture(QStringLiteral("Picture1"));
    if (!picture)
        return;
    GradingCurveArgs args = GradingCurveArgs::report();
    args.blank = blank;
    args.trimLabels = def.kind == AggregateKind::Fine;
    picture->image = GradingCurve_Image(c_gr, def.sieve, args);
    // The picture data that came with the template is dropped, so that only the new drawing stands
    // for the chart.
    picture->imageData.clear();
}

} // namespace

// Copies the sieve rows worth printing from c_gr into a table of its own, so that the report can
// address them as NO1, NO2 and so on without gaps, whatever rows the grid leaves empty.
void Sieve_ReportTable(QcGridModel& table, const QcGridModel& c_gr, const AcceptanceDef& def, const QString& massOption)
{
    const QStringList cols = {QString(), "체크기", "남은량", "남은량누계", "남은율", "통과율"};
    table.clear();
    table.setColCount(cols.size());
    table.setFixedRows(2);
    table.setFixedCols(1);
    table.setRowCount(2);
    table.setColumnHeaders(cols);
    QStringList rowNames{QString(), QString()};
    const QString pattern = massOption.trimmed() == u"0" ? QStringLiteral("#0.##") : QStringLiteral("#0.0");
    const int name = Grid_ColByName(c_gr, QStringLiteral("체크기"));
    const int range = Grid_ColByName(c_gr, QStringLiteral("규격범위"));
    const int mass = Grid_ColByName(c_gr, def.sieve.mass);
    const int cum = Grid_ColByName(c_gr, QStringLiteral("남은량누계"));
    const int cumPct = Grid_ColByName(c_gr, QStringLiteral("남은율"));
    const int pass = Grid_ColByName(c_gr, QStringLiteral("통과율"));
    // Without these columns the table stays at its two caption rows, and every sieve cell bound to
    // one of its columns then prints empty.
    if (name < 0 || range < 0 || mass < 0)
        return;
    auto massText = [&](const QString& text) {
        const double v = StrToFloatSafe(text);
        // A text that reads as 0 or 100 is kept as it stands, so an empty cell does not turn into
        // a printed zero; other values get the pattern of the mass option.
        return v != 0 && v != 100 ? FormatNumber(pattern, v) : text;
    };
    for (int r = 2; r < c_gr.rowCount(); ++r) {
        const QString sieve = c_gr.cellText(name, r);
        // The modulus row ends the sieves; neither it nor anything below it goes into the table.
        if (sieve.contains(u"조립률"))
            break;
        if ((c_gr.cellText(range, r) + c_gr.cellText(mass, r)).trimmed().isEmpty())
            continue;
        table.addRow();
        const int t = table.rowCount() - 1;
        // The first sieve lands in row 2, under the two caption rows, and is named NO1.
        // AcceptanceReport_Fill relies on this offset of one when it looks a row up.
        rowNames << QStringLiteral("NO%1").arg(t - 1);
        const int paren = sieve.indexOf('(');
        // Only the part before the parenthesis is printed as the sieve name.
        table.setCellText(1, t, paren >= 0 ? sieve.left(paren) : sieve);
        table.setCellText(2, t, massText(c_gr.cellText(mass, r)));
        table.setCellText(3, t, massText(c_gr.cellText(cum, r)));
        table.setCellText(4, t, c_gr.cellText(cumPct, r));
        table.setCellText(5, t, c_gr.cellText(pass, r));
    }
    table.setRowHeaders(rowNames);
}

void AcceptanceReport_Fill(Report& report, const AcceptanceDef& def, QcGridModel& a_gr, const QcGridModel& c_gr,
                           QcGridModel& d_gr, const AcceptancePrint& print)
{
    // The captions come before the blank form's return, because the blank form needs them as well.
    labels(report, def, a_gr);
    if (print.blank) {
        chart(report, def, c_gr, true);
        if (ReportComponent* box = report.findObject(QStringLiteral("KulJea_Box")))
            box->visible = print.approvalOnBlank;
        return;
    }

    // Items with a standard, the site's fixed order first, then the grading verdict.
    const ItemGridNames& n = def.items;
    // Counts the rows asked for, not those printed: it runs on past 16, and the steps below use it
    // to find the next free row and the length of the list.
    int used = 0;
    auto printRow = [&](int row) {
        ++used;
        if (used > kItemRows)
            return; // the report has no more rows
        const QString k = QString::number(used);
        setText(report, "Testitem" + k,
                (Grid_GetCellByCol(d_gr, n.itemName, row) + " " + Grid_GetCellByCol(d_gr, n.unit, row)).trimmed());
        setText(report, "ST" + k, Grid_GetCellByCol(d_gr, n.standard, row));
        setText(report, "AVGTEST" + k, Grid_GetCellByCol(d_gr, n.mean, row));
        setText(report, "DECISION" + k, Grid_GetCellByCol(d_gr, n.decision, row));
    };
    // Codes of the site order that applies; it stays empty without a fixed order, and the later
    // pass then prints every item that has a standard.
    QStringList ordered;
    if (print.fixedOrder) {
        const QString kind = Grid_GetNamed(a_gr, def.header.materialKind);
        // The first order whose material kind occurs in the header's kind is used, and the rest
        // are not looked at.
        for (const SiteItemOrder& o : def.siteOrder) {
            if (!kind.contains(o.materialKind))
                continue;
            ordered = o.userCodes;
            for (const QString& code : o.userCodes) {
                for (int r = 2; r < d_gr.rowCount(); ++r) {
                    if (Grid_GetCellByCol(d_gr, n.userCd, r).trimmed() != code)
                        continue;
                    // A listed item without a standard takes no row, so the numbering stays
                    // without gaps.
                    if (!Grid_GetCellByCol(d_gr, n.standard, r).trimmed().isEmpty())
                        printRow(r);
                    break;
                }
            }
            break;
        }
    }
    // The remaining items follow in grid order; codes of the site order were dealt with above and
    // are passed over.
    for (int r = 2; r < d_gr.rowCount(); ++r) {
        if (Grid_GetCellByCol(d_gr, n.standard, r).trimmed().isEmpty() ||
            ordered.contains(Grid_GetCellByCol(d_gr, n.userCd, r).trimmed()))
            continue;
        printRow(r);
    }
    // The verdict takes the row after the last item: with 12 items it stands in row 13. When the
    // items fill all 16 rows, none is left for it.
    ++used;
    if (used <= kItemRows) {
        setText(report, "Testitem" + QString::number(used), QStringLiteral("입도판정"));
        setText(report, "DECISION" + QString::number(used), Grid_GetNamed(a_gr, def.header.grading));
    }
    // Clears the rows left over, so that no sample text of the template is printed.
    for (int k = used + 1; k <= kItemRows; ++k)
        for (const char* prefix : {"Testitem", "ST", "DECISION", "AVGTEST"})
            setText(report, QString::fromLatin1(prefix) + QString::number(k), QString());
    // A list that ends by row 13, the verdict included, has rows 14 to 16 taken out of their
    // parents, and the named frame objects are set to 7.9 cm to match. A list reaching row 14
    // keeps the full height.
    if (used < 14) {
        for (int k = 14; k <= kItemRows; ++k) {
            for (const char* prefix : {"Testitem", "ST", "DECISION", "AVGTEST"}) {
                ReportComponent* obj = report.findObject(QString::fromLatin1(prefix) + QString::number(k));
                if (obj && obj->parent())
                    obj->parent()->takeChild(obj);
            }
        }
        for (const char* name :
             {"memo16", "memo41", "memo34", "memo18", "memo19", "memo14", "memo24", "memo15", "child2"})
            if (ReportComponent* obj = report.findObject(QString::fromLatin1(name)))
                obj->height = 7.9 * fr1cm;
    }

    QcGridModel table;
    Sieve_ReportTable(table, c_gr, def, print.massOption);
    for (ReportMemo* memo : report.allMemos()) {
        // Only memos tagged 1 carry a binding, and tagStr tells which grid, column and row they
        // show.
        if (memo->tag != 1)
            continue;
        QString column, row, grid;
        if (!TestReport_ParseBinding(memo->tagStr, &column, &row, &grid))
            continue;
        if (grid == u"A_GR") {
            memo->text = Grid_GetNamed(a_gr, column);
        } else if (grid == u"C_GR") {
            const int c = Grid_ColByName(table, column);
            if (c < 0)
                continue; // not a column of the sieve table: left as designed
            bool ok = false;
            const int number = row.startsWith(u"NO") ? row.mid(2).toInt(&ok) : 0;
            const int r = number + 1; // NO1 is the first row under the two caption rows
            // "NO3" gives number 3 and so table row 4. A row name that is no number, or one past
            // the last sieve, empties the memo.
            memo->text = ok && r >= 2 && r < table.rowCount() ? table.cellText(c, r) : QString();
        }
    }
    chart(report, def, c_gr, false);
    // Blank remarks leave the template's own text in SP_MEMO, whereas the copy reference below is
    // written even when empty.
    if (!print.remarks.trimmed().isEmpty())
        setText(report, QStringLiteral("SP_MEMO"), print.remarks);
    setText(report, QStringLiteral("COPY_SOURCE"), print.copyReference);
}

int AcceptanceReport_Batch(qcdb::QcDatabase& db, const AcceptanceDef& def, const AcceptanceKey& key,
                           const QStringList& codes, const QString& reportFolder, const QString& prIniFile,
                           Report& collect)
{
    // The grids serve all records, so the header is laid out once and each opening fills them
    // anew.
    QcGridModel a_gr, c_gr, d_gr;
    AcceptanceHeader_Layout(a_gr, def);
    int printed = 0;
    for (const QString& code : codes) {
        AcceptancePrint print;
        print.remarks = AcceptanceRecord_Open(db, def, key, code, a_gr, c_gr, d_gr);
        // The material code is known only after the record is open, and the mass option depends on
        // it.
        const QString itemCd = Grid_GetNamed(a_gr, def.header.itemCd);
        print.massOption =
            SiteConfig_GetOn(db, key.buMunCode, key.subsiteCd, QStringLiteral("0000000001"), QString(), itemCd);
        print.fixedOrder = SiteConfig_GetOn(db, key.buMunCode, key.subsiteCd, QStringLiteral("0000000966"), QString(),
                                            QString()) == u"Y";
        print.copyReference = AcceptanceCopy_Reference(db, def, Grid_GetNamed(a_gr, QStringLiteral("COPY_IN_CD")));
        // Each record starts from a freshly loaded template, since the fill removes objects and
        // changes heights.
        Report report;
        report.loadFromFile(reportFolder + def.reportFile);
        AcceptanceReport_Fill(report, def, a_gr, c_gr, d_gr, print);
        Report_ApplyPrintSettings(report, db, prIniFile, key.buMunCode, key.subsiteCd, def.printLayoutName);
        // The filled report's pages follow those collected before; taken over as prepared, so that the chart is
        // not encoded and decoded again on the way.
        report.prepare();
        for (PreparedPage& page : report.preparedPages())
            collect.preparedPages().push_back(std::move(page));
        ++printed;
    }
    return printed;
}
