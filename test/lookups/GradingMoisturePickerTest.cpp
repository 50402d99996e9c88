// The grading and moisture picker as its callers use it: silently (layout, load, read the grid) and shown (Enter
// accepts), on fixture tests of every backend.
#include "common/FormFixture.h"
#include "framework/core/GridAccess.h"
#include "lookups/PAS_QCC_0005_LOAD.h"
#include "widgets/QcGrid.h"

#include <QKeyEvent>
#include <QLabel>

namespace lookups_grading_moisture_picker_test {

namespace {

const QString kD = QStringLiteral("D"), kS = QStringLiteral("S");

class Picker : public qctest::FormFixture
{
protected:
    void seed(qcdb::QcDatabase& db) override
    {
        db.exec("INSERT INTO QM_QCC_0005 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, BP_DIV) VALUES (?, ?, "
                "'1-52P', ?, ?, '1호기')",
                {kD, kS, "T1", "2026-03-09"});
        db.exec(
            "INSERT INTO QM_QCC_0005_DETAIL (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUB_IN_CD, AGG_MARK, ITEM_CD, "
            "ITEM_NM, ITEMG_CD, ITEMG_NM, INSPT_TIME, SIEVE_RM, SIEVE_PA) VALUES (?, ?, '1-52P', 'T1', ?, ?, ?, ?, "
            "?, ?, '15:00', ?, ?)",
            {kD, kS, "1", "S1", "SAND", "모래", "GS", "세척사", 3.25, QVariant()});
        db.exec(
            "INSERT INTO QM_QCC_0005_DETAIL (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUB_IN_CD, AGG_MARK, ITEM_CD, "
            "ITEM_NM, ITEMG_CD, ITEMG_NM, INSPT_TIME, SIEVE_RM, SIEVE_PA) VALUES (?, ?, '1-52P', 'T1', ?, ?, ?, ?, "
            "?, ?, '15:00', ?, ?)",
            {kD, kS, "2", "25G", "GRAVEL", "자갈", "GG", "자갈", QVariant(), 4.5});
        // Yesterday's 15:00 moisture is the latest for today 13:00.
        db.exec("INSERT INTO QM_QCC_0005_S_WATER (부문코드, SUBSITE_CD, IN_CD, SUB_IN_CD, SUB_NO, AGG_MARK, INSPT_DT, "
                "INSPT_TIME, BP_H) VALUES (?, ?, 'T1', '1', 1, 'S1', '2026-03-09', '15:00', 5.5)",
                {kD, kS});
    }
    static QString at(TFQCC_0005_LOAD& p, const QString& col, int row)
    {
        return Grid_GetCellByCol(*p.e_gr->model(), col, row);
    }
};

TEST_P(Picker, SilentUseFillsTheGridAShownPickerReloadsAndEnterAccepts)
{
    TFQCC_0005_LOAD p;
    p.Grid_Init();
    p.Data_Load(kD, kS, "1호기", "13:00", "2026-03-10");
    EXPECT_EQ(at(p, "기호", 1), "S1");
    EXPECT_EQ(at(p, "기호", 5), "25G");
    EXPECT_EQ(at(p, "A_MARK", 2), "a1=");
    EXPECT_EQ(at(p, "C_MARK", 5), "d =");
    EXPECT_EQ(at(p, "규격명", 1), "모래/세척사");
    EXPECT_EQ(at(p, "작업일자", 1), "2026-03-09");
    EXPECT_EQ(at(p, "A", 1), "3.25");
    EXPECT_EQ(at(p, "C", 1), "5.5");
    EXPECT_EQ(at(p, "표면수측정시간", 1), "15:00");
    EXPECT_EQ(at(p, "B", 5), "4.5");
    EXPECT_EQ(at(p, "규격명", 5), "자갈");
    EXPECT_EQ(at(p, "ITEM_CD", 5), "GRAVEL");
    EXPECT_EQ(p.pick().lines[4].itemCd, "GRAVEL");

    // Another plant has no test: shown, the picker reloads from its labels and leaves the values empty.
    p.setInputs(kD, kS, "2026-03-10", "13:00", "2호기");
    p.show();
    EXPECT_EQ(p.windowTitle(), "골재 입도및 표면수 자료");
    EXPECT_EQ(at(p, "A", 1), "");
    EXPECT_EQ(at(p, "작업일자", 1), "");
    EXPECT_EQ(at(p, "기호", 8), "13G");
    int key = Qt::Key_Return;
    p.e_gr->keyDown(key, Qt::NoModifier);
    EXPECT_EQ(p.result(), QDialog::Accepted);
}

// The picker only shows: its marks and the caption row are fixed, nothing is typed, the symbols stand bold and no
// cell is coloured (not even the current one).
TEST_P(Picker, TheGridOnlyShowsWithFixedMarksAndBoldSymbols)
{
    TFQCC_0005_LOAD p;
    p.Grid_Init();
    QcGridModel& g = *p.e_gr->model();
    const struct
    {
        const char* col;
        int row;
        bool fixed, bold;
    } cases[] = {
        {"기호", 1, true, true},     {"B_MARK", 5, true, false}, {"A_MARK", 2, true, false},
        {"C_MARK", 8, true, false},  {"규격명", 0, true, false}, {"ITEM_CD", 3, true, false},
        {"규격명", 1, false, false}, {"A", 1, false, false},     {"C", 8, false, false},
    };
    g.setCurrentCell(Grid_ColByName(g, QStringLiteral("A")), 1);
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.col) + " " + std::to_string(c.row));
        const int col = Grid_ColByName(g, QString::fromUtf8(c.col));
        ASSERT_GE(col, 0);
        EXPECT_EQ(p.e_gr->cellFixed(col, c.row), c.fixed);
        EXPECT_FALSE(p.e_gr->cellEditable(col, c.row));
        QcGrid::CellStyle st;
        p.e_gr->getCellColor(col, c.row, st);
        EXPECT_EQ(st.bold, c.bold);
        EXPECT_FALSE(st.background.isValid());
    }
}

QC_INSTANTIATE_DB_SUITE(Picker);

} // namespace

} // namespace lookups_grading_moisture_picker_test
