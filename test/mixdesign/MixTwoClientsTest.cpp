// Two labs on one database with the mix-design forms that read and write their records their own way (the design
// and its pages, the mix report, the cost record, the material option set): a save over the other lab's stored
// change stops with the one question and keeps the edit; the design's and the option set's own deletes stop too.
#include "common/PopAnswers.h"
#include "common/TestDb.h"
#include "common/TwoClients.h"
#include "framework/core/GridAccess.h"
#include "framework/records/FieldBehaviour.h"
#include "master/core/MasterProcedures.h"
#include "mixdesign/analysis/PAS_QCG_0008_01.h"
#include "mixdesign/design/PAS_QCG_0001_01.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/report/PAS_QCG_0005_01.h"
#include "mixdesign/report/PAS_QCG_0009_01.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "widgets/QcGrid.h"

namespace mixdesign_two_clients_test {

namespace {

const QString kD = "000000000", kS = "00001";
const QString kDesign = "QCG202601050000000001";
const QString kReport = "QCG520260203000000001";
const QString kSet = "QCG920260105000000001";

void typeCell(QcGrid* g, int c, int r, const QString& value)
{
    g->model()->setCurrentCell(c, r);
    g->model()->setCellText(c, r, value);
    emit g->cellChanged(c, r);
}
void typeNamed(QcGrid* g, const QString& name, const QString& value)
{
    TCellColRow at;
    Grid_NamedCell(*g->model(), name, at);
    ASSERT_GE(at.Col, 0) << name.toStdString();
    typeCell(g, at.Col, at.Row, value);
}
QString storedText(qcdb::QcDatabase& db, const QString& sql, const QString& code)
{
    const qcdb::RowSet rs = db.select(sql, {code});
    return rs.isEmpty() ? QStringLiteral("(none)") : rs.text(0, 0);
}

class MixTwoClients : public qctest::TwoClientsFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerMasterProcedures();
        registerTestRecordProcedures();
        registerMixDesignProcedures();
    }
    // The site's cost record, made by a first opening and its save as a lab makes it.
    void storeCostRecord()
    {
        const qctest::TwoClientsCase c = cost();
        auto* f = static_cast<TFQCG_0008_01*>(showForm(c.make(), c.programId, c.title, c.buMunCode, c.subsiteCd));
        // Its prices are those of a design's materials: the demo design chosen first.
        answers.dialogs(qctest::popRowChosen("SERKE_IN_CD", kDesign));
        QcGridModel& design = *f->Serke_Data_gr->model();
        f->Serke_Data_gr->findChild<FieldBehaviour*>()->runLookup(Grid_ColByName(design, "설계번호"), 1);
        answers.dialogs(QDialog::Rejected);
        c.type(*f, "80");
        MessageBox::clear();
        f->Btn_SaveClick();
        ASSERT_EQ(c.stored(*raw), "80") << MessageBox::shownTexts().join("|").toStdString();
    }

