// The daily process-control log through its form on every backend: a log made, typed, saved and shown again with its
// day's tests, weighing check and the cycles and solids kept through the header; the refused and failing saves; the
// transport rows and the certification body by the site's options; the prints; the pages in their order and the three
// tabs as pictures.
#include "common/FormFixture.h"
#include "common/Shots.h"
#include "common/TableRows.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "plant/processlog/PAS_QCC_0014_01.h"
#include "plant/processlog/core/ProcessLogLayout.h"
#include "plant/processlog/core/ProcessLogPrint.h"
#include "plant/processlog/core/ProcessLogRecords.h"
#include "plant/weighing/core/DynamicLoadCheckDef.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QFile>
#include <QImage>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QToolButton>

namespace plant_process_log_form_test {

using namespace Qt::StringLiterals;

namespace {

const QString kD = u"000000000"_s, kS = u"00001"_s;
const processLog::LogKey kKey{kD, kS, u"1-52P"_s};

class ProcessLogForm : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        processLog::registerProcessLogProcedures();
        registerDynamicLoadCheckProcedures();
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        ReportPath = QString(QC_SOURCE_DIR) + "/reports/";
        saved = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [this](Report& r, QWidget*) {
            pages.clear();
            for (const PreparedPage& p : r.preparedPages()) {
                QHash<QString, QString> texts;
                for (const auto& item : p.items)
                    if (item->kind() == ComponentKind::Memo && item->visible)
                        texts.insert(item->name, static_cast<ReportMemo&>(*item).text);
                pages.append(texts);
            }
            if (!pdf.isEmpty() && GetParam() == "SQLite")
                qctest::keepPdf(r, pdf);
        };
    }
    void TearDown() override
    {
        RecordForm::ShowPreview = saved;
        FormFixture::TearDown();
    }

    TFQCC_0014_01* open() { return openForm<TFQCC_0014_01>(u"QCC_0014_01"_s, u"공정관리일지"_s, kD, kS); }
    static QcGridModel& m(QcGrid* g) { return *g->model(); }
    static void typeNamed(QcGrid* g, const QString& name, const QString& value)
    {
        TCellColRow rec;
        Grid_NamedCell(m(g), name, rec);
        ASSERT_GE(rec.Col, 0) << name.toStdString();
        m(g).setCurrentCell(rec.Col, rec.Row);
        m(g).setCellText(rec.Col, rec.Row, value);
        emit g->cellChanged(rec.Col, rec.Row);
    }
    static void typeDay(TFQCC_0014_01* f, const QString& column, const QString& row, const QString& value)
    {
        const int c = Grid_ColByName(m(f->J_GR), column), r = Grid_RowByName(m(f->J_GR), row);
        ASSERT_GE(c, 0);
        ASSERT_GE(r, 0);
        m(f->J_GR).setCurrentCell(c, r);
        m(f->J_GR).setCellText(c, r, value);
        emit f->J_GR->cellChanged(c, r);
    }
    static QString day(TFQCC_0014_01* f, const QString& column, const QString& row)
    {
        return m(f->J_GR).cellText(Grid_ColByName(m(f->J_GR), column), Grid_RowByName(m(f->J_GR), row));
    }
    static QString head(TFQCC_0014_01* f, const QString& name) { return Grid_GetNamed(m(f->a_gr), name); }
    static QString item(TFQCC_0014_01* f, const QString& name) { return Grid_GetNamed(m(f->c_gr), name); }
    void siteOption(const QString& cfg, const QString& value)
    {
        raw->exec(u"DELETE FROM BSCONFIG_SITE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CFG_CD = ?"_s, {kD, kS, cfg});
        if (!value.isNull())
            raw->exec(
                u"INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, CFG_VAL) VALUES (?, ?, ?, ?, ?)"_s,
                {kD, kS, u"한빛레미콘 세종공장"_s, cfg, value});
    }
    // A new log of the day of the demo dynamic-load inspection, typed in every part of the form.
    void makeLog(TFQCC_0014_01* f)
    {
        f->Btn_AddClick();
        ASSERT_FALSE(f->openCode().isEmpty());
        typeNamed(f->a_gr, u"INSPT_DT"_s, u"2026-03-12"_s);
        typeNamed(f->a_gr, u"LOTNO"_s, u"L-260312-1"_s);
        typeNamed(f->a_gr, u"LOTSIZE"_s, u"450"_s);
        typeDay(f, u"관리주기"_s, u"골재1오전"_s, u"1회/일\n오전·오후"_s);
        typeDay(f, u"관리주기"_s, u"고형분율오전"_s, u"2회/일"_s);
        typeDay(f, u"통과율작업시간"_s, u"고형분율오전"_s, u"1.2"_s);
        typeDay(f, u"통과율작업시간"_s, u"고형분율오후"_s, u"1.4"_s);
        typeNamed(f->k_gr, u"관리주기"_s, u"1회/월"_s);
        typeNamed(f->c_gr, u"ST_LD_CYCLE"_s, u"1회/6개월"_s);
        typeNamed(f->c_gr, u"MIX2_ST"_s, u"25-24-150"_s);
        typeNamed(f->c_gr, u"MIX2_MIXTIME"_s, u"60"_s);
        typeNamed(f->c_gr, u"CARRYT_MEMO"_s, u"90분 이내"_s);
        typeNamed(f->c_gr, u"UB2_DEC"_s, u"적합"_s);
        f->Memo1->setPlainText(u"오후 2시 믹서 점검"_s);
    }

