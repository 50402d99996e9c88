// A number far longer than any reading (a key held down in a reading cell) is refused where it is typed, in the grid of
// every kind of form: record forms, the forms that lay out their own grids, day forms and the ERP-facing ones. The
// message names the cell as the user sees it and says how long a reading may be; the cell keeps its reading, and a
// save afterwards neither stores the number nor names a column of a table.
#include "ShellFixture.h"
#include "framework/MessageBox.h"
#include "framework/TFmProgram.h"
#include "widgets/QcGrid.h"

#include <QAbstractButton>
#include <QRegularExpression>
#include <algorithm>
#include <gtest/gtest.h>

namespace shell_long_number_test {

namespace {

const QString kThirtyDigits = QStringLiteral("123456789012345678901234567890");

struct Case
{
    const char* program;
    const char* grid;
    const char* cell; // the cell's name as its messages give it
};

const Case kCases[] = {
    // Cells whose column is wider than a reading, or whose grid knows no column.
    {"QC0_0029_01", "d_gr", "전알칼리 1회"},
    {"QC0_0029_01", "d_gr", "응결시간 초결(길모어) 1회"}, // a trial that takes a time too, read by the form
    {"QCB_0001_01", "c_gr", "시료량 (V) 1회"},
    {"QCB_0001_01", "e_gr", "N1 1회"},
    {"QCB_0002_01", "c_gr", "B/P계량값 계량한 재료의 전체질량 (L) 1회"},
    {"QCB_0004_01", "c_gr", "시험 용기의 용적 (V) 시험값"},
    {"QCB_0004_01", "d_gr", "씻기분석값 공기량"},
    {"QCC_0003_01", "c_gr", "콘크리트 시료의 용적(용기의용적) 계산값"},
    {"QCC_0003_01", "e_gr", "측정값(%)"},
    {"QCC_0010_01", "e_gr", "S1 5mm체 남은율"},
    {"QCC_0013_01", "a_gr", "굵은골재표건밀도(B)"},
    {"QCC_0013_01", "c_gr", "공기량 시험에 사용한 용기의 용적(V) 앞부분 시료"},
    {"QCC_0005_01", "e_New_gr", "20G 1회 측정1 시료질량 m1(g)"}, // shows its figures with fixed decimals
    {"QCD_0001_01", "in_Kangdo7_gr", "7일 압축강도 n1"},         // a day form
    {"QCC_0017_02", "Ocha_gr", "S1"},
    // Cells held to a reading column already.
    {"QC0_0001_01", "c_gr", "10mm 남은량 (g)"},
    {"QCA_0002_01", "c_gr", "물의온도 1회"},
    {"QCC_0010_01", "d_gr", "1번째 배치(08:40) 용적(㎥)"},
    {"QCG_0001_01", "item_kijun_gr", "시멘트 1 사용량 (%)"},
};

// "<case index>@<backend>".
std::vector<std::string> caseParams()
{
    std::vector<std::string> out;
    for (const std::string& backend : qctest::testBackends())
        for (size_t i = 0; i < std::size(kCases); ++i)
            out.push_back(std::to_string(i) + '@' + backend);
    return out;
}

class LongNumberTest : public ShellFixture
{
protected:
    std::string backend() const override { return GetParam().substr(GetParam().find('@') + 1); }
    const Case& which() const { return kCases[std::stoul(GetParam().substr(0, GetParam().find('@')))]; }
};

// A message that names a cell by a column of a table ("SIEVE_AMT 항목은 …", "KANGDO7_1 항목은 …").
bool namesAColumn(const QString& said)
{
    static const QRegularExpression column(QStringLiteral("^[A-Z][A-Z0-9_]* 항목"));
    return column.match(said).hasMatch();
}

} // namespace

TEST_P(LongNumberTest, IsRefusedInTheCellByItsName)
{
    const Case& k = which();
    const QString id = QString::fromLatin1(k.program), name = QString::fromUtf8(k.cell);
    SCOPED_TRACE(id.toStdString() + " " + k.grid + " " + k.cell);
    const TNodeMenu node = menuNode(id, "NUM");
    ASSERT_TRUE(win->OpenProgram(node, id)) << MessageBox::shownTexts().join(u'|').toStdString();
    TFmProgram* form = TFmProgram::findOpen(id, node.MODULE_CD);
    ASSERT_NE(form, nullptr);
    auto* grid = form->findChild<QcGrid*>(QString::fromLatin1(k.grid));
    ASSERT_NE(grid, nullptr);
    QcGridModel& g = *grid->model();
    int col = -1, row = -1;
    for (int r = g.fixedRows(); r < g.rowCount() && col < 0; ++r)
        for (int c = g.fixedCols(); c < g.colCount() && col < 0; ++c)
            if (grid->cellEditable(c, r) && !grid->cellFixed(c, r) && grid->captionOf(c, r).simplified() == name)
                col = c, row = r;
    ASSERT_GE(col, 0) << "no cell named so";
    const QString before = g.cellText(col, row);

    MessageBox::clear();
    ASSERT_TRUE(g.setCurrentCell(col, row));
    grid->showEditor(&kThirtyDigits);
    ASSERT_TRUE(grid->isEditing());
    EXPECT_FALSE(grid->commitEdit());
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList{name + QStringLiteral(" 항목은 20자까지 입력할 수 있습니다. (입력한 글자 수: 30)")});
    // The editor keeps the number to be shortened; given up, the cell holds its reading.
    EXPECT_TRUE(grid->isEditing());
    grid->cancelEdit();
    EXPECT_EQ(g.cellText(col, row), before);

    // A save after it has no long number to store and no column to name.
    if (auto* save = form->findChild<QAbstractButton*>(QStringLiteral("Btn_Save")); save && save->isEnabled()) {
        MessageBox::clear();
        save->click();
        for (const QString& said : MessageBox::shownTexts()) {
            EXPECT_FALSE(namesAColumn(said)) << said.toStdString();
            EXPECT_FALSE(said.contains(kThirtyDigits)) << said.toStdString();
        }
    }
    if (col < g.colCount() && row < g.rowCount()) {
        EXPECT_NE(g.cellText(col, row), kThirtyDigits);
    }
    MessageBox::clear();
}

INSTANTIATE_TEST_SUITE_P(Case, LongNumberTest, ::testing::ValuesIn(caseParams()),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                             const Case& k = kCases[std::stoul(i.param.substr(0, i.param.find('@')))];
                             std::string name = std::string(k.program) + '_' + k.grid + '_' + i.param;
                             std::replace(name.begin(), name.end(), '@', '_');
                             return name;
                         });

} // namespace shell_long_number_test
