#include "TestRecordFixture.h"
#include "common/DataModuleTest.h"
#include "common/Shots.h"
#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "testrecords/PAS_QCA_0033_01.h"
#include "testrecords/PAS_QCA_0034_01.h"
#include "testrecords/PAS_QCA_0035_01.h"
#include "testrecords/PAS_QCA_0036_01.h"
#include "testrecords/PAS_QCA_0037_01.h"
#include "testrecords/PAS_QCA_0041_01.h"
#include "testrecords/PAS_QCA_0042_01.h"
#include "testrecords/PAS_QCA_0043_01.h"
#include "testrecords/PAS_QCA_0044_01.h"
#include "testrecords/PAS_QCA_0045_01.h"
#include "testrecords/PAS_QCA_0046_01.h"
#include "testrecords/PAS_QCA_0047_01.h"
#include "testrecords/core/MaterialTestCalc.h"

#include <QAction>
#include <QApplication>
#include <QDir>
#include <QFile>
#include <QFontMetrics>
#include <QLabel>
#include <QStringEncoder>
#include <QToolButton>

namespace testrecords_admixture_form_test {

namespace {

// Mineral admixtures with their groups (slag powder, fly ash, silica fume) and one chemical admixture, each with the
// items of its tests; the setting time's standard has a negative lower limit.
void seedAdmixtures(qcdb::QcDatabase& db)
{
    const QString D = "D", S = "S", P = "1-52P";
    for (auto [itemCd, name, groupCd, parent] : {std::tuple{9800, "혼화재료", 9800, QVariant()},
                                                 {9840, "고로슬래그미분말", 9840, QVariant(9800)},
                                                 {9841, "고로슬래그미분말 3종", 9841, QVariant(9840)},
                                                 {9830, "플라이애시", 9830, QVariant(9800)},
                                                 {9831, "플라이애시 2종", 9831, QVariant(9830)},
                                                 {9850, "실리카퓸", 9850, QVariant(9800)},
                                                 {9851, "실리카퓸 분말", 9851, QVariant(9850)},
                                                 {5000, "혼화제", 5000, QVariant()},
                                                 {5001, "AE감수제", 5001, QVariant(5000)}})
        db.exec(
            "INSERT INTO QMITEM (부문코드, SUBSITE_CD, PRODUCT_CD, ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, MITEMG_CD, "
            "ORD, UYN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'Y')",
            {D, S, P, itemCd, QString(name), groupCd, QString(name), parent, itemCd});
    int n = 0;
    for (auto [key, unit, decimals, relatedStd, item, standard] :
         {std::tuple{"수분(플라이애시)", "%", "2", "KS L 5405", 9831, "1.0 이하"},
          {"분말도45㎛체잔분망체방법(플라이애시)", "%", "1", "KS L 5405", 9831, "40 이하"},
          {"45㎛체남은량(실리카퓸)", "%", "1", "KS F 2567", 9851, "90 이상"},
          {"플로값비(슬래그미분말)", "%", "0", "KS F 2563", 9841, "95 이상"},
          {"플로값비(플라이애시)", "%", "1", "KS L 5405", 9831, "95 이상"},
          {"활성도지수7일(슬래그미분말)", "%", "0", "KS F 2563", 9841, "55 이상"},
          {"활성도지수28일(슬래그미분말)", "%", "1", "KS F 2563", 9841, "75 이상"},
          {"활성도지수91일(슬래그미분말)", "%", "", "KS F 2563", 9841, "95 이상"},
          {"블리딩량의비(혼화제)", "%", "1", "KS F 2560", 5001, "75 이하"},
          {"응결시간의차초결(혼화제)", "분", "0", "KS F 2560", 5001, "-60 이상 90 이하"},
          {"응결시간의차종결(혼화제)", "분", "0", "KS F 2560", 5001, "-60 이상 90 이하"},
          {"압축강도비1일(혼화제)", "%", "1", "KS F 2560 압축강도비", 5001, ""},
          {"압축강도비3일(혼화제)", "%", "1", "KS F 2560", 5001, "115 이상"},
          {"압축강도비7일(혼화제)", "%", "1", "KS F 2560", 5001, "110 이상"},
          {"압축강도비28일(혼화제)", "%", "0", "KS F 2560", 5001, "110 이상"},
          {"길이변화비(혼화제)", "%", "1", "KS F 2560", 5001, "120 이하"},
          {"전체알카리양(혼화제)", "㎏/㎥", "2", "KS F 2560 알칼리", 5001, ""},
          {"전체알카리량(혼화제)", "kg/m3", "3", "", 5001, "0.30 이하"},
          {"경시변화량슬럼프(혼화제-고성능감수제)", "㎝", "1", "KS F 2560", 5001, "6.0 이하"},
          {"경시변화량공기량(혼화제-고성능감수제)", "%", "1", "KS F 2560", 5001, "-1.5 이상 1.5 이하"},
          {"감수율(혼화제)", "%", "1", "KS F 2560", 5001, "10 이상"}}) {
        const QString code = QString("X%1").arg(++n);
        db.exec("INSERT INTO QMS_INSPTITEM (INSPTITEM_CD, USER_CD, UNIT, DECIMALSIZE, ALLOWCALC, STD) "
                "VALUES (?, ?, ?, ?, '', ?)",
                {code, QString(key), QString(unit), QString(decimals), QString(relatedStd)});
        if (QString(standard).isEmpty())
            continue;
        db.exec("INSERT INTO QMITEM_INSPT (부문코드, SUBSITE_CD, ITEM_CD, INSPTITEM_CD, USER_CD, INSPTITEM_ST) "
                "VALUES (?, ?, ?, ?, ?, ?)",
                {D, S, item, code, QString(key), QString(standard)});
    }
}

class AdmixtureFormTest : public TestRecordFixture
{
protected:
    void seed(qcdb::QcDatabase& db) override { seedAdmixtures(db); }