    std::function<void(Report&, QWidget*)> saved;
    QList<QHash<QString, QString>> pages;
    QString pdf;
};

TEST_P(ProcessLogForm, LogTypedSavedAndShownAgainWithItsDay)
{
    TFQCC_0014_01* f = open();
    makeLog(f);
    EXPECT_EQ(head(f, u"V_DIV"_s), u"1"_s);
    EXPECT_EQ(item(f, u"M_DT_ST"_s), u"2026-03-12"_s) << "the date is the date-of-manufacture standard";
    // The day: the newest aggregate test on or before the date, the inspection of that date.
    EXPECT_EQ(day(f, u"작업일자"_s, u"골재1오전"_s), u"2026-03-05"_s);
    EXPECT_EQ(day(f, u"작업일자"_s, u"고형분율오전"_s), u"2026-03-12"_s);
    EXPECT_EQ(Grid_GetNamed(m(f->k_gr), u"작업일자"_s), u"2026-03-12"_s);
    EXPECT_FALSE(Grid_GetNamed(m(f->k_gr), u"1회C1"_s).isEmpty());
    EXPECT_EQ(day(f, u"관리주기"_s, u"골재1오전"_s), u"1회/일\n오전·오후"_s) << "a date edit keeps the typed cycle";
    EXPECT_TRUE(f->isModified());

    const QString code = f->openCode();
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join(u'|').toStdString();
    EXPECT_FALSE(f->isModified());
    const qcdb::RowSet stored = processLog::logRead(*raw, kKey, code);
    ASSERT_EQ(stored.size(), 1);
    EXPECT_EQ(stored.text(0, u"IPDO_CYCLE"_s), u"1회/일\n오전·오후"_s);
    EXPECT_EQ(stored.text(0, u"SOLID_C_CYCLE"_s), u"2회/일"_s);
    EXPECT_EQ(stored.text(0, u"SOLID_C_M"_s), u"1.2"_s);
    EXPECT_EQ(stored.text(0, u"SOLID_C_A"_s), u"1.4"_s);
    EXPECT_EQ(stored.text(0, u"JEAROW_CYCLE"_s), u"1회/월"_s);
    EXPECT_EQ(stored.text(0, u"SPMEMO"_s), u"오후 2시 믹서 점검"_s);
    EXPECT_EQ(stored.text(0, u"MIX2_MIXTIME"_s), u"60"_s);
    EXPECT_EQ(stored.text(0, u"M_DT_ST"_s), u"2026-03-12"_s);
    // After the save the record is shown as stored: the five values stand in the refilled day grids again.
    EXPECT_EQ(day(f, u"관리주기"_s, u"골재1오전"_s), u"1회/일\n오전·오후"_s);
    EXPECT_EQ(day(f, u"통과율"_s, u"고형분율오후"_s), u"1.4"_s);
    EXPECT_EQ(Grid_GetNamed(m(f->k_gr), u"관리주기"_s), u"1회/월"_s);
    EXPECT_EQ(Grid_GetNamed(m(f->k_gr), u"작업일자"_s), u"2026-03-12"_s);
    // The list row shows the header; its print tick column holds no text.
    QcGridModel& b = m(f->b_gr);
    EXPECT_EQ(Grid_GetCellByCol(b, u"INSPT_DT"_s, 1), u"2026-03-12"_s);
    EXPECT_EQ(Grid_GetCellByCol(b, u"LOTSIZE"_s, 1), u"450"_s);
    EXPECT_EQ(Grid_GetCellByCol(b, u"선택"_s, 1), QString());

    // Opened again from the list: everything as typed, nothing marked.
    f->Record_Load(QString());
    EXPECT_TRUE(item(f, u"UB2_DEC"_s).isEmpty());
    f->Record_Load(code);
    EXPECT_EQ(item(f, u"UB2_DEC"_s), u"적합"_s);
    EXPECT_EQ(item(f, u"혼합시간"_s), u"혼합시간(초)"_s) << "captions survive the clear";
    EXPECT_EQ(f->Memo1->toPlainText(), u"오후 2시 믹서 점검"_s);
    EXPECT_EQ(day(f, u"통과율작업시간"_s, u"고형분율오전"_s), u"1.2"_s);
    EXPECT_FALSE(f->isModified());

    // An erased entry stays erased.
    typeNamed(f->c_gr, u"CARRYT_MEMO"_s, QString());
    f->Btn_SaveClick();
    EXPECT_EQ(processLog::logRead(*raw, kKey, code).text(0, u"CARRYT_MEMO"_s), QString());
}

