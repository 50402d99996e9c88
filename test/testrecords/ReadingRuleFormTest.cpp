// Every reading cell of every test laid out by the test-record template, typed as a user types it: a number is kept
// (without its blanks), a text that is not one is refused by the cell's name and changes nothing, and an empty
// reading is missing, never 0: no result and no verdict stands while it is empty, the save keeps the record as typed
// and names the reading, and what is stored is what the stored readings give when the record is opened again.
#include "TestRecordFixture.h"
#include "framework/MessageBox.h"
#include "framework/quality/core/ReadingCheck.h"
#include "testrecords/ChoiceStrip.h"
#include "testrecords/PAS_QCA_0009_01.h"
#include "testrecords/PAS_QCA_0012_01.h"
#include "testrecords/PAS_QCA_0013_01.h"
#include "testrecords/core/MaterialTestCalc.h"
#include "testrecords/core/MaterialTestRecords.h"
#include "widgets/core/CellValue.h"

#include <gtest/gtest.h>

namespace testrecords_reading_rule_form_test {

namespace {

class ReadingRuleFormTest : public TestRecordFixture
{
protected:
    // Types text into a cell through its editor, as the user does; false when the cell takes no typing.
    bool typeInto(int col, int row, const QString& text)
    {
        QcGrid* grid = form->c_gr;
        if (!c().setCurrentCell(col, row))
            return false;
        grid->showEditor(&text);
        if (!grid->isEditing())
            return false;
        grid->commitEdit();
        if (grid->isEditing())
            grid->cancelEdit();
        return true;
    }

    struct ReadingCell
    {
        const TestItemRow* row;
        int trial;
        int col;
        int r;
        QString field;
    };

    QList<ReadingCell> readingCells(const TestRecordDef& def)
    {
        QList<ReadingCell> out;
        for (int t = 1; t <= def.trials; ++t) {
            for (const TestItemRow& r : def.rows) {
                if (!r.reading || (r.single && t > 1))
                    continue;
                out.append({&r, t, Grid_ColByName(c(), trialCaption(t)), Grid_RowByName(c(), r.name),
                            trialFieldName(r.trialField, t)});
            }
        }
        return out;
    }

    // Every computed trial cell, 평균 and 비고 of the test grid, by "<row> <column>".
    QMap<QString, QString> computed(const TestRecordDef& def)
    {
        QMap<QString, QString> out;
        for (const TestItemRow& r : def.rows) {
            QStringList cols{"평균", "비고"};
            for (int t = 1; t <= def.trials && !r.reading; ++t)
                cols << trialCaption(t);
            for (const QString& col : cols)
                out.insert(r.name + ' ' + col, Grid_GetCellByRow(c(), Grid_ColByName(c(), col), r.name));
        }
        return out;
    }

