/*
 * Builds the template's two grids as data and puts them into grid models. The header begins as a
 * shared field list, becomes a layout with column widths, and gets its editing rules by cell name
 * before recordLayout writes it into the grid. The test grid is filled directly from the
 * definition: columns first, then captions, then one row for each item, with the cells to be saved
 * tagged with their field names. Later code finds cells by column caption and row name, so those
 * texts serve as keys as well as labels.
 */
#include "testrecords/core/TestRecordLayout.h"

#include "framework/core/GridAccess.h"
#include "lookups/core/MaterialHeaderLookups.h"
#include "testrecords/core/TestRecordCalc.h"
#include "testrecords/core/TestRecordDef.h"
#include "widgets/core/QcGridModel.h"

#include <algorithm>

namespace {

// The test grid's columns: the item columns, the trials, then the summary and hidden columns.
struct TestColumn
{
    // The caption is also the key by which col() and the calculations find the column. A width of
    // 0 hides the column but keeps it in the grid.
    const char* name;
    int width;
};
const TestColumn kItemColumns[] = {{"", 0},      {"시험항목", 180}, {"기호", 30},  {"계산식", 115},
                                   {"단위", 40}, {"품질기준", 90},  {"허용차", 90}};
// The two columns of width 0 carry values for each row that the user doesn't see: Row_Decimals
// reads DECIMAL, and summarizeRow reads the allowance method.
const TestColumn kSummaryColumns[] = {{"평균", 80}, {"비고", 100}, {"DECIMAL", 0}, {"허용차계산방법", 0}};
const int kTrialWidth = 80;

// Gives a negative index when the grid has no such column; setupTestGrid relies on this for the
// group column.
int col(const QcGridModel& g, const char* name)
{
    return Grid_ColByName(g, QString::fromUtf8(name));
}

// Tag and hint belong together: the tag marks the cell for saving, and the hint names the record
// field it is saved under.
void mark(QcGridModel& g, int c, int r, const QString& field)
{
    g.setCellTag(c, r, 100);
    g.setCellHint(c, r, field);
}

} // namespace

const QList<FieldLayout>& HeaderGrid_Fields()
{
    // Built once on first use and shared by reference, so a test that needs other fields changes
    // its own copy.
    static const QList<FieldLayout> fields = [] {
        // A field's place follows from its position in this list, four to a column: INSPT_DT, at
        // index 8, lands in column 5, row 0. Inserting a name moves every field after it, and the
        // labels pair with the first twelve names in the same order.
        QList<FieldLayout> f = recordLayout::headerFields(
            {"MITEMG_NM",  "규격명",     "제조자명", "생산공장", "LOTNO", "LOTSIZE",   "COLT_DT", "REMARK",
             "INSPT_DT",   "검사자",     "관련규격", "DECISION", "IN_CD", "MITEMG_CD", "ITEM_CD", "ITEM_NM",
             "ITEMG_CD",   "ITEMG_NM",   "CUST_CD",  "FILD_CD",  "MAKER", "MAKEFA",    "V_DIV",   "부문코드",
             "SUBSITE_CD", "PRODUCT_CD", "SPMEMO",   "INSPTER",  "MER_CD"},
            1, 0, 4, 2,
            {"자 재 명", "종    류", "제조자명", "생산공장", "로트번호", "로트크기", "시료채취", "비    고", "검사일자",
             "검 사 자", "관련규격", "로트판정"});
        // The display cells are put together from codes, so they are marked as shown only and stay
        // out of what is saved.
        for (FieldLayout& field : f) {
            if (HeaderGrid_DisplayNames().contains(field.name))
                field.store = FieldStore::Shown;
        }
        return f;
    }();
    return fields;
}

GridLayout HeaderGrid_Layout(const QList<FieldLayout>& fields, int visibleCols)
{
    GridLayout g;
    g.grid = QStringLiteral("a_gr");
    g.fields = fields;
    g.rows = 4;
    // Even columns hold labels (80) and odd ones fields (150). With visibleCols 6 the widths are
    // 80, 150, 80, 150, 80, 150, and the ten columns after them are 0.
    for (int c = 0; c < 16; ++c)
        g.colWidths << (c >= visibleCols ? 0 : (c % 2 == 0 ? 80 : 150));
    return g;
}