// Two logs, each saved after an edit of its own: the other log, and the day's tests and inspections the log only
// shows, stay exactly as stored; each log then prints its own stored entries.
TEST_P(ProcessLogForm, SavingOneLogLeavesTheOtherAsItWas)
{
    TFQCC_0014_01* f = open();
    const QString demo = raw->scalar(u"SELECT MIN(IN_CD) FROM QM_QCC_0014 WHERE 부문코드 = ?"_s, {kD}).toString();
    ASSERT_FALSE(demo.isEmpty()) << "the demo log is the neighbour";
    makeLog(f);
    const QString mine = f->openCode();
    f->Btn_SaveClick();
    ASSERT_FALSE(f->isModified()) << MessageBox::shownTexts().join(u'|').toStdString();
    const QStringList key = {u"IN_CD"_s};
    const QStringList rowKey = {u"IN_CD"_s, u"SUB_IN_CD"_s};
    int n = 0;
    for (const QString& code : {mine, demo, mine}) {
        SCOPED_TRACE(code.toStdString());
        f->Record_Load(code);
        ASSERT_EQ(f->openCode(), code);
        const auto logs = qctest::tableRows(*raw, u"QM_QCC_0014"_s, key);
        const auto inspections = qctest::tableRows(*raw, u"QM_QCC_0009"_s, key);
        const auto weighings = qctest::tableRows(*raw, u"QM_QCC_0009_DETAIL"_s, rowKey);
        const QString memo = u"고침 %1"_s.arg(++n);
        typeNamed(f->c_gr, u"CARRYT_MEMO"_s, memo);
        ASSERT_TRUE(f->isModified());
        MessageBox::clear();
        f->Btn_SaveClick();
        ASSERT_FALSE(f->isModified()) << MessageBox::shownTexts().join(u'|').toStdString();
        EXPECT_EQ(qctest::changedNeighbours(logs, qctest::tableRows(*raw, u"QM_QCC_0014"_s, key), {code}),
                  QStringList{});
        EXPECT_EQ(qctest::changedNeighbours(inspections, qctest::tableRows(*raw, u"QM_QCC_0009"_s, key), {}),
                  QStringList{});
        EXPECT_EQ(qctest::changedNeighbours(weighings, qctest::tableRows(*raw, u"QM_QCC_0009_DETAIL"_s, rowKey), {}),
                  QStringList{});
        EXPECT_EQ(processLog::logRead(*raw, kKey, code).text(0, u"CARRYT_MEMO"_s), memo);
    }
    // Each log prints its own stored lot and entries, whichever was saved last.
    for (const QString& code : {demo, mine}) {
        SCOPED_TRACE(code.toStdString());
        f->Record_Load(code);
        f->Btn_Print1Click(f->Btn_Print1);
        ASSERT_EQ(pages.size(), 1);
        const qcdb::RowSet stored = processLog::logRead(*raw, kKey, code);
        EXPECT_EQ(pages[0].value(u"A_GR_LOTNO"_s), stored.text(0, u"LOTNO"_s));
        EXPECT_EQ(pages[0].value(u"C_GR_CARRYT_MEMO"_s), stored.text(0, u"CARRYT_MEMO"_s));
    }
}

