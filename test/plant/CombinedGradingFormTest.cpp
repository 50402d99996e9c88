// The combined grading form on every backend: a record made, filled and saved through the form reads back as typed,
// with its sieve rows numbered as the record keeps them; picking the same grade again changes nothing; the
// final ratios as typed and as loaded; the pull's refusals; and every print of the record.
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "common/PrintCheck.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/quality/core/ItemTree.h"
#include "lookups/TFB_POP.h"
#include "plant/aggregate/PAS_QCC_0016_01.h"
#include "plant/aggregate/core/AggregateTestProcedures.h"
#include "plant/aggregate/core/CombinedGradingProcedures.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QFileInfo>
#include <QImage>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QTreeWidgetItemIterator>

namespace plant_combined_grading_form_test {

namespace {

const QString kD = "000000000", kS = "00001";
const QString kSand = "1001"; // 세척사(서해 태안), a fine-aggregate grade

class CombinedGradingForm : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerItemTreeProcedures();
        registerAggregateTestProcedures();
        registerCombinedGradingProcedures();
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        saved = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [this](Report& r, QWidget*) {
            ++previews;
            file = QFileInfo(r.fileName()).fileName();
            pages = int(r.preparedPages().size());
            if (ReportMemo* m = r.findMemo("chea13"))
                chea13End = (m->left + m->width) / fr1cm;
            if (checkPrint)
                qctest::expectReadablePrint(r,
                                            qctest::keptPath((pdfName.isEmpty() ? QStringLiteral("print") : pdfName) +
                                                             (GetParam() == "SQLite" ? "" : "_pg") + ".pdf"));
            else if (!pdfName.isEmpty())
                exportReportPdf(r, qctest::keptPath(pdfName + ".pdf"));
        };
    }
    void TearDown() override
    {
        RecordForm::ShowPreview = saved;
        FormFixture::TearDown();
    }