void HeaderGrid_Rules(GridLayout& header, bool decisionChosen, const QString& inspectorNameField)
{
    header.currentOverGrey = true;
    header.currentOverLookup = false;
    // The caption beside DECISION says what the cell is; reading it changes nothing.
    const auto verdict = [](const QcGridModel& g) { return Decision_IsVerdict(const_cast<QcGridModel&>(g)); };
    // Rules are attached by field name, so a test's own layout gets them wherever it places these
    // cells, and a name it leaves out is skipped.
    for (FieldLayout& f : header.fields) {
        if (f.name == u"MITEMG_NM") {
            f.editor = FieldEditor::LookupOnly;
            f.lookup = materialLookups::materialTree();
        } else if (f.name == u"제조자명") {
            f.editor = FieldEditor::Lookup;
            f.lookup = materialLookups::maker({}, true, QStringLiteral("LOTNO"));
        } else if (f.name == u"검사자") {
            f.editor = FieldEditor::Lookup;
            f.lookup = materialLookups::inspector(inspectorNameField, QString()); // the form moves on
        } else if (f.name == u"INSPT_DT") {
            f.editor = FieldEditor::Date;
        } else if (f.name == u"규격명" || f.name == u"생산공장" || f.name == u"관련규격") {
            f.readOnly = true;
        } else if (f.name == u"DECISION") {
            // The captures are by value because the layout keeps these predicates after this
            // function has returned. The caption is read again at each call, so the cell follows a
            // change between receipt date and verdict.
            f.editableWhen = [decisionChosen, verdict](const QcGridModel& g, int, int) {
                return decisionChosen || !verdict(g);
            };
            if (decisionChosen) {
                f.items = {QString(), QStringLiteral("합격"), QStringLiteral("불합격")};
                // The list is offered only while the caption makes the cell a verdict; as a
                // receipt date it is typed freely even when decisionChosen is set.
                f.choiceWhen = [verdict](const QcGridModel& g, int, int) { return verdict(g); };
            }
        }
    }
}

const QStringList& HeaderGrid_DisplayNames()
{
    static const QStringList names = {"제조자명", "생산공장", "규격명", "관련규격", "검사자"};
    return names;
}

void setupHeaderGrid(QcGridModel& a_gr, const TestRecordDef* def)
{
    a_gr.beginUpdate();
    a_gr.clear();
    // Without a definition the plain template header is laid out, and HeaderGrid_Rules is not
    // applied to it here.
    recordLayout::layOutHeader(def ? def->headerGrid() : HeaderGrid_Layout(HeaderGrid_Fields(), 6), a_gr);
    a_gr.endUpdate();
}