// The demo log opens with the day's tests and the inspection of the day before: its third batch's cement fails.
TEST_P(ProcessLogForm, DemoLogShowsItsInspectionWithTheFailingBatch)
{
    TFQCC_0014_01* f = open();
    ASSERT_EQ(f->openCode(), u"QCC001401202603050001"_s);
    EXPECT_EQ(day(f, u"작업일자"_s, u"골재1오전"_s), u"2026-03-05"_s);
    EXPECT_EQ(day(f, u"관리주기"_s, u"골재1오전"_s), u"1회/일\n(오전·오후)"_s);
    QcGridModel& k = m(f->k_gr);
    EXPECT_EQ(Grid_GetNamed(k, u"작업일자"_s), u"2026-03-04"_s);
    EXPECT_EQ(Grid_GetNamed(k, u"관리주기"_s), u"1회/월"_s);
    const QStringList verdicts{Grid_GetNamed(k, u"1회판정"_s), Grid_GetNamed(k, u"2회판정"_s),
                               Grid_GetNamed(k, u"3회판정"_s), Grid_GetNamed(k, u"4회판정"_s),
                               Grid_GetNamed(k, u"5회판정"_s)};
    EXPECT_EQ(verdicts, (QStringList{u"합격"_s, u"합격"_s, u"불합격"_s, u"합격"_s, u"합격"_s}));
    EXPECT_TRUE(Grid_GetNamed(k, u"3회C2"_s).isEmpty()) << "the cement group's error stands in C1";
    EXPECT_FALSE(f->isModified());
}

TEST_P(ProcessLogForm, SaveWithoutCalculationVersionIsRefused)
{
    TFQCC_0014_01* f = open();
    makeLog(f);
    const QString code = f->openCode();
    typeNamed(f->a_gr, u"V_DIV"_s, u"  "_s);
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{u"산술버전오류"_s});
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(processLog::logRead(*raw, kKey, code).text(0, u"LOTNO"_s), QString());
    EXPECT_EQ(item(f, u"MIX2_ST"_s), u"25-24-150"_s);
}

// A save the database refuses: one message, the typed log stays and stays unsaved.
TEST_P(ProcessLogForm, FailingSaveShowsOneMessageAndKeepsTheInput)
{
    TFQCC_0014_01* f = open();
    makeLog(f);
    const QString code = f->openCode();
    qcdb::ProcRegistry::add(u"QM_QCC_0014_UDT01_SP"_s,
                            [](qcdb::ProcContext&) -> int { throw qcdb::DbError(u"디스크가 가득 찼습니다"_s); });
    MessageBox::clear();
    f->Btn_SaveClick();
    EXPECT_EQ(MessageBox::shownTexts().size(), 1) << MessageBox::shownTexts().join(u'|').toStdString();
    EXPECT_TRUE(MessageBox::shownTexts().value(0).contains(u"디스크가 가득 찼습니다"_s));
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(item(f, u"CARRYT_MEMO"_s), u"90분 이내"_s);
    EXPECT_EQ(day(f, u"관리주기"_s, u"고형분율오전"_s), u"2회/일"_s);
    EXPECT_EQ(processLog::logRead(*raw, kKey, code).text(0, u"LOTNO"_s), QString());
    processLog::registerProcessLogProcedures();
}

