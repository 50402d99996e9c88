/*
 * Turns the item grid of an acceptance record into the item table of a printed certificate. Grid
 * rows become trimmed text records, the layout step turns these into bands of cells measured in
 * centimetres, and the render step builds report bands from them and links them into the
 * template's chain of child bands. The fill step drives all three, setting captions before the
 * bands go in and tagged header memos and remarks after. Layout touches neither grid nor report,
 * so row grouping and cell geometry depend only on the row records, the rules, one template width
 * and the blank flag.
 */
#include "acceptance/core/CementCertificate.h"

#include "acceptance/core/AcceptanceDef.h"
#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "report/core/ReportRender.h"
#include "report/core/TaggedMemoFill.h"
#include "widgets/core/QcGridModel.h"

#include <algorithm>

namespace {

constexpr double H = kCertRowHeight;

// Working state while the bands are built. Drawing methods add to the last band, so newBand must
// run before place, rowFrame, single or group. The rules are held by reference and must outlive
// this object.
struct Layout
{
    const CertificateRules& rules;
    bool blank;
    // A is the width of the name area and the left edge of the value cells; W is the full table
    // width, both in cm. With the default value widths the cells take 3.5 + 3 × 1.5 + 1.5 + 1.2 =
    // 10.7, so A = 6.0 ends exactly at W = 16.7.
    double A = 0, W = 0;
    bool meanShown = true;
    QList<CertBand> bands;

    CertBand& band() { return bands.last(); }
    void newBand(double height = H) { bands << CertBand{height, {}}; }
    // Positions are relative to the top left of the current band. The returned reference points
    // into the band's list, so use it before the next place call, which may move the cells.
    CertCell& place(double left, double top, double width, double height, const QString& text = QString(),
                    CertAlign align = CertLeft, unsigned lines = CertRightLine, double gap = 10)
    {
        band().cells << CertCell{left, top, width, height, text, align, lines, gap, false};
        return band().cells.last();
    }
    // The horizontal rules of a row or row group.
    void rowFrame() { place(0, 0, W, band().height, QString(), CertLeft, CertTopLine | CertBottomLine); }
    // Empties only measured and standard values on a blank form; names, units and labels don't
    // pass through here and still print.
    QString value(const QString& text) const { return blank ? QString() : text; }

    // Compressive strengths of the Portland member print in tenths: 352 is 35.2.
    QString strength(const CertRow& r, const QString& trial) const
    {
        const QString c = r.itemCode;
        if (!rules.otherItems || trial.isEmpty() || !(c == u"165" || c == u"166" || c == u"170" || c == u"172"))
            return trial;
        double v = 0;
        if (!CementTrial_Number(trial, &v))
            return trial; // not a number: printed as typed
        // The limit decides whether a value still needs dividing: 352 becomes 35.2, while 35.2
        // typed directly stays 35.2. Exactly 100 is not divided and prints as 100.0.
        if (v > 100)
            v = RoundDigits(1, v / 10.0);
        return FormatNumber(QStringLiteral("#0.0"), v);
    }

    // Walks the value cells from left to right starting at A, each cell moving x by its own width,
    // so changing one width shifts all cells after it.
    void itemValues(const CertRow& r, double top, double height = H)
    {
        const CertValueWidths& v = rules.values;
        double x = A;
        auto cell = [&](double width, const QString& text, unsigned lines = CertRightLine, double gap = 10) {
            place(x, top, width, height, value(text), CertRight, lines, gap);
            x += width;
        };
        cell(v.standard, r.standard);
        const QString trials[] = {r.trial1, r.trial2, r.trial3};
        // The cap at 3 matches the size of the trials array; a larger count in the rules must not
        // read past it.
        for (int t = 0; t < std::min(v.trials, 3); ++t)
            cell(v.trial, strength(r, trials[t]));
        // A hidden mean still takes its width, so the decision column stays in place.
        cell(v.mean, meanShown ? r.mean : QString());
        cell(v.decision, r.decision, CertNoLine, 2);
    }

    // A null row draws the column captions, which print on the blank form too. Otherwise the
    // standard, second and third trial fill the three cells; 5.0 + 3.0 + 2.7 gives the same 10.7
    // cm as the default value cells.
    void otherItemCells(const CertRow* r, double top)
    {
        if (!r) {
            place(A, top, 5.0, H, QStringLiteral("종   류"), CertCenter);
            place(A + 5.0, top, 3.0, H, QStringLiteral("함 량(%)"), CertCenter);
            place(A + 8.0, top, 2.7, H, QStringLiteral("첨가량(%)"), CertCenter, CertNoLine);
            return;
        }
        place(A, top, 5.0, H, value(r->standard), CertLeft);
        place(A + 5.0, top, 3.0, H, value(r->trial2), CertRight);
        place(A + 8.0, top, 2.7, H, value(r->trial3), CertRight, CertNoLine);
    }