    // The stored result fields of the record (computed rows kept by trial) against what the grid shows.
    void expectStoredResults(const TestRecordDef& def, const QString& code, const QString& where)
    {
        const qcdb::RowSet rs = stored(def.table, code);
        ASSERT_EQ(rs.size(), 1) << where.toStdString();
        for (const TestItemRow& r : def.rows) {
            if (r.reading || r.trialField.isEmpty())
                continue;
            for (int t = 1; t <= def.trials; ++t) {
                const QString field = trialFieldName(r.trialField, t);
                EXPECT_EQ(rs.text(0, field).trimmed(), cell(trialCaption(t).toUtf8(), r.name.toUtf8()).trimmed())
                    << where.toStdString() << " " << field.toStdString();
            }
        }
    }
};

// A reading that every test can compute with: distinct per row and trial, so that no difference is 0.
QString readingValue(int rowIndex, int trial)
{
    return QString::number(200 + 37 * rowIndex + 3 * trial);
}

struct Typed
{
    const char* text;
    const char* kept; // nullptr: refused
};

const Typed kTyped[] = {{"1a5", nullptr}, {"5x0", nullptr}, {"2,400", nullptr},
                        {"1e3", nullptr}, {" 12 ", "12"},   {"-0", "0"}};

// How a record of a test is set up before its readings are typed: the header choices that decide which readings
// the test takes (the sample state, the titration solution, the check, the cement class).
struct RecordSetup
{
    const char* programId;
    const char* what;
    std::function<void(TestRecordForm& form, QcGridModel& a)> apply;
};

const std::vector<RecordSetup>& setups()
{
    static const std::vector<RecordSetup> list = {
        {"QCA_0004_01", "절건상태+실적률", [](TestRecordForm& f, QcGridModel&) { f.d_gr->click(2); }},
        {"QCA_0004_01", "기건상태+실적률", [](TestRecordForm& f, QcGridModel&) { f.d_gr->click(3); }},
        {"QCA_0004_01", "기건상태", [](TestRecordForm& f, QcGridModel&) { f.d_gr->click(1); }},
        {"QCA_0005_01", "0.01N질산은용액",
         [](TestRecordForm&, QcGridModel& a) { Grid_SetNamed(a, "SILVER_BATH", "0.01N질산은용액"); }},
        {"QCA_0007_01", "검산 실시함", [](TestRecordForm& f, QcGridModel&) { f.d_gr->click(1); }},
        {"QCA_0024_01", "고로슬래그시멘트",
         [](TestRecordForm&, QcGridModel& a) { Grid_SetNamed(a, "MITEMG_NM", "고로슬래그시멘트"); }},
        {"QCA_0024_01", "포틀랜드시멘트",
         [](TestRecordForm&, QcGridModel& a) { Grid_SetNamed(a, "MITEMG_NM", "포틀랜드시멘트"); }},
    };
    return list;
}

} // namespace

TEST_P(ReadingRuleFormTest, EveryReadingCellOfEveryTestIsKeptRefusedOrMissingByOneRule)
{
    int forms = 0;
    for (const TestRecordDef* def : TestRecordDefs()) {
        if (def->rows.isEmpty() || def->trials < 1)
            continue; // laid out by its member (fractions, the repeated sieve analysis): tested with its form
        std::vector<const RecordSetup*> ways;
        for (const RecordSetup& s : setups())
            if (def->programId == s.programId)
                ways.push_back(&s);
        if (ways.empty())
            ways.push_back(nullptr);
        for (const RecordSetup* way : ways) {
            SCOPED_TRACE(def->programId.toStdString() + (way ? std::string(" ") + way->what : std::string()));
            openDef(*def);
            form->Btn_AddClick();
            const QString code = openCode();
            ASSERT_FALSE(code.isEmpty());
            if (way) {
                way->apply(*form, a());
                form->Record_Calc();
            }
            // The readings the record's state does not take and hides are out of the user's reach.
            const QStringList unused = def->unusedReadings ? def->unusedReadings(a()) : QStringList();
            QList<ReadingCell> cells = readingCells(*def);
            cells.removeIf(
                [&](const ReadingCell& x) { return unused.contains(x.row->name) && c().rowHeight(x.r) <= 0; });
            ASSERT_FALSE(cells.isEmpty());
            // A standard every result meets, so that a complete record is judged.
            for (const TestItemRow* r : def->resultRows())
                Grid_SetCellByNames(c(), "품질기준", r->name, "999999999 이하");
            for (const ReadingCell& x : cells)
                ASSERT_TRUE(typeInto(x.col, x.r, readingValue(def->rowIndex(x.row->name), x.trial)))
                    << x.field.toStdString();
            MessageBox::clear();
            form->Btn_SaveClick();
            EXPECT_EQ(MessageBox::shownTexts(), QStringList()) << "a complete record saves without a word";
            const QMap<QString, QString> complete = computed(*def);
            // (A test whose calculation is its form's computes nothing in the template's form.)
            const bool computes =
                std::any_of(complete.begin(), complete.end(), [](const QString& t) { return !t.isEmpty(); });
            const QString verdict = head("DECISION");
            expectStoredResults(*def, code, "complete");
            ++forms;

            // The runs of the record as the test declares them: a reading that is a run of its own in its trial leaves
            // the trial's run empty when emptied, as if never begun (its other trials stand, nothing is said); a
            // reading among others of its run leaves that run of its trial typed in part, which gives no result while
            // the complete trials keep theirs, and the save names it.
            const QList<TestRecordDef::Run> runs = def->trialRuns(unused);
            const auto runOf = [&](const QString& name) -> const TestRecordDef::Run* {
                for (const TestRecordDef::Run& run : runs)
                    if (run.rows.contains(name))
                        return &run;
                return nullptr;
            };
            const auto anyMean = [&] {
                for (const TestItemRow* r : def->resultRows())
                    if (!Grid_GetCellByRow(c(), Grid_ColByName(c(), "평균"), r->name).isEmpty())
                        return true;
                return false;
            };

            for (const ReadingCell& x : cells) {
                const QString name = def->readingName(*x.row, x.trial);
                const QString where = name + " (" + x.field + ")";
                const QString value = readingValue(def->rowIndex(x.row->name), x.trial);
                SCOPED_TRACE(where.toStdString());
                // (A test may show its reading with its own decimals: the number is what is compared.)
                const auto number = [&] {
                    double v = NAN;
                    return cellValue::readNumber(c().cellText(x.col, x.r), &v) ? v : NAN;
                };
                for (const Typed& t : kTyped) {
                    MessageBox::clear();
                    const QString before = c().cellText(x.col, x.r);
                    typeInto(x.col, x.r, QString::fromUtf8(t.text));
                    if (t.kept) {
                        EXPECT_EQ(number(), QString::fromUtf8(t.kept).toDouble()) << t.text;
                        EXPECT_EQ(MessageBox::shownTexts(), QStringList()) << t.text;
                        typeInto(x.col, x.r, value);
                    } else {
                        EXPECT_EQ(c().cellText(x.col, x.r), before) << t.text;
                        EXPECT_EQ(MessageBox::shownTexts(), QStringList{cellValue::notNumberMessage(name)}) << t.text;
                    }
                }
                EXPECT_EQ(number(), value.toDouble());
                EXPECT_EQ(computed(*def), complete) << "a refused text changes no result";

                const TestRecordDef::Run* run = runOf(x.row->name);
                const bool notTaken = unused.contains(x.row->name);
                const bool ownRun = run && run->rows.size() == 1;
                MessageBox::clear();
                typeInto(x.col, x.r, QString());
                EXPECT_EQ(c().cellText(x.col, x.r), "");
                QMap<QString, QString> emptied;
                if (notTaken) {
                    // A reading the record's state takes no part in: nothing changes, nothing is asked.
                    EXPECT_EQ(computed(*def), complete);
                    EXPECT_EQ(head("DECISION"), verdict);
                    form->Btn_SaveClick();
                    EXPECT_EQ(MessageBox::shownTexts(), QStringList());
                } else if (run) {
                    // The trial's run gives no result; the other trials keep theirs, and the verdict stands on them.
                    // A run of its own emptied is one never begun, of which the save says nothing; a run typed in part
                    // is named once.
                    emptied = computed(*def);
                    const QString trial = " " + trialCaption(x.trial);
                    int gone = 0;
                    for (const auto& [key, text] : emptied.asKeyValueRange()) {
                        if (!key.endsWith(trial) || ownRun)
                            continue;
                        EXPECT_TRUE(text.isEmpty() || text == complete.value(key))
                            << key.toStdString() << " " << text.toStdString();
                        gone += text.isEmpty() && !complete.value(key).isEmpty() ? 1 : 0;
                    }
                    if (!ownRun && computes) {
                        EXPECT_GT(gone, 0) << "a result stood on the reading";
                        // The complete trials keep their results.
                        int kept = 0;
                        for (const auto& [key, text] : emptied.asKeyValueRange())
                            kept += !key.endsWith(trial) && key.contains("회") && !text.isEmpty() ? 1 : 0;
                        if (def->trials > 1) {
                            EXPECT_GT(kept, 0) << "the complete trials keep their results";
                        }
                    }
                    if (def->decisionChosen || anyMean())
                        EXPECT_EQ(head("DECISION"), verdict);
                    else
                        EXPECT_EQ(head("DECISION"), "");
                    form->Btn_SaveClick();
                    EXPECT_EQ(MessageBox::shownTexts(),
                              ownRun ? QStringList() : QStringList{ReadingGap_PartTypedMessage({name})});
                } else {
                    // A one-value reading every run uses: what stood on it is gone (a cell still shown is one that
                    // never stood on it: unchanged), no verdict stands, and the save names the reading.
                    const auto nothingStandsOnIt = [&] {
                        int gone = 0;
                        for (const auto& [key, text] : computed(*def).asKeyValueRange()) {
                            EXPECT_TRUE(text.isEmpty() || text == complete.value(key))
                                << key.toStdString() << " " << text.toStdString();
                            gone += text.isEmpty() && !complete.value(key).isEmpty() ? 1 : 0;
                        }
                        EXPECT_GT(gone, 0) << "a result stood on the reading";
                    };
                    nothingStandsOnIt();
                    if (def->decisionChosen)
                        EXPECT_EQ(head("DECISION"), verdict);
                    else
                        EXPECT_EQ(head("DECISION"), "");
                    form->Btn_SaveClick();
                    EXPECT_EQ(MessageBox::shownTexts(), QStringList{readingCheck::withheldMessage(name)});
                    emptied = computed(*def);
                }
                const qcdb::RowSet rs = stored(def->table, code);
                ASSERT_EQ(rs.size(), 1);
                EXPECT_EQ(rs.text(0, x.field), "") << "the emptied reading is stored empty";
                expectStoredResults(*def, code, "emptied");
                if (!def->decisionChosen) {
                    EXPECT_EQ(rs.text(0, "DECISION"), head("DECISION"));
                }

                // Opened again, the record shows what its stored readings give; typed again, it is whole again.
                form->Record_Load(code);
                ASSERT_EQ(openCode(), code);
                EXPECT_EQ(c().cellText(x.col, x.r), "");
                if (!notTaken) {
                    EXPECT_EQ(computed(*def), emptied);
                }
                typeInto(x.col, x.r, value);
                EXPECT_EQ(computed(*def), complete);
                EXPECT_EQ(head("DECISION"), verdict);
                MessageBox::clear();
                form->Btn_SaveClick();
                EXPECT_EQ(MessageBox::shownTexts(), QStringList());
            }
            expectStoredResults(*def, code, "typed again");
        }
    }
    EXPECT_GT(forms, 30);
}

QC_INSTANTIATE_DB_SUITE(ReadingRuleFormTest);

namespace {

// The tests of size fractions and grading classes on the demo materials, with their forms.
class FractionReadingTest : public TestRecordFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        TestRecordFixture::registerProcedures();
        registerMaterialTestProcedures();
    }
    template <typename Form> void openAs(const QString& progId)
    {
        form = openForm<Form>(progId, QStringLiteral("시험"), QStringLiteral("000000000"), QStringLiteral("00001"));
    }
    QcGrid* grid(const char* name) { return form->findChild<QcGrid*>(QString::fromUtf8(name)); }
    QString gridCell(const char* g, const char* col, const char* row)
    {
        const QcGridModel& m = *grid(g)->model();
        return Grid_GetCellByRow(m, Grid_ColByName(m, col), row);
    }
    // A saved cell as the form shows it: the header's, else the test grid cell saved under that field.
    QString shown(const char* field)
    {
        TCellColRow rec;
        Grid_NamedCell(a(), field, rec);
        if (rec.Col >= 0)
            return rec.Text;
        for (QcGrid* g : form->findChildren<QcGrid*>()) {
            const QcGridModel& m = *g->model();
            for (int r = m.fixedRows(); r < m.rowCount(); ++r)
                for (int c = 0; c < m.colCount(); ++c)
                    if (m.cellTag(c, r) == 100 && m.cellHint(c, r) == QString::fromUtf8(field))
                        return m.cellText(c, r);
        }
        return QStringLiteral("(none)");
    }
    void typeIn(const char* g, const char* col, const char* row, const QString& v)
    {
        QcGridModel& m = *grid(g)->model();
        Grid_SetCellByNames(m, col, row, v);
        emit grid(g)->cellChanged(Grid_ColByName(m, col), Grid_RowByName(m, row));
    }
};