    TestRecordForm* openCase(const char* progId, TestRecordForm* f)
    {
        form = showForm(f, progId, QStringLiteral("시험"), QStringLiteral("D"), QStringLiteral("S"));
        return form;
    }

    void chooseMaterial(const QString& group, const QString& itemCd, const QString& itemNm)
    {
        typeHeader("MITEMG_NM", group);
        typeHeader("ITEM_CD", itemCd);
        typeHeader("ITEM_NM", itemNm);
        typeHeader("ITEMG_NM", itemNm);
        form->Standards_Load();
    }
};

// One form's round: its material, readings of the first trial and what they give.
struct FormCase
{
    const char* progId;
    TestRecordForm* (*make)();
    const char *group, *itemCd, *itemNm;
    QStringList readings; // "row=value" of trial 1
    const char* resultRow;
    const char* result;     // its 1회 after the calculation
    const char* stdText;    // 품질기준 of the row
    const char* decision;   // after the calculation
    const char* decimals;   // DECIMAL of the result row in the new record
    const char* relatedStd; // 관련규격 shown with the record open
};

template <typename Form> TestRecordForm* make()
{
    return new Form;
}

const QList<FormCase>& formCases()
{
    static const QList<FormCase> cases = {
        {"QCA_0033_01",
         make<TFQCA_0033_01>,
         "플라이애시",
         "9831",
         "플라이애시 2종",
         {"M1=200", "M2=0.25"},
         "수분",
         "0.13",
         "1.0 이하",
         "합격",
         "2",
         "KS L 5405"},
        {"QCA_0034_01",
         make<TFQCA_0034_01>,
         "플라이애시",
         "9831",
         "플라이애시 2종",
         {"R1=5.3", "R=4.6", "M1=1.00", "M2=0.10"},
         "잔분",
         "12.0",
         "40 이하",
         "합격",
         "1",
         "KS L 5405"},
        {"QCA_0035_01",
         make<TFQCA_0035_01>,
         "실리카퓸",
         "9851",
         "실리카퓸 분말",
         {"RS=0.05", "C=10"},
         "F",
         "94.5",
         "90 이상",
         "합격",
         "1",
         "KS F 2567"},
        {"QCA_0036_01",
         make<TFQCA_0036_01>,
         "고로슬래그미분말",
         "9841",
         "고로슬래그미분말 3종",
         {"L1=180", "L2=171"},
         "F",
         "95",
         "95 이상",
         "합격",
         "0",
         "KS F 2563"},
        {"QCA_0037_01",
         make<TFQCA_0037_01>,
         "고로슬래그미분말",
         "9841",
         "고로슬래그미분말 3종",
         {"7일C1=30.2", "7일C2=21.0", "28일C1=42.5", "28일C2=36.1", "91일C1=50.3", "91일C2=49.4"},
         "28일A",
         "84.9",
         "75 이상",
         "합격",
         "1",
         "KS F 2563"},
        {"QCA_0041_01",
         make<TFQCA_0041_01>,
         "혼화제",
         "5001",
         "AE감수제",
         {"B2=2.40", "B1=3.00"},
         "B",
         "80.0",
         "75 이하",
         "불합격",
         "1",
         "KS F 2560"},
        {"QCA_0042_01",
         make<TFQCA_0042_01>,
         "혼화제",
         "5001",
         "AE감수제",
         {"T12=560", "T11=600"},
         "T1",
         "-40",
         "-60 이상 90 이하",
         "합격",
         "0",
         "KS F 2560"},
        {"QCA_0043_01",
         make<TFQCA_0043_01>,
         "혼화제",
         "5001",
         "AE감수제",
         {"S12=25.3", "S11=24.1"},
         "S1",
         "105.0",
         "115 이상",
         "불합격",
         "1",
         "KS F 2560 압축강도비"},
        {"QCA_0044_01",
         make<TFQCA_0044_01>,
         "혼화제",
         "5001",
         "AE감수제",
         {"L2=-0.030", "L1=-0.025"},
         "L",
         "120.0",
         "120 이하",
         "합격",
         "1",
         "KS F 2560"},
        {"QCA_0045_01",
         make<TFQCA_0045_01>,
         "혼화제",
         "5001",
         "AE감수제",
         {"MA=5", "RA=4"},
         "RM",
         "0.20",
         "0.30 이하",
         "합격",
         "2",
         "KS F 2560 알칼리"},
        {"QCA_0046_01",
         make<TFQCA_0046_01>,
         "혼화제",
         "5001",
         "AE감수제",
         {"A0=4.0", "A60=5.5"},
         "AD",
         "-1.5",
         "-1.5 이상 1.5 이하",
         "합격",
         "1",
         "KS F 2560"},
        {"QCA_0047_01",
         make<TFQCA_0047_01>,
         "혼화제",
         "5001",
         "AE감수제",
         {"M1=2350", "MW1=12.6", "MB1=160", "M2=2360", "MW2=11.3", "MB2=160"},
         "WR",
         "9.9",
         "10 이상",
         "불합격",
         "1",
         "KS F 2560"},
    };
    return cases;
}

} // namespace

// Every form: a new record under the material's keys, its save, the reload that recomputes as stored, a paste of
// another record's readings with its reference, and the delete.
TEST_P(AdmixtureFormTest, NewSaveReloadPasteDeleteInEveryForm)
{
    for (const FormCase& fc : formCases()) {
        SCOPED_TRACE(fc.progId);
        MessageBox::clear();
        openCase(fc.progId, fc.make());
        EXPECT_FALSE(form->Btn_Print1->isVisible());
        EXPECT_FALSE(form->Btn_Print2->isVisible());
        EXPECT_FALSE(form->Check_Print->isVisible());
        const QString table = form->def().table;
        const auto& rows = form->def().resultRows();
        const QString resultField = QString("RESULT%1_1").arg(rows.indexOf(form->def().row(fc.resultRow)) + 1);

        // The first record: the material chooses the keys, then a new record takes their decimals.
        form->Btn_AddClick();
        chooseMaterial(fc.group, fc.itemCd, fc.itemNm);
        form->Btn_SaveClick();
        form->Btn_AddClick();
        const QString code = openCode();
        ASSERT_EQ(code.size(), 21);
        EXPECT_EQ(cell("DECIMAL", fc.resultRow), fc.decimals);
        chooseMaterial(fc.group, fc.itemCd, fc.itemNm);
        typeHeader("INSPT_DT", "2026-03-02");
        typeHeader("LOTNO", "L-7");
        for (const QString& r : fc.readings)
            type("1회", r.section('=', 0, 0).toUtf8().constData(), r.section('=', 1));
        EXPECT_EQ(cell("1회", fc.resultRow), fc.result);
        EXPECT_EQ(cell("품질기준", fc.resultRow), fc.stdText);
        EXPECT_EQ(head("DECISION"), fc.decision);
        EXPECT_EQ(head("관련규격"), fc.relatedStd);
        form->Btn_SaveClick();
        // Trials (and runs) the case does not type were never begun: the save says nothing of them.
        EXPECT_EQ(MessageBox::shownTexts(), QStringList());

        qcdb::RowSet rec = stored(table, code);
        ASSERT_EQ(rec.size(), 1);
        EXPECT_EQ(rec.text(0, resultField), fc.result);
        EXPECT_EQ(rec.text(0, "INSPTITEM_ST" + resultField.mid(6, 1)), fc.stdText);
        EXPECT_EQ(rec.text(0, "DECISION"), fc.decision);
        for (const QString& r : fc.readings) {
            const QString field = trialFieldName(form->def().row(r.section('=', 0, 0))->trialField, 1);
            EXPECT_FALSE(rec.text(0, field).isEmpty()) << field.toStdString();
        }
        // The save document carries the trial results and no mean.
        QFile doc(XmlPath + table + ".xml");
        ASSERT_TRUE(doc.open(QIODevice::ReadOnly)) << doc.fileName().toStdString();
        const QString xml = QString::fromUtf8(doc.readAll());
        EXPECT_TRUE(xml.contains("<" + resultField + ">")) << xml.left(400).toStdString();
        EXPECT_FALSE(xml.contains("평균"));

        // Reopened, the record shows what was saved and recomputes as stored.
        openCase(fc.progId, fc.make());
        ASSERT_EQ(form->listCount(), 2);
        ASSERT_EQ(openCode(), code);
        EXPECT_EQ(cell("1회", fc.resultRow), fc.result);
        EXPECT_EQ(cell("평균", fc.resultRow), fc.result);
        EXPECT_EQ(head("관련규격"), fc.relatedStd);
        EXPECT_FALSE(form->isModified());
        // Each standard shows whole in its column ("-1.5 이상 1.5 이하" of the air content's change).
        {
            QcGridModel& g = *form->c_gr->model();
            const int c = Grid_ColByName(g, "품질기준");
            const QFontMetrics fm(form->c_gr->font());
            for (int r = g.fixedRows(); r < g.rowCount(); ++r)
                EXPECT_LE(fm.horizontalAdvance(g.cellText(c, r).trimmed()) + 4, g.colWidth(c))
                    << g.cellText(c, r).toStdString();
        }
        qctest::grab(form, fc.progId, {1280, 640});

        // Paste the readings into the other record: they come with the source's code.
        const QString other = form->listCode(2);
        form->MenuItem1Click();
        ASSERT_TRUE(b().setCurrentRow(2));
        ASSERT_EQ(openCode(), other);
        form->N2Click();
        const QString firstRow = fc.readings.first().section('=', 0, 0);
        EXPECT_EQ(cell("1회", firstRow.toUtf8().constData()),
                  rec.text(0, trialFieldName(form->def().row(firstRow)->trialField, 1)));
        EXPECT_EQ(head("COPY_IN_CD"), code);
        EXPECT_TRUE(form->copySourceLabel->isVisible());
        const QString pasted = cell("1회", fc.resultRow); // with the decimals of the record pasted into
        EXPECT_FALSE(pasted.isEmpty());
        form->Btn_SaveClick();
        EXPECT_EQ(stored(table, other).text(0, kCopySourceField), code);
        EXPECT_EQ(stored(table, other).text(0, resultField), pasted);

        MessageBox::presetAnswers({MessageBox::Yes, MessageBox::Yes});
        form->Btn_DeleteClick();
        ASSERT_TRUE(b().setCurrentRow(1));
        form->Btn_DeleteClick();
        EXPECT_TRUE(stored(table, code).isEmpty());
        EXPECT_TRUE(stored(table, other).isEmpty());
        EXPECT_EQ(form->listCount(), 0);
    }
}

// A material without a key of the flow ratio: no unit, no standard, no related standard, and a new record computes
// with the decimals "0".
TEST_P(AdmixtureFormTest, MaterialWithoutKeyReadsNothing)
{
    open<TFQCA_0036_01>("QCA_0036_01");
    EXPECT_EQ(head("관련규격"), "");
    form->Btn_AddClick();
    chooseMaterial("실리카퓸", "9851", "실리카퓸 분말");
    EXPECT_EQ(cell("단위", "F"), "");
    EXPECT_EQ(cell("품질기준", "F"), "");
    form->Btn_SaveClick();
    form->Btn_AddClick();
    EXPECT_EQ(cell("DECIMAL", "F"), "0");
    type("1회", "L1", "180");
    type("1회", "L2", "171");
    EXPECT_EQ(cell("1회", "F"), "95");
    EXPECT_EQ(head("DECISION"), "");

    // The activity index: 91 days has no decimals in the item master; its rows compute with none.
    open<TFQCA_0037_01>("QCA_0037_01");
    form->Btn_AddClick();
    chooseMaterial("고로슬래그미분말", "9841", "고로슬래그미분말 3종");
    form->Btn_SaveClick();
    form->Btn_AddClick();
    EXPECT_EQ(cell("DECIMAL", "7일A"), "0");
    EXPECT_EQ(cell("DECIMAL", "28일A"), "1");
    EXPECT_EQ(cell("DECIMAL", "91일A"), "0");
    EXPECT_EQ(Grid_GetCellByRow(c(), Grid_ColByName(c(), "시험항목1"), "28일C1"), "\r\r28일");
    // The new record has no material yet: its ages have no unit until one is chosen; the strengths keep theirs.
    EXPECT_EQ(cell("단위", "91일A"), "");
    EXPECT_EQ(cell("단위", "91일C1"), "MPa");
    chooseMaterial("고로슬래그미분말", "9841", "고로슬래그미분말 3종");
    EXPECT_EQ(cell("단위", "91일A"), "%");
    EXPECT_EQ(cell("품질기준", "91일A"), "95 이상");
}

// A weighing that is not a number is left as typed (not rewritten with four decimals) and nothing is computed.
TEST_P(AdmixtureFormTest, WeighingThatIsNotANumberStaysAsTyped)
{
    open<TFQCA_0033_01>("QCA_0033_01");
    form->Btn_AddClick();
    chooseMaterial("플라이애시", "9831", "플라이애시 2종");
    type("1회", "M1", "200");
    type("1회", "M2", "0.25");
    ASSERT_EQ(head("DECISION"), "합격");
    MessageBox::clear();
    type("1회", "M1", "2OO");
    EXPECT_EQ(cell("1회", "M1"), "2OO");
    EXPECT_EQ(cell("1회", "M2"), "0.2500");
    EXPECT_EQ(cell("1회", "수분"), "");
    EXPECT_EQ(head("DECISION"), "");
    EXPECT_EQ(MessageBox::shownTexts().size(), 1);
}

// General data of an acceptance inspection pasted into a test that serves several materials: only a material of the
// test's tree is taken, and its group chooses the keys of the standard and the related standard.
TEST_P(AdmixtureFormTest, GeneralDataPasteChoosesTheKeysOfItsMaterial)
{
    raw->exec("INSERT INTO QMS_PROG_ITEMG (PROG_CD, ITEMG_CD) VALUES ('QCA_0036_01', '9800')");
    open<TFQCA_0036_01>("QCA_0036_01");
    form->Btn_AddClick();
    auto write = [](const QString& item, const QString& group) {
        QFile f(XmlPath + "QC0_GENERAL.xml");
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        // Written as the acceptance forms write it: EUC-KR, values in CDATA.
        QStringEncoder euckr("EUC-KR");
        f.write(euckr.encode("<?xml version=\"1.0\" encoding=\"EUC-KR\" ?><QM_QC0><ROW><MITEMG_NM><![CDATA[" + group +
                             "]]></MITEMG_NM><ITEM_CD><![CDATA[" + item +
                             "]]></ITEM_CD><LOTNO><![CDATA[G-3]]></LOTNO></ROW></QM_QC0>"));
    };
    write("5001", "혼화제"); // a chemical admixture: not in this test's tree
    MessageBox::clear();
    form->FQC0_0002_01N3Click();
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"이시험에서 사용할수 없는 규격입니다"});
    EXPECT_EQ(head("LOTNO"), "");
    write("9831", "플라이애시");
    form->FQC0_0002_01N3Click();
    EXPECT_EQ(head("LOTNO"), "G-3");
    EXPECT_EQ(head("MITEMG_NM"), "플라이애시");
    EXPECT_EQ(head("ITEM_CD"), "9831");
    EXPECT_EQ(cell("품질기준", "F"), "95 이상");
    EXPECT_EQ(head("관련규격"), "KS L 5405");
    EXPECT_TRUE(form->currentRowMarked());
    QFile::remove(XmlPath + "QC0_GENERAL.xml");
}

QC_INSTANTIATE_DB_SUITE(AdmixtureFormTest);

} // namespace testrecords_admixture_form_test