    void itemName(const CertRow& r) { place(0.2, 0, A - 0.2, H, r.name, CertLeft, CertRightLine, 2); }

    // Draws one ungrouped row in the current band. The band height is set before rowFrame, which
    // copies it into the frame cell.
    void single(const CertRow& r)
    {
        // The empty check is needed because every string contains the empty string; without it a
        // member with no tallKey would get double height on all rows.
        const bool tall = !rules.tallKey.isEmpty() && r.userCode.contains(rules.tallKey);
        const double h = tall ? 2 * H : H;
        band().height = h;
        rowFrame();
        QString name = r.name;
        // The first rename whose words all occur wins, so more specific entries belong earlier in
        // the list. An entry with no words would match every row.
        for (const CertRename& rename : rules.renames)
            if (std::all_of(rename.words.begin(), rename.words.end(),
                            [&](const QString& w) { return r.userCode.contains(w); })) {
                name = rename.name;
                break;
            }
        // The name ends where its unit begins (the unit stands right-aligned at the end of the name's column), so a
        // long name wraps beside its unit rather than printing under it; the column's rule stays at its place.
        double nameWidth = A - 0.2;
        if (!r.unit.trimmed().isEmpty()) {
            ReportMemo unit;
            unit.text = r.unit;
            unit.width = 0;
            unit.gapX = 0;
            constexpr double unitGap = 10; // the unit cell's inner distance, in report units
            nameWidth = std::max(1.0, A - 0.2 - 0.2 - (memoTextWidth(unit) + unitGap) / fr1cm);
            // This empty cell carries the column rule at A, because the shortened name cell below
            // is drawn without one.
            place(0.2, 0, A - 0.2, h, QString(), CertLeft, CertRightLine, 2);
        }
        place(0.2, 0, nameWidth, h, tall ? name + "\n" + rules.tallLine : name, CertLeft,
              nameWidth < A - 0.2 ? CertNoLine : CertRightLine, 2);
        // The cell ends 0.2 cm before A. For A = 6.0 it spans 5.3 to 5.8, and makeCell widens it
        // to 4.3 to 5.8 because of fitWidth.
        place(A - 0.7, 0, 0.5, h, r.unit, CertRight, CertNoLine).fitWidth = true;
        itemValues(r, 0, h);
    }

    // Matches by substring in list order, so a word contained in another word must come after it.
    static QString firstLabel(const CertGroup& g, const QString& code)
    {
        for (const auto& [word, text] : g.labels)
            if (code.contains(word))
                return text;
        return QString();
    }