// Found by lot: a log without a lot shows no day's tests and no weighing check, the typed cycles stay.
TEST_P(ProcessLogForm, LotModeWithoutALotShowsNoDay)
{
    siteOption(u"0000000241"_s, u"로트번호"_s);
    TFQCC_0014_01* f = open();
    f->Btn_AddClick();
    typeDay(f, u"관리주기"_s, u"골재1오전"_s, u"1회/일"_s);
    typeNamed(f->a_gr, u"INSPT_DT"_s, u"2026-03-12"_s);
    EXPECT_EQ(day(f, u"작업일자"_s, u"골재1오전"_s), QString());
    EXPECT_EQ(Grid_GetNamed(m(f->k_gr), u"작업일자"_s), QString());
    EXPECT_EQ(Grid_GetNamed(m(f->k_gr), u"1회C1"_s), QString());
    EXPECT_EQ(day(f, u"관리주기"_s, u"골재1오전"_s), u"1회/일"_s);
    // The demo inspection's lot finds it.
    typeNamed(f->a_gr, u"LOTNO"_s, u"L-260312-1"_s);
    EXPECT_EQ(Grid_GetNamed(m(f->k_gr), u"작업일자"_s), u"2026-03-12"_s);
    EXPECT_FALSE(Grid_GetNamed(m(f->k_gr), u"1회판정"_s).isEmpty());
}

TEST_P(ProcessLogForm, TransportRowsAndCertificationBodyFollowTheSite)
{
    siteOption(u"0000000237"_s, u"측정값입력"_s);
    siteOption(u"0000000240"_s, QString());
    TFQCC_0014_01* f = open();
    QcGridModel& c = m(f->c_gr);
    EXPECT_FALSE(c.isRowHidden(13));
    EXPECT_TRUE(c.isRowHidden(9));
    EXPECT_TRUE(c.isRowHidden(15));
    EXPECT_EQ(processLog::certBody(c), QString());
    // The settings changed while the form is open: applied when the settings dialog closes.
    siteOption(u"0000000237"_s, u"측정값입력 "_s);
    siteOption(u"0000000240"_s, u"한국표준협회"_s);
    answers.dialogs(QDialog::Accepted);
    f->Btn_cfg->click();
    EXPECT_TRUE(c.isRowHidden(13));
    EXPECT_FALSE(c.isRowHidden(9));
    EXPECT_FALSE(c.isRowHidden(15));
    EXPECT_EQ(processLog::certBody(c), u"한국표준협회"_s);
}

TEST_P(ProcessLogForm, PrintsOfTheLogAndTheIntermediateReport)
{
    siteOption(u"0000000260"_s, u"Y"_s);
    TFQCC_0014_01* f = open();
    makeLog(f);
    f->Btn_SaveClick();

    pdf = u"process_log_internal"_s;
    f->Btn_Print1Click(f->Btn_Print1);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].value(u"A_GR_LOTNO"_s), u"L-260312-1"_s);
    EXPECT_EQ(pages[0].value(u"K_CYCLE"_s), u"1회/월"_s);
    EXPECT_EQ(pages[0].value(u"IPDOCYCLE"_s), u"1회/일\n오전·오후"_s);
    EXPECT_EQ(pages[0].value(u"SOLID_C_2"_s), u"1.4"_s);
    EXPECT_EQ(pages[0].value(u"MIXST"_s), u"25-24-150"_s) << "only the mixing row with a standard prints";
    EXPECT_EQ(pages[0].value(u"C_GR_CERT_ST"_s), u"한국표준협회"_s);
    EXPECT_EQ(pages[0].value(u"SP_MEMO"_s), u"오후 2시 믹서 점검"_s);
    EXPECT_TRUE(pages[0].contains(u"C_GR_CARRYT_MEMO"_s)) << "the memo transport band";
    EXPECT_FALSE(pages[0].contains(u"C_GR_CARRY_ONDO1"_s));
    EXPECT_TRUE(pages[0].contains(u"KulJea_Box"_s));

    pdf = u"process_log_blank"_s;
    f->BinPrintClick();
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].value(u"A_GR_LOTNO"_s), QString()) << "the blank form is not filled";
    EXPECT_TRUE(pages[0].contains(u"KulJea_Box"_s));
    siteOption(u"0000000260"_s, u"N"_s);
    f->BinPrintClick();
    EXPECT_FALSE(pages[0].contains(u"KulJea_Box"_s));

    siteOption(u"0000000237"_s, u"측정값입력"_s);
    pdf = u"process_log_intermediate"_s;
    f->MID_Btn_Print1Click(f->MID_Btn_Print1);
    ASSERT_EQ(pages.size(), 1);
    EXPECT_EQ(pages[0].value(u"Prn_Title"_s).trimmed(), u"레디믹스트 콘크리트 중간검사 성적서"_s)
        << "the layout of the intermediate report";
    EXPECT_EQ(pages[0].value(u"C_GR_MIX2_MIXTIME"_s), u"60"_s);
    EXPECT_TRUE(pages[0].contains(u"C_GR_CARRY_ONDO1"_s)) << "the measured transport band";
    EXPECT_FALSE(pages[0].contains(u"C_GR_CARRYT_MEMO"_s));
}

