// The prints of the mix-design tabs: the mix table's columns, template and rows, and the base data, material and
// option memos.
#include "MixDesignGrids.h"

#include "common/TestDb.h"
#include "mixdesign/core/MixColumns.h"
#include "mixdesign/design/core/MixPrints.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"

#include <QFileInfo>
#include <gtest/gtest.h>

namespace mixdesign_mix_prints_test {

using namespace mixdesign;
using namespace mixtest;

namespace {

const QString kReports = QString(QC_SOURCE_DIR) + "/reports/";

// Marks the slot columns in use as the material standards would (the save mark on the caption).
void useColumns(QcGridModel& table, const QStringList& used)
{
    for (const QString& slot : Mix_SlotColumns()) {
        const int c = Grid_ColByName(table, slot);
        table.setCellTag(c, 0, used.contains(slot) ? 100 : 0);
    }
}

// Rows with serial numbers 1..n, their mix codes and a value in each of the slot columns.
void fillRows(QcGridModel& table, int n, const QStringList& filled = Mix_SlotColumns())
{
    table.setRowCount(n + 1);
    for (int r = 1; r <= n; ++r) {
        Grid_SetCellByCol(table, "I_NO", r, QString::number(r));
        Grid_SetCellByCol(table, "SERKE_CD", r, QString::number(100 + r));
        Grid_SetCellByCol(table, "BEAHAPBI", r, QString("25-%1-150").arg(18 + r));
        Grid_SetCellByCol(table, "TOTAL", r, "2300");
        for (const QString& slot : filled)
            Grid_SetCellByCol(table, slot, r, QString("%1.%2").arg(slot).arg(r));
    }
}

QStringList preparedTexts(const Report& r)
{
    QStringList out;
    for (const PreparedPage& p : r.preparedPages())
        for (const auto& item : p.items)
            if (item->kind() == ComponentKind::Memo)
                out << static_cast<ReportMemo&>(*item).text;
    return out;
}

} // namespace

TEST(MixPrints, MixTableTemplateAndSlotsByColumnsInUse)
{
    struct Case
    {
        QStringList used;
        QString file;
        QStringList printed; // captions of the slots shown, in order
    };
    const Case cases[] = {
        // Ten in use: three empty ones join from W1, W2, C1, C2, B1, B2, S1, S2, G1, G2, G3, AD1, AD2.
        {{"W1", "C1", "C3", "B3", "S3", "S4", "G1", "G4", "AD1", "AD5"},
         "레미콘설계배합표(시방).fr3",
         {"W1", "W2", "C1", "C2", "C3", "B1", "B3", "S3", "S4", "25G", "13G", "AD1", "AD5"}},
        // Fifteen in use: the landscape template, no empty ones.
        {{"W1", "W2", "C1", "C2", "C3", "B1", "S1", "S2", "S3", "S4", "G1", "G2", "G4", "AD1", "AD10"},
         "레미콘설계배합표(시방)_가로.fr3",
         {"W1", "W2", "C1", "C2", "C3", "B1", "S1", "S2", "S3", "S4", "25G", "40G", "13G", "AD1", "AD10"}},
    };
    for (const Case& c : cases) {
        DesignGrids g;
        useColumns(g.table, c.used);
        fillRows(g.table, 2, c.used);
        int used = 0;
        const QList<ReportColumn> printed = MixTable_PrintedColumns(g.table, &used);
        EXPECT_EQ(used, c.used.size());
        const QString file = MixTablePrint_File("시방배합", used);
        EXPECT_EQ(file, c.file);
        QStringList captions;
        for (const ReportColumn& col : printed)
            captions << col.caption;
        EXPECT_EQ(captions, c.printed);

        Report r;
        ASSERT_TRUE(r.loadFromFile(kReports + file));
        MixTablePrint_Slots(r, printed);
        const int slotCount = used >= 15 ? 27 : 14; // the slots each template has
        for (int n = 1; n <= slotCount; ++n) {
            ReportMemo* label = r.findMemo(QString("J%1_LABEL").arg(n));
            ReportMemo* data = r.findMemo(QString("J%1_DATA").arg(n));
            ASSERT_TRUE(label && data) << n;
            EXPECT_EQ(data->visible, n <= printed.size()) << n;
            EXPECT_EQ(label->visible, n <= printed.size()) << n;
            if (n <= printed.size()) {
                EXPECT_EQ(label->text, printed[n - 1].caption);
                EXPECT_EQ(data->dataField, printed[n - 1].name);
            } else {
                EXPECT_TRUE(data->dataField.isEmpty());
            }
        }

        // The rows print through the data set: every slot of a row, S4 and G4 as well.
        QcGridModel rows;
        MixTable_PrintRows(g.table, 1, 2, rows);
        auto ds = std::make_shared<MixTableDataSet>(
            [&rows](const QString& name) { return name == "MyPrnDataGrid" ? &rows : nullptr; });
        ds->description = "MyPrnDataGrid";
        ds->rangeEndCount = rows.rowCount();
        r.addDataSet(ds);
        ASSERT_TRUE(r.prepare());
        const QStringList texts = preparedTexts(r);
        for (const ReportColumn& col : printed)
            if (c.used.contains(col.name)) {
                EXPECT_TRUE(texts.contains(col.name + ".2")) << col.name.toStdString();
            }
        EXPECT_TRUE(texts.contains("25-20-150"));
        const QString pdf = qctest::tempDir() + "/" + QFileInfo(file).completeBaseName() + ".pdf";
        EXPECT_TRUE(exportReportPdf(r, pdf));
    }
}

TEST(MixPrints, PrintRowsOfARangeAndTheirDataSet)
{
    DesignGrids g;
    fillRows(g.table, 10);
    EXPECT_EQ(MixTable_SerialRange(g.table), qMakePair(QString("1"), QString("10")));
    QcGridModel rows;
    auto ds = std::make_shared<MixTableDataSet>([&rows](const QString&) { return &rows; });
    auto serials = [&] {
        QStringList out;
        ds->rangeEndCount = rows.rowCount();
        for (ds->first(); !ds->eof(); ds->next())
            out << ds->value("I_NO").toString();
        return out;
    };
    MixTable_PrintRows(g.table, 5, 8, rows);
    EXPECT_EQ(serials(), QStringList({"5", "6", "7", "8"}));
    ds->prior();
    EXPECT_EQ(ds->value("S4").toString(), "S4.8");
    ds->prior();
    EXPECT_EQ(ds->value("G4").toString(), "G4.7");
    // No serial number in the range: one empty record.
    MixTable_PrintRows(g.table, 20, 30, rows);
    EXPECT_EQ(serials(), QStringList({""}));
    // A range from 0 or below holds data rows only; the caption row is no mix.
    MixTable_PrintRows(g.table, -5, 2, rows);
    EXPECT_EQ(serials(), QStringList({"1", "2"}));
    EXPECT_EQ(MixTableDataSet_Fields().size(), 33); // I_NO .. SA, 27 slots, TOTAL
}

TEST(MixPrints, BaseDataMaterialsAndOptionMemos)
{
    DesignGrids g;
    g.fillStandard();
    Grid_SetCellByCol(g.ilban, "휨계수", 1, "1.2");
    Grid_SetCellByCol(g.ilban, "수밀성W/C", 1, "55");
    Grid_SetCellByCol(g.kangdo, "AD1_VALUE", 3, "0.9"); // the row before has none: the line stays in its place
    Grid_SetCellByCol(g.header, "설계번호", 1, "x");
    Report r;
    ASSERT_TRUE(r.loadFromFile(kReports + BaseDataPrint_File()));
    BaseDataPrint_Fill(r, {g.ilban, g.saw, g.slump, g.chisu, g.kejur, g.kangdo});
    EXPECT_EQ(r.findMemo("ibansahang2")->lines().value(3), "1.2");
    EXPECT_EQ(r.findMemo("ibansahang2")->lines().value(6), "55");
    EXPECT_EQ(r.findMemo("Kangdo_Kangdo")->lines().mid(0, 2), QStringList({"24", "휨4.5"}));
    EXPECT_EQ(r.findMemo("Kangdo_ad1")->lines().mid(0, 2), QStringList({"", "0.9"}));
    EXPECT_EQ(r.findMemo("Kangdo_ad1")->lines().size(), 13);
    EXPECT_EQ(r.findMemo("slump_slump")->lines().mid(0, 3), QStringList({"80", "150", "180"}));
    EXPECT_GT(r.findMemo("slump_slump")->lineSpacing, 0);
    EXPECT_EQ(r.findMemo("Chisu_Chisu")->lines(), QStringList({"25", "20", "40", "13"}));
    EXPECT_EQ(r.findMemo("Kejur_Kejur")->lines(), QStringList({"표준배합", "하절기배합", "동절기배합"}));
    ASSERT_TRUE(r.prepare());
    EXPECT_TRUE(exportReportPdf(r, qctest::tempDir() + "/기본자료.pdf"));

    Report items;
    ASSERT_TRUE(items.loadFromFile(kReports + ItemKijunPrint_File()));
    ItemKijunPrint_Fill(items, g.items);
    EXPECT_EQ(items.findMemo("KIHO")->lines().mid(0, 1), QStringList({"C1"}));
    EXPECT_EQ(items.findMemo("ITEM_KIJUN_NM")->lines().size(), 20);
    EXPECT_EQ(items.findMemo("JORIPYUL")->lines().value(6), "2.8"); // 잔골재1
    ASSERT_TRUE(items.prepare());
    EXPECT_TRUE(exportReportPdf(items, qctest::tempDir() + "/사용자재기준.pdf"));

    // An option grid with tags for the cells (2,1) and (4,1): labels and values of each into their column memos.
    QcGridModel opt;
    opt.setColCount(6);
    opt.setRowCount(2);
    opt.setColumnHeaders({"", "", "", "", "", "", "[2,1]=A", "[4,1]=B"});
    for (int c = 0; c < 6; ++c)
        opt.setCellText(c, 1, QString("cell%1").arg(c));
    Report o;
    ASSERT_TRUE(o.loadFromFile(kReports + OptionsPrint_File()));
    o.findMemo("Option10")->text = "old";
    OptionsPrint_Fill(o, "Option1", opt, "배합설계 계산조건설정", false);
    EXPECT_EQ(o.findMemo("Option10")->text, "");
    EXPECT_EQ(o.findMemo("Option11")->text, "cell1");
    EXPECT_EQ(o.findMemo("Option12")->text, "cell2");
    EXPECT_EQ(o.findMemo("Option13")->text, "cell3");
    EXPECT_EQ(o.findMemo("Option14")->text, "cell4");
    EXPECT_EQ(o.findMemo("Option1Title")->text, "◈ 배합설계 계산조건설정");
    OptionsPrint_Fill(o, "Option1", opt, "배합설계 계산조건설정", true); // the blank form: labels only
    EXPECT_EQ(o.findMemo("Option11")->text, "cell1");
    EXPECT_EQ(o.findMemo("Option12")->text, "");
    OptionsPrint_Fill(o, "Option2", g.chamgo, "설계참고설정기준", false);
    OptionsPrint_Fill(o, "Option3", g.sosu, "배합설계 소숫점 설정", false);
    EXPECT_EQ(o.findMemo("Option30")->lines(), QStringList({"W/C", "S/a", "배합강도", "골재용적"}));
    ASSERT_TRUE(o.prepare());
    EXPECT_TRUE(exportReportPdf(o, qctest::tempDir() + "/설계옵션.pdf"));
}

} // namespace mixdesign_mix_prints_test
