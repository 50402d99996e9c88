// The air-content correction check (TFQCC_0003_01) and the mixer mixing-performance test (TFQCC_0013_01) on every
// backend: their demo records as calculated, the design link of the correction check, the mixer's options and an
// emptied sample, save and reload, a failing save, copy and paste with its source shown and printed, the prints and
// a picture of each form.
#include "common/FormFixture.h"
#include "common/PopAnswers.h"
#include "common/Shots.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "lookups/TFB_POP.h"
#include "lookups/TFB_PRINT_OUT.h"
#include "plant/checks/PAS_QCC_0003_01.h"
#include "plant/checks/PAS_QCC_0013_01.h"
#include "plant/checks/core/AirCorrection.h"
#include "plant/checks/core/AirCorrectionGrids.h"
#include "plant/checks/core/MixerPerformance.h"
#include "plant/checks/core/MixerPerformanceGrids.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/Sequence.h"
#include "report/core/Report.h"
#include "report/core/ReportExport.h"
#include "report/core/ReportObjects.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTextCursor>
#include <QToolButton>

namespace plant_air_mixer_form_test {

using namespace Qt::StringLiterals;

namespace {

const QString kD = u"000000000"_s, kS = u"00001"_s;
const QString kAirDemo = u"QCC003001202603050001"_s;
const QString kMixerDemo = u"QCC013001202603060001"_s;

class AirMixerFormTest : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override
    {
        qcdb::registerCoreProcedures();
        registerPlantCheckProcedures();
    }

