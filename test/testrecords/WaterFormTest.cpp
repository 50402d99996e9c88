#include "TestRecordFixture.h"
#include "common/Shots.h"
#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "testrecords/PAS_QCA_0049_01.h"
#include "testrecords/PAS_QCA_0050_01.h"
#include "testrecords/PAS_QCA_0051_01.h"
#include "testrecords/PAS_QCA_0052_01.h"
#include "testrecords/PAS_QCA_0053_01.h"
#include "testrecords/PAS_QCA_0054_01.h"
#include "testrecords/PAS_QCA_0058_01.h"
#include "testrecords/core/MaterialTestCalc.h"

#include <QApplication>
#include <QFile>
#include <QLabel>
#include <QTabWidget>
#include <QToolButton>

namespace testrecords_water_form_test {

namespace {

// Groundwater and recovered water under 배합수, the item master entries of the water tests and the site's standards.
// The recovered water's concentration standard is kept under the key its test looks up ("…회수수수"), its sludge
// solids ratio under the item master's own spelling.
void seedWater(qcdb::QcDatabase& db)
{
    const QString D = "D", S = "S", P = "1-52P";
    for (auto [itemCd, name, groupCd, parent] : {std::tuple{6000, "배합수", 6000, QVariant()},
                                                 {6001, "지하수", 6010, QVariant(6000)},
                                                 {6002, "회수수", 6020, QVariant(6000)}})
        db.exec(
            "INSERT INTO QMITEM (부문코드, SUBSITE_CD, PRODUCT_CD, ITEM_CD, ITEM_NM, ITEMG_CD, ITEMG_NM, MITEMG_CD, "
            "ORD, UYN) VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, 'Y')",
            {D, S, P, itemCd, QString(name), groupCd, QString(name), parent, itemCd});
    int n = 0;
    for (auto [key, unit, decimals, item, standard] :
         {std::tuple{"현탁물질의량(사용수-하천지하수)", "g/ℓ", "1", 6001, "2 이하"},
          {"용해성증발잔유물량(사용수-하천지하수)", "g/ℓ", "1", 6001, "1 이하"},
          {"시멘트응결시간의차초결(사용수)", "분", "0", 6001, "30 이내"},
          {"시멘트응결시간의차종결(사용수)", "분", "0", 6001, "60 이내"},
          {"모르타르의압축강도비7일(사용수)", "%", "1", 6001, "90 이상"},
          {"모르타르의압축강도비28일(사용수)", "%", "2", 6001, "90 이상"},
          {"슬러지고형분율(사용수-회수수)", "%", "2", 6002, "3 이하"},
          {"회수수의농도(사용수-회수수)", "%", "2", 6002, "5 이하"},
          {"회수수의농도(사용수-회수수수)", "", "", 6002, "4 이하"}}) {
        const QString code = QString("W%1").arg(++n);
        if (!QString(unit).isEmpty())
            db.exec("INSERT INTO QMS_INSPTITEM (INSPTITEM_CD, USER_CD, UNIT, DECIMALSIZE, ALLOWCALC, STD) "
                    "VALUES (?, ?, ?, ?, '', 'KS F 4009의 부속서 2')",
                    {code, QString(key), QString(unit), QString(decimals)});
        db.exec("INSERT INTO QMITEM_INSPT (부문코드, SUBSITE_CD, ITEM_CD, INSPTITEM_CD, USER_CD, INSPTITEM_ST) "
                "VALUES (?, ?, ?, ?, ?, ?)",
                {D, S, item, code, QString(key), QString(standard)});
    }
}

class WaterFormTest : public TestRecordFixture
{
protected:
    void seed(qcdb::QcDatabase& db) override { seedWater(db); }