    TFQCC_0016_01* open() { return openForm<TFQCC_0016_01>("QCC_0016_01", "골재합성입도", kD, kS); }
    static QcGridModel& m(QcGrid* g) { return *g->model(); }
    static QString cell(QcGrid* g, const QString& col, int row) { return Grid_GetCellByCol(m(g), col, row); }
    static QString at(QcGrid* g, const QString& col, const QString& row)
    {
        return Grid_GetCellByRow(m(g), Grid_ColByName(m(g), col), row);
    }
    static void typeAt(QcGrid* g, int c, int r, const QString& value)
    {
        m(g).setCurrentCell(c, r);
        m(g).setCellText(c, r, value);
        emit g->cellChanged(c, r);
    }
    static void typeNamed(QcGrid* g, const QString& col, const QString& row, const QString& value)
    {
        const int c = Grid_ColByName(m(g), col), r = Grid_RowByName(m(g), row);
        ASSERT_GE(c, 0);
        ASSERT_GE(r, 0);
        typeAt(g, c, r, value);
    }
    static QTreeWidgetItem* node(QTreeWidget* tree, const QString& itemCd)
    {
        for (QTreeWidgetItemIterator it(tree); *it; ++it)
            if ((*it)->childCount() == 0 && QString::number(TreeNode_Data(*it).ITEM_CD) == itemCd)
                return *it;
        return nullptr;
    }
    // The sieve rows of the grid (above the pan).
    static QList<int> sieveRows(TFQCC_0016_01* f)
    {
        QList<int> out;
        for (int r = 2; r < m(f->c_gr).rowCount(); ++r) {
            if (cell(f->c_gr, "체크기", r).toUpper().contains("PAN"))
                break;
            out << r;
        }
        return out;
    }
    static int panRow(TFQCC_0016_01* f) { return sieveRows(f).isEmpty() ? -1 : sieveRows(f).last() + 1; }
    // Everything the record's grids show, for "reads back as typed" and "nothing changed".
    static QStringList shown(TFQCC_0016_01* f)
    {
        QStringList out;
        for (QcGrid* g : {f->a_gr, f->d_gr, f->c_gr, f->Sub_d_gr, f->h_gr})
            for (int r = 0; r < m(g).rowCount(); ++r)
                for (int c = 0; c < m(g).colCount(); ++c)
                    out << m(g).cellText(c, r);
        return out << f->Memo1->toPlainText();
    }
    // The masses of aggregate k typed through the sieve grid, from the first sieve down to the pan.
    static void typeMasses(TFQCC_0016_01* f, int k, const QStringList& masses)
    {
        f->setCurrentAggregate(k);
        const int c = Grid_ColByName(m(f->c_gr), "SIEVE_AMT");
        for (int i = 0; i < masses.size() && 2 + i < m(f->c_gr).rowCount(); ++i)
            typeAt(f->c_gr, c, 2 + i, masses[i]);
    }
    // A new record of two sands with typed masses, names and final ratios.
    void makeRecord(TFQCC_0016_01* f)
    {
        f->Btn_AddClick();
        ASSERT_FALSE(f->openCode().isEmpty());
        TCellColRow dt;
        Grid_NamedCell(m(f->a_gr), "INSPT_DT", dt);
        typeAt(f->a_gr, dt.Col, dt.Row, "2027-05-06");
        f->TV1DblClick(node(f->TV1, kSand));
        ASSERT_GE(sieveRows(f).size(), 5);
        typeNamed(f->d_gr, "자재1", "사용자재", "S1 세척사");
        typeNamed(f->d_gr, "자재2", "사용자재", "S2 부순모래");
        typeNamed(f->d_gr, "자재1", "비고", "서해");
        const int n = int(sieveRows(f).size());
        QStringList a1, a2;
        for (int i = 0; i <= n; ++i) {
            a1 << QString::number(i == 0 ? 0 : 40 + 10 * i);
            a2 << QString::number(i < 2 ? 0 : 25 * i);
        }
        typeMasses(f, 1, a1);
        typeMasses(f, 2, a2);
        f->AdvPageControl3->setCurrentWidget(f->AdvTabSheet4);
        typeNamed(f->Sub_d_gr, "자재1", "최종보정배합비", "60");
        typeNamed(f->Sub_d_gr, "자재2", "최종보정배합비", "40");
        f->Memo1->setPlainText("첫째 줄\r\n둘째 줄");
        f->AdvPageControl3->setCurrentWidget(f->AdvTabSheet2);
    }
    // A new record made as above and saved; answers the save's status.
    QString savedNewRecord(TFQCC_0016_01* f)
    {
        makeRecord(f);
        QString status;
        f->Record_Save(status);
        return status;
    }

    std::function<void(Report&, QWidget*)> saved;
    bool checkPrint = false; // each preview written to PDF and read back by text position
    int previews = 0;
    int pages = 0;
    double chea13End = 0;
    QString file;
    QString pdfName;
};

// A record made and saved through the form reads back as it was shown; its sieve rows are numbered from 0, the pan
// after a gap, the fineness-modulus row not saved.
TEST_P(CombinedGradingForm, SavedRecordReadsBackAsShown)
{
    auto* f = open();
    makeRecord(f);
    const QString code = f->openCode();
    EXPECT_TRUE(f->isModified());
    const QStringList before = shown(f);
    EXPECT_EQ(at(f->Sub_d_gr, "합계", "최종보정배합비"), "100");
    EXPECT_FALSE(at(f->Sub_d_gr, "자재1", "계산된배합비").trimmed().isEmpty());
    EXPECT_FALSE(Grid_GetNamed(m(f->a_gr), "LA_RE_JORIP").isEmpty());

    QString status;
    f->Record_Save(status);
    ASSERT_EQ(status, "성공") << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_FALSE(f->isModified());
    const int n = int(sieveRows(f).size());
    const qcdb::RowSet rows =
        raw->select("SELECT ORDNO, SIEVE_CD FROM QM_QCC_0016_SIEVE WHERE IN_CD = ? ORDER BY ORDNO", {code});
    ASSERT_EQ(rows.size(), n + 1);
    for (int i = 0; i < n; ++i)
        EXPECT_EQ(rows.text(i, "ORDNO").toInt(), i);
    EXPECT_EQ(rows.text(n, "ORDNO").toInt(), n + 2);
    EXPECT_EQ(rows.text(n, "SIEVE_CD"), "9000");

    f->Record_Load(code);
    EXPECT_EQ(shown(f), before);
    EXPECT_FALSE(f->isModified());
    EXPECT_EQ(cell(f->b_gr, "INSPT_DT", m(f->b_gr).currentRow()), "2027-05-06");
}

