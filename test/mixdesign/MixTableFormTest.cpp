// The table of specified mixes driven as a user would, on the demo site: the design list and its table, the searches,
// the prints (portrait, landscape, blank form), the CSV and the copy with its failure.
#include "common/DataModuleTest.h"
#include "common/FormFixture.h"
#include "common/Shots.h"
#include "framework/DateCalendar.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/records/RecordForm.h"
#include "master/core/MasterProcedures.h"
#include "mixdesign/MixTableDialogs.h"
#include "mixdesign/core/MixColumns.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/table/PAS_QCG_0002_01.h"
#include "mixdesign/table/PAS_QCG_0002_01_JUNSONG.h"
#include "qcdb/core/ProcCall.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QComboBox>
#include <QFile>
#include <QFileInfo>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>
#include <gtest/gtest.h>

namespace mixdesign_mix_table_form_test {

namespace {

const QString kDept = "000000000", kSite = "00001";

class MixTableForm : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        registerMixDesignProcedures();
        registerMasterProcedures();
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        saved = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [this](Report& r, QWidget*) {
            ++previews;
            file = QFileInfo(r.fileName()).fileName();
            texts.clear();
            for (const PreparedPage& p : r.preparedPages())
                for (const QStringList& line : preparedPageTextRows(p))
                    texts << line.join(' ');
            landscape = r.pageCount() > 0 && r.page(0)->landscape;
            box = r.findObject("KulJea_Box") && r.findObject("KulJea_Box")->visible;
            if (!pdfName.isEmpty())
                qctest::keepPdf(r, pdfName);
        };
    }
    void TearDown() override
    {
        RecordForm::ShowPreview = saved;
        FormFixture::TearDown();
    }
    TFQCG_0002_01* open()
    {
        auto* f = new TFQCG_0002_01;
        f->resize(1300, 800);
        return showForm(f, "QCG_0002_01", "시방배합표", kDept, kSite);
    }
    // More rows of the demo design (which holds serials 1 to 3): serials 4.. with the mix codes given, C1 and W1 only.
    void storeRows(const QStringList& mixes)
    {
        for (int i = 0; i < mixes.size(); ++i) {
            const int no = i + 4;
            raw->exec(
                "INSERT INTO QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, T_IN_CD, I_NO, SERKE_NO, "
                "SERKE_NO2, KIND, SERKE_CD, BEAHAPBI, W1, C1) VALUES (?, ?, '1-52P', "
                "'QCG202601050000000001', ?, ?, '2026-01', '1', '시방배합', ?, ?, '170', '350')",
                {kDept, kSite, QString("T_MORE_%1").arg(no), no, QString::number(no), mixes[i]});
        }
    }
    void siteTransferType(const QString& value)
    {
        QString code = raw->scalar("SELECT CFG_CD FROM BSCONFIG WHERE CFG_NM = '배합비전송처리'").toString();
        if (code.isEmpty()) {
            code = "9000000491";
            raw->exec("INSERT INTO BSCONFIG (CFG_CD, CFG_NM) VALUES (?, '배합비전송처리')", {code});
        }
        raw->exec("DELETE FROM BSCONFIG_SITE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CFG_CD = ?",
                  {kDept, kSite, code});
        raw->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, ?, ?)",
                  {kDept, kSite, code, value});
    }
    static QcGridModel& m(QcGrid* g) { return *g->model(); }

    std::function<void(Report&, QWidget*)> saved;
    int previews = 0;
    QString file, pdfName;
    QStringList texts;
    bool landscape = false, box = false;
};

} // namespace

