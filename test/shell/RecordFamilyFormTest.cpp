// Every member of the record families (weighing inspections, fresh-concrete tests, plant equipment checks, test
// records, acceptance inspections), one test per member and backend, so that one member's fault hides no other's. The
// members are the family forms of the program list (src/shell/ProgramForms.cpp): a member added there is checked
// here without a line of its own. Each is reachable from the menu, opened on its demo site, typed, saved into its own
// record alone, read back, calculated without a message and printed. Every definition of a family is a listed member.
#include "FamilyMemberCheck.h"
#include "acceptance/core/AcceptanceDef.h"
#include "common/FormFixture.h"
#include "common/TestDb.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "plant/checks/core/PlantCheckDef.h"
#include "plant/processlog/PAS_QCC_0014_01.h"
#include "plant/weighing/core/DynamicLoadCheckDef.h"
#include "plant/weighing/core/ProductionMixDef.h"
#include "plant/weighing/core/WeighingCheckDef.h"
#include "shell/ProgramForms.h"
#include "shell/ShellMain.h"
#include "testrecords/core/TestRecordDef.h"
#include "testrecords/fresh/core/FreshConcreteDef.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellValue.h"

#include <QApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <QStackedWidget>

#include <algorithm>

namespace shell_record_family_form_test {

using namespace Qt::StringLiterals;

namespace {

const QString kD = u"000000000"_s, kS = u"00001"_s;

// Members whose header's first text field is not the one typed.
const QHash<QString, familyMemberCheck::TypedField>& typedFields()
{
    static const QHash<QString, familyMemberCheck::TypedField> fields = {
        {u"QCC_0024_01"_s, {u"LOT_DECISION"_s, u"불합격"_s}},
        {u"QC0_0001_01"_s, {u"로트번호"_s, u"97"_s, u"LOTNO"_s}},
    };
    return fields;
}

// "<member>@<backend>": each family member of the program list on each backend.
std::vector<std::string> memberParams()
{
    std::vector<std::string> out;
    for (const std::string& backend : qctest::testBackends())
        for (const QString& id : Program_FamilyMemberIds())
            out.push_back(id.toStdString() + '@' + backend);
    return out;
}

// A fixture on the demo site that opens a member's form as its menu row does.
class MemberFixture : public qctest::FormFixture
{
protected:
    bool demoSeed() const override { return true; }
    void registerProcedures() override { ::registerProcedures(); }
    FamilyRecordForm* openMember(const QString& id)
    {
        const QString cls = Program_FormClass(id);
        auto* f = qobject_cast<FamilyRecordForm*>(ProgramForms_Create(cls));
        if (f)
            showForm(f, id, cls, kD, kS);
        return f;
    }
};

class RecordFamilyFormTest : public MemberFixture
{
protected:
    std::string backend() const override { return GetParam().substr(GetParam().find('@') + 1); }
    QString programId() const { return QString::fromStdString(GetParam().substr(0, GetParam().find('@'))); }
    void SetUp() override
    {
        FormFixture::SetUp();
        ReportPath = QString(QC_SOURCE_DIR) + u"/reports/"_s;
    }
};

TEST_P(RecordFamilyFormTest, OpensFromTheMenuTypesSavesReopensCalculatesAndPrints)
{
    const QString id = programId();
    EXPECT_TRUE(familyMemberCheck::inMenu(*raw, id)) << "no menu row opens the member: its seed file adds one";
    const QString cls = Program_FormClass(id);
    auto* f = qobject_cast<FamilyRecordForm*>(ProgramForms_Create(cls));
    ASSERT_NE(f, nullptr);
    showForm(f, id, cls, kD, kS);
    EXPECT_EQ(f->objectName(), cls);
    EXPECT_EQ(f->recordDef().programId, id);
    familyMemberCheck::expectRoundTrip(f, *raw, typedFields().value(id));
}

// A reading the demo record holds, changed as a user does: the editor opened on its cell, the new figure typed and
// completed by Enter or Tab (every other one). Every such cell of every grid of every member keeps what was typed,
// with no message, while the form goes on through its path of inputs; saved and opened again, the record shows it.
TEST_P(RecordFamilyFormTest, KeepsAndSavesEveryTypedReading)
{
    // The page that holds a widget shown, as the user clicks its tab.
    auto bringForward = [](QWidget* w) {
        for (QWidget *child = w, *p = w->parentWidget(); p; child = p, p = p->parentWidget())
            if (auto* stack = qobject_cast<QStackedWidget*>(p))
                stack->setCurrentWidget(child);
    };
    // The figure typed over a reading: its last digit moved by one (down where it can), so that the reading stays of
    // its kind and range.
    auto changed = [](const QString& old) {
        QString t = old.trimmed();
        for (int i = int(t.size()) - 1; i >= 0; --i)
            if (t[i].isDigit()) {
                // A figure's only digit never becomes 0 (a count, a divisor).
                const int d = t[i].digitValue();
                const bool alone =
                    (i == 0 || !t[i - 1].isDigit()) && (i + 1 >= t.size() || !t[i + 1].isDigit()) && !t.contains(u'.');
                t[i] = QChar(u'0' + (d == 0 || (alone && d == 1) ? d + 1 : d - 1));
                return t;
            }
        return t;
    };
    {
        MessageBox::clear();
        FamilyRecordForm* f = openMember(programId());
        ASSERT_NE(f, nullptr);
        const QString code = f->openCode();
        ASSERT_FALSE(code.isEmpty());
        struct Typed
        {
            QcGrid* grid;
            int col, row;
            QString text;
        };
        QList<Typed> typed;
        int n = 0;
        for (QcGrid* g : f->findChildren<QcGrid*>()) {
            if (g == f->b_gr || !g->isEnabled())
                continue;
            QcGridModel& model = *g->model();
            for (int r = model.fixedRows(); r < model.rowCount(); ++r)
                for (int c = model.fixedCols(); c < model.colCount(); ++c) {
                    const QString old = model.cellText(c, r);
                    if (old.trimmed().isEmpty() || !cellValue::readNumber(old.trimmed()) || model.colWidth(c) <= 0 ||
                        model.rowHeight(r) <= 0 || model.mergedRect(c, r).topLeft() != QPoint(c, r) ||
                        !g->cellEditable(c, r) || g->editorKind(c, r) != GridEditor::Float)
                        continue;
                    const QString text = changed(old);
                    const bool tab = n++ % 2 == 1;
                    SCOPED_TRACE(QString("%1 (%2,%3) %4 -> %5 by %6")
                                     .arg(g->objectName())
                                     .arg(c)
                                     .arg(r)
                                     .arg(old, text, tab ? u"Tab"_s : u"Enter"_s)
                                     .toStdString());
                    bringForward(g);
                    g->cancelEdit();
                    g->editCell(c, r);
                    ASSERT_TRUE(g->isEditing());
                    QWidget* editor = g->editorWidget();
                    auto* line = qobject_cast<QLineEdit*>(editor);
                    if (!line)
                        line = editor->findChild<QLineEdit*>();
                    ASSERT_NE(line, nullptr);
                    line->setText(text);
                    QKeyEvent key(QEvent::KeyPress, tab ? Qt::Key_Tab : Qt::Key_Return, Qt::NoModifier,
                                  tab ? u"\t"_s : u"\r"_s);
                    QApplication::sendEvent(line, &key);
                    QCoreApplication::processEvents();
                    EXPECT_EQ(model.cellText(c, r).toStdString(), text.toStdString());
                    EXPECT_EQ(MessageBox::shownTexts(), QStringList());
                    MessageBox::clear();
                    typed.append({g, c, r, text});
                }
        }
        for (QcGrid* g : f->findChildren<QcGrid*>())
            g->cancelEdit();
        if (typed.isEmpty())
            return;
        EXPECT_TRUE(f->isModified());
        // What the path of inputs did since (an editor opened further on, the calculation) put none of them back.
        for (const Typed& t : typed)
            EXPECT_EQ(t.grid->model()->cellText(t.col, t.row).toStdString(), t.text.toStdString())
                << t.grid->objectName().toStdString() << " " << t.col << "," << t.row;
        // A changed reading may make a weighing fail: the question whether to save so is answered yes.
        answers.boxes({MessageBox::Yes});
        QString status;
        f->Record_Save(status);
        ASSERT_EQ(status, u"성공"_s) << MessageBox::shownTexts().join(u' ').toStdString();
        MessageBox::clear();
        f->Record_Load(QString());
        f->Record_Load(code);
        ASSERT_EQ(f->openCode(), code);
        for (const Typed& t : typed) {
            double shown = 0, expected = 0;
            EXPECT_TRUE(cellValue::readNumber(t.grid->model()->cellText(t.col, t.row).trimmed(), &shown) &&
                        cellValue::readNumber(t.text, &expected) && qAbs(shown - expected) < 1e-9)
                << t.grid->objectName().toStdString() << " " << t.col << "," << t.row << ": "
                << t.grid->model()->cellText(t.col, t.row).toStdString() << " for " << t.text.toStdString();
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Member, RecordFamilyFormTest, ::testing::ValuesIn(memberParams()),
                         [](const ::testing::TestParamInfo<std::string>& i) {
                             std::string name = i.param;
                             std::replace(name.begin(), name.end(), '@', '_');
                             return name;
                         });

// A reading refused where it is typed is named in the members whose rows are named by a typed column or their place.
class RefusedReadingNameTest : public MemberFixture
{
};

// A reading refused where it is typed is named as the user sees it: its caption and the row it belongs to (the truck
// of a slump, the material of a weighed value, the aggregate of a surface moisture, the batch of a weighing), or the
// item and trial of a test sheet; never the caption alone, a column's code or a caption spaced out for the layout.
// A text longer than its saved column is refused in the cell by the same name, never by the database's column.
TEST_P(RefusedReadingNameTest, IsNamedWithItsRow)
{
    const struct
    {
        const char* member;
        const char* grid;
        const char* field;    // the reading typed: a column, else a named cell of a sheet
        const char* row;      // the row named so (its header); nullptr: the second data row
        const char* namedBy;  // the column whose text names the row, if one does
        const char* rowWords; // what else names the row
        const char* words;    // the caption as the message says it
        const char* typed;    // what is typed
        const char* said;     // the message's words before the name; nullptr: after it (a text too long)
    } cases[] = {
        {"TFQCC_0018_01", "c_gr", "SL1", nullptr, "CAR_CD", "", "1/4지점 슬럼프 (mm)", "1a5",
         "숫자가 아닌 시험값이 있습니다: "},
        {"TFQCC_0018_01", "c_gr", "SL2", nullptr, "CAR_CD", "", "3/4지점 슬럼프 (mm)", "1a5",
         "숫자가 아닌 시험값이 있습니다: "},
        {"TFQCC_0020_01", "c_gr", "A_VALUE", nullptr, "JITEM_NM", "", "모니터 계량값 ⓐ", "1a5",
         "숫자가 아닌 시험값이 있습니다: "},
        {"TFQCC_0020_01", "c_gr", "C_VALUE", nullptr, "JITEM_NM", "", "최소계량 눈금 ⓒ", "1a5",
         "숫자가 아닌 시험값이 있습니다: "},
        {"TFQCC_0009_01", "e_gr", "C", nullptr, "기호", "", "표면수(%)", "1a5", "숫자가 아닌 시험값이 있습니다: "},
        {"TFQCC_0009_01", "d_gr", "M3", nullptr, "INSPT_TIME", "2번째 배치", "1배치용적(㎥)", "1a5",
         "숫자가 아닌 시험값이 있습니다: "},
        {"TFQCC_0010_01", "d_gr", "M3", nullptr, "INSPT_TIME", "2번째 배치", "용적(㎥)", "1a5",
         "숫자가 아닌 시험값이 있습니다: "},
        {"TFQCC_0010_01", "d_gr", "SOLID_C", nullptr, "INSPT_TIME", "2번째 배치", "고형분율(%)", "1a5",
         "숫자가 아닌 시험값이 있습니다: "},
        {"TFQCC_0024_01", "d_gr", "M3", nullptr, "INSPT_TIME", "2번째 배치", "용적(㎥)", "1a5",
         "숫자가 아닌 시험값이 있습니다: "},
        {"TFQCC_0002_01", "c_gr", "W2", nullptr, nullptr, "", "시험 슬러지수 질량 (W) 2회", "1a5",
         "숫자가 아닌 시험값이 있습니다: "},
        {"TFQCC_0002_01", "c_gr", "SIMPL_SLUDGE1", nullptr, nullptr, "", "3.슬러지수의 간이측정값 1회", "1a5",
         "숫자가 아닌 시험값이 있습니다: "},
        {"TFQCC_0003_01", "c_gr", "계산값", "B", nullptr, "", "1배치의 콘크리트 완성 용적 계산값", "1a5",
         "숫자가 아닌 시험값이 있습니다: "},
        {"TFQCC_0003_01", "c_gr", "계산값", "S", nullptr, "", "콘크리트 시료의 용적(용기의용적) 계산값",
         "1234567890123456789012345678901234", nullptr},
        {"TFQCC_0003_01", "e_gr", "측정값", "1", nullptr, "", "측정값(%)", "1234567890123456789012345678901234",
         nullptr},
        {"TFQCC_0013_01", "c_gr", "용적1", "V", nullptr, "", "공기량 시험에 사용한 용기의 용적(V) 앞부분 시료",
         "1234567890123456789012345678901234", nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(std::string(c.member) + " " + c.grid + " " + c.field);
        FamilyRecordForm* f = openMember(QString::fromUtf8(c.member).mid(2));
        ASSERT_NE(f, nullptr);
        auto* grid = f->findChild<QcGrid*>(QString::fromUtf8(c.grid));
        ASSERT_NE(grid, nullptr);
        QcGridModel& g = *grid->model();
        int col = Grid_ColByName(g, QString::fromUtf8(c.field));
        // The second row, so that a name taken from the first would show.
        int row = c.row ? Grid_RowByName(g, QString::fromUtf8(c.row)) : g.fixedRows() + 1;
        if (col < 0) {
            TCellColRow at;
            Grid_NamedCell(g, QString::fromUtf8(c.field), at);
            col = at.Col;
            row = at.Row;
        }
        ASSERT_GE(col, 0);
        ASSERT_GE(row, g.fixedRows());
        ASSERT_LT(row, g.rowCount());
        QString rowName = QString::fromUtf8(c.rowWords);
        if (c.namedBy) {
            const int by = Grid_ColByName(g, QString::fromUtf8(c.namedBy));
            ASSERT_GE(by, 0);
            const QString text = g.cellText(by, row).trimmed();
            ASSERT_FALSE(text.isEmpty());
            rowName += (rowName.isEmpty() ? QString() : u"("_s) + text + (rowName.isEmpty() ? QString() : u")"_s);
        }
        const QString name = (rowName.isEmpty() ? QString() : rowName + u' ') + QString::fromUtf8(c.words);
        const QString before = g.cellText(col, row);
        MessageBox::clear();
        grid->editCell(col, row);
        ASSERT_TRUE(grid->isEditing());
        auto* line = qobject_cast<QLineEdit*>(grid->editorWidget());
        ASSERT_NE(line, nullptr);
        line->setText(QString::fromUtf8(c.typed));
        EXPECT_FALSE(grid->commitEdit());
        ASSERT_EQ(MessageBox::shownTexts().size(), 1);
        const QString said = MessageBox::shownTexts().first();
        if (c.said)
            EXPECT_EQ(said, QString::fromUtf8(c.said) + name);
        else
            EXPECT_TRUE(said.startsWith(name + u" 항목은 "_s)) << said.toStdString();
        grid->cancelEdit();
        EXPECT_EQ(g.cellText(col, row), before);
        MessageBox::clear();
    }
}

QC_INSTANTIATE_DB_SUITE(RefusedReadingNameTest);

// A family's definition that no listed form hands over, or that no menu row opens, is a member nobody can reach.
class FamilyDefinitionsTest : public qctest::DbTest
{
protected:
    bool demoSeed() const override { return true; }
};

TEST_P(FamilyDefinitionsTest, EveryDefinitionIsAListedMemberInTheMenu)
{
    QList<const RecordFormDef*> defs;
    for (const TestRecordDef* d : TestRecordDefs())
        defs << d;
    for (const AcceptanceDef* d : AllAcceptanceDefs())
        defs << d;
    for (const PlantCheckDef* d : plantCheck::members())
        defs << d;
    for (const freshConcrete::Def* d : freshConcrete::allDefs())
        defs << d;
    defs << &weighingCheck::materialWeighingDef() << &weighingCheck::dynamicLoadDef()
         << &weighingCheck::productionMixDef() << &processLogDef();
    ASSERT_GT(defs.size(), 60);
    const QStringList members = Program_FamilyMemberIds();
    for (const RecordFormDef* d : defs) {
        EXPECT_TRUE(members.contains(d->programId)) << d->programId.toStdString() << ": no form in the program list";
        EXPECT_TRUE(familyMemberCheck::inMenu(*db, d->programId)) << d->programId.toStdString() << ": not in the menu";
        // A report's settings (title, approval box, paper) are the layout's of this name: a print without one
        // could only be refused.
        EXPECT_TRUE(d->reportFile.isEmpty() || !d->printLayoutName.trimmed().isEmpty())
            << d->programId.toStdString() << ": a report without its print layout name";
    }
}

QC_INSTANTIATE_DB_SUITE(FamilyDefinitionsTest);

} // namespace

} // namespace shell_record_family_form_test