// Templates a site edited down to their frames print without the objects the fill names.
TEST_P(ProcessLogForm, StrippedTemplatesStillPrint)
{
    TFQCC_0014_01* f = open();
    ReportPath = qctest::bareTemplates(QString(QC_SOURCE_DIR) + "/reports/", u"레미콘중간검사*.fr3"_s);
    ASSERT_FALSE(ReportPath.isEmpty());
    const QString bareLog = qctest::bareTemplates(QString(QC_SOURCE_DIR) + "/reports/", u"레미콘공정관리일지_*.fr3"_s);
    QFile::copy(bareLog + processLog::kLogTemplate, ReportPath + processLog::kLogTemplate);
    pdf = u"process_log_stripped"_s;
    MessageBox::clear();
    f->Btn_Print1Click(f->Btn_Print1);
    EXPECT_EQ(pages.size(), 1);
    pdf = u"process_log_intermediate_stripped"_s;
    f->MID_Btn_Print1Click(f->MID_Btn_Print1);
    EXPECT_EQ(pages.size(), 1);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join(u'|').toStdString();
}

TEST_P(ProcessLogForm, BatchPrintOfTickedLogsInListOrder)
{
    TFQCC_0014_01* f = open();
    QStringList lots;
    for (int i = 1; i <= 3; ++i) {
        f->Btn_AddClick();
        typeNamed(f->a_gr, u"INSPT_DT"_s, u"2026-03-0%1"_s.arg(i));
        typeNamed(f->a_gr, u"LOTNO"_s, u"L-%1"_s.arg(i));
        f->Btn_SaveClick();
    }
    QcGridModel& b = m(f->b_gr);
    const int tick = Grid_ColByName(b, u"선택"_s);
    // The three new logs are ticked, the demo log listed among them is not.
    for (int r = 1; r < b.rowCount(); ++r) {
        const QString lot = Grid_GetCellByCol(b, u"LOTNO"_s, r);
        if (!lot.startsWith(u"L-"_s) || lot.size() != 3)
            continue;
        b.setChecked(tick, r, true);
        lots << lot;
    }
    ASSERT_EQ(lots.size(), 3);
    pdf = u"process_log_batch"_s;
    QStringList printed;
    RecordForm::ShowPreview = [&](Report& r, QWidget*) {
        for (const PreparedPage& p : r.preparedPages())
            for (const auto& it : p.items)
                if (it->name == u"A_GR_LOTNO")
                    printed << static_cast<ReportMemo&>(*it).text;
    };
    f->Check_PrintClick();
    EXPECT_EQ(printed, lots);
}