struct FractionReading
{
    const char* grid;
    const char* col;
    const char* row;
    const char* field;
    const char* name; // as the save names it
};

struct FractionCase
{
    const char* prog;
    const char* itemCd;
    int choice;
    std::vector<FractionReading> typed; // with the text each gets, in field order below
    std::vector<const char*> texts;
    const char* resultField; // the record's result
    const char* result;
    const char* decision;
    std::vector<int> emptied; // the readings of typed emptied one at a time
};

const std::vector<FractionCase>& fractionCases()
{
    static const std::vector<FractionCase> cases = {
        // Soundness of fine aggregate: the fractions under 5 % are not tested (no m1, m2), the others are.
        {"QCA_0012_01",
         "1002",
         -1,
         {{"c_gr", "각군의질량", "체1", "SIEVE_MS1", ""},
          {"c_gr", "각군의질량", "체2", "SIEVE_MS2", ""},
          {"c_gr", "각군의질량", "체3", "SIEVE_MS3", ""},
          {"c_gr", "각군의질량", "체4", "SIEVE_MS4", ""},
          {"c_gr", "각군의질량", "체5", "SIEVE_MS5", ""},
          {"c_gr", "각군의질량", "체6", "SIEVE_MS6", ""},
          {"c_gr", "각군의질량", "체7", "SIEVE_MS7", ""},
          {"c_gr", "M1", "체3", "TB_MS3", ""},
          {"c_gr", "M2", "체3", "TA_MS3", "0.3~0.6mm 시험 후 각 군의 질량(g) m2"},
          {"c_gr", "M1", "체4", "TB_MS4", "0.6~1.2mm 시험 전 각 군의 질량(g) m1"},
          {"c_gr", "M2", "체4", "TA_MS4", ""},
          {"c_gr", "M1", "체5", "TB_MS5", ""},
          {"c_gr", "M2", "체5", "TA_MS5", ""},
          {"c_gr", "M1", "체6", "TB_MS6", ""},
          {"c_gr", "M2", "체6", "TA_MS6", ""},
          {"c_gr", "M1", "체7", "TB_MS7", ""},
          {"c_gr", "M2", "체7", "TA_MS7", ""}},
         {"20", "40", "100", "200", "300", "250", "90", "100", "97", "100", "97", "100", "97", "100", "97", "100",
          "97"},
         "RESULT1",
         "2.9",
         "합격",
         {8, 9}},
        // Soft particles by count.
        {"QCA_0009_01",
         "2002",
         2,
         {{"c_gr", "각무더기의질량", "체1", "SIEVE_CO1", ""},
          {"c_gr", "각무더기의질량", "체2", "SIEVE_CO2", "15~20mm 각 무더기의 질량(g)"},
          {"c_gr", "각무더기의질량", "체3", "SIEVE_CO3", ""},
          {"c_gr", "각무더기의질량", "체4", "SIEVE_CO4", ""},
          {"c_gr", "각무더기의질량", "체5", "SIEVE_CO5", ""},
          {"c_gr", "M1", "체1", "TB_CO1", ""},
          {"c_gr", "M1", "체2", "TB_CO2", "15~20mm 시험한입자별 무더기개수(개) m1"},
          {"c_gr", "M1", "체3", "TB_CO3", ""},
          {"c_gr", "M1", "체4", "TB_CO4", ""},
          {"c_gr", "M1", "체5", "TB_CO5", ""},
          {"c_gr", "M2", "체1", "ST_CO1", ""},
          {"c_gr", "M2", "체2", "ST_CO2", "15~20mm 각 입자별 연석개수(개) m2"},
          {"c_gr", "M2", "체3", "ST_CO3", ""},
          {"c_gr", "M2", "체4", "ST_CO4", ""},
          {"c_gr", "M2", "체5", "ST_CO5", ""}},
         {"100", "200", "300", "250", "150", "100", "100", "100", "100", "100", "1", "2", "1", "2", "2"},
         "RESULT",
         "1.6",
         "합격",
         {1, 6, 11}},
        // Abrasion, class E: every mass of the class and the mass after the test.
        {"QCA_0013_01",
         "2002",
         4,
         {{"c_gr", "M1", "E체1", "ESIEVE1", ""},
          {"c_gr", "M1", "E체2", "ESIEVE2", "50 - 65 시험 전 시료질량 (g) m1"},
          {"c_gr", "M1", "E체3", "ESIEVE3", ""},
          {"c_gr", "M2", "합계", "M2", "합계 1.7mm체 남은 시료질량 (g) m2"}},
         {"5000", "2500", "2500", "7500"},
         "RESULT",
         "25.0",
         "합격",
         {1, 3}},
    };
    return cases;
}

} // namespace