    static qctest::TwoClientsCase design()
    {
        qctest::TwoClientsCase c;
        c.name = "design";
        c.make = [] {
            auto* f = new TFQCG_0001_01;
            f->MyProgCd = "QCG_0001_01";
            f->resize(1300, 860);
            return f;
        };
        c.programId = "QCG_0001_01";
        c.title = "시방배합설계";
        c.buMunCode = kD;
        c.subsiteCd = kS;
        c.pick = [](RecordForm& f) { ASSERT_EQ(f.openCode(), kDesign); };
        c.type = [](RecordForm& f, const QString& v) {
            typeNamed(static_cast<TFQCG_0001_01&>(f).in_a_gr, "REMARK", v);
        };
        c.shown = [](RecordForm& f) {
            return Grid_GetNamed(*static_cast<TFQCG_0001_01&>(f).in_a_gr->model(), "REMARK");
        };
        c.stored = [](qcdb::QcDatabase& db) {
            return storedText(db, "SELECT COALESCE(REMARK, '') FROM QM_QCG_0001 WHERE IN_CD = ?", kDesign);
        };
        c.save = [](RecordForm& f) {
            QString status;
            static_cast<TFQCG_0001_01&>(f).ActivePage_Save(0, QString(), status);
        };
        return c;
    }
    // The report's header grid that holds a named cell.
    static QcGrid* reportGridOf(RecordForm& f, const QString& name)
    {
        auto& r = static_cast<TFQCG_0005_01&>(f);
        for (QcGrid* g : {r.in_a_gr, r.in_c_gr, r.in_d_gr, r.in_f_gr}) {
            TCellColRow at;
            Grid_NamedCell(*g->model(), name, at);
            if (at.Col >= 0)
                return g;
        }
        return r.in_a_gr;
    }
    static qctest::TwoClientsCase report()
    {
        qctest::TwoClientsCase c;
        c.name = "mix report";
        c.make = [] {
            auto* f = new TFQCG_0005_01;
            f->resize(1400, 900);
            return f;
        };
        c.programId = "QCG_0005_01";
        c.title = "배합보고서 발행";
        c.buMunCode = kD;
        c.subsiteCd = kS;
        c.pick = [](RecordForm& f) {
            f.Record_Load(kReport);
            ASSERT_EQ(f.openCode(), kReport);
        };
        c.type = [](RecordForm& f, const QString& v) { typeNamed(reportGridOf(f, "REMARK"), "REMARK", v); };
        c.shown = [](RecordForm& f) { return Grid_GetNamed(*reportGridOf(f, "REMARK")->model(), "REMARK"); };
        c.stored = [](qcdb::QcDatabase& db) {
            return storedText(db, "SELECT COALESCE(REMARK, '') FROM QM_QCG_0005 WHERE IN_CD = ?", kReport);
        };
        return c;
    }
    static qctest::TwoClientsCase cost()
    {
        qctest::TwoClientsCase c;
        c.name = "cost";
        c.make = [] {
            auto* f = new TFQCG_0008_01;
            f->resize(1280, 800);
            return f;
        };
        c.programId = "QCG_0008_01";
        c.title = "시방배합 설계원가 산출";
        c.buMunCode = kD;
        c.subsiteCd = kS;
        c.type = [](RecordForm& f, const QString& v) {
            QcGrid* g = static_cast<TFQCG_0008_01&>(f).in_a_gr;
            typeCell(g, Grid_ColByName(*g->model(), "C1"), 1, v);
        };
        c.shown = [](RecordForm& f) {
            return Grid_GetCellByCol(*static_cast<TFQCG_0008_01&>(f).in_a_gr->model(), "C1", 1);
        };
        c.stored = [](qcdb::QcDatabase& db) {
            return storedText(db, "SELECT C1 FROM QM_QCG_0008 WHERE 부문코드 = ?", kD);
        };
        c.values = {"81", "82", "83", "84", "85"};
        return c;
    }
    static qctest::TwoClientsCase optionSet()
    {
        qctest::TwoClientsCase c;
        c.name = "option set";
        c.make = [] {
            auto* f = new TFQCG_0009_01;
            f->resize(1400, 760);
            return f;
        };
        c.programId = "QCG_0009_01";
        c.title = "레미콘 레디믹스트 콘크리트 배합표 자재옵션";
        c.buMunCode = kD;
        c.subsiteCd = kS;
        c.pick = [](RecordForm& f) {
            f.Record_Load(kSet);
            ASSERT_EQ(f.openCode(), kSet);
        };
        c.type = [](RecordForm& f, const QString& v) {
            QcGrid* g = static_cast<TFQCG_0009_01&>(f).in_a_gr;
            typeCell(g, Grid_ColByName(*g->model(), "REMARK"), 1, v);
        };
        c.shown = [](RecordForm& f) {
            return Grid_GetCellByCol(*static_cast<TFQCG_0009_01&>(f).in_a_gr->model(), "REMARK", 1);
        };
        c.stored = [](qcdb::QcDatabase& db) {
            return storedText(db, "SELECT COALESCE(REMARK, '') FROM QM_QCG_0009 WHERE IN_CD = ?", kSet);
        };
        c.save = [](RecordForm& f) {
            auto& set = static_cast<TFQCG_0009_01&>(f);
            set.Data_Save(set.currentListRow());
        };
        c.remove = [](RecordForm& f) { static_cast<TFQCG_0009_01&>(f).SpeedButton22Click(); };
        return c;
    }
};

TEST_P(MixTwoClients, SaveOverAnotherClientsChangeStopsOnEveryForm)
{
    storeCostRecord();
    for (const qctest::TwoClientsCase& c : {design(), report(), cost(), optionSet()}) {
        SCOPED_TRACE(c.name);
        saveOverAnotherClientsChange(c);
    }
}

// The design's and the option set's own deletes are compared as a save is.
TEST_P(MixTwoClients, DeleteOverAnotherClientsChangeStops)
{
    qctest::TwoClientsCase set = optionSet();
    deleteOverAnotherClientsChange(set);

    qctest::TwoClientsCase d = design();
    d.remove = [](RecordForm& f) { static_cast<TFQCG_0001_01&>(f).Btn_DeleteClick(); };
    // The demo design keeps mix rows, which its delete refuses first: the design here holds none.
    raw->exec("DELETE FROM QM_QCG_0001_TABLE WHERE IN_CD = ?", {kDesign});
    deleteOverAnotherClientsChange(d);
}

QC_INSTANTIATE_DB_SUITE(MixTwoClients);

} // namespace

} // namespace mixdesign_two_clients_test
