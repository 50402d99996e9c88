// The save documents of the mix-design tabs, built from the laid-out grids.
#include "MixDesignGrids.h"
#include "MixFixture.h"

#include "qcdb/core/SaveDocument.h"

#include <gtest/gtest.h>

namespace mixdesign_mix_save_docs_test {

using namespace mixdesign;
using namespace mixtest;

namespace {

// Serializes the document and parses it again, so the tests see what a reader of the bytes would
// get, escaping included.
QList<qcdb::SaveRow> records(const MixSaveDoc& doc)
{
    return qcdb::SaveDocument::parse(doc.bytes()).allRows();
}

// Lists the fields actually written, in order. Blank values are left out of a record though they
// remain in the layout, so comparing both tells a blank field from an unknown one.
QStringList names(const qcdb::SaveRow& row)
{
    QStringList out;
    for (const auto& f : row.fields)
        out << f.name;
    return out;
}

} // namespace

// The header document draws on two grids, the header and the panel with the serial number range.
// The calculation table document filters its rows by origin.
TEST(MixSaveDocs, HeaderAndCalculationTable)
{
    DesignGrids g;
    Grid_SetNamed(g.header, "SERKE_NO", "2026-07");
    Grid_SetNamed(g.header, "SERKE_NO2", "1");
    // A display text composed of the two number cells. It must not turn up among the saved fields.
    Grid_SetNamed(g.header, "설계번호", "2026-07 - 1");
    Grid_SetNamed(g.header, "CON_GB", "보통콘크리트");
    // Contains the sequence that ends a CDATA section, which would cut the value short if written
    // as it is.
    Grid_SetNamed(g.header, "REMARK", "a]]>b & <c>");
    Grid_SetNamed(g.panel, "START_I_NO", "1");
    Grid_SetNamed(g.panel, "END_I_NO", "3");
    const MixSaveDoc h = Serke_HeaderDoc(g.header, g.panel, g.context("K1"));
    const QList<qcdb::SaveRow> rows = records(h);
    ASSERT_EQ(rows.size(), 1);
    EXPECT_EQ(names(rows[0]), QStringList({"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "KIND", "CON_GB", "REMARK",
                                           "SERKE_NO", "SERKE_NO2", "UNIT", "SA_GB", "START_I_NO", "END_I_NO"}));
    EXPECT_EQ(rows[0].value("REMARK"), "a]]>b & <c>"); // survives the CDATA section
    EXPECT_EQ(rows[0].value("KIND"), "시방배합");
    // The five leading fields come from the context, so the slice starts after them. It lists the
    // blank fields as well, which the record above omits.
    EXPECT_EQ(h.layout().mid(5, 16), QStringList({"CON_GB", "BEAHAP_GB", "KKANGDO", "BKANGDO_GB", "WC_GB", "B_ITEM_NM",
                                                  "REMARK", "SERKE_DT", "START_DT", "END_DT", "SERKE_NO", "SERKE_NO2",
                                                  "SERKEJA_NM", "SERKEJA_CD", "UNIT", "SA_GB"}));

    // Only rows with serial number and design code of the form's origin; none gives one empty record.
    EXPECT_EQ(records(Serke_KesanTableDoc(g.kesan, g.context("K1"))).size(), 1);
    EXPECT_TRUE(records(Serke_KesanTableDoc(g.kesan, g.context("K1")))[0].fields.isEmpty());
    // Three rows differ in their origin: the one marked 시험 and the one with a blank origin are
    // both left out, which leaves one record.
    addRow(g.kesan, "1", "25-24-150");
    addRow(g.kesan, "2", "25-24-180", "시험");
    addRow(g.kesan, "3", "25-24-180", "");
    const MixSaveDoc t = Serke_KesanTableDoc(g.kesan, g.context("K1"));
    ASSERT_EQ(t.recordCount(), 1);
    EXPECT_EQ(t.value(0, "BEAHAPBI"), "25-24-150");
    EXPECT_FALSE(t.layout().contains("출력"));
}

// KibonKijun_Docs turns six grids into six documents in the order of its arguments, so each index
// below stands for one grid.
TEST(MixSaveDocs, BaseDataNumbersAndEmptyRows)
{
    DesignGrids g;
    g.fillStandard();
    Grid_SetCellByCol(g.saw, "SA_VALUE", Grid_RowByName(g.saw, "조립률증감시"), "0.5");
    const QList<MixSaveDoc> docs =
        KibonKijun_Docs(g.ilban, g.saw, g.slump, g.chisu, g.kejur, g.kangdo, g.context("K1"));
    ASSERT_EQ(docs.size(), 6);
    EXPECT_EQ(docs[0].recordCount(), 14);
    EXPECT_EQ(docs[0].value(8, "KIJUN_NM"), "용적공기량");
    EXPECT_EQ(docs[0].value(8, "KIJUN_VALUE"), "4.5");
    EXPECT_EQ(docs[1].value(0, "BOJUNG_NM"), "조립률증감시"); // the row's name, not the text shown
    EXPECT_EQ(docs[1].value(0, "W_VALUE"), "-");
    EXPECT_EQ(docs[1].layout().mid(6), QStringList({"BOJUNG_NM", "SA_VALUE", "W_VALUE"}));
    // Every slump row is sent, an empty one with SLUMP_N 0.00 besides the leading six.
    ASSERT_EQ(docs[2].recordCount(), 11);
    EXPECT_EQ(docs[2].value(1, "SLUMP_N"), "150.00");
    const QList<qcdb::SaveRow> slumps = records(docs[2]);
    // Four context fields and SLUMP_N are written. The other two leading fields are blank here and
    // therefore missing.
    EXPECT_EQ(names(slumps[5]), QStringList({"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "SLUMP_N"}));
    EXPECT_EQ(slumps[5].value("SLUMP_N"), "0.00");
    EXPECT_EQ(docs[3].recordCount(), 4);
    EXPECT_EQ(docs[4].value(1, "KEJUR_NM"), "하절기배합");
    // Strengths: rows from 2 with a strength; 휨4.5 counts as 10004.50.
    ASSERT_EQ(docs[5].recordCount(), 2);
    EXPECT_EQ(docs[5].value(0, "KANGDO_N"), "24.00");
    // The offset is 10000 + 4.5, which keeps a flexural 4.5 apart from a plain strength of 4.50.
    EXPECT_EQ(docs[5].value(1, "KANGDO_N"), "10004.50");
    EXPECT_EQ(docs[5].layout().last(), "KANGDO_N");
}

// Symbols must be unique among the materials, because they name the quantity columns of the mix
// table.
TEST(MixSaveDocs, MaterialsOptionsAndRepeatedSymbol)
{
    DesignGrids g;
    g.fillStandard();
    QString repeated;
    const MixSaveDoc items = ItemKijun_Doc(g.items, g.context("K1"), &repeated);
    EXPECT_TRUE(repeated.isEmpty());
    ASSERT_EQ(items.recordCount(), 20);
    EXPECT_EQ(items.value(0, "ITEM_KIJUN_NM"), "시멘트1");
    EXPECT_EQ(items.value(0, "KIHO"), "C1");
    EXPECT_EQ(items.value(14, "PMILDO"), "-"); // 혼화제1 keeps its fixed text
    EXPECT_EQ(items.layout().mid(6, 3), QStringList({"ITEM_KIJUN_NM", "MITEMG_NM", "ITEM_NM"}));

    g.setItem("시멘트2", {{"KIHO", "C1"}});
    // On a repeated symbol the function reports it through the pointer and returns a document
    // without records. A caller has to look at the reported symbol before sending anything.
    const MixSaveDoc stopped = ItemKijun_Doc(g.items, g.context("K1"), &repeated);
    EXPECT_EQ(repeated, "C1");
    EXPECT_EQ(stopped.recordCount(), 0);

    const MixSaveDoc cfg = CfgKijun_Doc(g.kibon, g.chamgo, g.sosu, g.context("K1"));
    // The three option grids are joined into one document, the basic options first, with twelve
    // records from each.
    EXPECT_EQ(cfg.recordCount(), 12 + 12 + 12);
    EXPECT_EQ(cfg.value(0, "CFG_KIND"), "기본자료옵션설정");
    EXPECT_EQ(cfg.value(0, "CFG_NM"), "참고자료조건설정");
    EXPECT_EQ(cfg.value(0, "CFG_VALUE"), "사용자설정");
    DesignGrids trial(false);
    // Grids built with false carry one more option in each of the first two, giving 38 records
    // instead of 36.
    EXPECT_EQ(CfgKijun_Doc(trial.kibon, trial.chamgo, trial.sosu, trial.context("K1")).recordCount(), 13 + 13 + 12);
}

// Four data rows cover the combinations of origin and changed mark. Row 1 is sent, row 2 is
// dropped as 시험, row 3 is sent after its blank origin is filled in, and row 4 is dropped because
// it is unchanged.
TEST(MixSaveDocs, MixTableRowsAndDeletions)
{
    DesignGrids g;
    auto put = [&](int row, const char* col, const QString& v) {
        Grid_SetCellByCol(g.table, QString::fromUtf8(col), row, v);
    };
    // Row 0 is the heading, so five rows leave four for data.
    g.table.setRowCount(5);
    const QStringList codes = {"", "25-24-150", "25-24-180", "25-27-150", "25-30-150"};
    const QStringList gubun = {"", "시방", "시험", "", "시방"};
    for (int r = 1; r < 5; ++r) {
        put(r, "I_NO", QString::number(r));
        put(r, "SERKE_CD", QString::number(r));
        put(r, "BEAHAPBI", codes[r]);
        put(r, "GUBUN", gubun[r]);
        g.table.setChangedMark(r, r != 4);
    }
    // T_IN_CD marks a row that has been saved before. Only such a row needs a deletion record.
    Grid_SetCellByCol(g.deleted, "T_IN_CD", 1, "QCGT0001");
    Grid_SetCellByCol(g.deleted, "I_NO", 1, "9");
    g.deleted.setRowCount(3);
    Grid_SetCellByCol(g.deleted, "I_NO", 2, "10"); // never saved: dropped
    const MixSaveDoc doc = Table_Doc(g.table, g.deleted, g.context("K1"));
    ASSERT_EQ(doc.recordCount(), 3);
    // Deletions come before the inserted rows in the document.
    EXPECT_EQ(doc.value(0, "DELGUBUN"), "D");
    EXPECT_EQ(doc.value(0, "T_IN_CD"), "QCGT0001");
    EXPECT_EQ(doc.value(1, "BEAHAPBI"), "25-24-150");
    EXPECT_EQ(doc.value(2, "BEAHAPBI"), "25-27-150"); // origin filled in, and sent because it is changed
    EXPECT_EQ(doc.value(2, "DELGUBUN"), "I");
    // Building the document writes the origin back into the grid, so the call changes its input.
    // The calculation table document skips blank origins instead.
    EXPECT_EQ(Grid_GetCellByCol(g.table, "GUBUN", 3), "시방");
    EXPECT_EQ(doc.layout().mid(0, 9), QStringList({"부문코드", "SUBSITE_CD", "PRODUCT_CD", "IN_CD", "KIND", "SERKE_NO",
                                                   "SERKE_NO2", "DELGUBUN", "I_NO"}));
    EXPECT_FALSE(doc.layout().contains("삭제"));
}

// KIHO is a material's symbol now and JUN_KIHO the one before. Where they differ, the column
// values have to follow the material.
TEST(MixSaveDocs, SymbolMovesAndSwaps)
{
    DesignGrids g;
    g.fillStandard();
    g.setItem("시멘트2", {{"KIHO", "C2"}, {"JUN_KIHO", "C2"}});
    g.setItem("시멘트1", {{"JUN_KIHO", "C1"}});
    Table_MaterialColumns(g.table, g.items, true);
    // Tag 100 in the heading row marks a column whose symbol is in use. An unused column has width
    // 0.
    auto tagged = [&](const char* col) { return g.table.cellTag(Grid_ColByName(g.table, col), 0) == 100; };
    EXPECT_TRUE(tagged("C1"));
    EXPECT_TRUE(tagged("G1"));
    EXPECT_FALSE(tagged("C3"));
    EXPECT_EQ(g.table.colWidth(Grid_ColByName(g.table, "C3")), 0);

    Grid_SetCellByCol(g.table, "C1", 1, "340");
    Grid_SetCellByCol(g.table, "C2", 1, "30");
    // Exchange: C1 <-> C2 swap their columns.
    g.setItem("시멘트1", {{"KIHO", "C2"}});
    g.setItem("시멘트2", {{"KIHO", "C1"}});
    // Both columns are each other's target, so copying one after the other without keeping the
    // first would leave the same value twice. 340 and 30 must change places.
    EXPECT_EQ(Table_MaterialColumns(g.table, g.items, true), 1);
    EXPECT_EQ(Grid_GetCellByCol(g.table, "C1", 1), "30");
    EXPECT_EQ(Grid_GetCellByCol(g.table, "C2", 1), "340");
    // The moved quantities have to be saved, and Table_Doc sends only rows with this mark.
    EXPECT_TRUE(g.table.changedMark(1));

    // A move: C1 -> C3 carries its values.
    DesignGrids m;
    m.fillStandard();
    m.setItem("시멘트1", {{"KIHO", "C3"}, {"JUN_KIHO", "C1"}});
    Grid_SetCellByCol(m.table, "C1", 1, "340");
    Table_MaterialColumns(m.table, m.items, true);
    EXPECT_EQ(Grid_GetCellByCol(m.table, "C3", 1), "340");
    // The column that was left loses its tag, since no material uses C1 any more.
    EXPECT_EQ(m.table.cellTag(Grid_ColByName(m.table, "C1"), 0), 0);
}

// The samples are texts that XML handling tends to damage: the CDATA end mark, markup characters,
// a CR LF pair that parsers normalize to LF, and control characters that XML 1.0 does not allow.
TEST(MixSaveDocs, TextsRoundTrip)
{
    for (const QString& v : {QStringLiteral("]]>"), QStringLiteral("a]]>b]]>"), QStringLiteral("<&>\"'"),
                             QStringLiteral("줄1\n줄2"), QStringLiteral("tab\there"), QStringLiteral("줄1\r\n줄2"),
                             QStringLiteral("bell\x07 and \x1f, form feed\x0c")}) {
        MixSaveDoc doc("QM_QCG_0001_KITA", {"BEAHAPBI"});
        doc.addRecord({v});
        // Asking the list for its first row with value() yields an empty row if nothing was
        // parsed, so a failed parse is reported as a mismatch instead of an index error.
        EXPECT_EQ(records(doc).value(0).value("BEAHAPBI"), v) << v.toStdString();
    }
}

} // namespace mixdesign_mix_save_docs_test