void setupTestGrid(const TestRecordDef& def, QcGridModel& c_gr)
{
    c_gr.beginUpdate();
    c_gr.clear();
    QStringList columns;
    // Runs parallel to columns: each caption added needs its width added too, or later columns get
    // the wrong width.
    QList<int> widths;
    // Rows in groups take a second item column: the group label left of the captions.
    const bool grouped =
        std::any_of(def.rows.cbegin(), def.rows.cend(), [](const TestItemRow& r) { return !r.group.isEmpty(); });
    for (const TestColumn& c : kItemColumns) {
        const QString name = QString::fromUtf8(c.name);
        // The caption column is replaced by two, the group label (50) and the caption itself
        // (180), which shifts every later column right by one.
        if (grouped && name == QStringLiteral("시험항목")) {
            columns << QStringLiteral("시험항목1") << QStringLiteral("시험항목2");
            widths << 50 << c.width;
            continue;
        }
        columns << name;
        // A column the test does not list is hidden rather than left out, so the lookups by
        // caption below still find it.
        widths << (name.isEmpty() || def.itemColumns.contains(name) ? c.width : 0);
    }
    for (int n = 1; n <= def.trials; ++n) {
        columns << trialCaption(n);
        widths << kTrialWidth;
    }
    for (const TestColumn& c : kSummaryColumns) {
        columns << QString::fromUtf8(c.name);
        widths << c.width;
    }
    c_gr.setRowCount(2 + def.rows.size());
    c_gr.setColCount(columns.size());
    c_gr.setFixedCols(0);
    c_gr.setFixedRows(1);
    c_gr.setColumnHeaders(columns);
    // Two empty names stand for the header rows, so that item i has its name on grid row i + 2.
    QStringList rowNames = {"", ""};
    for (const TestItemRow& r : def.rows)
        rowNames << r.name;
    c_gr.setRowHeaders(rowNames);

    // Header texts begin with a line break so that they sit on the lower line of the merged cell.
    auto head = [&](const char* colName, const QString& text, int spanCols, int spanRows) {
        const int c = col(c_gr, colName);
        c_gr.setCellText(c, 0, text);
        if (spanCols > 1 || spanRows > 1)
            c_gr.mergeCells(c, 0, spanCols, spanRows);
    };
    // The caption spans the item columns up to and including 기호 (a group label column adds one).
    head(grouped ? "시험항목1" : "시험항목", "\r시 험 항 목", grouped ? 3 : 2, 2);
    head("계산식", "\r계 산 식", 1, 2);
    head("단위", "\r단 위", 1, 2);
    head("품질기준", "\r품 질 기 준", 1, 2);
    head("허용차", "\r허용차", 1, 2);
    // Trial columns are adjacent, so trial n is at firstTrial + n - 1. The first is column 7, or 8
    // when rows are grouped.
    const int firstTrial = c_gr.columnHeaders().indexOf(trialCaption(1));
    c_gr.setCellText(firstTrial, 0, QStringLiteral("시 험 값"));
    if (def.trials > 1)
        c_gr.mergeCells(firstTrial, 0, def.trials, 1);
    head("평균", "\r평  균", 1, 2);
    head("비고", "\r비고", 1, 2);
    for (int n = 1; n <= def.trials; ++n)
        c_gr.setCellText(firstTrial + n - 1, 1, trialCaption(n));

    // Without groups there is no 시험항목1 column, so cGroup is negative and the group steps below are
    // skipped.
    const int cItem = col(c_gr, grouped ? "시험항목2" : "시험항목"), cGroup = col(c_gr, "시험항목1"),
              cSym = col(c_gr, "기호"), cForm = col(c_gr, "계산식"), cUnit = col(c_gr, "단위"),
              cStd = col(c_gr, "품질기준"), cAllow = col(c_gr, "허용차"), cAvg = col(c_gr, "평균"),
              cNote = col(c_gr, "비고"), cDec = col(c_gr, "DECIMAL");
    for (int c = 0; c < widths.size(); ++c)
        c_gr.setColWidth(c, widths[c]);
    for (int i = 0; i < def.rows.size(); ++i) {
        const TestItemRow& item = def.rows[i];
        const int r = i + 2;
        c_gr.setCellText(cItem, r, item.caption);
        c_gr.setCellText(cSym, r, item.symbol);
        c_gr.setCellText(cForm, r, item.formula);
        c_gr.setCellText(cUnit, r, item.unit);
        c_gr.setAlignment(cSym, r, Qt::AlignCenter);
        c_gr.setAlignment(cUnit, r, Qt::AlignCenter);
        c_gr.setAlignment(cForm, r, Qt::AlignCenter);
        for (int c : {cItem, cUnit, cForm, cStd, cAllow, cAvg, cNote, cDec})
            c_gr.setReadOnly(c, r, true);
        for (int n = 1; n <= def.trials; ++n) {
            const int c = firstTrial + n - 1;
            // A single-value row is typed in 1회 only. With three trials, 2회 and 3회 stay read-only.
            const bool typed = item.reading && (!item.single || n == 1);
            c_gr.setReadOnly(c, r, !typed);
            c_gr.setAlignment(c, r, Qt::AlignRight | Qt::AlignVCenter);
            // A pattern such as "M%n" gives M1, M2 and so on. A single row has one field for the
            // whole row, so only its first cell is marked; otherwise several cells would claim the
            // same field.
            if (!item.trialField.isEmpty() && (!item.single || n == 1))
                mark(c_gr, c, r, trialFieldName(item.trialField, n));
        }
        // The merge reaches one column past the trials, which works because 평균 directly follows
        // the last trial.
        if (item.spanned)
            c_gr.mergeCells(firstTrial, r, def.trials + 1, 1); // the trials and 평균
        c_gr.setAlignment(cAvg, r, Qt::AlignRight | Qt::AlignVCenter);
        c_gr.setAlignment(cNote, r, Qt::AlignRight | Qt::AlignVCenter);
        if (cGroup >= 0) {
            c_gr.setReadOnly(cGroup, r, true);
            c_gr.setAlignment(cGroup, r, Qt::AlignCenter);
        }
        // Only the first row of a run of equal labels enters here. For "7일", "7일", "28일" the first
        // row merges two cells, the second is skipped and the third stands alone. Rows of one
        // group must be adjacent, or the label starts a new cell.
        if (cGroup >= 0 && !item.group.isEmpty() && (i == 0 || def.rows[i - 1].group != item.group)) {
            int span = 1;
            while (i + span < def.rows.size() && def.rows[i + span].group == item.group)
                ++span;
            c_gr.setCellText(cGroup, r, "\r\r" + item.group);
            if (span > 1)
                c_gr.mergeCells(cGroup, r, 1, span);
        }
        // Rows that are not results leave the standard, allowance and unit cells unmarked, so what
        // those show is not saved from here.
        if (item.isResult()) {
            mark(c_gr, cStd, r, item.stdField);
            if (!item.allowField.isEmpty())
                mark(c_gr, cAllow, r, item.allowField);
            mark(c_gr, cUnit, r, item.unitField);
            mark(c_gr, cDec, r, item.decimalField);
        } else if (!item.decimalField.isEmpty()) {
            // A result judged against a standard of the header still keeps its decimals with the record.
            mark(c_gr, cDec, r, item.decimalField);
        }
    }
    // Both header rows and the columns up to 단위 are fixed: five columns, or six with a group
    // column.
    c_gr.setFixedRows(2);
    c_gr.setFixedCols(cUnit + 1);
    c_gr.endUpdate();
}