TEST_P(MixTableForm, OpensOnTheDemoDesignWithItsTable)
{
    siteTransferType("Tarvo표준"); // as the demo site sends
    TFQCG_0002_01* f = open();
    QcGridModel& list = m(f->in_b_gr);
    EXPECT_EQ(Grid_GetNamed(m(f->in_t_gr), "사용유무"), "전체");
    EXPECT_EQ(Grid_GetNamed(m(f->in_t_gr), "START_DT"), "2000-01-01");
    // Only the specified design is listed; the header and the table show it.
    EXPECT_EQ(Grid_GetCellByCol(list, "SERKE_NO", 1), "2026-01");
    EXPECT_EQ(Grid_GetCellByCol(list, "SERKE_NO", 2), "");
    QcGridModel& h = m(f->Serke_Data_gr);
    EXPECT_EQ(Grid_GetCellByCol(h, "SERKE_NO", 1), "2026-01");
    EXPECT_EQ(Grid_GetCellByCol(h, "WBWC표시", 1), "W/C");
    QcGridModel& t = m(f->sb_table_in_gr);
    EXPECT_EQ(Grid_GetCellByCol(t, "BEAHAPBI", 1), "25-24-150");
    EXPECT_EQ(Grid_GetCellByCol(t, "AD1", 1), "2.06"); // "2자리"
    EXPECT_EQ(Grid_GetCellByCol(t, "C1", 2), "371");
    EXPECT_TRUE(t.isColHidden(Grid_ColByName(t, "C2")));
    EXPECT_FALSE(t.isColHidden(Grid_ColByName(t, "G1")));
    // The site sends in the standard format: the button shows, its hint the type. The other specified designs
    // are the copy targets (none on the demo).
    EXPECT_TRUE(f->Btn_BeahapJunsong->isVisibleTo(f));
    EXPECT_EQ(f->transferType(), "Tarvo표준");
    EXPECT_EQ(f->Tbl_JunSong_Cbo->count(), 0);
    qctest::grab(f, "mixtable-form");

    // The use flag "N" chosen lists nothing: the header and the table empty with every slot shown.
    emit f->in_t_gr->comboChanged(1, 0, 1, "N");
    EXPECT_EQ(Grid_GetCellByCol(list, "SERKE_NO", 1), "");
    EXPECT_EQ(Grid_GetCellByCol(h, "SERKE_NO", 1), "");
    EXPECT_EQ(Grid_GetCellByCol(t, "BEAHAPBI", 1), "");
    EXPECT_FALSE(t.isColHidden(Grid_ColByName(t, "C2")));

    // The transfer type is read again when the tab becomes current: emptied, the button goes; set, it comes back.
    siteTransferType("");
    emit f->in_t_gr->comboChanged(1, 0, 0, "전체");
    f->MyFormCurrenDataLoad();
    EXPECT_FALSE(f->Btn_BeahapJunsong->isVisibleTo(f));
    siteTransferType("누벨");
    f->MyFormCurrenDataLoad();
    EXPECT_TRUE(f->Btn_BeahapJunsong->isVisibleTo(f));
    EXPECT_EQ(f->transferType(), "누벨");
    EXPECT_EQ(Grid_GetCellByCol(t, "BEAHAPBI", 2), "25-27-150");
    // "배합비전송" opens the transfer dialog modally on the design number shown, with the site's context and type.
    int opened = 0;
    answers.dialogs([&](QDialog* d) {
        auto* dialog = qobject_cast<TFQCG_0002_01_JUNSONG*>(d);
        EXPECT_TRUE(dialog);
        if (!dialog)
            return 0;
        ++opened;
        EXPECT_EQ(dialog->designNumber(), "2026-01");
        EXPECT_EQ(dialog->transferType(), "누벨");
        EXPECT_EQ(dialog->MySubsiteCd, kSite);
        EXPECT_EQ(dialog->MyBuMunCode, kDept);
        return 0;
    });
    f->Btn_BeahapJunsong->click();
    EXPECT_EQ(opened, 1);
}