    TFQCC_0003_01* openAir(const QString& site = kS)
    {
        return showForm(new TFQCC_0003_01, u"QCC_0003_01"_s, u"레미콘 골재수정계수시험"_s, kD, site);
    }
    TFQCC_0013_01* openMixer(const QString& site = kS)
    {
        return showForm(new TFQCC_0013_01, u"QCC_0013_01"_s, u"레미콘 믹서혼합성능시험"_s, kD, site);
    }
    static QcGridModel& m(QcGrid* g) { return *g->model(); }
    static QString header(PlantCheckForm* f, const QString& tag) { return Grid_GetNamed(m(f->a_gr), tag); }
    static void typeHeader(PlantCheckForm* f, const QString& tag, const QString& value)
    {
        TCellColRow rec;
        Grid_NamedCell(m(f->a_gr), tag, rec);
        ASSERT_GE(rec.Col, 0) << tag.toStdString();
        m(f->a_gr).setCurrentCell(rec.Col, rec.Row);
        m(f->a_gr).setCellText(rec.Col, rec.Row, value);
        emit f->a_gr->cellChanged(rec.Col, rec.Row);
    }
    static QString at(QcGrid* g, const QString& col, const QString& row)
    {
        const QPoint p = plantItems::namedCell(m(g), col, row);
        return p.x() < 0 ? u"<no cell>"_s : m(g).cellText(p.x(), p.y());
    }
    // Types a saved field's cell as the user would (a validated edit).
    static void typeField(QcGrid* g, const QString& field, const QString& value)
    {
        const QPoint p = plantItems::savedCell(m(g), field);
        ASSERT_GE(p.x(), 0) << field.toStdString();
        m(g).setCurrentCell(p.x(), p.y());
        m(g).setCellText(p.x(), p.y(), value);
        emit g->cellChanged(p.x(), p.y());
    }
    qcdb::RowSet stored(const QString& table, const QString& code)
    {
        return raw->select("SELECT * FROM " + table + " WHERE IN_CD = ?", {code});
    }
    void setOption(const QString& code, const QString& value)
    {
        raw->exec("DELETE FROM BSCONFIG_SITE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND CFG_CD = ?", {kD, kS, code});
        raw->exec("INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, CFG_CD, CFG_VAL) VALUES (?, ?, ?, ?)",
                  {kD, kS, code, value});
    }
    // The cell of a tagged header field.
    static QPoint headerCell(PlantCheckForm* f, const QString& tag)
    {
        TCellColRow rec;
        Grid_NamedCell(m(f->a_gr), tag, rec);
        return QPoint(rec.Col, rec.Row);
    }
    // Whether a grid has its editor open on a cell.
    static bool editingAt(QcGrid* g, const QPoint& cell)
    {
        return g->isEditing() && m(g).currentCol() == cell.x() && m(g).currentRow() == cell.y();
    }
    // Enter completed on a cell: where the grid's path sends the cursor (the queued moves done).
    static QcGrid::Advance enterOn(QcGrid* g, const QPoint& cell)
    {
        g->setFocus();
        m(g).setCurrentCell(cell.x(), cell.y());
        QcGrid::Advance next;
        g->autoAdvance(cell.x(), cell.y(), next);
        QCoreApplication::processEvents();
        return next;
    }
    // Presses Enter in the editor of a header cell holding text.
    static void enterInHeader(PlantCheckForm* f, const QString& tag, const QString& text)
    {
        TCellColRow rec;
        Grid_NamedCell(m(f->a_gr), tag, rec);
        f->a_gr->editCell(rec.Col, rec.Row);
        QWidget* editor = f->a_gr->editorWidget();
        ASSERT_NE(editor, nullptr);
        // A cell with a lookup button edits in a line edit beside the button.
        auto* edit = qobject_cast<QLineEdit*>(editor);
        if (!edit)
            edit = editor->findChild<QLineEdit*>();
        ASSERT_NE(edit, nullptr);
        edit->setText(text);
        QKeyEvent enter(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier, u"\r"_s);
        QApplication::sendEvent(edit, &enter);
    }
};

// Every reading of both tests typed as the user does (the editor opened on the cell, the number typed, Enter or Tab)
// is kept, recalculated and saved: the form never puts the old reading back. A text that is not a number is refused
// with a message that names the item.
TEST_P(AirMixerFormTest, EveryTypedReadingIsKeptAndSaved)
{
    for (const bool air : {false, true}) {
        PlantCheckForm* f = air ? static_cast<PlantCheckForm*>(openAir()) : openMixer();
        const QString table = air ? aircorrection::kTable : mixerperformance::kTable;
        const QString code = air ? kAirDemo : kMixerDemo;
        ASSERT_EQ(f->openCode(), code);
        QList<QPair<QcGrid*, QString>> readings;
        for (const QString& field : air ? aircorrection::itemFields() : mixerperformance::readingFields()) {
            QcGrid* g = air ? f->findChild<QcGrid*>(aircorrection::gridOfField(field)) : f->c_gr;
            ASSERT_NE(g, nullptr) << field.toStdString();
            const QPoint p = plantItems::savedCell(m(g), field);
            if (p.x() >= 0 && g->cellEditable(p.x(), p.y()) && g->editorKind(p.x(), p.y()) == GridEditor::Float)
                readings.append({g, field});
        }
        ASSERT_GE(readings.size(), air ? 8 : 8);
        int n = 0;
        for (const auto& [g, field] : readings) {
            SCOPED_TRACE((air ? "골재수정계수 " : "믹서 ") + field.toStdString());
            const QPoint p = plantItems::savedCell(m(g), field);
            const QString typed = QString::number(11 + n) + u".5"_s;
            const bool tab = n++ % 2 == 1;
            g->setFocus();
            g->editCell(p.x(), p.y());
            QWidget* editor = g->editorWidget();
            ASSERT_NE(editor, nullptr);
            auto* edit = qobject_cast<QLineEdit*>(editor);
            if (!edit)
                edit = editor->findChild<QLineEdit*>();
            ASSERT_NE(edit, nullptr);
            edit->setText(typed);
            QKeyEvent key(QEvent::KeyPress, tab ? Qt::Key_Tab : Qt::Key_Return, Qt::NoModifier,
                          tab ? u"\t"_s : u"\r"_s);
            QApplication::sendEvent(edit, &key);
            QCoreApplication::processEvents();
            EXPECT_EQ(m(g).cellText(p.x(), p.y()), typed);
            EXPECT_TRUE(f->isModified());
        }
        MessageBox::clear();
        f->Btn_SaveClick();
        EXPECT_TRUE(MessageBox::shownTexts().isEmpty()) << MessageBox::shownTexts().join(u"|"_s).toStdString();
        const qcdb::RowSet row = stored(table, code);
        ASSERT_EQ(row.size(), 1);
        for (int i = 0; i < readings.size(); ++i)
            EXPECT_EQ(row.text(0, readings[i].second).toDouble(), 11 + i + 0.5) << readings[i].second.toStdString();

        // Refused, with the item named by its caption: not the unit beside it, not the column's long caption.
        const auto& [g, field] = readings.first();
        const QPoint p = plantItems::savedCell(m(g), field);
        const QString before = m(g).cellText(p.x(), p.y());
        m(g).setCurrentCell(p.x(), p.y());
        QString bad = u"1a5"_s;
        g->showEditor(&bad);
        EXPECT_FALSE(g->commitEdit());
        ASSERT_EQ(MessageBox::shownTexts().size(), 1);
        const QString said = MessageBox::shownTexts().first();
        EXPECT_TRUE(said.startsWith(u"숫자가 아닌 시험값이 있습니다: "_s)) << said.toStdString();
        EXPECT_LT(said.size(), 70) << said.toStdString();
        EXPECT_FALSE(said.contains(u"계 산 값"_s)) << said.toStdString();
        EXPECT_EQ(m(g).cellText(p.x(), p.y()), before);
        MessageBox::clear();
    }
}

// The demo correction check opens calculated with its design's mix code; a design code fills the mix row, an
// unknown one changes nothing, an empty one is asked for; another design number empties the code, the mix row and
// the results; a trial mix's code is never read.
TEST_P(AirMixerFormTest, AirCorrectionCalculatesAndFollowsItsDesign)
{
    TFQCC_0003_01* f = openAir();
    ASSERT_EQ(f->openCode(), kAirDemo);
    EXPECT_EQ(header(f, u"관련규격"_s), u"KS F 2421의 6항"_s);
    EXPECT_EQ(header(f, u"BEAHAPBI"_s), u"25-24-150"_s);
    EXPECT_EQ(at(f->d_gr, u"SUM"_s, u"1"_s), u"2292"_s);
    EXPECT_EQ(at(f->c_gr, u"계산값"_s, u"FB"_s), u"851"_s);
    EXPECT_EQ(at(f->c_gr, u"계산값"_s, u"FS"_s), u"5.957"_s);
    EXPECT_EQ(at(f->c_gr, u"계산값"_s, u"CS"_s), u"6.447"_s);
    EXPECT_FALSE(f->isModified());

    typeHeader(f, u"SERKE_CD"_s, u"2"_s);
    EXPECT_EQ(header(f, u"BEAHAPBI"_s), u"25-27-150"_s);
    EXPECT_EQ(at(f->d_gr, u"BEAHAP_S"_s, u"1"_s), u"827"_s);
    EXPECT_EQ(at(f->c_gr, u"계산값"_s, u"FS"_s), u"5.789"_s);
    EXPECT_TRUE(f->isModified());
    typeHeader(f, u"SERKE_CD"_s, u"9"_s); // not in the mix design
    EXPECT_EQ(header(f, u"BEAHAPBI"_s), u"25-27-150"_s);
    EXPECT_EQ(at(f->d_gr, u"BEAHAP_S"_s, u"1"_s), u"827"_s);

    MessageBox::clear();
    enterInHeader(f, u"SERKE_CD"_s, QString());
    EXPECT_TRUE(MessageBox::shownTexts().contains(u"설계코드를 입력하세요"_s));
    EXPECT_EQ(header(f, u"BEAHAPBI"_s), QString());
    EXPECT_EQ(at(f->d_gr, u"BEAHAP_S"_s, u"1"_s), QString());
    EXPECT_EQ(at(f->d_gr, u"SUM"_s, u"1"_s), u"0"_s);

    typeHeader(f, u"SERKE_CD"_s, u"1"_s);
    ASSERT_EQ(at(f->d_gr, u"BEAHAP_S"_s, u"1"_s), u"851"_s);
    // Another design number: nothing of the old design stays.
    typeHeader(f, u"SERKE_NO"_s, u"2026-02"_s);
    EXPECT_EQ(header(f, u"SERKE_CD"_s), QString());
    EXPECT_EQ(header(f, u"BEAHAPBI"_s), QString());
    for (const char* c : {"BEAHAP_C", "BEAHAP_W", "BEAHAP_S", "BEAHAP_G", "BEAHAP_AD", "SUM"})
        EXPECT_EQ(at(f->d_gr, QString::fromUtf8(c), u"1"_s), QString()) << c;
    EXPECT_EQ(at(f->c_gr, u"계산값"_s, u"FS"_s), QString());
    // 2026-02 is a trial mix: its code gives no mix.
    typeHeader(f, u"SERKE_CD"_s, u"1"_s);
    EXPECT_EQ(at(f->d_gr, u"BEAHAP_S"_s, u"1"_s), QString());
    EXPECT_EQ(at(f->c_gr, u"계산값"_s, u"FS"_s), u"0.000"_s); // S and B stand, the masses are 0
}

// The design number and code looked up: the number's list on the cell's number, another number empties the code and
// its mix while the same one picked again keeps them; the code's list holds the number's designs only and its pick
// reads the mix. After either list, picked or given up, the next cell of the path is open for typing.
TEST_P(AirMixerFormTest, AirCorrectionDesignLookups)
{
    TFQCC_0003_01* f = openAir();
    const QPoint number = headerCell(f, u"SERKE_NO"_s), code = headerCell(f, u"SERKE_CD"_s),
                 cycle = headerCell(f, u"INSPT_CYCLE"_s);
    QStringList offered;
    QString located;
    auto pick = [&](const QString& column, const QString& value) {
        answers.dialogs([&offered, &located, column, value](QDialog* d) {
            auto* pop = qobject_cast<TFB_POP*>(d);
            if (!pop)
                return int(QDialog::Rejected);
            QcGridModel& g = *pop->pop_gr->model();
            located = Grid_GetCellByCol(g, column, g.currentRow());
            offered.clear();
            for (int r = g.fixedRows(); r < g.rowCount(); ++r)
                offered << Grid_GetCellByCol(g, u"SERKE_CD"_s, r);
            return qctest::popRowChosen(column, value)(d);
        });
    };

    // The same number: nothing of the design is lost.
    pick(u"SERKE_NO"_s, u"2026-01"_s);
    emit f->a_gr->ellipsisClicked(number.x(), number.y());
    EXPECT_EQ(located, u"2026-01"_s);
    EXPECT_EQ(header(f, u"SERKE_CD"_s), u"1"_s);
    EXPECT_EQ(header(f, u"BEAHAPBI"_s), u"25-24-150"_s);
    EXPECT_EQ(at(f->d_gr, u"BEAHAP_S"_s, u"1"_s), u"851"_s);
    EXPECT_FALSE(f->isModified());
    EXPECT_TRUE(editingAt(f->a_gr, code));
    f->a_gr->cancelEdit();

    // The code's list: the number's designs; the pick reads its mix.
    pick(u"SERKE_CD"_s, u"2"_s);
    emit f->a_gr->ellipsisClicked(code.x(), code.y());
    QStringList designs;
    const qcdb::RowSet numbered =
        raw->select("SELECT SERKE_CD FROM QM_QCG_0001_TABLE WHERE 부문코드 = ? AND SUBSITE_CD = ? AND "
                    "KIND = '시방배합' AND SERKE_NO = '2026-01' ORDER BY SERKE_CD",
                    {kD, kS});
    for (int r = 0; r < numbered.size(); ++r)
        designs << numbered.text(r, "SERKE_CD");
    ASSERT_FALSE(designs.isEmpty());
    offered.sort();
    EXPECT_EQ(offered, designs);
    EXPECT_EQ(located, u"1"_s);
    EXPECT_EQ(header(f, u"SERKE_CD"_s), u"2"_s);
    EXPECT_EQ(header(f, u"BEAHAPBI"_s), u"25-27-150"_s);
    EXPECT_EQ(at(f->d_gr, u"BEAHAP_S"_s, u"1"_s), u"827"_s);
    EXPECT_TRUE(f->isModified());
    EXPECT_TRUE(editingAt(f->a_gr, cycle));
    f->a_gr->cancelEdit();

    // Given up: nothing changes, the path still goes on.
    answers.dialogs(QDialog::Rejected);
    emit f->a_gr->ellipsisClicked(code.x(), code.y());
    EXPECT_EQ(header(f, u"SERKE_CD"_s), u"2"_s);
    EXPECT_TRUE(editingAt(f->a_gr, cycle));
    f->a_gr->cancelEdit();
    emit f->a_gr->ellipsisClicked(number.x(), number.y());
    EXPECT_EQ(header(f, u"SERKE_NO"_s), u"2026-01"_s);
    EXPECT_EQ(header(f, u"SERKE_CD"_s), u"2"_s);
    EXPECT_TRUE(editingAt(f->a_gr, code));
    f->a_gr->cancelEdit();

    // Another number than the one the cell held: the code and its mix go.
    typeHeader(f, u"SERKE_NO"_s, u"2026-02"_s);
    Grid_SetNamed(m(f->a_gr), u"SERKE_CD"_s, u"1"_s);
    pick(u"SERKE_NO"_s, u"2026-01"_s);
    emit f->a_gr->ellipsisClicked(number.x(), number.y());
    EXPECT_EQ(header(f, u"SERKE_NO"_s), u"2026-01"_s);
    EXPECT_EQ(header(f, u"SERKE_CD"_s), QString());
    EXPECT_EQ(header(f, u"BEAHAPBI"_s), QString());
    EXPECT_TRUE(editingAt(f->a_gr, code));
    f->a_gr->cancelEdit();
}

// Enter runs along each record's path of inputs from grid to grid, opening the next input: the correction check's
// header, mix row, test grid and measured factor; the mixer test's readings sample by sample, then back to the day.
TEST_P(AirMixerFormTest, EnterFollowsThePathOfInputs)
{
    TFQCC_0003_01* air = openAir();
    auto itemCell = [](QcGrid* g, const QString& field) { return plantItems::savedCell(m(g), field); };
    const QPoint mixFirst = plantItems::namedCell(m(air->d_gr), u"BEAHAP_C"_s, u"1"_s);
    const QPoint mixLast = plantItems::namedCell(m(air->d_gr), u"BEAHAP_AD"_s, u"1"_s);
    const QPoint remark = plantItems::namedCell(m(air->e_gr), u"비고"_s, u"1"_s);
    const struct
    {
        QcGrid* from;
        QPoint at;
        QcGrid* to;
        QPoint next;
    } air_steps[] = {
        {air->a_gr, headerCell(air, u"REMARK"_s), air->d_gr, mixFirst},
        {air->a_gr, headerCell(air, u"INSPT_CYCLE"_s), air->a_gr, headerCell(air, u"관리자"_s)},
        {air->d_gr, mixLast, air->c_gr, itemCell(air->c_gr, u"S"_s)},
        {air->c_gr, itemCell(air->c_gr, u"B"_s), air->e_gr, QPoint(1, 1)},
        {air->e_gr, remark, air->a_gr, headerCell(air, u"INSPT_DT"_s)},
    };
    for (const auto& s : air_steps) {
        SCOPED_TRACE(s.from->objectName().toStdString() + " " + std::to_string(s.at.x()) + "," +
                     std::to_string(s.at.y()));
        ASSERT_GE(s.next.x(), 0);
        EXPECT_EQ(enterOn(s.from, s.at).kind, QcGrid::Advance::Kind::Stay);
        EXPECT_TRUE(editingAt(s.to, s.next));
        s.to->cancelEdit();
    }
    // Inside a grid the grid's own way holds.
    EXPECT_EQ(enterOn(air->d_gr, mixFirst).kind, QcGrid::Advance::Kind::Own);
    EXPECT_EQ(enterOn(air->c_gr, itemCell(air->c_gr, u"S"_s)).kind, QcGrid::Advance::Kind::Own);

    TFQCC_0013_01* mixer = openMixer();
    const QList<mixerperformance::ReadingCell>& readings = mixerperformance::readingCells();
    for (int i = 0; i < readings.size(); ++i) {
        SCOPED_TRACE(readings[i].field.toStdString());
        const QPoint at = plantItems::namedCell(m(mixer->c_gr), readings[i].column, readings[i].row);
        ASSERT_GE(at.x(), 0);
        EXPECT_EQ(enterOn(mixer->c_gr, at).kind, QcGrid::Advance::Kind::Stay);
        if (i + 1 < readings.size()) {
            EXPECT_TRUE(editingAt(mixer->c_gr,
                                  plantItems::namedCell(m(mixer->c_gr), readings[i + 1].column, readings[i + 1].row)));
            mixer->c_gr->cancelEdit();
        } else {
            EXPECT_TRUE(editingAt(mixer->a_gr, headerCell(mixer, u"INSPT_DT"_s)));
            mixer->a_gr->cancelEdit();
        }
    }
}

// The mixer test's captions written in markup are drawn as rich text: the grid never shows their tags as text.
TEST_P(AirMixerFormTest, MixerCaptionsInMarkupShowNoTags)
{
    TFQCC_0013_01* f = openMixer();
    const QcGridModel& g = m(f->c_gr);
    int markup = 0;
    for (int r = 0; r < g.rowCount(); ++r)
        for (int c = 0; c < g.colCount(); ++c) {
            if (!g.cellText(c, r).startsWith(u'<'))
                continue;
            ++markup;
            EXPECT_EQ(f->c_gr->shownText(c, r), QString()) << c << "," << r;
        }
    EXPECT_GT(markup, 0);
    const QPoint plain = plantItems::namedCell(g, u"단위"_s, u"VA"_s);
    ASSERT_GE(plain.x(), 0);
    EXPECT_EQ(f->c_gr->shownText(plain.x(), plain.y()), g.cellText(plain.x(), plain.y()));
}

// A new correction check typed, saved and read again; the remarks alone make an edit, a fourth line takes no new
// characters but Backspace; an erased reading is erased in the table.
TEST_P(AirMixerFormTest, AirCorrectionSaveAndReload)
{
    TFQCC_0003_01* f = openAir();
    f->Btn_AddClick();
    const QString code = f->openCode();
    ASSERT_NE(code, kAirDemo);
    EXPECT_EQ(header(f, u"관련규격"_s), u"KS F 2421의 6항"_s);
    typeHeader(f, u"INSPT_DT"_s, u"2026-12-01"_s); // the newest: listed first when the form opens again
    typeHeader(f, u"LOTNO"_s, u"L-1"_s);
    typeHeader(f, u"SERKE_NO"_s, u"2026-01"_s);
    typeHeader(f, u"SERKE_CD"_s, u"2"_s);
    typeField(f->c_gr, u"S"_s, u"7"_s);
    typeField(f->c_gr, u"B"_s, u"1000"_s);
    typeField(f->e_gr, u"G"_s, u"1.3"_s);
    typeField(f->e_gr, u"REMARK2"_s, u"부순자갈"_s);
    QString status;
    f->Record_Save(status);
    ASSERT_EQ(status, u"성공"_s);
    qcdb::RowSet rs = stored(aircorrection::kTable, code);
    EXPECT_EQ(rs.text(0, "SERKE_CD"), u"2"_s);
    EXPECT_EQ(rs.text(0, "BEAHAP_S"), u"827"_s);
    EXPECT_EQ(rs.text(0, "BEAHAP_AD"), u"2.23"_s);
    EXPECT_EQ(rs.text(0, "S"), u"7"_s);
    EXPECT_EQ(rs.text(0, "G"), u"1.3"_s);
    EXPECT_EQ(rs.text(0, "REMARK2"), u"부순자갈"_s);
    EXPECT_FALSE(f->isModified());

    // Read again from the table, as a new form would.
    f = openAir();
    ASSERT_EQ(f->openCode(), code);
    EXPECT_EQ(header(f, u"BEAHAPBI"_s), u"25-27-150"_s);
    EXPECT_EQ(at(f->c_gr, u"계산값"_s, u"FS"_s), u"5.789"_s);
    EXPECT_EQ(at(f->e_gr, u"비고"_s, u"1"_s), u"부순자갈"_s);
    EXPECT_FALSE(f->isModified());

    f->AdvPageControl1->setCurrentWidget(f->AdvTabSheet2);
    f->Memo1->setFocus();
    f->Memo1->setPlainText(u"a\nb\nc\nd"_s);
    EXPECT_TRUE(f->isModified());
    QTextCursor end = f->Memo1->textCursor();
    end.movePosition(QTextCursor::End);
    f->Memo1->setTextCursor(end);
    QKeyEvent x(QEvent::KeyPress, Qt::Key_X, Qt::NoModifier, u"x"_s);
    QApplication::sendEvent(f->Memo1, &x);
    EXPECT_EQ(f->Memo1->toPlainText(), u"a\nb\nc\nd"_s);
    QKeyEvent back(QEvent::KeyPress, Qt::Key_Backspace, Qt::NoModifier, u"\b"_s);
    QApplication::sendEvent(f->Memo1, &back);
    EXPECT_EQ(f->Memo1->toPlainText(), u"a\nb\nc\n"_s);
    typeField(f->e_gr, u"G"_s, QString());
    f->Record_Save(status);
    ASSERT_EQ(status, u"성공"_s);
    rs = stored(aircorrection::kTable, code);
    EXPECT_EQ(rs.text(0, "SPMEMO"), u"a\nb\nc\n"_s);
    EXPECT_EQ(rs.text(0, "G"), QString());
    EXPECT_EQ(rs.text(0, "S"), u"7"_s);
}

// The demo mixer test as calculated; the decision words and whether the decision is shown follow the site's options;
// an emptied sample leaves no figures behind; a reading that is no number is refused.
TEST_P(AirMixerFormTest, MixerCalculatesByTheSiteOptions)
{
    TFQCC_0013_01* f = openMixer();
    ASSERT_EQ(f->openCode(), kMixerDemo);
    EXPECT_EQ(at(f->c_gr, u"용적1"_s, u"VA"_s), u"0.315"_s);
    EXPECT_EQ(at(f->c_gr, u"질량2"_s, u"BM"_s), u"2298"_s);
    EXPECT_EQ(at(f->c_gr, u"질량1"_s, u"G"_s), u"886"_s);
    EXPECT_TRUE(at(f->c_gr, u"질량1"_s, u"단위용적질량차"_s).contains(u"0.09%"_s));
    EXPECT_EQ(header(f, u"RESULT1"_s), u"0.09"_s);
    EXPECT_EQ(header(f, u"RESULT2"_s), u"1.26"_s);
    EXPECT_EQ(header(f, u"DECISION"_s), u"합격"_s);
    EXPECT_FALSE(f->isModified());

    setOption(mixerperformance::kCfgDecisionWords, u"적합-부적합"_s);
    f->Record_Calc();
    EXPECT_EQ(header(f, u"DECISION"_s), u"적합"_s);
    setOption(mixerperformance::kCfgShowDecision, u"표시안함"_s);
    answers.dialogs(QDialog::Accepted);
    f->Btn_cfg->click();
    EXPECT_EQ(header(f, u"DECISION"_s), QString());
    EXPECT_EQ(header(f, u"RESULT1"_s), u"0.09"_s);
    TCellColRow rec;
    Grid_NamedCell(m(f->a_gr), u"DECISION"_s, rec);
    EXPECT_EQ(m(f->a_gr).cellText(rec.Col - 1, rec.Row), QString()); // its caption goes too
    setOption(mixerperformance::kCfgShowDecision, u"표시함"_s);
    setOption(mixerperformance::kCfgDecisionWords, QString());

    // The rear sample emptied: its computed cells are empty, and with one sample there is nothing to compare — no
    // differences and no verdict (the front alone is no failure of the mixer, nor a pass), stored so.
    for (const char* field : {"V2", "A2", "C2", "B2"})
        typeField(f->c_gr, QString::fromUtf8(field), QString());
    EXPECT_EQ(at(f->c_gr, u"용적2"_s, u"VA"_s), QString());
    EXPECT_EQ(at(f->c_gr, u"질량2"_s, u"BM"_s), QString());
    EXPECT_EQ(at(f->c_gr, u"질량2"_s, u"G"_s), QString());
    EXPECT_EQ(header(f, u"RESULT1"_s), QString());
    EXPECT_EQ(header(f, u"DECISION"_s), QString());
    QString status;
    f->Record_Save(status);
    ASSERT_EQ(status, u"성공"_s);
    const qcdb::RowSet rs = stored(mixerperformance::kTable, kMixerDemo);
    EXPECT_EQ(rs.text(0, "V2"), QString());
    EXPECT_EQ(rs.text(0, "RESULT1"), QString());
    EXPECT_EQ(rs.text(0, "DECISION"), QString());
    EXPECT_TRUE(rs.text(0, "INSPTITEM_ST2").endsWith(u"5이하"_s));

    // A reading that is no number is refused with a Korean message; the editor stays open.
    const QPoint v1 = plantItems::savedCell(m(f->c_gr), u"V1"_s);
    f->c_gr->editCell(v1.x(), v1.y());
    auto* edit = qobject_cast<QLineEdit*>(f->c_gr->editorWidget());
    ASSERT_NE(edit, nullptr);
    edit->setText(u"7,0L"_s);
    MessageBox::clear();
    EXPECT_FALSE(f->c_gr->commitEdit());
    ASSERT_EQ(MessageBox::shownTexts().size(), 1);
    EXPECT_TRUE(MessageBox::shownTexts()[0].contains(u"숫자"_s)) << MessageBox::shownTexts()[0].toStdString();
    EXPECT_EQ(at(f->c_gr, u"용적1"_s, u"V"_s), u"7.0"_s);
    f->c_gr->cancelEdit();
}

// Copy and paste in both members: the source's readings come over, the source is shown and printed, a typed reading
// drops it; a save keeps it with the record.
TEST_P(AirMixerFormTest, PasteShowsAndPrintsItsSource)
{
    ReportPath = QC_SOURCE_DIR + u"/reports/"_s;
    const struct
    {
        bool air;
        const char* reading;
        const char* expected;
        const char* typed;
    } members[] = {{true, "S", "7", "8"}, {false, "C1", "16.10", "16.2"}};
    for (const auto& c : members) {
        SCOPED_TRACE(c.air ? "QCC_0003_01" : "QCC_0013_01");
        PlantCheckForm* f = c.air ? static_cast<PlantCheckForm*>(openAir()) : openMixer();
        QcGrid* readings = f->c_gr;
        const QString demo = f->openCode();
        f->MenuItem1Click(); // the demo record is the source
        f->Btn_AddClick();
        const QString code = f->openCode();
        ASSERT_NE(code, demo);
        f->N2Click();
        EXPECT_EQ(header(f, u"COPY_IN_CD"_s), demo);
        const QPoint p = plantItems::savedCell(m(readings), QString::fromUtf8(c.reading));
        EXPECT_EQ(m(readings).cellText(p.x(), p.y()), QString::fromUtf8(c.expected));
        EXPECT_TRUE(f->isModified());
        EXPECT_TRUE(f->copySourceLabel->isVisible());
        EXPECT_TRUE(f->copySourceLabel->text().startsWith(u"복사원본 "_s));
        if (c.air) {
            EXPECT_EQ(header(f, u"SERKE_NO"_s), u"2026-01"_s);
            EXPECT_EQ(header(f, u"BEAHAPBI"_s), u"25-24-150"_s);
            EXPECT_EQ(at(f->c_gr, u"계산값"_s, u"FS"_s), u"5.957"_s);
        } else {
            // The header is the new record's own: without a coarse-aggregate density the mortar takes the whole
            // air-free volume (9.900 / 6.685).
            EXPECT_EQ(header(f, u"BIGAGG_MILDO"_s), QString());
            EXPECT_EQ(at(f->c_gr, u"질량1"_s, u"BM"_s), u"1481"_s);
        }
        QString status;
        f->Record_Save(status);
        ASSERT_EQ(status, u"성공"_s);
        EXPECT_EQ(stored(f->def().table, code).text(0, "COPY_IN_CD"), demo);

        QString printedSource;
        const auto saved = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [&](Report& r, QWidget*) {
            if (const ReportMemo* memo = r.findMemo(u"COPY_SOURCE"_s))
                printedSource = memo->text;
        };
        f->Btn_Print1Click(f->Btn_Print1);
        RecordForm::ShowPreview = saved;
        EXPECT_TRUE(printedSource.startsWith(u"복사원본 "_s)) << printedSource.toStdString();
        EXPECT_TRUE(printedSource.contains(demo));

        typeField(readings, QString::fromUtf8(c.reading), QString::fromUtf8(c.typed));
        EXPECT_EQ(header(f, u"COPY_IN_CD"_s), QString());
        EXPECT_FALSE(f->copySourceLabel->isVisible());
    }
}

// A save the procedure refuses is shown once; what was typed stays and the record stays edited.
TEST_P(AirMixerFormTest, FailedSaveKeepsTheInput)
{
    for (bool air : {true, false}) {
        SCOPED_TRACE(air ? "QCC_0003_01" : "QCC_0013_01");
        PlantCheckForm* f = air ? static_cast<PlantCheckForm*>(openAir()) : openMixer();
        const QString field = air ? u"S"_s : u"V1"_s;
        typeField(f->c_gr, field, u"9"_s);
        ASSERT_TRUE(f->isModified());
        qcdb::ProcRegistry::add(f->def().table + u"_UDT01_SP"_s, [](qcdb::ProcContext& ctx) {
            ctx.setOutput("@RS_MSG", u"저장실패"_s);
            return 3001;
        });
        MessageBox::clear();
        QString status;
        f->Record_Save(status);
        EXPECT_NE(status, u"성공"_s);
        EXPECT_EQ(MessageBox::shownTexts().size(), 1);
        const QPoint p = plantItems::savedCell(m(f->c_gr), field);
        EXPECT_EQ(m(f->c_gr).cellText(p.x(), p.y()), u"9"_s);
        EXPECT_TRUE(f->isModified());
        registerPlantCheckProcedures();
        f->Record_Save(status);
        EXPECT_EQ(status, u"성공"_s);
        EXPECT_EQ(stored(f->def().table, f->openCode()).text(0, field), u"9"_s);
    }
}

// Saving and printing one record of a day leaves the day's other records exactly as they were, their readings and
// every other column.
TEST_P(AirMixerFormTest, SavingOrPrintingOneRecordLeavesTheOthersOfItsDay)
{
    ReportPath = QC_SOURCE_DIR + u"/reports/"_s;
    for (bool air : {true, false}) {
        SCOPED_TRACE(air ? "QCC_0003_01" : "QCC_0013_01");
        PlantCheckForm* f = air ? static_cast<PlantCheckForm*>(openAir()) : openMixer();
        const QString table = f->def().table;
        const QString day = header(f, u"INSPT_DT"_s);
        f->Btn_AddClick();
        const QString code = f->openCode();
        typeHeader(f, u"INSPT_DT"_s, day);
        typeHeader(f, u"LOTNO"_s, u"L-2"_s);
        QcGrid* readings = air ? f->e_gr : f->c_gr;
        const QString field = air ? u"G"_s : u"V2"_s;
        typeField(readings, field, u"1.5"_s);
        QString status;
        f->Record_Save(status);
        ASSERT_EQ(status, u"성공"_s);
        const qcdb::RowSet others = raw->select("SELECT * FROM " + table + " WHERE IN_CD <> ? ORDER BY IN_CD", {code});
        ASSERT_GE(others.size(), 1);
        ASSERT_EQ(stored(table, others.text(0, "IN_CD")).text(0, "INSPT_DT"), day);

        typeField(readings, field, u"2.5"_s);
        f->Record_Save(status);
        ASSERT_EQ(status, u"성공"_s);
        const auto saved = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [](Report&, QWidget*) {};
        f->Btn_Print1Click(f->Btn_Print1);
        RecordForm::ShowPreview = saved;
        EXPECT_EQ(stored(table, code).text(0, field), u"2.5"_s);
        const qcdb::RowSet after = raw->select("SELECT * FROM " + table + " WHERE IN_CD <> ? ORDER BY IN_CD", {code});
        EXPECT_EQ(after.columns, others.columns);
        EXPECT_EQ(after.rows, others.rows);
    }
}

// Internal, external, blank and batch prints of both members, with filled memos checked; the PDFs and a picture of
// each form are kept when asked.
TEST_P(AirMixerFormTest, PrintsAndPictures)
{
    ReportPath = QC_SOURCE_DIR + u"/reports/"_s;
    for (bool air : {true, false}) {
        SCOPED_TRACE(air ? "QCC_0003_01" : "QCC_0013_01");
        PlantCheckForm* f = air ? static_cast<PlantCheckForm*>(openAir()) : openMixer();
        f->resize(1300, 900);
        QList<QHash<QString, QString>> previews;
        const auto saved = RecordForm::ShowPreview;
        RecordForm::ShowPreview = [&](Report& r, QWidget*) {
            QHash<QString, QString> texts;
            for (const ReportMemo* memo : r.allMemos())
                texts.insert(memo->name, memo->text);
            texts.insert(u"#pages"_s, QString::number(r.preparedPages().size()));
            previews.append(texts);
            qctest::keepPdf(r, QString("%1_%2_%3")
                                   .arg(air ? u"aircorrection"_s : u"mixer"_s)
                                   .arg(previews.size())
                                   .arg(QString::fromStdString(GetParam())));
        };
        f->Btn_Print1Click(f->Btn_Print1);
        ASSERT_EQ(previews.size(), 1);
        if (air) {
            EXPECT_EQ(previews[0].value(u"A_BEAHAPBI"_s), u"25-24-150"_s);
            EXPECT_EQ(previews[0].value(u"D_SUM"_s), u"2292"_s);
            EXPECT_EQ(previews[0].value(u"C_계산값_FS"_s), u"5.957"_s);
            EXPECT_EQ(previews[0].value(u"E_측정값"_s), u"0.2"_s);
            EXPECT_EQ(previews[0].value(u"A_관련규격"_s), u"KS F 2421의 6항"_s);
        } else {
            EXPECT_EQ(previews[0].value(u"C_질량1_BM"_s), u"2302 "_s);
            EXPECT_EQ(previews[0].value(u"A_MIX_SIZE"_s), u"3 ㎥"_s);
            EXPECT_EQ(previews[0].value(u"A_GAUGE_SLUMP"_s), u"150 mm"_s);
            EXPECT_EQ(previews[0].value(u"A_DECISION"_s), u"합격"_s);
            EXPECT_EQ(previews[0].value(u"A_MER_NM"_s), u"최유진"_s);
            EXPECT_TRUE(previews[0].value(u"C_질량1_단위용적질량차"_s).contains(u"\n"_s));
        }
        answers.dialogs([](QDialog* d) { return qobject_cast<TFB_PRINT_OUT*>(d) ? int(QDialog::Accepted) : 0; });
        f->Btn_Print2Click();
        ASSERT_EQ(previews.size(), 2);
        f->BinPrintItem->setChecked(true);
        f->Btn_Print1Click(f->Btn_Print1);
        f->BinPrintItem->setChecked(false);
        ASSERT_EQ(previews.size(), 3);
        EXPECT_EQ(previews[2].value(air ? u"C_계산값_FS"_s : u"C_질량1_BM"_s), QString());
        m(f->b_gr).setChecked(1, 1, true);
        f->Check_PrintClick();
        ASSERT_EQ(previews.size(), 4);
        EXPECT_EQ(previews.last().value(u"#pages"_s), u"1"_s);
        if (!air) {
            // The decision hidden by the site: neither it nor its label prints.
            setOption(mixerperformance::kCfgShowDecision, u"표시안함"_s);
            f->Btn_Print1Click(f->Btn_Print1);
            ASSERT_EQ(previews.size(), 5);
            EXPECT_EQ(previews.last().value(u"A_DECISION"_s), QString());
            EXPECT_EQ(previews.last().value(u"PLBL_DECISION"_s), QString());
        }
        RecordForm::ShowPreview = saved;
        qctest::grab(f, QString("%1_form").arg(air ? u"aircorrection"_s : u"mixer"_s));
    }
}

} // namespace

QC_INSTANTIATE_DB_SUITE(AirMixerFormTest);

} // namespace plant_air_mixer_form_test
