// Two labs on one database with the mix-design forms that read and write their records their own way (the design
// and its pages, the mix report, the cost record, the material option set): a save over the other lab's stored
// change stops with the one question and keeps the edit; the design's and the option set's own deletes stop too, and
// so do the design form's writes over a design (its transfers to another design, its fetch, paste and trial
// registration over the open one).
#include "common/PopAnswers.h"
#include "common/TestDb.h"
#include "common/TwoClients.h"
#include "framework/core/GridAccess.h"
#include "framework/records/FieldBehaviour.h"
#include "master/core/MasterProcedures.h"
#include "mixdesign/analysis/PAS_QCG_0008_01.h"
#include "mixdesign/design/PAS_QCG_0001_01.h"
#include "mixdesign/design/SihumTab.h"
#include "mixdesign/design/TrialDialogs.h"
#include "mixdesign/design/core/MixDesignProcedures.h"
#include "mixdesign/report/PAS_QCG_0005_01.h"
#include "mixdesign/report/PAS_QCG_0009_01.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/Sequence.h"
#include "testrecords/core/TestRecordProcedures.h"
#include "widgets/QcGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QTabWidget>
#include <memory>

namespace mixdesign_two_clients_test {

namespace {

const QString kD = "000000000", kS = "00001";
const QString kDesign = "QCG202601050000000001"; // the 시방배합 design "2026-01 - 1"
const QString kTrial = "QCG202601060000000002";  // the 시험배합 design "2026-02 - 1"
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
    static qctest::TwoClientsCase trialDesign()
    {
        qctest::TwoClientsCase c = design();
        c.name = "trial design";
        c.make = [] {
            auto* f = new TFQCG_0001_01;
            f->MyProgCd = "QCG_0003_01";
            f->resize(1300, 860);
            return f;
        };
        c.programId = "QCG_0003_01";
        c.title = "시험배합설계";
        c.pick = [](RecordForm& f) { ASSERT_EQ(f.openCode(), kTrial); };
        return c;
    }

