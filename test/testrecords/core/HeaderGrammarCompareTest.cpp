// Temporary: the header each test record laid out from its tag strings (the strings and the routine as they were)
// against the one it lays out from its fields, cell for cell.
#include "framework/core/GridAccess.h"
#include "framework/core/RecordLayout.h"
#include "testrecords/core/ChlorideCalc.h"
#include "testrecords/core/FinesCalc.h"
#include "testrecords/core/MaterialTestDefs.h"
#include "testrecords/core/OrganicImpurityCalc.h"
#include "testrecords/core/RepeatedSieveDef.h"
#include "testrecords/core/TestRecordDef.h"
#include "testrecords/core/TestRecordLayout.h"
#include "testrecords/core/UnitMassCalc.h"
#include "widgets/core/QcGridModel.h"

#include <gtest/gtest.h>

namespace {

// Each tag reads "[column,row]=name". Fields stand in the odd columns up to 15, which leaves the
// even column before each for its caption; columns 7 and above are of zero width and carry values
// the user does not see.
const QStringList kTemplate = {
    "[1,0]=MITEMG_NM",   "[1,1]=규격명",   "[1,2]=제조자명", "[1,3]=생산공장",  "[3,0]=LOTNO",
    "[3,1]=LOTSIZE",     "[3,2]=COLT_DT",  "[3,3]=REMARK",   "[5,0]=INSPT_DT",  "[5,1]=검사자",
    "[5,2]=관련규격",    "[5,3]=DECISION", "[7,0]=IN_CD",    "[7,1]=MITEMG_CD", "[7,2]=ITEM_CD",
    "[7,3]=ITEM_NM",     "[9,0]=ITEMG_CD", "[9,1]=ITEMG_NM", "[9,2]=CUST_CD",   "[9,3]=FILD_CD",
    "[11,0]=MAKER",      "[11,1]=MAKEFA",  "[11,2]=V_DIV",   "[11,3]=부문코드", "[13,0]=SUBSITE_CD",
    "[13,1]=PRODUCT_CD", "[13,2]=SPMEMO",  "[13,3]=INSPTER", "[15,0]=MER_CD"};
// Captions for the twelve fields in columns 1, 3 and 5, the visible part of the template.
const QList<QPair<QString, QString>> kCaptions = {
    {"MITEMG_NM", "자 재 명"}, {"규격명", "종    류"},  {"제조자명", "제조자명"}, {"생산공장", "생산공장"},
    {"LOTNO", "로트번호"},     {"LOTSIZE", "로트크기"}, {"COLT_DT", "시료채취"},  {"REMARK", "비    고"},
    {"INSPT_DT", "검사일자"},  {"검사자", "검 사 자"},  {"관련규격", "관련규격"}, {"DECISION", "로트판정"}};
// Fields that oldSetup leaves without the cell tag 100.
const QStringList kDisplay = {"제조자명", "생산공장", "규격명", "관련규격", "검사자"};

// What a member had of its own before. An empty layout means the common template, and then
// captions and visible are not used; extra holds the tags that oldAdd puts in afterwards.
struct Old
{
    QStringList layout;
    QList<QPair<QString, QString>> captions;
    int visible = 6;
    QStringList extra;
};

// Lays out the header from tag strings. A null def or one without a layout gives the 16 template
// columns; an own layout gets as many as its highest column needs, so a last tag of [13,0] makes
// 14. The four rows are the same for both.
void oldSetup(QcGridModel& a_gr, const Old* def)
{
    const bool own = def && !def->layout.isEmpty();
    const QStringList& tags = own ? def->layout : kTemplate;
    int cols = 16;
    if (own) {
        cols = 0;
        for (const QString& tag : tags) {
            TCellColRow rec;
            CellTag_Parse(tag, rec);
            cols = qMax(cols, rec.Col + 1);
        }
    }
    const int visible = own ? def->visible : 6;
    a_gr.beginUpdate();
    a_gr.clear();
    a_gr.setColCount(cols);
    a_gr.setRowCount(4);
    a_gr.setFixedRows(0);
    a_gr.setFixedCols(0);
    // The field names reach the grid through these tags, so they must be in place before captions
    // are set by name.
    a_gr.setColumnHeaders(tags);
    for (const auto& [name, caption] : kCaptions)
        Grid_SetNamedOffset(a_gr, name, caption, -1);
    if (own) {
        for (const auto& [name, caption] : def->captions)
            Grid_SetNamedOffset(a_gr, name, caption, -1);
    }
    // Columns from visible on get width 0 and stay in the grid as storage. Within the visible part
    // the even caption columns are 80 wide and the odd field columns 150.
    for (int c = 0; c < cols; ++c)
        a_gr.setColWidth(c, c >= visible ? 0 : (c % 2 == 0 ? 80 : 150));
    for (const QString& tag : tags) {
        TCellColRow rec;
        CellTag_Parse(tag, rec);
        // A tag that gives no column is passed over, and the display fields keep their cell tag as
        // clear() left it.
        if (rec.Col < 0 || kDisplay.contains(tag.mid(tag.indexOf('=') + 1)))
            continue;
        a_gr.setCellTag(rec.Col, rec.Row, 100);
    }
    a_gr.endUpdate();
}

// Adds fields to a header that oldSetup has laid out. The grid is widened first, because the cells
// must exist before they are tagged, and the new columns are hidden. Tagging [17,1] on the
// 16-column template makes it 18 columns wide. Unlike oldSetup this makes no exception for display
// fields.
void oldAdd(QcGridModel& a_gr, const QStringList& tags)
{
    int cols = a_gr.colCount();
    for (const QString& tag : tags) {
        TCellColRow rec;
        CellTag_Parse(tag, rec);
        cols = qMax(cols, rec.Col + 1);
    }
    if (cols > a_gr.colCount()) {
        const int from = a_gr.colCount();
        a_gr.setColCount(cols);
        for (int c = from; c < cols; ++c)
            a_gr.setColWidth(c, 0);
    }
    for (const QString& tag : tags) {
        // The whole tag is compared, place and name together, so adding the same tag twice changes
        // nothing.
        if (a_gr.columnHeaders().contains(tag))
            continue;
        TCellColRow rec;
        CellTag_Parse(tag, rec);
        if (rec.Col < 0)
            continue;
        a_gr.columnHeaders().append(tag);
        a_gr.setCellTag(rec.Col, rec.Row, 100);
    }
}

// Flattens a grid into texts: size and fixed parts, column headers, then each column's width
// followed by the text, tag and hint of its cells. Each cell line starts with its position, so a
// difference names the place.
QStringList cellsOf(const QcGridModel& g)
{
    QStringList out;
    out << QString("size %1x%2 fixed %3/%4").arg(g.colCount()).arg(g.rowCount()).arg(g.fixedCols()).arg(g.fixedRows());
    out << g.columnHeaders();
    for (int c = 0; c < g.colCount(); ++c) {
        out << QString("w%1=%2").arg(c).arg(g.colWidth(c));
        for (int r = 0; r < g.rowCount(); ++r)
            out << QString("[%1,%2] %3 tag %4 hint %5").arg(c).arg(r).arg(g.cellText(c, r)).arg(g.cellTag(c, r)).arg(
                       g.cellHint(c, r));
    }
    return out;
}

QStringList namesOf(const QStringList& tags)
{
    QStringList out;
    for (const QString& t : tags)
        out << t.mid(t.indexOf('=') + 1);
    return out;
}

TEST(HeaderGrammarCompare, EveryMemberLaysOutTheSameCells)
{
    // Keyed by program id. A member without an entry is compared with the plain template plus the
    // copy source field.
    QHash<QString, Old> old;
    // The template ends at [15,0], so added fields start at [15,1]. They skip column 16, where the
    // copy source field is placed below.
    old[UnitMassDef().programId].extra = {"[15,1]=SAMPLE_STATE"};
    old[OrganicImpurityDef().programId].extra = {"[15,1]=GRADE"};
    old[FinesDef().programId].extra = {"[15,1]=TEST_CHECK"};
    {
        QStringList& x = old[ChlorideDef().programId].extra;
        x = {"[15,1]=TEST_SELECT", "[15,2]=SILVER_BATH", "[15,3]=RTEST_SELECT", "[17,0]=RESULT1_1",
             "[17,1]=RESULT1_2"};
        // The electrode fields by their names, placed as the old definition placed them.
        const QList<FieldLayout>& f = ChlorideDef().headerFields;
        // The first five header fields are the ones listed by hand above. The rest run down four
        // rows and then to the next column: index 5 goes to [18,0], index 8 to [18,3] and index 9
        // to [19,0].
        for (int i = 5; i < f.size(); ++i)
            x << QString("[%1,%2]=%3").arg(18 + (i - 5) / 4).arg((i - 5) % 4).arg(f[i].name);
    }
    old[SoftParticleDef().programId].extra = {"[15,1]=TEST_SECTION", "[15,2]=INSPTITEM_ST1", "[15,3]=DECIMAL1",
                                              "[17,0]=RESULT", "[17,1]=RESULT_UNIT1"};
    old[SoundnessDef().programId].extra = {"[15,1]=INSPTITEM_ST1", "[15,2]=DECIMAL1", "[15,3]=RESULT1",
                                           "[17,0]=RESULT_UNIT1"};
    old[AbrasionDef().programId].extra = {"[15,1]=IPDO_SECTION", "[15,2]=INSPTITEM_ST1", "[15,3]=RESULT_UNIT1",
                                          "[17,0]=DECIMAL1"};
    {
        // The reference is held inside this block only, since a later insertion into the hash may
        // move its entries.
        Old& b = old[BlaineDef().programId];
        b.layout = {"[1,0]=MITEMG_NM", "[1,1]=규격명",     "[1,2]=제조자명",  "[1,3]=생산공장",   "[3,0]=LOTNO",
                    "[3,1]=LOTSIZE",   "[3,2]=COLT_DT",    "[3,3]=INSPTITEM_ST", "[5,0]=INSPT_DT", "[5,1]=검사자",
                    "[5,2]=관련규격",  "[5,3]=DECISION",   "[7,0]=BF_ONDO",   "[7,1]=AF_ONDO",    "[9,0]=IN_CD",
                    "[9,1]=MITEMG_CD", "[9,2]=ITEM_CD",    "[9,3]=ITEM_NM",   "[10,0]=ITEMG_CD",  "[10,1]=ITEMG_NM",
                    "[10,2]=CUST_CD",  "[10,3]=FILD_CD",   "[11,0]=MAKER",    "[11,1]=MAKEFA",    "[11,2]=V_DIV",
                    "[11,3]=부문코드", "[12,0]=SUBSITE_CD", "[12,1]=PRODUCT_CD", "[12,2]=SPMEMO",  "[12,3]=INSPTER",
                    "[13,0]=MER_CD"};
        b.captions = {{"INSPTITEM_ST", "품질기준"}, {"BF_ONDO", "시험전온도"}, {"AF_ONDO", "시험후온도"}};
        // Two more columns than usual, because the temperatures in column 7 and their captions in
        // column 6 are to be seen.
        b.visible = 8;
    }
    // No visible count is set, so the default of 6 applies and all from column 6 on is hidden. The
    // layout ends at column 12, and the copy source field then widens the grid to 17.
    old[RepeatedSieveDef().programId].layout = {
        "[1,0]=MITEMG_NM", "[1,1]=규격명",   "[1,2]=제조자명",  "[1,3]=생산공장",   "[3,0]=LOTNO",
        "[3,1]=LOTSIZE",   "[3,2]=COLT_DT",  "[3,3]=REMARK",    "[5,0]=INSPT_DT",   "[5,1]=검사자",
        "[5,2]=관련규격",  "[5,3]=DECISION", "[6,0]=IN_CD",     "[6,1]=ITEM_CD",    "[6,2]=ITEM_NM",
        "[6,3]=ITEMG_CD",  "[7,0]=ITEMG_NM", "[7,1]=MITEMG_CD", "[7,2]=CUST_CD",    "[7,3]=MAKER",
        "[8,0]=FILD_CD",   "[8,1]=MAKEFA",   "[8,2]=부문코드",  "[8,3]=SUBSITE_CD", "[9,0]=PRODUCT_CD",
        "[9,1]=SPMEMO",    "[9,2]=MER_CD",   "[9,3]=MER_NM",    "[10,0]=JORIP1",    "[10,1]=JORIP2",
        "[10,2]=JORIP3",   "[10,3]=JORIP4",  "[11,0]=JORIP5",   "[11,1]=JORIP6",    "[11,2]=JORIP7",
        "[11,3]=JORIP8",   "[12,0]=JORIP9",  "[12,1]=JORIP10",  "[12,2]=V_DIV",     "[12,3]=CUR_TIME"};

    {
        // Without a definition the bare template is compared, and no copy source field is added on
        // the old side.
        QcGridModel before, now;
        oldSetup(before, nullptr);
        setupHeaderGrid(now);
        EXPECT_EQ(cellsOf(now), cellsOf(before)) << "template";
    }
    for (const TestRecordDef* d : TestRecordDefs()) {
        // value() returns a default Old for a program id that has no entry, without adding one to
        // the hash.
        const Old o = old.value(d->programId);
        QcGridModel before, now;
        oldSetup(before, &o);
        // Called after oldSetup, which clears the grid and would wipe the added fields.
        oldAdd(before, o.extra + QStringList{"[16,0]=" + kCopySourceField});
        setupHeaderGrid(now, d);
        EXPECT_EQ(cellsOf(now), cellsOf(before)) << d->programId.toStdString();
        QStringList names;
        // The names expected from headerTagNames() are those a member's layout has beyond the
        // template, in layout order, followed by the extras. For the Blaine layout these are
        // INSPTITEM_ST, BF_ONDO and AF_ONDO. The copy source field is laid out for each member but
        // does not belong to this list.
        for (const QString& n : namesOf(o.layout))
            if (!namesOf(kTemplate).contains(n))
                names << n;
        EXPECT_EQ(d->headerTagNames(), names + namesOf(o.extra)) << d->programId.toStdString();
    }
}

} // namespace