    void chooseMaterial(const QString& itemCd, const QString& itemNm)
    {
        typeHeader("MITEMG_NM", "배합수");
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
    const char *itemCd, *itemNm;
    QStringList readings; // "row=value" of trial 1
    const char* resultRow;
    const char* result;     // its 1회 after the calculation
    const char* stdText;    // 품질기준 of the row
    const char* unit;       // 단위 of the row
    const char* decision;   // after the calculation
    const char* decimals;   // DECIMAL of the result row in the new record
    const char* relatedStd; // 관련규격
};

template <typename Form> TestRecordForm* make()
{
    return new Form;
}

const QList<FormCase>& formCases()
{
    static const QList<FormCase> cases = {
        {"QCA_0049_01",
         make<TFQCA_0049_01>,
         "6001",
         "지하수",
         {"W1=10.2000", "W2=10.2250"},
         "SD",
         "0.1",
         "2 이하",
         "g/ℓ",
         "합격",
         "1",
         "KS F 4009"},
        {"QCA_0050_01",
         make<TFQCA_0050_01>,
         "6001",
         "지하수",
         {"W3=48.2517", "W4=48.2739"},
         "SS",
         "0.2",
         "1 이하",
         "g/ℓ",
         "합격",
         "1",
         "KS F 4009"},
        {"QCA_0051_01",
         make<TFQCA_0051_01>,
         "6001",
         "지하수",
         {"TIO=185", "TIS=200"},
         "TI",
         "15",
         "30 이내",
         "분",
         "합격",
         "0",
         "KS F 4009"},
        {"QCA_0052_01",
         make<TFQCA_0052_01>,
         "6001",
         "지하수",
         {"QCO28=30.0", "QER28=28.5"},
         "R28",
         "95.00",
         "90 이상",
         "%",
         "합격",
         "2",
         "KS F 4009"},
        {"QCA_0053_01",
         make<TFQCA_0053_01>,
         "6002",
         "회수수",
         {"W=1000.0", "S=52.3"},
         "CS",
         "5.0",
         "",
         "%",
         "",
         "1",
         ""},
        {"QCA_0054_01",
         make<TFQCA_0054_01>,
         "6002",
         "회수수",
         {"W=1000", "S=20.4", "CK=310"},
         "CG",
         "0.6",
         "3 이하",
         "%",
         "합격",
         "1",
         "KS F 4009"},
        {"QCA_0058_01",
         make<TFQCA_0058_01>,
         "6002",
         "회수수",
         {"W=1000", "S=25.4", "CW=60", "CK=300"},
         "CG",
         "0.5",
         "3 이하",
         "%",
         "합격",
         "1",
         "KS F 4009"},
    };
    return cases;
}

} // namespace

// Every form: a new record with its decimals, its save, the reload that recomputes as stored, a paste of another
// record's readings with its reference, and the delete.
TEST_P(WaterFormTest, NewSaveReloadPasteDeleteInEveryForm)
{
    for (const FormCase& fc : formCases()) {
        SCOPED_TRACE(fc.progId);
        MessageBox::clear();
        form = showForm(fc.make(), fc.progId, QStringLiteral("시험"), QStringLiteral("D"), QStringLiteral("S"));
        EXPECT_FALSE(form->Btn_Print1->isVisible());
        EXPECT_FALSE(form->Btn_Print2->isVisible());
        EXPECT_FALSE(form->Check_Print->isVisible());
        EXPECT_EQ(form->AdvPageControl3->tabText(0), "시 험");
        const QString table = form->def().table;
        const auto& rows = form->def().resultRows();
        const QString k = QString::number(rows.indexOf(form->def().row(fc.resultRow)) + 1);

        form->Btn_AddClick();
        chooseMaterial(fc.itemCd, fc.itemNm);
        form->Btn_SaveClick();
        form->Btn_AddClick();
        const QString code = openCode();
        ASSERT_EQ(code.size(), 21);
        EXPECT_EQ(cell("DECIMAL", fc.resultRow), fc.decimals);
        chooseMaterial(fc.itemCd, fc.itemNm);
        typeHeader("INSPT_DT", "2026-03-02");
        typeHeader("LOTNO", "W-7");
        for (const QString& r : fc.readings)
            type("1회", r.section('=', 0, 0).toUtf8().constData(), r.section('=', 1));
        EXPECT_EQ(cell("1회", fc.resultRow), fc.result);
        EXPECT_EQ(cell("평균", fc.resultRow), fc.result);
        EXPECT_EQ(cell("품질기준", fc.resultRow), fc.stdText);
        EXPECT_EQ(cell("단위", fc.resultRow), fc.unit);
        EXPECT_EQ(head("DECISION"), fc.decision);
        EXPECT_EQ(head("관련규격"), fc.relatedStd);
        form->Btn_SaveClick();
        // Trials (and runs) the case does not type were never begun: the save says nothing of them.
        EXPECT_EQ(MessageBox::shownTexts(), QStringList());

        qcdb::RowSet rec = stored(table, code);
        ASSERT_EQ(rec.size(), 1);
        EXPECT_EQ(rec.text(0, "RESULT" + k + "_1"), fc.result);
        EXPECT_EQ(rec.text(0, "RESULT" + k + "_2"), "");
        EXPECT_EQ(rec.text(0, "INSPTITEM_ST" + k), fc.stdText);
        EXPECT_EQ(rec.text(0, "RESULT_UNIT" + k), fc.unit);
        EXPECT_EQ(rec.text(0, "DECIMAL" + k), fc.decimals);
        EXPECT_EQ(rec.text(0, "DECISION"), fc.decision);
        for (const QString& r : fc.readings) {
            const QString field = trialFieldName(form->def().row(r.section('=', 0, 0))->trialField, 1);
            EXPECT_FALSE(rec.text(0, field).isEmpty()) << field.toStdString();
        }

        // Reopened, the record shows what was saved and recomputes as stored.
        form = showForm(fc.make(), fc.progId, QStringLiteral("시험"), QStringLiteral("D"), QStringLiteral("S"));
        ASSERT_EQ(form->listCount(), 2);
        ASSERT_EQ(openCode(), code);
        EXPECT_EQ(cell("1회", fc.resultRow), fc.result);
        EXPECT_EQ(cell("평균", fc.resultRow), fc.result);
        EXPECT_EQ(head("DECISION"), fc.decision);
        EXPECT_EQ(head("관련규격"), fc.relatedStd);
        EXPECT_FALSE(form->isModified());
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
        EXPECT_EQ(cell("1회", fc.resultRow), fc.result);
        form->Btn_SaveClick();
        EXPECT_EQ(stored(table, other).text(0, kCopySourceField), code);
        EXPECT_EQ(stored(table, other).text(0, "RESULT" + k + "_1"), fc.result);

        MessageBox::presetAnswers({MessageBox::Yes, MessageBox::Yes});
        form->Btn_DeleteClick();
        ASSERT_TRUE(b().setCurrentRow(1));
        form->Btn_DeleteClick();
        EXPECT_TRUE(stored(table, code).isEmpty());
        EXPECT_TRUE(stored(table, other).isEmpty());
        EXPECT_EQ(form->listCount(), 0);
    }
}

// The recovered-water form looks its standards up under the keys ending in "회수수수" and falls back to the item
// master's spelling only where the site keeps nothing under them; its units come from the item master's keys.
TEST_P(WaterFormTest, RecoveredWaterStandardsFallBackToTheMasterKey)
{
    open<TFQCA_0058_01>("QCA_0058_01");
    form->Btn_AddClick();
    chooseMaterial("6002", "회수수");
    EXPECT_EQ(cell("품질기준", "CS"), "4 이하"); // kept under "…회수수수": that one, not "5 이하"
    EXPECT_EQ(cell("품질기준", "CG"), "3 이하"); // nothing under "…회수수수": the master's key
    EXPECT_EQ(cell("단위", "CS"), "%");
    raw->exec("DELETE FROM QMITEM_INSPT WHERE USER_CD = ?", {QStringLiteral("회수수의농도(사용수-회수수수)")});
    form->Standards_Load();
    EXPECT_EQ(cell("품질기준", "CS"), "5 이하");
    // A material without entries under either key has no standard.
    chooseMaterial("6001", "지하수");
    EXPECT_EQ(cell("품질기준", "CS"), "");
    EXPECT_EQ(cell("품질기준", "CG"), "");
}

// The sludge concentration reads nothing of the item master: the layout's unit, no standard and no verdict, whatever
// the record stored.
TEST_P(WaterFormTest, SludgeConcentrationIsNeverJudged)
{
    open<TFQCA_0053_01>("QCA_0053_01");
    form->Btn_AddClick();
    const QString code = openCode();
    form->Btn_SaveClick();
    raw->exec("UPDATE QM_QCA_0053 SET INSPTITEM_ST1 = '5 이하', RESULT_UNIT1 = 'g', DECISION = '합격', W1 = '1000', "
              "S1 = '52.3' WHERE IN_CD = ?",
              {code});
    open<TFQCA_0053_01>("QCA_0053_01");
    ASSERT_EQ(openCode(), code);
    EXPECT_EQ(cell("단위", "CS"), "%");
    EXPECT_EQ(cell("품질기준", "CS"), "");
    EXPECT_EQ(cell("평균", "CS"), "5.0");
    EXPECT_EQ(head("DECISION"), "");
    EXPECT_EQ(head("관련규격"), "");
}

QC_INSTANTIATE_DB_SUITE(WaterFormTest);

} // namespace testrecords_water_form_test