    // Draws a block of rows sharing one title cell. The caller has already set the band height to
    // the number of members times H, and passes at least two members; the title uses the unit of
    // the first.
    void group(const CertGroup& g, const QList<const CertRow*>& m)
    {
        const int n = m.size();
        rowFrame();
        if (g.kind == CertGroupKind::Labelled) {
            place(0.2, 0, A - g.labelWidth - 0.2, n * H, g.title.arg(m.first()->unit), CertLeft, CertRightLine, 2);
            for (int i = 0; i < n; ++i) {
                QString label = firstLabel(g, m[i]->userCode);
                if (g.unit == CertUnitCell::Appended && !label.isEmpty())
                    label += " " + m[i]->unit;
                place(A - g.labelWidth, i * H, g.labelWidth, H, label, CertRight);
                if (g.unit == CertUnitCell::RightAligned)
                    place(A - g.labelWidth, i * H, g.labelWidth, H, m[i]->unit, CertRight);
                itemValues(*m[i], i * H);
            }
        } else if (g.kind == CertGroupKind::Soundness) {
            place(0.2, 0, 1.3, n * H, QStringLiteral("안정도"), CertLeft, CertRightLine, 2);
            for (int i = 0; i < n; ++i) {
                // The autoclave word is tested first, so a code holding both words counts as
                // autoclave. A row with neither keeps an empty label and shows no unit, but its
                // values still print.
                const bool autoclave = m[i]->userCode.contains(u"오토");
                const bool leChatelier = !autoclave && m[i]->userCode.contains(u"르샤");
                place(1.5, i * H, A - 1.5, H,
                      autoclave     ? QStringLiteral("오토클레이브 팽창도")
                      : leChatelier ? QStringLiteral("르샤틀리에(Lechatelier)")
                                    : QString(),
                      CertLeft);
                if (autoclave || leChatelier)
                    place(1.5, i * H, A - 1.5, H, m[i]->unit, CertRight);
                itemValues(*m[i], i * H);
            }
        } else {
            // The two method cells are sized from counts, not from row positions. With two rows of
            // each, the first covers 0 to 2H and the second 2H to 4H, which fits the values only
            // when the Gillmore rows stand before the Vicat rows in the grid.
            int gill = 0, v = 0;
            for (const CertRow* r : m) {
                gill += r->userCode.contains(u"길모") ? 1 : 0;
                v += r->userCode.contains(u"비카") ? 1 : 0;
            }
            const bool oneLine = rules.settingOneLine;
            place(0.2, 0, oneLine ? 1.8 : 1.3, n * H,
                  oneLine ? QStringLiteral("응결시간") : QStringLiteral("응결\n시간"), CertLeft, CertRightLine, 2);
            // Both variants end at A - 2.0, where the initial and final set labels begin: 2.0 + (A
            // - 4.0) or 1.5 + (A - 3.5).
            const double labelLeft = oneLine ? 2.0 : 1.5, labelWidth = oneLine ? A - 4.0 : A - 3.5;
            if (gill > 0 || oneLine)
                place(labelLeft, 0, labelWidth, gill * H,
                      oneLine ? QStringLiteral("길모아시험") : QStringLiteral(" 길모아시험"), CertLeft, CertRightLine,
                      4);
            place(labelLeft, gill * H, labelWidth, v * H,
                  oneLine ? QStringLiteral("비카시험") : QStringLiteral(" 비카시험"), CertLeft,
                  CertRightLine | CertTopLine, 4);
            // Continues the line between the two methods across the label column and the value
            // cells to the right edge W.
            place(A - 2.0, gill * H, W - A + 2.0, v * H, QString(), CertLeft, CertTopLine);
            for (int i = 0; i < n; ++i) {
                const bool initial = m[i]->userCode.contains(u"초결");
                const bool final = !initial && m[i]->userCode.contains(u"종결");
                place(A - 2.0, i * H, 2.0, H,
                      initial ? QStringLiteral("초결")
                      : final ? QStringLiteral("종결")
                              : QString(),
                      CertLeft);
                if (initial || final || oneLine)
                    place(A - 2.0, i * H, 2.0, H, m[i]->unit, CertRight);
                itemValues(*m[i], i * H);
            }
        }
    }
};

// Converts a cell from cm to report units. The caller takes ownership of the returned memo.
ReportMemo* makeCell(const CertCell& c)
{
    auto* m = new ReportMemo;
    m->left = c.left * fr1cm;
    m->top = c.top * fr1cm;
    m->width = c.width * fr1cm;
    m->height = c.height * fr1cm;
    m->text = c.text;
    m->hAlign = c.align == CertRight ? HAlign::Right : c.align == CertCenter ? HAlign::Center : HAlign::Left;
    m->vAlign = VAlign::Center;
    m->gapX = c.gap;
    m->frame.width = 0.5;
    m->frame.sides = c.lines;
    if (c.fitWidth && c.align == CertRight) {
        // A right-aligned cell fitted to its text keeps its right edge: a unit wider than the cell grows to the left,
        // into the item name's cell, not over the standard.
        const double wide = 1.5 * fr1cm;
        m->left = m->left + m->width - wide;
        m->width = wide;
    }
    m->wordWrap = c.text.contains('\n');
    // Names, units and trials come from the grid and are printed as plain text, not evaluated as
    // template expressions.
    m->allowExpressions = false;
    return m;
}

} // namespace

QList<QPair<QString, QString>> CertAgeLabels()
{
    // "91일" contains "1일", so it has to be tested first; otherwise a 91-day row would be labelled
    // as one day.
    QList<QPair<QString, QString>> ages{{QStringLiteral("91일"), QStringLiteral("91일")}};
    for (const char16_t* a : {u"1일", u"3일", u"7일", u"14일", u"28일"})
        ages.append({QString::fromUtf16(a), QString::fromUtf16(a)});
    return ages;
}