// What the database holds of a record: its header and its sieve rows, every column.
QStringList storedRecord(qcdb::QcDatabase& db, const QString& code)
{
    QStringList out;
    for (const char* sql : {"SELECT * FROM QM_QCC_0016 WHERE IN_CD = ?",
                            "SELECT * FROM QM_QCC_0016_SIEVE WHERE IN_CD = ? ORDER BY SIEVE_CD"}) {
        const qcdb::RowSet rs = db.select(sql, {code});
        for (int r = 0; r < rs.size(); ++r) {
            QStringList v;
            for (int c = 0; c < rs.columns.size(); ++c)
                v << (rs.rows[r][c].isNull() ? QStringLiteral("<null>") : rs.rows[r][c].toString());
            out << v.join('|');
        }
    }
    return out;
}

// Saving, printing and deleting one record leaves the others as they were; a grade of another sieve set takes the
// old set's rows with the save, so the record keeps exactly the sieves it shows.
TEST_P(CombinedGradingForm, OneRecordsSavePrintAndDeleteLeaveTheOthers)
{
    auto* f = open();
    const QString demo = f->openCode();
    makeRecord(f);
    QString status;
    f->Record_Save(status);
    ASSERT_EQ(status, "성공");
    const QString other = f->openCode();
    const QStringList demoBefore = storedRecord(*raw, demo), otherBefore = storedRecord(*raw, other);
    ASSERT_GT(demoBefore.size(), 1);
    ASSERT_GT(otherBefore.size(), 1);

    makeRecord(f);
    const QString code = f->openCode();
    f->Record_Save(status);
    ASSERT_EQ(status, "성공");
    f->TV1DblClick(node(f->TV1, "2001")); // a coarse grade: another sieve set
    f->setCurrentAggregate(1);
    typeAt(f->c_gr, Grid_ColByName(m(f->c_gr), "SIEVE_AMT"), 2, "15");
    f->Record_Save(status);
    ASSERT_EQ(status, "성공");
    QStringList shownSieves;
    for (int r : sieveRows(f))
        shownSieves << cell(f->c_gr, "SIEVE_CD", r);
    shownSieves << "9000";
    shownSieves.sort();
    QStringList storedSieves;
    const qcdb::RowSet rs =
        raw->select("SELECT SIEVE_CD FROM QM_QCC_0016_SIEVE WHERE IN_CD = ? ORDER BY SIEVE_CD", {code});
    for (int r = 0; r < rs.size(); ++r)
        storedSieves << rs.text(r, "SIEVE_CD");
    EXPECT_EQ(storedSieves, shownSieves);
    EXPECT_FALSE(storedSieves.contains("0170")); // a sand's sieve, not the gravel's
    f->Btn_Print1Click(f->Btn_Print1);
    EXPECT_EQ(previews, 1);
    EXPECT_EQ(storedRecord(*raw, demo), demoBefore);
    EXPECT_EQ(storedRecord(*raw, other), otherBefore);

    answers.boxes({MessageBox::Yes});
    f->Btn_DeleteClick();
    EXPECT_TRUE(storedRecord(*raw, code).isEmpty());
    EXPECT_EQ(storedRecord(*raw, demo), demoBefore);
    EXPECT_EQ(storedRecord(*raw, other), otherBefore);
}