// A batch print reads the days of all its logs at once: each page must still show its own log's day (the day's
// grading and moisture, the inspection before it and its verdicts), exactly as the log printed alone.
TEST_P(ProcessLogForm, BatchPrintGivesEachLogItsOwnDay)
{
    TFQCC_0014_01* f = open();
    // Days of different demo aggregate tests and dynamic-load inspections (none before 03-04).
    const QStringList dates = {u"2026-03-03"_s, u"2026-03-06"_s, u"2026-03-13"_s};
    for (const QString& date : dates) {
        f->Btn_AddClick();
        typeNamed(f->a_gr, u"INSPT_DT"_s, date);
        typeNamed(f->a_gr, u"LOTNO"_s, u"B-"_s + date);
        f->Btn_SaveClick();
    }
    QcGridModel& b = m(f->b_gr);
    const int tick = Grid_ColByName(b, u"선택"_s);
    auto lotOf = [](const QHash<QString, QString>& page) { return page.value(u"A_GR_LOTNO"_s); };
    // Each log printed alone.
    QHash<QString, QHash<QString, QString>> alone;
    for (int r = 1; r < b.rowCount(); ++r) {
        if (!Grid_GetCellByCol(b, u"LOTNO"_s, r).startsWith(u"B-"_s))
            continue;
        f->Record_Load(Grid_GetCellByCol(b, u"IN_CD"_s, r));
        f->Btn_Print1Click(f->Btn_Print1);
        ASSERT_EQ(pages.size(), 1);
        alone.insert(lotOf(pages[0]), pages[0]);
        b.setChecked(tick, r, true);
    }
    ASSERT_EQ(alone.size(), 3);
    // The days differ where the day shows.
    EXPECT_NE(alone[u"B-2026-03-03"_s], alone[u"B-2026-03-06"_s]);
    // The days differ where the day shows: 03-03 has no inspection yet, 03-06 shows the demo's of 03-04 (its third
    // batch failing), and the grading of 03-02 differs from that of 03-05.
    const auto& first = alone[u"B-2026-03-03"_s];
    const auto& second = alone[u"B-2026-03-06"_s];
    EXPECT_EQ(first.value(u"K_3_C1"_s), QString());
    EXPECT_EQ(second.value(u"K_3_C1"_s), u"4"_s);
    EXPECT_NE(first.value(u"GB"_s), second.value(u"GB"_s));
    EXPECT_NE(second.value(u"K_1_C1"_s) + second.value(u"K_1_S1"_s),
              alone[u"B-2026-03-13"_s].value(u"K_1_C1"_s) + alone[u"B-2026-03-13"_s].value(u"K_1_S1"_s));

    pdf = u"process_log_batch_days"_s;
    f->Check_PrintClick();
    ASSERT_EQ(pages.size(), 3);
    for (const auto& page : pages) {
        SCOPED_TRACE(lotOf(page).toStdString());
        ASSERT_TRUE(alone.contains(lotOf(page)));
        const QHash<QString, QString>& own = alone[lotOf(page)];
        for (auto it = own.cbegin(); it != own.cend(); ++it)
            EXPECT_EQ(page.value(it.key()), it.value()) << it.key().toStdString();
        EXPECT_EQ(page.size(), own.size());
    }
    // After the batch every show reads its day again.
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join(u'|').toStdString();
}

// As a member of the plant-check family the log keeps its own page order: it opens on the day's tests and weighing
// check, the family's item page and remarks follow, and each grid stands on its page.
TEST_P(ProcessLogForm, OpensOnTheDayPageBeforeTheItemsAndRemarks)
{
    TFQCC_0014_01* f = open();
    QTabWidget* pages = f->AdvPageControl1;
    ASSERT_EQ(pages->count(), 3);
    const struct
    {
        QWidget* page;
        const char* caption;
        QList<QWidget*> holds;
    } expected[] = {
        {f->leadPage, "입도및표면수,고형분율시험 및 동하중검사", {f->J_GR, f->k_gr}},
        {f->AdvTabSheet1, "일지내용", {f->c_gr}},
        {f->AdvTabSheet2, "특기사항", {f->Memo1}},
    };
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(pages->widget(i), expected[i].page);
        EXPECT_EQ(pages->tabText(i), QString::fromUtf8(expected[i].caption));
        for (QWidget* w : expected[i].holds)
            EXPECT_TRUE(expected[i].page->isAncestorOf(w)) << w->objectName().toStdString();
    }
    EXPECT_EQ(pages->currentIndex(), 0);
}

// A typed log drawn on each of its three tabs: no page asks anything and the typed input stays (kept as pictures when
// asked).
TEST_P(ProcessLogForm, EveryTabDrawsATypedLog)
{
    TFQCC_0014_01* f = open();
    makeLog(f);
    f->resize(1280, 900);
    MessageBox::clear();
    for (int t = 0; t < 3; ++t) {
        f->AdvPageControl1->setCurrentIndex(t);
        const QImage shot = f->grab().toImage();
        EXPECT_FALSE(shot.isNull());
        qctest::keepShot(shot, u"process_log_tab%1"_s.arg(t + 1));
    }
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join(u'|').toStdString();
    EXPECT_TRUE(f->isModified());
    EXPECT_EQ(item(f, u"M_DT_ST"_s), u"2026-03-12"_s);
}

} // namespace

QC_INSTANTIATE_DB_SUITE(ProcessLogForm);

} // namespace plant_process_log_form_test