// The list order is the order in which layout tests the keys. Without the soundness group those
// rows fall through to single rows.
QList<CertGroup> CertGroups_Cement(const CertificateRules& rules)
{
    QList<CertGroup> groups;
    CertGroup strength;
    strength.key = QStringLiteral("압축강도");
    strength.title = QStringLiteral("압축강도\n  %1");
    strength.labels = CertAgeLabels();
    groups << strength;
    if (rules.soundnessGroup)
        groups << CertGroup{QStringLiteral("안정도"), CertGroupKind::Soundness, {}, 2.0, {}, CertUnitCell::None};
    groups << CertGroup{QStringLiteral("응결시간"), CertGroupKind::SettingBlocks, {}, 2.0, {}, CertUnitCell::None};
    return groups;
}

// Header rows are skipped and every text is trimmed, so a cell holding only blanks counts as empty
// in layout. The values are listed in the field order of CertRow.
QList<CertRow> CertRows_FromGrid(const QcGridModel& d_gr)
{
    QList<CertRow> rows;
    auto cell = [&](const char* col, int r) { return Grid_GetCellByCol(d_gr, QString::fromUtf8(col), r).trimmed(); };
    for (int r = d_gr.fixedRows(); r < d_gr.rowCount(); ++r)
        rows << CertRow{cell("INSPT_DIV", r),     cell("INSPT_ITEM_NM", r), cell("INSPT_USER_CD", r),
                        cell("INSPT_ITEM_CD", r), cell("UNIT", r),          cell("INSPT_ITEM_ST", r),
                        cell("TEST_VAL1", r),     cell("TEST_VAL2", r),     cell("TEST_VAL3", r),
                        cell("평균", r),          cell("DECISION", r)};
    return rows;
}

// Walks the rows once, choosing for each a group, the other-items form or a single row. A template
// width of 7.0 gives W = 17.7 under the default rules, and 6.5 gives 16.7 because the limit itself
// is not above it.
CertLayout CementCertificate_Layout(const QList<CertRow>& rows, const CertificateRules& rules, double memo44Width,
                                    bool blank)
{
    Layout l{rules, blank, 0, 0, true, {}};
    l.A = rules.areaFromTemplate && memo44Width > 0 ? memo44Width : rules.areaDefault;
    l.W = rules.areaFromTemplate && l.A > rules.wideAbove ? 17.7 : 16.7;
    if (rules.meanOnlyWhenBoth)
        l.meanShown = std::any_of(rows.begin(), rows.end(),
                                  [](const CertRow& r) { return !r.trial1.isEmpty() && !r.trial2.isEmpty(); });
    const QList<CertGroup> groups = rules.groups.isEmpty() ? CertGroups_Cement(rules) : rules.groups;
    // Marks rows already handled by a group, so the outer loop does not print them again.
    QList<bool> consumed(rows.size(), false);
    for (int i = 0; i < rows.size(); ++i) {
        if (consumed[i])
            continue;
        const CertRow& r = rows[i];
        if (rules.titleRowsApart && r.div == u"T")
            continue;
        const bool other = rules.otherItems && (r.userCode.contains(u"포조란") || r.userCode.contains(u"석회석"));
        // Rows without a standard are dropped before a band is opened, so they leave no gap.
        // Other-items rows print even then.
        if (r.standard.isEmpty() && !other)
            continue;
        l.newBand();
        const CertGroup* kind = nullptr;
        for (const CertGroup& g : groups)
            if (r.userCode.contains(g.key)) {
                kind = &g;
                break;
            }
        if (kind) {
            const QString& word = kind->key;
            // The group's members: its rows with a standard, in grid order. A row of another kind standing between
            // them is not passed over: it prints after the group.
            QList<const CertRow*> members;
            for (int j = i; j < rows.size(); ++j) {
                if (!rows[j].userCode.contains(word))
                    continue;
                consumed[j] = true;
                if (!rows[j].standard.isEmpty())
                    members << &rows[j];
            }
            // A group with a single member has no shared title to draw, so its row falls through
            // and prints as a plain row in the band already opened.
            if (members.size() >= 2) {
                l.band().height = members.size() * H;
                l.group(*kind, members);
                continue;
            }
        }
        if (other) {
            // Only this row brings the heading: the open band takes the captions and a new one
            // takes the row itself.
            if (r.userCode.contains(u"포조란")) {
                l.rowFrame();
                l.place(0.2, 0, l.A - 0.2, H, QStringLiteral("기  타  항   목"), CertCenter, CertRightLine, 2);
                l.otherItemCells(nullptr, 0);
                l.newBand();
            }
            l.rowFrame();
            l.itemName(r);
            l.otherItemCells(&r, 0);
            continue;
        }
        l.single(r);
    }
    return CertLayout{l.A, l.W, l.bands};
}

