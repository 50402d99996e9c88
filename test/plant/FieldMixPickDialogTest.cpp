// The two field-mix pickers as their callers use them: silently (layout, load, read the grid) and as a dialog through
// ExecDialog (shown, loaded from its labels, read after "확인", nothing after "취소").
#include "common/CellRules.h"
#include "common/FormFixture.h"
#include "common/Shots.h"
#include "framework/core/GridAccess.h"
#include "plant/weighing/TFQCC_0006_LOAD.h"
#include "widgets/QcGrid.h"

#include <QLabel>

namespace plant_field_mix_pick_dialog_test {

using namespace Qt::StringLiterals;

namespace {

// The seeded row and the lookups share these two keys, so a lookup that misses can only miss on
// time or plant.
const QString kD = u"D"_s, kS = u"S"_s;

class FieldMixPicker : public qctest::FormFixture
{
protected:
    // One record, taken at 09:00 for plant 1호기, serves the whole suite: a lookup at 09:30 or 10:00
    // finds it and one at 08:59 does not. The measured values all differ, so a value put in the
    // wrong cell is noticed.
    void seed(qcdb::QcDatabase& db) override
    {
        db.exec("INSERT INTO QM_QCC_0006 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, INSPT_DT, INSPT_TIME, BP_DIV, "
                "S1_ITEM_NM, S1_ITEMG_NM, BG2_ITEM_CD, BG2_ITEM_NM, BG2_ITEMG_NM, A0, B1, C0, D1, G3_IN_S2, S4_IN_G1) "
                "VALUES (?, ?, '1-52P', 'F1', '2026-05-01', '09:00', '1호기', '모래', '세척사', 'GR', '자갈', '자갈', "
                "'3.25', '4.5', '5.5', '0.7', '2.5', '1.25')",
                {kD, kS});
    }
    // Cells are read by column name because the two layouts have different columns; row 0 holds
    // the captions and records start at row 1.
    static QString at(const FieldMixPickDialog& p, const QString& col, int row)
    {
        return Grid_GetCellByCol(*p.e_gr->model(), col, row);
    }
};

TEST_P(FieldMixPicker, SilentUseLaysOutAndFillsTheGrid)
{
    TFQCC_0006_LOAD five;
    five.Grid_Init();
    // The query time is 09:30 but the grid must show 09:00, the time of the record found and not
    // the time asked for.
    five.Data_Load(kD, kS, u"2026-05-01"_s, u"09:30"_s, u"1호기"_s);
    EXPECT_TRUE(five.e_gr->isEnabled());
    const QStringList names = five.e_gr->model()->columnHeaders();
    EXPECT_EQ(names.mid(0, 11),
              QStringList({"", "작업일자", "측정시간", "기호", "규격명", "B_MARK", "B", "A_MARK", "A", "C_MARK", "C"}))
        << "B before A";
    EXPECT_EQ(at(five, u"B_MARK"_s, 0), "5mm체 통과율");
    EXPECT_EQ(at(five, u"기호"_s, 6), "40G");
    // Rows 1 to 4 carry a in the A columns, rows 5 to 8 carry b in the B columns, and the C
    // columns carry c above and d below. The suffix counts from the first row of its group: row 2
    // is a1, row 6 is b1 and row 8 is d3.
    EXPECT_EQ(at(five, u"A_MARK"_s, 2), "a1= ");
    EXPECT_EQ(at(five, u"B_MARK"_s, 6), "b1= ");
    EXPECT_EQ(at(five, u"C_MARK"_s, 8), "d3= ");
    EXPECT_EQ(at(five, u"작업일자"_s, 1), "2026-05-01");
    EXPECT_EQ(at(five, u"측정시간"_s, 1), "09:00");
    EXPECT_EQ(at(five, u"규격명"_s, 1), "모래/세척사");
    EXPECT_EQ(at(five, u"A"_s, 1), "3.25");
    EXPECT_EQ(at(five, u"C"_s, 1), "5.5");
    // B1 and D1 both land on row 6, the second coarse row, in columns B and C.
    EXPECT_EQ(at(five, u"B"_s, 6), "4.5");
    EXPECT_EQ(at(five, u"C"_s, 6), "0.7");
    EXPECT_EQ(at(five, u"ITEM_CD"_s, 6), "GR");
    // Item and group are both 자갈 in the seed and the name appears once, while the differing pair
    // in row 1 is joined with a slash.
    EXPECT_EQ(at(five, u"규격명"_s, 6), "자갈");

    TFQCC_0006_7_LOAD cross;
    cross.Grid_Init();
    cross.Data_Load(kD, kS, u"2026-05-01"_s, u"09:30"_s, QString());
    EXPECT_TRUE(cross.e_gr->isEnabled()) << "any plant for an empty one";
    EXPECT_EQ(at(cross, u"SG1_MARK"_s, 0), "잔유율 및 통과율 (%)");
    EXPECT_EQ(at(cross, u"SG3_MARK"_s, 2), "S2속G3");
    EXPECT_EQ(at(cross, u"SG4_MARK"_s, 5), "G1속S4");
    // The row is the material examined and the column the size found in it: G3_IN_S2 goes to row 2
    // under SG3, S4_IN_G1 to row 5 under SG4.
    EXPECT_EQ(at(cross, u"SG3"_s, 2), "2.5");
    EXPECT_EQ(at(cross, u"SG4"_s, 5), "1.25");
    EXPECT_EQ(Grid_ColByName(*cross.e_gr->model(), u"A"_s), -1);

    // Nothing at or before: the grid is disabled and its values stay empty, so a silent caller copies nothing.
    TFQCC_0006_LOAD early;
    early.Grid_Init();
    early.Data_Load(kD, kS, u"2026-05-01"_s, u"08:59"_s, u"1호기"_s);
    EXPECT_FALSE(early.e_gr->isEnabled());
    EXPECT_EQ(at(early, u"A"_s, 1), "");
    EXPECT_EQ(at(early, u"A_MARK"_s, 1), "a = ") << "the layout and marks stay";
    // The silent helper reports the same miss through found, which a caller can test before it
    // copies lines.
    EXPECT_FALSE(plant::fieldMixPickSilent(nullptr, plant::FieldMixPickLayout::FiveMm, kD, kS, u"2026-05-01"_s,
                                           u"08:59"_s, u"1호기"_s)
                     .found);
}

TEST_P(FieldMixPicker, DialogLoadsFromItsLabelsAndIsReadOnlyAfterOk)
{
    qctest::DialogAnswers answers;
    QString title;
    QString shownA;
    int answer = QDialog::Accepted;
    // The handler captures by reference, so changing answer later makes this same handler cancel
    // the second dialog. Title and cell are copied out while the dialog is still open.
    answers.dialogs([&](QDialog* d) {
        d->show();
        title = d->windowTitle();
        // The cast is unchecked, so this handler fits only while the pickers are the only dialogs
        // opened in this test.
        auto* p = static_cast<FieldMixPickDialog*>(d);
        shownA = at(*p, u"A"_s, 1);
        qctest::grab(d, d->objectName());
        d->hide();
        return answer;
    });
    plant::FieldMixPick pick;
    EXPECT_TRUE(plant::fieldMixPickDialog(nullptr, plant::FieldMixPickLayout::FiveMm, kD, kS, u"2026-05-01"_s,
                                          u"10:00"_s, u"1호기"_s, &pick));
    EXPECT_EQ(title, "골재 입도및 표면수 자료(현장배합에 등록되어 있는자료) ");
    EXPECT_EQ(shownA, "3.25");
    EXPECT_TRUE(pick.found);
    EXPECT_EQ(pick.lines[0].a, "3.25");

    answer = QDialog::Rejected;
    plant::FieldMixPick untouched;
    EXPECT_FALSE(plant::fieldMixPickDialog(nullptr, plant::FieldMixPickLayout::CrossContents, kD, kS, u"2026-05-01"_s,
                                           u"10:00"_s, QString(), &untouched));
    EXPECT_EQ(title, " ") << "the cross-content picker keeps its caller's title";
    // The 10:00 lookup has a record to find, so the empty pick comes from the cancel and not from
    // a miss.
    EXPECT_FALSE(untouched.found);
}

// The picker's grid is only looked at: every cell is read-only, the marks stand right of their values as fixed cells
// (in the five-mm layout the fine rows' b and the coarse rows' a are empty blocks drawn as ordinary cells), the
// values are centred.
TEST_P(FieldMixPicker, CellsOfBothLayouts)
{
    // Neither Grid_Init nor Data_Load is called here, so the columns and cell rules must already
    // exist after construction.
    TFQCC_0006_LOAD five;
    TFQCC_0006_7_LOAD cross;
    // The rule text carries the alignment as a decimal flag value: right with vertical centre is 2
    // + 128 = 130, centre is 4 + 128 = 132.
    const QString right = QString::number(int(Qt::AlignRight | Qt::AlignVCenter));
    const QString centre = QString::number(int(Qt::AlignCenter));
    const struct
    {
        FieldMixPickDialog* picker;
        const char* column;
        int row;
        QString rule;
    } cells[] = {
        {&five, "작업일자", 0, u"fixed"_s},
        {&five, "작업일자", 1, u"locked text"_s},
        {&five, "기호", 1, u"fixed"_s},
        {&five, "규격명", 3, u"locked text"_s},
        {&five, "B_MARK", 1, u"locked text align="_s + right},
        {&five, "B_MARK", 5, u"fixed"_s},
        {&five, "B", 5, u"locked text align="_s + centre},
        {&five, "A_MARK", 4, u"fixed"_s},
        {&five, "A_MARK", 8, u"locked text align="_s + right},
        {&five, "A", 1, u"locked text align="_s + centre},
        {&five, "C_MARK", 2, u"fixed"_s},
        {&five, "C", 7, u"locked text align="_s + centre},
        {&cross, "작업일자", 1, u"locked text"_s},
        {&cross, "기호", 1, u"locked text"_s},
        {&cross, "SG1_MARK", 1, u"fixed"_s},
        {&cross, "SG4_MARK", 8, u"fixed"_s},
        {&cross, "SG2", 3, u"locked text align="_s + centre},
        {&cross, "C_MARK", 6, u"fixed"_s},
        {&cross, "C", 6, u"locked text align="_s + centre},
    };
    for (const auto& c : cells) {
        const int col = Grid_ColByName(*c.picker->e_gr->model(), QString::fromUtf8(c.column));
        // A column name missing from the layout gives -1, so the test stops here before using it
        // as an index.
        ASSERT_GE(col, 0) << c.column;
        EXPECT_EQ(qctest::cellRule(c.picker->e_gr, col, c.row), c.rule)
            << c.picker->objectName().toStdString() << " " << c.column << " " << c.row;
    }
}

QC_INSTANTIATE_DB_SUITE(FieldMixPicker);

} // namespace

} // namespace plant_field_mix_pick_dialog_test