    // A write of the design form over a design (another one, or the one it has open), as a table of cases: the
    // design B has open and changes with its own page save, what A had typed on screen, A's write (its dialogs
    // answered) and what that write changes of the stored design.
    struct OverCase
    {
        std::string name;
        bool aSibang = true, bSibang = true;
        std::function<void(TFQCG_0001_01&, const QString&)> bChange;
        QString bValue;
        std::function<QString(qcdb::QcDatabase&)> stored; // what B's change stored
        std::function<void(TFQCG_0001_01&)> aPrepare = [](TFQCG_0001_01&) {};
        std::function<QString(TFQCG_0001_01&)> aShown; // A's typing that stays on screen (unset: none)
        QString aTyped;
        // A's write; between runs when the other user's change is to come (unset: it came before)
        std::function<void(TFQCG_0001_01&, qctest::DialogAnswers&, const std::function<void()>& between)> aWrite;
        std::function<QString(qcdb::QcDatabase&)> effect; // what A's write changes
        // The chooser's list is read when it opens: the other user's change comes while it is open.
        bool changesWhileChoosing = false;
        QList<int> boxesBefore; // the answers of A's own questions before the write
        bool deleting = false;
    };
    static QString kijunW(qcdb::QcDatabase& db, const QString& design)
    {
        return storedText(db, "SELECT KIJUN_VALUE FROM QM_QCG_0001_ST_KIJUN WHERE KIJUN_NM = '기준W' AND IN_CD = ?",
                          design);
    }
    static void typeW(TFQCG_0001_01& f, const QString& v)
    {
        QcGrid* g = f.st_kijun_ilban_gr;
        typeCell(g, Grid_ColByName(*g->model(), "기준W"), 1, v);
    }
    static void savePage(TFQCG_0001_01& f, QWidget* sheet)
    {
        QString status;
        f.ActivePage_Save(f.Menu_AdvPageControl->indexOf(sheet), QString(), status);
        ASSERT_EQ(status, "성공") << MessageBox::shownTexts().join("|").toStdString();
    }
    static void changeW(TFQCG_0001_01& f, const QString& v)
    {
        typeW(f, v);
        savePage(f, f.st_kijun_AdvTabSheet);
    }
    static void changeRemark(TFQCG_0001_01& f, const QString& v)
    {
        typeNamed(f.in_a_gr, "REMARK", v);
        savePage(f, f.in_AdvTabSheet);
    }
    // The transfer chooser answered with the design of that number, base data ticked alone; between runs while it
    // is open.
    static void chooseBaseDataOf(qctest::DialogAnswers& answers, const QString& number,
                                 const std::function<void()>& between)
    {
        answers.dialogs([=](QDialog* d) {
            auto* c = qobject_cast<TFQCG_0001_01_JUNSONG*>(d);
            if (!c)
                return 0;
            c->KibonData_JunSong_Cbo->setCurrentIndex(c->KibonData_JunSong_Cbo->findText(number));
            c->CheckBox1->setChecked(true);
            c->CheckBox2->setChecked(false);
            c->CheckBox3->setChecked(false);
            if (between)
                between();
            return 1;
        });
    }
    static QList<OverCase> overCases()
    {
        const auto remark = [](const QString& design) {
            return [design](qcdb::QcDatabase& db) {
                return storedText(db, "SELECT COALESCE(REMARK, '') FROM QM_QCG_0001 WHERE IN_CD = ?", design);
            };
        };
        const auto shownRemark = [](TFQCG_0001_01& f) { return Grid_GetNamed(*f.in_a_gr->model(), "REMARK"); };
        // A and B on the same design (the 시방배합 one or the 시험배합 one), B changing its remark.
        const auto remarkCase = [=](std::string name, const QString& bValue, bool sibang) {
            OverCase c;
            c.name = std::move(name);
            c.aSibang = c.bSibang = sibang;
            c.bChange = changeRemark;
            c.bValue = bValue;
            c.stored = remark(sibang ? kDesign : kTrial);
            return c;
        };
        const auto toTrialTab = [](TFQCG_0001_01& f) {
            f.Menu_AdvPageControl->setCurrentWidget(f.Chamgo_AdvTabSheet);
            QCoreApplication::processEvents();
        };

        OverCase bar;
        bar.name = "base data, material standards and options sent to the bar's design";
        bar.aSibang = false;
        bar.bChange = changeW;
        bar.bValue = "171";
        bar.stored = [](qcdb::QcDatabase& db) { return kijunW(db, kDesign); };
        bar.aPrepare = [](TFQCG_0001_01& f) { typeW(f, "181"); };
        bar.aShown = [](TFQCG_0001_01& f) { return Grid_GetCellByCol(*f.st_kijun_ilban_gr->model(), "기준W", 1); };
        bar.aTyped = "181";
        bar.aWrite = [](TFQCG_0001_01& f, qctest::DialogAnswers&, const std::function<void()>&) {
            f.Tbl_JunSong_Cbo->setCurrentIndex(f.Tbl_JunSong_Cbo->findText("2026-01 - 1"));
            f.Button3Click();
        };
        bar.effect = bar.stored;

        OverCase chooser;
        chooser.name = "base data sent to the chosen design";
        chooser.bSibang = false;
        chooser.bChange = changeW;
        chooser.bValue = "175";
        chooser.stored = [](qcdb::QcDatabase& db) { return kijunW(db, kTrial); };
        chooser.aPrepare = [](TFQCG_0001_01& f) { typeW(f, "185"); };
        chooser.aShown = bar.aShown;
        chooser.aTyped = "185";
        // The other user's change comes while the chooser is open: the list was read before it.
        chooser.aWrite = [](TFQCG_0001_01& f, qctest::DialogAnswers& answers, const std::function<void()>& between) {
            chooseBaseDataOf(answers, "2026-02 - 1", between);
            f.SpeedButton21Click();
        };
        chooser.effect = chooser.stored;
        chooser.changesWhileChoosing = true;

        OverCase fetch = remarkCase("base data fetched into the open design", "B-3", true);
        fetch.aPrepare = [](TFQCG_0001_01& f) { typeNamed(f.in_a_gr, "REMARK", "A-3"); };
        fetch.aShown = shownRemark;
        fetch.aTyped = "A-3";
        fetch.aWrite = [](TFQCG_0001_01& f, qctest::DialogAnswers& answers, const std::function<void()>&) {
            chooseBaseDataOf(answers, "2026-02 - 1", {});
            f.SpeedButton35Click();
        };
        fetch.effect = [](qcdb::QcDatabase& db) { return kijunW(db, kDesign); };

        OverCase paste = remarkCase("the open design pasted over itself", "B-4", false);
        paste.aWrite = [](TFQCG_0001_01& f, qctest::DialogAnswers& answers, const std::function<void()>&) {
            f.CopyMenuItem->trigger();
            answers.dialogs(1);
            f.PasteMenuItem->trigger();
        };
        paste.effect = [](qcdb::QcDatabase& db) {
            return storedText(db, "SELECT COUNT(*) FROM QM_QCG_0001_TABLE WHERE IN_CD = ?", kTrial);
        };

        OverCase trial = remarkCase("a trial record registered", "B-5", false);
        trial.aPrepare = [=](TFQCG_0001_01& f) {
            toTrialTab(f);
            typeNamed(f.in_a_gr, "REMARK", "A-5");
        };
        trial.aShown = shownRemark;
        trial.aTyped = "A-5";
        trial.aWrite = [](TFQCG_0001_01& f, qctest::DialogAnswers&, const std::function<void()>&) {
            f.Sihum->SpeedButton25->click();
        };
        trial.effect = [](qcdb::QcDatabase& db) {
            return storedText(db, "SELECT COUNT(*) FROM QM_QCG_0001_SIHUM WHERE IN_CD = ?", kTrial);
        };
        OverCase rows;
        rows.name = "mix rows sent to the bar's design";
        rows.aSibang = false;
        const auto rowOfCode = [](TFQCG_0001_01& f, const QString& code) {
            QcGridModel& t = *f.sb_table_in_gr->model();
            for (int r = 1; r < t.rowCount(); ++r)
                if (Grid_GetCellByCol(t, "SERKE_CD", r).trimmed() == code)
                    return r;
            return -1;
        };
        rows.bChange = [=](TFQCG_0001_01& f, const QString& v) {
            QcGrid* t = f.sb_table_in_gr;
            typeCell(t, Grid_ColByName(*t->model(), "REMARK"), rowOfCode(f, "2"), v);
            savePage(f, f.sb_table_AdvTabSheet);
        };
        rows.bValue = "B-6";
        rows.stored = [](qcdb::QcDatabase& db) {
            return storedText(
                db, "SELECT COALESCE(REMARK, '') FROM QM_QCG_0001_TABLE WHERE SERKE_CD = '2' AND IN_CD = ?", kDesign);
        };
        rows.aPrepare = [=](TFQCG_0001_01& f) {
            QcGridModel& t = *f.sb_table_in_gr->model();
            t.setChecked(Grid_ColByName(t, "전송"), rowOfCode(f, "2"), true);
        };
        rows.boxesBefore = {MessageBox::Yes}; // the target's row of that design code is overwritten
        rows.aWrite = [](TFQCG_0001_01& f, qctest::DialogAnswers&, const std::function<void()>&) {
            f.Tbl_JunSong_Cbo->setCurrentIndex(f.Tbl_JunSong_Cbo->findText("2026-01 - 1"));
            f.Tbl_JunSong_BtnClick();
        };
        rows.effect = [](qcdb::QcDatabase& db) {
            return storedText(db, "SELECT GUBUN FROM QM_QCG_0001_TABLE WHERE SERKE_CD = '2' AND IN_CD = ?", kDesign);
        };
        // The trial tab's own save of its current record, and its delete.
        OverCase trialSave = remarkCase("a trial record saved by the tab's own button", "B-7", false);
        const auto beachi = [](TFQCG_0001_01& f) { return f.Sihum->grid("Chamgo_Beachi_gr"); };
        trialSave.aPrepare = [=](TFQCG_0001_01& f) {
            toTrialTab(f);
            typeCell(beachi(f), Grid_ColByName(*beachi(f)->model(), "SLUMP1"), 1, "191");
        };
        trialSave.aShown = [=](TFQCG_0001_01& f) { return Grid_GetCellByCol(*beachi(f)->model(), "SLUMP1", 1); };
        trialSave.aTyped = "191";
        trialSave.aWrite = [](TFQCG_0001_01& f, qctest::DialogAnswers&, const std::function<void()>&) {
            f.Sihum->save();
        };
        trialSave.effect = [](qcdb::QcDatabase& db) {
            return storedText(db,
                              "SELECT COALESCE(MAX(SLUMP1), '') FROM QM_QCG_0001_SIHUM_BEACHI WHERE IN_CD = ? AND "
                              "SLUMP1 = '191'",
                              kTrial);
        };

        OverCase trialDelete = remarkCase("a trial record deleted", "B-8", false);
        trialDelete.aPrepare = toTrialTab;
        trialDelete.aWrite = [](TFQCG_0001_01& f, qctest::DialogAnswers&, const std::function<void()>&) {
            f.Sihum->deleteRecord(false);
        };
        trialDelete.effect = trial.effect;
        trialDelete.deleting = true;
        return {bar, chooser, fetch, paste, trial, rows, trialSave, trialDelete};
    }
    // The boxes that speak of another user's change, by caption.
    static QStringList questions()
    {
        QStringList out;
        for (const MessageBox::Shown& s : MessageBox::shown())
            if (s.text.contains(u"다른 사용자가"))
                out << s.caption;
        return out;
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

// B changes the design A's write goes over (the bar's or the chooser's target, or the design A has open): A's
// transfer, fetch, paste or trial registration stops with the one question, writes nothing, keeps A's typing on
// screen and leaves B's stored change; answered No, A's next write goes over it.
TEST_P(MixTwoClients, WritesOverADesignAnotherClientChangedStop)
{
    raw->exec("UPDATE QM_QCG_0001_ST_KIJUN SET KIJUN_VALUE = '199' WHERE KIJUN_NM = '기준W' AND IN_CD = ?", {kTrial});
    for (const OverCase& c : overCases()) {
        SCOPED_TRACE(c.name);
        auto* a = static_cast<TFQCG_0001_01*>(openA(c.aSibang ? design() : trialDesign()));
        c.aPrepare(*a);
        QString before;
        const auto bChanges = [&] {
            RecordForm* fb = openB(c.bSibang ? design() : trialDesign());
            b->run([&] { c.bChange(static_cast<TFQCG_0001_01&>(*fb), c.bValue); });
            ASSERT_EQ(c.stored(*raw), c.bValue);
            before = c.effect(*raw);
        };
        const bool whileChoosing = c.changesWhileChoosing;
        if (!whileChoosing)
            bChanges();
        MessageBox::clear();
        answers.boxes(c.boxesBefore + QList<int>{MessageBox::No});
        c.aWrite(*a, answers, whileChoosing ? std::function<void()>(bChanges) : std::function<void()>());
        EXPECT_EQ(questions(), QStringList{c.deleting ? "자료삭제" : "자료저장"})
            << MessageBox::shownTexts().join("|").toStdString();
        EXPECT_EQ(c.stored(*raw), c.bValue); // B's work stands
        EXPECT_EQ(c.effect(*raw), before);   // nothing of A's written
        if (c.aShown) {
            EXPECT_EQ(c.aShown(*a), c.aTyped);
        }

        MessageBox::clear();
        answers.boxes(c.boxesBefore);
        c.aWrite(*a, answers, {});
        EXPECT_EQ(questions(), QStringList()) << MessageBox::shownTexts().join("|").toStdString();
        EXPECT_NE(c.effect(*raw), before) << MessageBox::shownTexts().join("|").toStdString();
    }
}

QC_INSTANTIATE_DB_SUITE(MixTwoClients);

} // namespace

} // namespace mixdesign_two_clients_test