TEST_P(MixTableForm, SearchesSortAndCalendar)
{
    storeRows({"25-24-150", "25-30-150"});
    TFQCG_0002_01* f = open();
    QcGridModel& t = m(f->sb_table_in_gr);
    f->Serch_Edt->setText("4");
    f->Button2->click();
    EXPECT_EQ(t.currentRow(), 4);
    f->Serch_Edt->setText("44");
    f->Button2->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"찾으려면 일련No가 없습니다."}));

    // The same mix code twice: the pick list offers both, and the one picked becomes current.
    answers.dialogs([](QDialog* d) {
        auto* list = qobject_cast<TFQCG_0001_01_BEAHAP_LIST*>(d);
        EXPECT_TRUE(list);
        if (!list)
            return 0;
        EXPECT_EQ(Grid_GetCellByCol(*list->a_gr->model(), "SERKE_CD", 2), "4");
        list->a_gr->model()->setCurrentRow(2);
        return 1;
    });
    f->Button3->click();
    EXPECT_EQ(Grid_GetCellByCol(t, "SERKE_CD", t.currentRow()), "4");

    // Sorting by mix code, then design code.
    f->SortComboBox->setCurrentText("배합비");
    QStringList codes;
    for (int r = 1; r < t.rowCount(); ++r)
        codes << Grid_GetCellByCol(t, "SERKE_CD", r);
    EXPECT_EQ(codes, QStringList({"1", "4", "2", "5", "3"}));

    // The calendar marks the design dates of its month; a day chosen lists the period again.
    f->PCalendar1->markMonth("2026-01");
    EXPECT_TRUE(f->PCalendar1->markedDays().contains(QDate(2026, 1, 5)));
    f->PCalendar1->openAt(f->in_t_gr, 3, 0);
    f->PCalendar1->chooseDay(QDate(2026, 1, 6));
    EXPECT_EQ(Grid_GetNamed(m(f->in_t_gr), "START_DT"), "2026-01-06");
    EXPECT_EQ(Grid_GetCellByCol(m(f->in_b_gr), "SERKE_NO", 1), "");
}

TEST_P(MixTableForm, PrintsTickedRowsPortraitLandscapeAndBlank)
{
    storeRows({"25-30-150"});
    TFQCG_0002_01* f = open();
    QcGridModel& t = m(f->sb_table_in_gr);
    // Nothing ticked: every row prints and stays ticked; the demo's five materials print as 13 columns, portrait.
    pdfName = "mixtable-portrait";
    f->SpeedButton42->click();
    ASSERT_EQ(previews, 1);
    EXPECT_EQ(file, "레미콘시방배합표.fr3");
    EXPECT_FALSE(landscape);
    EXPECT_EQ(mixdesign::Table_TickedRows(t).size(), 4);
    const QString all = texts.join('\n');
    EXPECT_TRUE(all.contains("25-24-150")) << all.toStdString();
    EXPECT_TRUE(all.contains("25-30-150"));
    EXPECT_TRUE(all.contains("2026-01"));
    EXPECT_TRUE(all.contains("25G"));

    // Only the ticked row prints.
    mixdesign::Table_TickAll(t, false);
    t.setChecked(Grid_ColByName(t, "선택"), 2, true);
    pdfName.clear();
    f->SpeedButton42->click();
    EXPECT_FALSE(texts.join('\n').contains("25-24-150"));
    EXPECT_TRUE(texts.join('\n').contains("25-27-150"));

    // Fifteen materials in use print landscape.
    const QStringList fifteen = mixdesign::Mix_SlotColumns().mid(0, 15);
    QStringList sets;
    for (const QString& c : fifteen)
        sets << c + " = '1'";
    raw->exec("UPDATE QM_QCG_0001_TABLE SET " + sets.join(", ") + " WHERE T_IN_CD = 'T_MORE_4'");
    f->Table_Load();
    pdfName = "mixtable-landscape";
    f->SpeedButton42->click();
    EXPECT_EQ(file, "레미콘시방배합표_가로.fr3");
    EXPECT_TRUE(landscape);

    // The blank form: portrait, no rows, the approval box as the site's option says ("Y" on the demo site).
    pdfName = "mixtable-blank";
    f->BinPrintClick();
    EXPECT_EQ(file, "레미콘시방배합표.fr3");
    EXPECT_FALSE(landscape);
    EXPECT_TRUE(box);
    EXPECT_FALSE(texts.join('\n').contains("25-"));
    raw->exec("UPDATE BSCONFIG_SITE SET CFG_VAL = 'N' WHERE CFG_CD = '0000000260'");
    f->BinPrintClick();
    EXPECT_FALSE(box);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join('\n').toStdString();
}