// A save the database refuses part-way (a sieve row after the header) keeps nothing of it: the header as stored, the
// sieve rows as stored, one message, and the record still unsaved with what was typed.
TEST_P(CombinedGradingForm, ASaveRefusedAtItsSieveRowsKeepsTheRecordAsStored)
{
    auto* f = open();
    ASSERT_EQ(savedNewRecord(f), "성공");
    const QString code = f->openCode();
    const QStringList stored = storedRecord(*raw, code);
    typeNamed(f->d_gr, "자재1", "비고", "바뀐 비고");
    // A mass no grid cell takes, as a pulled test could bring it: the database refuses the row.
    Grid_SetCellByCol(m(f->c_gr), "SIEVE_AMT2", 3, "1a5");
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().value(0).contains("1a5")) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(at(f->d_gr, "자재1", "비고"), "바뀐 비고");
    EXPECT_EQ(storedRecord(*raw, code), stored);
}

// A record without a grade saves its header and no sieve rows.
TEST_P(CombinedGradingForm, RecordWithoutGradeSavesNoSieveRows)
{
    auto* f = open();
    f->Btn_AddClick();
    typeNamed(f->d_gr, "자재1", "사용자재", "S1");
    QString status;
    f->Record_Save(status);
    ASSERT_EQ(status, "성공");
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCC_0016_SIEVE WHERE IN_CD = ?", {f->openCode()}).toInt(), 0);
    EXPECT_EQ(raw->scalar("SELECT USE_ITEM_NM1 FROM QM_QCC_0016 WHERE IN_CD = ?", {f->openCode()}).toString(), "S1");
}

// Picking the grade the record has marks nothing and reloads nothing; another one reloads the sieves.
TEST_P(CombinedGradingForm, SameGradePickedAgainChangesNothing)
{
    auto* f = open();
    ASSERT_EQ(savedNewRecord(f), "성공");
    const QStringList before = shown(f);
    f->TV1DblClick(node(f->TV1, kSand));
    EXPECT_FALSE(f->isModified());
    EXPECT_EQ(shown(f), before);
}

// Final ratios: typed 30/25/25/20 sum to "100"; 33.333 shows one decimal; stored 12.345 loads as "12.3", 0 empty.
TEST_P(CombinedGradingForm, FinalRatiosAsTypedAndAsLoaded)
{
    auto* f = open();
    makeRecord(f);
    f->AdvPageControl3->setCurrentWidget(f->AdvTabSheet4);
    const QStringList typed{"30", "25", "25", "20"};
    for (int k = 1; k <= 4; ++k)
        typeNamed(f->Sub_d_gr, QString("자재%1").arg(k), "최종보정배합비", typed[k - 1]);
    EXPECT_EQ(at(f->Sub_d_gr, "합계", "최종보정배합비"), "100");
    typeNamed(f->Sub_d_gr, "자재1", "최종보정배합비", "33.333");
    EXPECT_EQ(at(f->Sub_d_gr, "자재1", "최종보정배합비"), "33.3");
    EXPECT_EQ(Grid_GetNamed(m(f->a_gr), "LA_RE_RATE1"), "33.3");
    typeNamed(f->Sub_d_gr, "자재4", "최종보정배합비", "16.7"); // a whole blend again: 33.3 + 25 + 25 + 16.7

    QString status;
    f->Record_Save(status);
    ASSERT_EQ(status, "성공");
    raw->exec("UPDATE QM_QCC_0016 SET LA_RE_RATE1 = 12.345, LA_RE_RATE2 = 0 WHERE IN_CD = ?", {f->openCode()});
    f->Record_Load(f->openCode());
    EXPECT_EQ(at(f->Sub_d_gr, "자재1", "최종보정배합비"), "12.3");
    EXPECT_EQ(at(f->Sub_d_gr, "자재2", "최종보정배합비"), "");
    EXPECT_EQ(Grid_GetNamed(m(f->a_gr), "LA_RE_RATE1"), "12.3");
    EXPECT_EQ(Grid_GetNamed(m(f->a_gr), "LA_RE_RATE2"), "");
}