// An emptied mass of a tested fraction or of the class: no result and no verdict is shown or saved, the save names
// the mass by its fraction and column, the emptied reading is stored empty (never the value it had), and the record
// opened again shows what its stored readings give.
TEST_P(FractionReadingTest, EmptiedMassLeavesNoResultAndIsStoredEmpty)
{
    for (const FractionCase& fc : fractionCases()) {
        SCOPED_TRACE(fc.prog);
        const auto reopen = [&] {
            if (QString(fc.prog) == "QCA_0012_01")
                openAs<TFQCA_0012_01>(fc.prog);
            else if (QString(fc.prog) == "QCA_0009_01")
                openAs<TFQCA_0009_01>(fc.prog);
            else
                openAs<TFQCA_0013_01>(fc.prog);
        };
        reopen();
        form->Btn_AddClick();
        const QString code = openCode();
        typeHeader("ITEM_CD", fc.itemCd);
        typeHeader("INSPT_DT", "2026-12-01");
        form->Standards_Load();
        if (fc.choice >= 0)
            form->d_gr->click(fc.choice);
        for (size_t i = 0; i < fc.typed.size(); ++i)
            typeIn(fc.typed[i].grid, fc.typed[i].col, fc.typed[i].row, fc.texts[i]);
        MessageBox::clear();
        form->Btn_SaveClick();
        form->Btn_SaveClick(); // the abrasion test judges once its standard is the record's
        EXPECT_EQ(MessageBox::shownTexts(), QStringList());
        const QString table = "QM_" + QString(fc.prog).left(8);
        EXPECT_EQ(stored(table, code).text(0, fc.resultField), fc.result);
        EXPECT_EQ(stored(table, code).text(0, "DECISION"), fc.decision);

        for (int i : fc.emptied) {
            const FractionReading& x = fc.typed[size_t(i)];
            SCOPED_TRACE(x.field);
            typeIn(x.grid, x.col, x.row, QString());
            EXPECT_EQ(shown(fc.resultField), "");
            EXPECT_EQ(head("DECISION"), "");
            MessageBox::clear();
            form->Btn_SaveClick();
            EXPECT_EQ(MessageBox::shownTexts(), QStringList{readingCheck::withheldMessage(x.name)});
            const qcdb::RowSet rs = stored(table, code);
            EXPECT_EQ(rs.text(0, x.field), "");
            EXPECT_EQ(rs.text(0, fc.resultField), "");
            EXPECT_EQ(rs.text(0, "DECISION"), "");
            // Opened again: the reading is empty, and nothing stands on it.
            reopen();
            ASSERT_EQ(openCode(), code);
            EXPECT_EQ(gridCell(x.grid, x.col, x.row), "");
            EXPECT_EQ(shown(fc.resultField), "");
            EXPECT_EQ(head("DECISION"), "");
            EXPECT_FALSE(form->isModified());
            typeIn(x.grid, x.col, x.row, fc.texts[size_t(i)]);
            EXPECT_EQ(shown(fc.resultField), fc.result);
            MessageBox::clear();
            form->Btn_SaveClick();
            EXPECT_EQ(MessageBox::shownTexts(), QStringList());
            EXPECT_EQ(stored(table, code).text(0, x.field), fc.texts[size_t(i)]);
            EXPECT_EQ(stored(table, code).text(0, fc.resultField), fc.result);
        }
    }
}

QC_INSTANTIATE_DB_SUITE(FractionReadingTest);

} // namespace testrecords_reading_rule_form_test