TEST_P(MixTableForm, CsvIsTheTableAsShown)
{
    TFQCG_0002_01* f = open();
    const QString path = qctest::tempDir() + "/mixtable.csv";
    QFile::remove(path);
    f->SaveDialog1 = [] { return QString(); }; // cancelled: nothing written
    f->SpeedButton13->click();
    EXPECT_FALSE(QFile::exists(path));
    f->SaveDialog1 = [&] { return path; };
    f->SpeedButton13->click();
    QFile csv(path);
    ASSERT_TRUE(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QRegularExpression("\r?\n"), Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 4);
    const QStringList head = lines[0].split(',');
    const QStringList row1 = lines[1].split(',');
    ASSERT_EQ(head.size(), row1.size());
    EXPECT_EQ(head.value(0).trimmed(), "일련번호");
    EXPECT_EQ(row1[head.indexOf("AD1")], "2.06");
    EXPECT_EQ(row1[head.indexOf(" 배합비 ")], "25-24-150");
}

// The copy is the form's only write: it goes through its questions, and a failed call shows one message and leaves the
// ticks and the target as they were.
TEST_P(MixTableForm, CopyAndItsFailure)
{
    raw->exec("INSERT INTO QM_QCG_0001 (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, KIND, SERKE_NO, SERKE_NO2, SERKE_DT, "
              "UYN) VALUES (?, ?, '1-52P', 'QCG202602010000000009', '시방배합', '2026-09', '1', '2025-12-01', 'Y')",
              {kDept, kSite});
    TFQCG_0002_01* f = open();
    ASSERT_EQ(f->Tbl_JunSong_Cbo->count(), 1);
    EXPECT_EQ(f->Tbl_JunSong_Cbo->itemText(0), "2026-09 - 1");
    QcGridModel& t = m(f->sb_table_in_gr);
    // No target chosen.
    f->Tbl_JunSong_Cbo->setCurrentIndex(-1);
    f->Tbl_JunSong_Btn->click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"복사될 설계번호를 선택하세요!"}));
    MessageBox::clear();
    f->Tbl_JunSong_Cbo->setCurrentIndex(0);
    // The header box ticks every row.
    emit f->sb_table_in_gr->checkBoxClicked(Grid_ColByName(t, "선택"), 0, true);
    EXPECT_EQ(mixdesign::Table_TickedRows(t).size(), 3);

    qcdb::ProcRegistry::add("QM_QCG_0001_TABLE_UDT01_SP",
                            [](qcdb::ProcContext&) -> int { throw qcdb::DbError("디스크가 가득 찼습니다."); });
    EXPECT_EQ(f->Table_Copy("출력"), "에러");
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::shownTexts().value(0).contains("디스크가 가득 찼습니다."))
        << MessageBox::shownTexts().join('\n').toStdString();
    EXPECT_EQ(mixdesign::Table_TickedRows(t).size(), 3);
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCG_0001_TABLE WHERE IN_CD = 'QCG202602010000000009'").toInt(), 0);

    MessageBox::clear();
    registerMixDesignProcedures();
    EXPECT_EQ(f->Table_Copy("출력"), "성공");
    EXPECT_EQ(MessageBox::shownTexts(), QStringList({"복사등록 되었습니다!"}));
    EXPECT_EQ(raw->scalar("SELECT COUNT(*) FROM QM_QCG_0001_TABLE WHERE IN_CD = 'QCG202602010000000009'").toInt(), 3);
    // Copied again: the rows are there, asked about one by one.
    MessageBox::clear();
    answers.boxes({MessageBox::No, MessageBox::Yes, MessageBox::No});
    EXPECT_EQ(f->Table_Copy("출력"), "성공");
    EXPECT_EQ(MessageBox::shown().size(), 4);
    EXPECT_EQ(MessageBox::shown().value(0).caption, "경고");
}

QC_INSTANTIATE_DB_SUITE(MixTableForm);

} // namespace mixdesign_mix_table_form_test