// The final ratios of the aggregates in the blend add up to 100 to their one decimal, or the record is neither saved
// nor printed: the sum's cell shows the problem where the ratios are typed; the save, and the print of a record stored
// so, say the sum once and go no further. A record without final ratios has no final blend to check.
TEST_P(CombinedGradingForm, FinalRatiosThatMakeNoWholeAreRefused)
{
    const struct
    {
        QStringList ratios;
        QString sum; // as the sum's cell shows it
        bool off;
    } cases[] = {
        {{"60", "45"}, "105", true},
        {{"33.3", "33.3", "33.3"}, "99.9", true},
        {{"55", "45"}, "100", false},
        {{"33.3", "33.3", "33.4"}, "100", false},
        {{}, "0", false},
    };
    auto* f = open();
    makeRecord(f);
    QString status;
    f->Record_Save(status);
    ASSERT_EQ(status, "성공");
    const QString code = f->openCode();
    const int sumCol = Grid_ColByName(m(f->Sub_d_gr), "합계"),
              sumRow = Grid_RowByName(m(f->Sub_d_gr), "최종보정배합비");
    for (const auto& c : cases) {
        SCOPED_TRACE(c.ratios.join('+').toStdString());
        const QString said = "최종보정배합비 합이 100% 아닙니다(합계 " + c.sum + "%). 100%로 입력하세요!";
        f->Record_Load(code);
        f->AdvPageControl3->setCurrentWidget(f->AdvTabSheet4);
        for (int k = 1; k <= 4; ++k)
            typeNamed(f->Sub_d_gr, QString("자재%1").arg(k), "최종보정배합비", c.ratios.value(k - 1));
        EXPECT_EQ(at(f->Sub_d_gr, "합계", "최종보정배합비"), c.sum);
        QcGrid::CellStyle style;
        f->Sub_d_gr->getCellColor(sumCol, sumRow, style);
        QcGrid::CellStyle other;
        f->Sub_d_gr->getCellColor(sumCol, sumRow - 1, other);
        EXPECT_EQ(style.background != other.background, c.off);

        MessageBox::clear();
        f->Record_Save(status);
        EXPECT_EQ(status == "성공", !c.off);
        EXPECT_EQ(MessageBox::shownTexts(), c.off ? QStringList{said} : QStringList());
        EXPECT_EQ(f->isModified(), c.off);
        const double stored = raw->scalar("SELECT LA_RE_RATE1 FROM QM_QCC_0016 WHERE IN_CD = ?", {code}).toDouble();
        EXPECT_EQ(stored, c.off ? 60.0 : c.ratios.value(0).toDouble());

        // The same ratios stored by another way: the print says the sum and shows nothing.
        for (int k = 1; k <= 4; ++k)
            raw->exec(
                QString("UPDATE QM_QCC_0016 SET LA_RE_RATE%1 = ? WHERE IN_CD = ?").arg(k),
                {c.ratios.value(k - 1).isEmpty() ? QVariant() : QVariant(c.ratios.value(k - 1).toDouble()), code});
        f->Record_Load(code);
        f->AdvPageControl3->setCurrentWidget(f->AdvTabSheet2);
        MessageBox::clear();
        previews = 0;
        f->Btn_Print1Click(f->Btn_Print1);
        EXPECT_EQ(previews, c.off ? 0 : 1);
        EXPECT_EQ(MessageBox::shownTexts(), c.off ? QStringList{said} : QStringList());
    }
}

// Names and figures are never cut in the record's grids: each shown column is as wide as its widest text.
TEST_P(CombinedGradingForm, NamesAndFiguresStandWholeInTheirColumns)
{
    auto* f = open();
    typeNamed(f->d_gr, "자재1", "사용자재", "S2 부순모래(세종석산) 25mm 두 번째 야적장");
    f->AdvPageControl3->setCurrentWidget(f->AdvTabSheet4);
    f->AdvPageControl1->setCurrentWidget(f->AdvTabSheet15);
    for (QcGrid* g : {f->a_gr, f->d_gr, f->Sub_a_gr, f->Sub_d_gr, f->h_gr}) {
        const QcGridModel& gm = m(g);
        for (int r = 0; r < gm.rowCount(); ++r)
            for (int c = 0; c < gm.colCount(); ++c) {
                const QRect merged = gm.mergedRect(c, r);
                if (gm.colWidth(c) <= 0 || merged.width() != 1 || merged.topLeft() != QPoint(c, r) ||
                    gm.cellText(c, r).isEmpty())
                    continue;
                const GridCellProps* props = gm.propsIfAny(c, r);
                const QFontMetrics fm(g->cellFont(props && props->bold));
                const int need = fm.horizontalAdvance(gm.cellText(c, r).split('\n').first());
                EXPECT_GE(gm.colWidth(c) - 4, need)
                    << g->objectName().toStdString() << " " << r << "," << c << " " << gm.cellText(c, r).toStdString();
            }
    }
}