// Inserts the bands directly after Child2 and links them by name: Child2, CementItemBand1,
// CementItemBand2 and so on, ending at SP_MEMO_BAND if it exists. With no bands Child2 links
// straight to the memo band. Returns false, leaving the report unchanged, when Child2 is absent.
bool CementCertificate_Render(Report& report, const CertLayout& layout)
{
    ReportBand* child2 = report.findBand(QStringLiteral("Child2"));
    if (!child2)
        return false;
    ReportComponent* page = child2->parent();
    ReportBand* memoBand = report.findBand(QStringLiteral("SP_MEMO_BAND"));
    ReportBand* b = child2;
    int at = page->indexOf(child2);
    for (int k = 0; k < layout.bands.size(); ++k) {
        const CertBand& band = layout.bands[k];
        auto made = std::make_unique<ReportBand>();
        made->bandKind = BandKind::Child;
        made->name = QStringLiteral("CementItemBand%1").arg(k + 1);
        made->height = band.height * fr1cm;
        made->width = child2->width;
        // Each new band takes over the Child2 handler, so it runs the same code before printing.
        made->onBeforePrint = child2->onBeforePrint;
        for (const CertCell& c : band.cells)
            made->addChild(std::unique_ptr<ReportComponent>(makeCell(c)));
        // The page takes ownership; the raw pointer is kept only to link the next band. Raising
        // the index first keeps the bands in layout order.
        auto* added = static_cast<ReportBand*>(page->insertChild(++at, std::move(made)));
        b->childName = added->name;
        b = added;
    }
    b->childName = memoBand ? memoBand->name : QString();
    return true;
}

void CementCertificate_Fill(Report& report, const AcceptanceDef& def, QcGridModel& a_gr, const QcGridModel& d_gr,
                            const CementPrint& print)
{
    const CertificateRules& rules = def.cement.certificate;
    // Reads the colon from the template text, so it must be asked before that text is replaced. A
    // missing memo gives a colon only under colonAlways.
    auto colon = [&](const ReportMemo* m) { return rules.colonAlways || (m && m->text.contains(':')); };
    // Captions: the alternative labels the header shows, with the template's colon.
    const struct
    {
        const char* cell;
        const char* object;
        const char16_t* alternative;
    } labels[] = {{"LOTNO", "PLBL_LOTNO", u"시료번호"},
                  {"LOTSIZE", "PLBL_LOTSIZE", u"입 고 량"},
                  {"REMARK", "PLBL_REMARK", u"입고일자"}};
    for (const auto& l : labels) {
        if (!rules.captionLabels)
            break;
        const QString caption = Grid_GetNamedOffset(a_gr, QString::fromUtf8(l.cell), -1);
        ReportMemo* m = report.findMemo(QString::fromUtf8(l.object));
        // The template label is replaced only when the header shows exactly this alternative
        // caption; any other caption leaves it alone.
        if (m && caption == QString::fromUtf16(l.alternative))
            m->text = caption + (colon(m) ? ":" : "");
    }
    ReportMemo* kindLabel = report.findMemo(QStringLiteral("ITEMG_LBL"));
    const bool kindColon = colon(kindLabel);
    if (kindLabel)
        kindLabel->text = QStringLiteral("자 재 명") + (kindColon ? ":" : "");
    if (ReportMemo* m = report.findMemo(QStringLiteral("ITEM_LBL")))
        m->text = QStringLiteral("종    류") + (kindColon ? ":" : "");

    const ReportMemo* memo44 = report.findMemo(QStringLiteral("Memo44"));
    const double memo44Width = memo44 ? memo44->width / fr1cm : 0.0;
    CementCertificate_Render(report,
                             CementCertificate_Layout(CertRows_FromGrid(d_gr), rules, memo44Width, print.blank));

    // The item bands are already in place here, so a blank form that keeps its header still gets
    // its empty item table.
    const bool blank = print.blank;
    if (blank && rules.blankKeepsHeader)
        return;
    TaggedMemoFill()
        .grid(QStringLiteral("A_GR"),
              [&](const QString& column, const QString&) -> std::optional<QString> {
                  // A blank form returns an empty text rather than no result, so A_GR tags are
                  // cleared instead of being kept as unresolved.
                  return blank ? QString() : Grid_GetNamed(a_gr, column);
              })
        .fill(report, TaggedMemoFill::Unresolved::Keep);
    // Set after the tag fill, so remarks typed by the user are not searched for tags. Blank
    // remarks leave the memo as it stands.
    if (!blank && !print.remarks.trimmed().isEmpty())
        if (ReportMemo* m = report.findMemo(QStringLiteral("SP_MEMO")))
            m->text = print.remarks;
}