// The pull refuses a record of another work kind and one without a material, and changes nothing.
TEST_P(CombinedGradingForm, PullRefusals)
{
    auto* f = open();
    f->Btn_AddClick();
    const QStringList before = shown(f);
    MessageBox::clear();
    f->SpeedButton2Click();
    Grid_SetNamed(m(f->a_gr), "WORK_DIV", "공정관리용");
    f->SpeedButton2Click();
    EXPECT_EQ(MessageBox::shownTexts(),
              QStringList({"작업구분이 공정관리용을 설정되어 있어야 합니다!", "품명을 먼저 선택하세요!"}));
    Grid_SetNamed(m(f->a_gr), "WORK_DIV", "");
    EXPECT_EQ(shown(f), before);
}

// A pull through the form: the demo lot's two sands in falling fineness modulus, their masses per sieve, the lot's
// codes kept; the record is marked.
TEST_P(CombinedGradingForm, PullTakesTheLotsSands)
{
    auto* f = open();
    f->Btn_AddClick();
    Grid_SetNamed(m(f->a_gr), "WORK_DIV", "공정관리용");
    f->TV1DblClick(node(f->TV1, kSand));
    ASSERT_EQ(Grid_GetNamed(m(f->a_gr), "품명"), "잔골재");
    const QString lot = "QCC520260226000000003";
    answers.dialogs(qctest::popRowChosen("IN_CD", lot));
    f->SpeedButton2Click();
    EXPECT_EQ(Grid_GetNamed(m(f->a_gr), "LOAD_0005"), lot);
    EXPECT_EQ(Grid_GetNamed(m(f->a_gr), "USE_ITEM_NM1"), "S2 부순모래(세종석산)");
    EXPECT_EQ(Grid_GetNamed(m(f->a_gr), "USE_ITEM_NM2"), "S1 세척사(서해 태안)");
    EXPECT_EQ(at(f->d_gr, "자재1", "사용자재"), "S2 부순모래(세종석산)");
    int row0140 = -1;
    for (int r = 2; r < m(f->c_gr).rowCount(); ++r)
        if (cell(f->c_gr, "SIEVE_CD", r) == "0140")
            row0140 = r;
    ASSERT_GE(row0140, 2);
    EXPECT_EQ(cell(f->c_gr, "SIEVE_AMT1", row0140).toDouble(), 90);
    EXPECT_EQ(cell(f->c_gr, "SIEVE_AMT2", row0140).toDouble(), 15);
    EXPECT_EQ(cell(f->c_gr, "SIEVE_AMT", row0140).toDouble(), 90);
    EXPECT_FALSE(at(f->Sub_d_gr, "자재1", "계산된배합비").trimmed().isEmpty());
    EXPECT_TRUE(f->isModified());
}

// Every print of a record: the internal report, the three prints of the correction tab chosen by its page, the
// one-sheet report with its table closing up to 17.7 cm, and the blank form. PDFs go to the test's folder.
TEST_P(CombinedGradingForm, EveryPrintOfARecord)
{
    auto* f = open();
    ASSERT_FALSE(f->openCode().isEmpty()); // the demo record, opened first
    const bool pg = GetParam() != "SQLite";
    // Every print read back by text position: 7 pt or more, inside its cell, the cells of a row level.
    checkPrint = qctest::canReadPdfText();
    // Pictures of every tab of the demo record, when asked for.
    if (!qctest::shotDir().isEmpty() && !pg) {
        f->resize(1280, 860);
        int i = 0;
        for (auto [outer, inner] : {std::pair<QTabWidget*, QWidget*>{f->AdvPageControl2, f->AdvTabSheet10},
                                    {f->AdvPageControl2, f->AdvTabSheet11},
                                    {f->AdvPageControl1, f->AdvTabSheet5},
                                    {f->AdvPageControl1, f->AdvTabSheet8},
                                    {f->AdvPageControl1, f->AdvTabSheet9},
                                    {f->AdvPageControl1, f->AdvTabSheet15}}) {
            f->AdvPageControl3->setCurrentWidget(outer == f->AdvPageControl2 ? f->AdvTabSheet2 : f->AdvTabSheet4);
            outer->setCurrentWidget(inner);
            QApplication::processEvents();
            qctest::grab(f, QString("blend_%1_%2").arg(++i).arg(inner->objectName()));
        }
    }
    struct Case
    {
        QWidget* outer;
        QWidget* inner;
        const char* file;
        const char* pdf;
    };
    const Case cases[] = {
        {f->AdvTabSheet2, f->AdvTabSheet5, "레미콘합성입도시험.fr3", "internal"},
        {f->AdvTabSheet4, f->AdvTabSheet5, "레미콘합성비율결정도.fr3", "diagram"},
        {f->AdvTabSheet4, f->AdvTabSheet8, "레미콘합성입도곡선표보정전.fr3", "curve1"},
        {f->AdvTabSheet4, f->AdvTabSheet9, "레미콘합성입도곡선표보정후.fr3", "curve2"},
        {f->AdvTabSheet4, f->AdvTabSheet15, "레미콘합성입도혼합계산.fr3", "mixed"},
    };
    // Every print of the open record; PDFs named after the record (demo, made).
    auto printAll = [&](const QString& record) {
        MessageBox::clear();
        for (const Case& c : cases) {
            f->AdvPageControl3->setCurrentWidget(c.outer);
            f->AdvPageControl1->setCurrentWidget(c.inner);
            pdfName = pg ? QString() : record + "_" + QString::fromUtf8(c.pdf);
            previews = 0;
            f->Btn_Print1Click(f->Btn_Print1);
            EXPECT_EQ(previews, 1) << c.pdf;
            EXPECT_EQ(file, QString::fromUtf8(c.file)) << c.pdf;
            EXPECT_EQ(pages, 1) << c.pdf;
        }
        f->AdvPageControl3->setCurrentWidget(f->AdvTabSheet2);
        pdfName = pg ? QString() : record + "_onesheet";
        f->Batch_Print1Click(f->Batch_Print1);
        EXPECT_EQ(file, "레미콘합성입도시험한장인쇄.fr3");
        EXPECT_NEAR(chea13End, 17.7, 0.01);
        // Sieve captions carry their unit once.
        EXPECT_EQ(f->frxReport1->findMemo("chea1")->text, "10mm");
        EXPECT_EQ(Grid_GetCellByRow(*f->PR4_GR, Grid_ColByName(*f->PR4_GR, "통과율1"), "체크기"), "10mm");
        pdfName = pg ? QString() : record + "_blank";
        f->BinPrintClick();
        EXPECT_EQ(file, "레미콘합성입도시험.fr3");
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    };
    printAll("demo");
    ASSERT_EQ(savedNewRecord(f), "성공");
    printAll("made");
}

// Templates a site edited down to their bands and frames: every print of the record still previews.
TEST_P(CombinedGradingForm, TemplatesWithoutTheirNamedObjectsStillPrint)
{
    auto* f = open();
    const QString bare = qctest::bareTemplates(ReportPath, "레미콘합성*.fr3");
    ASSERT_FALSE(bare.isEmpty());
    ReportPath = bare;
    int expected = 0;
    for (QWidget* inner : {f->AdvTabSheet5, f->AdvTabSheet8, f->AdvTabSheet9, f->AdvTabSheet15}) {
        f->AdvPageControl3->setCurrentWidget(f->AdvTabSheet4);
        f->AdvPageControl1->setCurrentWidget(inner);
        f->Btn_Print1Click(f->Btn_Print1);
        EXPECT_EQ(previews, ++expected) << inner->objectName().toStdString();
    }
    f->AdvPageControl3->setCurrentWidget(f->AdvTabSheet2);
    f->Btn_Print1Click(f->Btn_Print1);
    f->Batch_Print1Click(f->Batch_Print1);
    f->BinPrintClick();
    EXPECT_EQ(previews, expected + 3) << MessageBox::shownTexts().join('|').toStdString();
}

// A missing template is named, and the report keeps nothing of an earlier print.
TEST_P(CombinedGradingForm, MissingTemplateIsNamed)
{
    auto* f = open();
    makeRecord(f);
    QString status;
    f->Record_Save(status);
    f->AdvPageControl3->setCurrentWidget(f->AdvTabSheet4);
    f->AdvPageControl1->setCurrentWidget(f->AdvTabSheet5);
    f->Btn_Print1Click(f->Btn_Print1);
    ASSERT_EQ(previews, 1);
    ReportPath = qctest::tempDir() + "/no-reports/";
    MessageBox::clear();
    f->AdvPageControl1->setCurrentWidget(f->AdvTabSheet8);
    f->Btn_Print1Click(f->Btn_Print1);
    EXPECT_EQ(previews, 1);
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::shownTexts()[0].contains("레미콘합성입도곡선표보정전.fr3"));
    EXPECT_EQ(f->frxReport1->pageCount(), 0);
}

// Every tab of the demo record as a user sees it; the pictures are kept when asked, so that a change of how the form
// is built can be compared picture by picture.
TEST_P(CombinedGradingForm, EveryTabDrawsTheDemoRecord)
{
    auto* f = open();
    f->resize(1036, 780);
    ASSERT_FALSE(f->openCode().isEmpty());
    for (QWidget* tab : {f->AdvTabSheet2, f->AdvTabSheet4}) {
        f->AdvPageControl3->setCurrentWidget(tab);
        const QImage shot = f->grab().toImage();
        EXPECT_FALSE(shot.isNull());
        qctest::keepShot(shot, "qcc0016-" + tab->objectName());
    }
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('|').toStdString();
    EXPECT_FALSE(f->isModified());
}

} // namespace

// What changes a saved record without a typed header edit marks its list row: the names, remarks, masses and ratios
// typed beside the header, the work kind chosen, another material grade, the remarks memo. Loading it again clears
// the mark.
TEST_P(CombinedGradingForm, ChangesBesideTheHeaderMarkTheListRow)
{
    auto* f = open();
    makeRecord(f);
    QString status;
    f->Record_Save(status);
    ASSERT_EQ(status, "성공") << MessageBox::shownTexts().join('|').toStdString();
    const QString code = f->openCode();
    const struct
    {
        const char* what;
        std::function<void()> act;
    } cases[] = {
        {"remark beside the blend", [&] { typeNamed(f->d_gr, "자재1", "비고", "남해"); }},
        {"sieve mass", [&] { typeMasses(f, 1, {"5"}); }},
        {"final ratio",
         [&] {
             f->AdvPageControl3->setCurrentWidget(f->AdvTabSheet4);
             typeNamed(f->Sub_d_gr, "자재1", "최종보정배합비", "55");
         }},
        {"work kind",
         [&] {
             TCellColRow work;
             Grid_NamedCell(m(f->a_gr), "WORK_DIV", work);
             ASSERT_GE(work.Col, 0);
             emit f->a_gr->comboChanged(work.Col, work.Row, 1, "공정관리용");
         }},
        {"material grade", [&] { f->TV1DblClick(node(f->TV1, "1002")); }},
        {"remarks", [&] { f->Memo1->setPlainText("셋째 줄"); }},
    };
    for (const auto& c : cases) {
        f->Record_Load(code);
        ASSERT_FALSE(f->currentRowMarked()) << c.what;
        c.act();
        EXPECT_TRUE(f->currentRowMarked()) << c.what;
    }
    f->Record_Load(code);
    EXPECT_FALSE(f->currentRowMarked());
}

QC_INSTANTIATE_DB_SUITE(CombinedGradingForm);

} // namespace plant_combined_grading_form_test
