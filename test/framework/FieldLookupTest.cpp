// A registered lookup asked from a grid that no record layout describes writes its answer as a laid-out field's
// lookup does: a header's tagged cells, or the columns of the asking cell's row, and nothing when it is given up.
#include "framework/MessageBox.h"
#include "framework/TFmProgram.h"
#include "framework/core/GridAccess.h"
#include "framework/records/FieldBehaviour.h"
#include "framework/records/core/LookupFollowUps.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QCoreApplication>
#include <QKeyEvent>
#include <QLineEdit>
#include <gtest/gtest.h>

namespace framework_field_lookup_test {

namespace {

// What the test lookup answers next; nothing: the user gave it up.
LookupAnswer g_next;
QString g_asked;

void registerTestLookup()
{
    fieldLookups::add(QStringLiteral("testStaff"), [](const LookupRequest& r) -> LookupAnswer {
        g_asked = r.current;
        return g_next;
    });
}

FieldLookup staffWrites(const QString& kind)
{
    FieldLookup l;
    l.kind = kind;
    l.writes = {{"관리자", "shown"}, {"MER_CD", "code"}, {"MER_NM", "name"}};
    return l;
}

} // namespace

TEST(FieldLookups, RunAtWritesTheAnswerIntoTheFieldsOfAHeaderOrOfTheAskingRow)
{
    registerTestLookup();
    TFmProgram form;
    // A header of tagged cells, and a grid of rows named by its captions.
    auto* header = new QcGrid(QStringLiteral("a_gr"), &form);
    QcGridModel& h = *header->model();
    h.setColCount(8);
    h.setRowCount(2);
    h.setFixedRows(0);
    h.setColumnHeaders({"[1,0]=관리자", "[3,1]=MER_CD", "[5,1]=MER_NM"});
    auto* rows = new QcGrid(QStringLiteral("b_gr"), &form);
    QcGridModel& b = *rows->model();
    b.setColCount(4);
    b.setRowCount(4);
    b.setFixedRows(1);
    b.setColumnHeaders({"NO", "MER_NM", "관리자", "MER_CD"});

    const QHash<QString, QString> chosen{{"shown", "홍길동/M7"}, {"code", "M7"}, {"name", "홍길동"}};
    const struct
    {
        const char* what;
        QcGrid* grid;
        GridKind kind;
        int row; // the asking cell's row (its column is the shown field's)
        const char* lookupKind;
        bool givenUp;
        bool written;
    } cases[] = {
        {"header", header, GridKind::Header, 0, "testStaff", false, true},
        {"row 2 of a grid of rows", rows, GridKind::Rows, 2, "testStaff", false, true},
        {"given up", rows, GridKind::Rows, 3, "testStaff", true, false},
        {"unknown kind", rows, GridKind::Rows, 1, "noSuchKind", false, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QcGridModel& g = *c.grid->model();
        for (int r = 0; r < g.rowCount(); ++r)
            for (int col = 0; col < g.colCount(); ++col)
                g.setCellText(col, r, QString());
        auto at = [&](const QString& field) -> QString {
            if (c.kind == GridKind::Header)
                return Grid_GetNamed(g, field);
            return Grid_GetCellByCol(g, field, c.row);
        };
        int col = -1, row = c.row;
        if (c.kind == GridKind::Header) {
            TCellColRow rec;
            Grid_NamedCell(g, QStringLiteral("관리자"), rec);
            col = rec.Col;
            row = rec.Row;
        } else {
            col = Grid_ColByName(g, QStringLiteral("관리자"));
        }
        g.setCellText(col, row, QStringLiteral("이전/M1"));
        g_next = c.givenUp ? LookupAnswer() : LookupAnswer(chosen);
        g_asked.clear();

        EXPECT_EQ(fieldLookups::runAt(&form, c.grid, col, row, c.kind, staffWrites(QString::fromUtf8(c.lookupKind))),
                  c.written);
        if (QString::fromUtf8(c.lookupKind) == QStringLiteral("testStaff")) {
            EXPECT_EQ(g_asked, "이전/M1") << "the lookup is asked with the cell's text";
        }
        EXPECT_EQ(at("관리자"), c.written ? "홍길동/M7" : "이전/M1");
        EXPECT_EQ(at("MER_CD"), c.written ? "M7" : "");
        EXPECT_EQ(at("MER_NM"), c.written ? "홍길동" : "");
        if (c.kind == GridKind::Rows) {
            // Other rows keep what they hold.
            for (int r = b.fixedRows(); r < b.rowCount(); ++r)
                if (r != c.row) {
                    EXPECT_EQ(Grid_GetCellByCol(b, "MER_CD", r), "") << r;
                }
        }
    }
}

namespace {

// What the filtering test lookup was asked with, and how often it opened.
QList<QPair<QString, QString>> g_filters;
int g_opened = 0;

void registerListLookup()
{
    fieldLookups::add(QStringLiteral("testList"), [](const LookupRequest& r) -> LookupAnswer {
        ++g_opened;
        g_filters = r.filters;
        return g_next;
    });
}

// A form with a header (a_gr: the day) and a grid of rows (b_gr: customer, site, design number, mix, design code).
struct PlanLike
{
    TFmProgram form;
    QcGrid* header = nullptr;
    QcGrid* rows = nullptr;
    PlanLike()
    {
        form.MyBuMunCode = QStringLiteral("000000000");
        form.MySubsiteCd = QStringLiteral("00001");
        form.MyProductCd = QStringLiteral("1-52P");
        header = new QcGrid(QStringLiteral("a_gr"), &form);
        QcGridModel& h = *header->model();
        h.setColCount(4);
        h.setRowCount(1);
        h.setFixedRows(0);
        h.setColumnHeaders({"[1,0]=ORD_DT", "[3,0]=REMARK"});
        h.setCellText(1, 0, QStringLiteral("2026-12-15"));
        rows = new QcGrid(QStringLiteral("b_gr"), &form);
        QcGridModel& b = *rows->model();
        b.setColCount(6);
        b.setRowCount(4);
        b.setFixedRows(1);
        b.setColumnHeaders({"NO", "CUST_CD", "FILD_CD", "SERKE_NO", "BEAHAPBI", "SERKE_CD"});
        const char* data[][5] = {
            {"C1", "F1", "N-1", "25-24-150", "D1"}, {"C2", "", "", "25-21-120", ""}, {"", "", "N-3", "", ""}};
        for (int r = 0; r < 3; ++r)
            for (int c = 0; c < 5; ++c)
                b.setCellText(c + 1, r + 1, QString::fromUtf8(data[r][c]));
    }
    QString at(const char* column, int row) const
    {
        return Grid_GetCellByCol(*rows->model(), QString::fromUtf8(column), row);
    }
    int col(const char* column) const { return Grid_ColByName(*rows->model(), QString::fromUtf8(column)); }
};

using Conditions = QList<QPair<QString, QString>>;

} // namespace

// A filter takes its value from the asking row (the delivery site by that row's customer, never another row's), from
// another grid of the form or from the form's context; the same filter asked from a header reads the header's field.
TEST(FieldLookups, FiltersReadTheAskingRowAnotherGridOrTheFormsContext)
{
    registerListLookup();
    PlanLike f;
    FieldLookup site;
    site.kind = QStringLiteral("testList");
    site.filters = {{"CUST_CD", "CUST_CD"}};
    site.writes = {{"FILD_CD", "FILD_CD"}};
    FieldLookup wide = site;
    wide.filters = {{"ORD_DT", "a_gr:ORD_DT"},
                    {"부문코드", "context:부문코드"},
                    {"SUBSITE_CD", "context:SUBSITE_CD"},
                    {"PRODUCT_CD", "context:PRODUCT_CD"}};
    const struct
    {
        const char* what;
        int row;
        const FieldLookup& lookup;
        Conditions expected;
    } cases[] = {
        {"row 2's customer", 2, site, {{"CUST_CD", "C2"}}},
        {"row 1's customer", 1, site, {{"CUST_CD", "C1"}}},
        {"no customer: the list is narrowed to none", 3, site, {{"CUST_CD", ""}}},
        {"the header's day and the context",
         2,
         wide,
         {{"ORD_DT", "2026-12-15"}, {"부문코드", "000000000"}, {"SUBSITE_CD", "00001"}, {"PRODUCT_CD", "1-52P"}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        g_next.reset();
        g_filters.clear();
        EXPECT_FALSE(fieldLookups::runAt(&f.form, f.rows, f.col("FILD_CD"), c.row, GridKind::Rows, c.lookup));
        EXPECT_EQ(g_filters, c.expected);
    }

    FieldLookup fromHeader = site;
    fromHeader.filters = {{"ORD_DT", "ORD_DT"}};
    g_filters.clear();
    fieldLookups::runAt(&f.form, f.header, 3, 0, GridKind::Header, fromHeader);
    EXPECT_EQ(g_filters, (Conditions{{"ORD_DT", "2026-12-15"}}));
}

// A lookup asked from an edit box outside any grid looks for the box's text and opens under the box; its filters read
// the form's context and its grids (a plain field name has no row to read: nothing); it writes nothing itself, gives
// nothing when given up, and an unknown kind is refused with one message before anything opens.
TEST(FieldLookups, AskedFromAnEditBoxItLooksForTheBoxsTextAndReadsTheFormsContext)
{
    registerListLookup();
    PlanLike f;
    auto* box = new QLineEdit(&f.form);
    box->setText(QStringLiteral("김/M01"));
    QWidget* under = nullptr;
    QString current;
    fieldLookups::add(QStringLiteral("testBox"), [&](const LookupRequest& r) -> LookupAnswer {
        ++g_opened;
        g_filters = r.filters;
        under = r.under;
        current = r.current;
        EXPECT_EQ(r.grid, nullptr);
        return g_next;
    });
    FieldLookup l;
    l.kind = QStringLiteral("testBox");
    l.writes = {{"FILD_CD", "FILD_CD"}};
    l.filters = {{"ORD_DT", "a_gr:ORD_DT"}, {"부문코드", "context:부문코드"}, {"CUST_CD", "CUST_CD"}};
    g_next = QHash<QString, QString>{{"FILD_CD", "F9"}};
    g_opened = 0;
    const LookupAnswer picked = fieldLookups::askFromEdit(&f.form, box, l);
    ASSERT_TRUE(picked.has_value());
    EXPECT_EQ(picked->value("FILD_CD"), "F9");
    EXPECT_EQ(under, box);
    EXPECT_EQ(current, "김/M01");
    EXPECT_EQ(g_filters, (Conditions{{"ORD_DT", "2026-12-15"}, {"부문코드", "000000000"}, {"CUST_CD", ""}}));
    EXPECT_EQ(box->text(), "김/M01") << "the caller writes the answer";
    EXPECT_EQ(f.at("FILD_CD", 1), "F1") << "no grid of the form is written";

    g_next.reset();
    EXPECT_FALSE(fieldLookups::askFromEdit(&f.form, box, l).has_value());

    MessageBox::clear();
    l.kind = QStringLiteral("noSuchBoxList");
    g_opened = 0;
    EXPECT_FALSE(fieldLookups::askFromEdit(&f.form, box, l).has_value());
    EXPECT_EQ(g_opened, 0);
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{fieldLookupRules::unknownKindMessage("noSuchBoxList")});
    MessageBox::clear();
}

// A lookup of the form's own asks the list its field declares through the list kind: the field's source, locate and
// filters (read from the asking row), the cell's text; the answer comes back whole and nothing is written, neither the
// field's writes nor its follow-up; a list given up answers nothing.
TEST(FieldLookups, AFormsOwnLookupAsksTheListItsFieldDeclares)
{
    struct Asked
    {
        QString source, locate, current;
        Conditions filters;
    };
    static Asked asked;
    fieldLookups::add(QStringLiteral("testDeclaredList"), [](const LookupRequest& r) -> LookupAnswer {
        asked = {r.field->lookup.source, r.field->lookup.locate, r.current, r.filters};
        return g_next;
    });
    fieldFollowUps::add(QStringLiteral("testNeverRun"), [](const FollowUpRequest&) -> FieldWrites {
        ADD_FAILURE() << "a form's own lookup ran its field's follow-up";
        return {};
    });
    PlanLike f;
    FieldLayout code = recordLayout::columnField(QStringLiteral("SERKE_CD"), FieldStore::Saved);
    code.lookup.kind = QStringLiteral("ownDesignCode");
    code.lookup.source = QStringLiteral("시방배합표");
    code.lookup.locate = QStringLiteral("SERKE_CD");
    code.lookup.filters = {{"SERKE_NO", "SERKE_NO"}};
    code.lookup.writes = {{"BEAHAPBI", "BEAHAPBI"}};
    code.lookup.followUp = QStringLiteral("testNeverRun");
    const LookupRequest request{&f.form, f.rows, f.col("SERKE_CD"), 1, &code, QStringLiteral("D1"), {}};

    g_next = QHash<QString, QString>{{"SERKE_CD", "D9"}, {"BEAHAPBI", "30-24-150"}};
    const LookupAnswer answer = fieldLookups::askList(request, GridKind::Rows, QStringLiteral("testDeclaredList"));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(*answer, *g_next);
    EXPECT_EQ(asked.source, QStringLiteral("시방배합표"));
    EXPECT_EQ(asked.locate, QStringLiteral("SERKE_CD"));
    EXPECT_EQ(asked.current, QStringLiteral("D1"));
    EXPECT_EQ(asked.filters, (Conditions{{"SERKE_NO", "N-1"}}));
    EXPECT_EQ(f.at("SERKE_CD", 1), QStringLiteral("D1"));
    EXPECT_EQ(f.at("BEAHAPBI", 1), QStringLiteral("25-24-150"));

    g_next.reset();
    EXPECT_FALSE(fieldLookups::askList(request, GridKind::Rows, QStringLiteral("testDeclaredList")).has_value());
}

// A follow-up gets the answer and the row as the lookup's writes left it, and what it works out is written into that
// row only; a lookup given up runs no follow-up.
TEST(FieldLookups, AFollowUpWritesWhatItWorksOutFromTheAnswerAndTheRow)
{
    registerListLookup();
    FollowUpRequest seen;
    int runs = 0;
    fieldFollowUps::add(QStringLiteral("testDesignPicked"), [&](const FollowUpRequest& r) -> FieldWrites {
        ++runs;
        seen = r;
        return {{"SERKE_CD", r.answer.value("SERKE_CD") + "-" + r.value("CUST_CD")},
                {"BEAHAPBI", r.value("serke_no") + "/mix"}};
    });
    PlanLike f;
    FieldLookup design;
    design.kind = QStringLiteral("testList");
    design.writes = {{"SERKE_NO", "SERKE_NO"}};
    design.followUp = QStringLiteral("testDesignPicked");
    const int col = f.col("SERKE_NO");

    g_next = QHash<QString, QString>{{"SERKE_NO", "N-9"}, {"SERKE_CD", "D9"}};
    EXPECT_TRUE(fieldLookups::runAt(&f.form, f.rows, col, 2, GridKind::Rows, design));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(seen.value("SERKE_NO"), "N-9") << "the follow-up sees the row after the lookup's writes";
    EXPECT_EQ(seen.buMunCode, "000000000");
    EXPECT_EQ(seen.subsiteCd, "00001");
    EXPECT_EQ(f.at("SERKE_NO", 2), "N-9");
    EXPECT_EQ(f.at("SERKE_CD", 2), "D9-C2");
    EXPECT_EQ(f.at("BEAHAPBI", 2), "N-9/mix");
    // The rows around it keep what they held.
    EXPECT_EQ(f.at("SERKE_NO", 1), "N-1");
    EXPECT_EQ(f.at("BEAHAPBI", 1), "25-24-150");
    EXPECT_EQ(f.at("SERKE_CD", 1), "D1");
    EXPECT_EQ(f.at("SERKE_NO", 3), "N-3");
    EXPECT_EQ(f.at("SERKE_CD", 3), "");

    g_next.reset();
    EXPECT_FALSE(fieldLookups::runAt(&f.form, f.rows, col, 3, GridKind::Rows, design));
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(f.at("SERKE_NO", 3), "N-3");
}

// A field naming a lookup or a follow-up nobody registered is refused with one message before anything opens, asked
// through runAt or from a laid-out field's "..." button; nothing is written and the form goes on.
TEST(FieldLookups, AnUnknownKindOrFollowUpIsRefusedWithAMessageAndNothingOpens)
{
    registerListLookup();
    PlanLike f;
    FieldLookup unknownKind;
    unknownKind.kind = QStringLiteral("noSuchList");
    unknownKind.writes = {{"FILD_CD", "FILD_CD"}};
    FieldLookup unknownFollowUp = unknownKind;
    unknownFollowUp.kind = QStringLiteral("testList");
    unknownFollowUp.followUp = QStringLiteral("noSuchFollowUp");
    g_next = QHash<QString, QString>{{"FILD_CD", "F9"}};
    const struct
    {
        const char* what;
        const FieldLookup& lookup;
        QString message;
    } cases[] = {
        {"kind", unknownKind, fieldLookupRules::unknownKindMessage("noSuchList")},
        {"follow-up", unknownFollowUp, fieldLookupRules::unknownFollowUpMessage("noSuchFollowUp")},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_TRUE(c.message.contains(c.lookup.kind == "testList" ? "noSuchFollowUp" : "noSuchList"));
        // Through runAt, and through a laid-out field of a grid of rows.
        GridLayout layout;
        layout.grid = QStringLiteral("b_gr");
        layout.kind = GridKind::Rows;
        FieldLayout field = recordLayout::columnField(QStringLiteral("FILD_CD"), FieldStore::Saved, 0);
        field.editor = FieldEditor::Lookup;
        field.lookup = c.lookup;
        layout.fields = {field};
        auto* grid = new QcGrid(QStringLiteral("c_gr"), &f.form);
        QcGridModel& g = *grid->model();
        g.setColCount(2);
        g.setRowCount(2);
        g.setFixedRows(1);
        g.setColumnHeaders({"NO", "FILD_CD"});
        FieldBehaviour* behaviour = FieldBehaviour::install(grid, layout, &f.form);

        MessageBox::clear();
        g_opened = 0;
        EXPECT_FALSE(fieldLookups::runAt(&f.form, f.rows, f.col("FILD_CD"), 2, GridKind::Rows, c.lookup));
        behaviour->runLookup(1, 1);
        EXPECT_EQ(g_opened, 0);
        EXPECT_EQ(MessageBox::shownTexts(), (QStringList{c.message, c.message}));
        EXPECT_EQ(f.at("FILD_CD", 2), "");
        EXPECT_EQ(g.cellText(1, 1), "");
        delete grid;
    }
    MessageBox::clear();
}

// A pick runs the field's change hooks but not those for typed values: a rule that works a typed code out again must
// not undo what the lookup and its follow-up brought; a typed value runs both.
TEST(FieldLookups, APickRunsTheChangeHooksButNotTheTypedOnes)
{
    registerListLookup();
    PlanLike f;
    GridLayout layout;
    layout.grid = QStringLiteral("b_gr");
    layout.kind = GridKind::Rows;
    FieldLayout code = recordLayout::columnField(QStringLiteral("SERKE_CD"), FieldStore::Saved, 0);
    code.editor = FieldEditor::Lookup;
    code.lookup.kind = QStringLiteral("testList");
    code.lookup.writes = {{"SERKE_CD", "SERKE_CD"}};
    layout.fields = {code};
    FieldBehaviour* b = FieldBehaviour::install(f.rows, layout, &f.form);
    int changes = 0, typed = 0;
    b->onChange(QStringLiteral("SERKE_CD"), [&](int, int) { ++changes; });
    b->onTyped(QStringLiteral("SERKE_CD"), [&](int, int) { ++typed; });
    const int col = f.col("SERKE_CD");

    g_next = QHash<QString, QString>{{"SERKE_CD", "D7"}};
    b->runLookup(col, 2);
    EXPECT_EQ(f.at("SERKE_CD", 2), "D7");
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(typed, 0);

    f.rows->model()->setCurrentCell(col, 2);
    const QString text = QStringLiteral("D8");
    f.rows->showEditor(&text);
    ASSERT_TRUE(f.rows->isEditing());
    ASSERT_TRUE(f.rows->commitEdit());
    EXPECT_EQ(f.at("SERKE_CD", 2), "D8");
    EXPECT_EQ(changes, 2);
    EXPECT_EQ(typed, 1);
}

// A date typed beside its calendar button is a looked-up field with the date mask: the button stays, the mask holds
// while typing, and an impossible day is refused like any date cell's; a field without a mask keeps none.
TEST(FieldBehaviourMask, AFieldsMaskHoldsBesideItsButtonAndRefusesAnImpossibleDay)
{
    TFmProgram form;
    auto* grid = new QcGrid(QStringLiteral("a_gr"), &form);
    GridLayout layout;
    layout.grid = QStringLiteral("a_gr");
    layout.rows = 1;
    layout.colWidths = {70, 100, 70, 100};
    FieldLayout day =
        recordLayout::headerField(QStringLiteral("START_DT"), 1, 0, QStringLiteral("시작일"), FieldStore::Shown);
    day.editor = FieldEditor::Lookup;
    day.mask = QStringLiteral("####-##-##");
    FieldLayout customer =
        recordLayout::headerField(QStringLiteral("거래처"), 3, 0, QStringLiteral("거래처"), FieldStore::Shown);
    customer.editor = FieldEditor::Lookup;
    layout.fields = {day, customer};
    recordLayout::layOutHeader(layout, *grid->model());
    FieldBehaviour::install(grid, layout, &form);

    const struct
    {
        int col;
        const char* typed;
        const char* mask;
        bool refused;
    } cases[] = {
        {1, "2026-02-28", "####-##-##", false},
        {1, "2026-13-45", "####-##-##", true},
        {3, "2026-13-45", "", false}, // a name, not a date
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.typed);
        EXPECT_EQ(grid->editorKind(c.col, 0), GridEditor::Ellipsis);
        EXPECT_EQ(grid->getEditMask(c.col, 0), QString::fromUtf8(c.mask));
        EXPECT_EQ(!grid->refusal(c.col, 0, QString::fromUtf8(c.typed)).isEmpty(), c.refused);
    }
}

// Enter on a field that is edited in a panel of its own opens the editor instead of moving on, and does nothing where
// the cell is locked; Enter elsewhere keeps the grid's own move.
TEST(FieldBehaviourEnter, EnterOpensTheEditorOfAFieldThatSaysSo)
{
    TFmProgram form;
    auto* grid = new QcGrid(QStringLiteral("a_gr"), &form);
    QcGridModel& g = *grid->model();
    g.setColCount(3);
    g.setRowCount(4);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setColumnHeaders({"규격명", "C_0130", "C_0140"});
    g.setReadOnly(1, 3, true);
    GridLayout layout;
    layout.grid = QStringLiteral("a_gr");
    layout.kind = GridKind::Rows;
    FieldLayout range;
    range.name = QStringLiteral("C_*");
    range.enterEdits = true;
    FieldLayout name;
    name.name = QStringLiteral("규격명");
    layout.fields = {range, name};
    FieldBehaviour::install(grid, layout, &form);
    form.show();

    auto enter = [&] {
        QKeyEvent key(QEvent::KeyPress, Qt::Key_Return, Qt::NoModifier);
        QApplication::sendEvent(grid->isEditing() ? QApplication::focusWidget() : static_cast<QWidget*>(grid), &key);
    };
    g.setCurrentCell(1, 1);
    enter();
    EXPECT_TRUE(grid->isEditing());
    EXPECT_EQ(QPoint(g.currentCol(), g.currentRow()), QPoint(1, 1));
    grid->cancelEdit();
    g.setCurrentCell(1, 3); // locked
    enter();
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(QPoint(g.currentCol(), g.currentRow()), QPoint(1, 3));
    g.setCurrentCell(0, 1); // no such rule: the grid's own move down
    enter();
    EXPECT_FALSE(grid->isEditing());
    EXPECT_EQ(QPoint(g.currentCol(), g.currentRow()), QPoint(0, 2));
}

// A grid of named rows whose fields hold for whole columns can leave the naming of a cell in a message to the grid
// (the row's name and the column's caption); by default a field names it by its column.
TEST(FieldBehaviourCaption, ACellIsNamedByItsFieldOrAsTheGridNamesIt)
{
    for (const bool byField : {true, false}) {
        SCOPED_TRACE(byField);
        TFmProgram form;
        auto* grid = new QcGrid(QStringLiteral("d_gr"), &form);
        QcGridModel& g = *grid->model();
        g.setColCount(3);
        g.setRowCount(3);
        g.setFixedRows(1);
        g.setFixedCols(1);
        g.setColumnHeaders({"", "1회", "2회"});
        g.setRowHeaders({"", "M1", "M2"});
        g.setCellText(1, 0, QStringLiteral("1회"));
        GridLayout layout;
        layout.grid = QStringLiteral("d_gr");
        layout.kind = GridKind::Rows;
        layout.namesCells = byField;
        FieldLayout mass;
        mass.name = QStringLiteral("*");
        mass.editor = FieldEditor::Number;
        layout.fields = {mass};
        FieldBehaviour::install(grid, layout, &form);
        EXPECT_EQ(grid->captionOf(1, 2), byField ? QStringLiteral("1회") : QStringLiteral("M2 1회"));
        EXPECT_EQ(grid->editorKind(1, 2), GridEditor::Float);
    }
}

namespace {

// The asking cell's text and the entry the echo lookup was asked with.
QString g_current, g_entry;

void registerEchoLookup()
{
    fieldLookups::add(QStringLiteral("testEcho"), [](const LookupRequest& r) -> LookupAnswer {
        ++g_opened;
        g_current = r.current;
        g_entry = r.entry;
        g_filters = r.filters;
        return g_next;
    });
}

} // namespace

// How a lookup meets the cell it is asked from: the edit in progress taken as the text looked for, or given up so that
// a half-typed text is never written; the entry of a fixed list as given or read from a field; a pick that changes
// nothing counts as none (no write, no follow-up); asked from a button, it reads other grids and the context, and
// writes nothing itself.
TEST(FieldLookups, TheEditInProgressTheEntryAndAnUnchangedPick)
{
    registerEchoLookup();
    int followUps = 0;
    fieldFollowUps::add(QStringLiteral("testCounted"), [&](const FollowUpRequest&) -> FieldWrites {
        ++followUps;
        return {};
    });
    PlanLike f;
    const int code = f.col("SERKE_CD");
    FieldLookup l;
    l.kind = QStringLiteral("testEcho");
    l.writes = {{"SERKE_CD", "SERKE_CD"}};
    l.followUp = QStringLiteral("testCounted");

    // The edit in progress: taken, or given up.
    const struct
    {
        bool dropsEdit;
        const char* looked;
    } edits[] = {{false, "D8"}, {true, "D1"}};
    for (const auto& e : edits) {
        SCOPED_TRACE(e.dropsEdit);
        Grid_SetCellByCol(*f.rows->model(), "SERKE_CD", 1, "D1");
        f.rows->model()->setCurrentCell(code, 1);
        const QString typed = QStringLiteral("D8");
        f.rows->showEditor(&typed);
        ASSERT_TRUE(f.rows->isEditing());
        FieldLookup asked = l;
        asked.dropsEdit = e.dropsEdit;
        g_next.reset();
        EXPECT_FALSE(fieldLookups::runAt(&f.form, f.rows, code, 1, GridKind::Rows, asked));
        EXPECT_FALSE(f.rows->isEditing());
        EXPECT_EQ(g_current, e.looked);
        EXPECT_EQ(f.at("SERKE_CD", 1), e.looked) << "given up: the cell holds what it held";
    }

    // The entry: fixed, or read from a field when the list opens.
    FieldLookup entries = l;
    entries.entry = QStringLiteral("출력안함");
    fieldLookups::runAt(&f.form, f.rows, code, 2, GridKind::Rows, entries);
    EXPECT_EQ(g_entry, "출력안함");
    entries.entryFrom = QStringLiteral("a_gr:ORD_DT");
    fieldLookups::runAt(&f.form, f.rows, code, 2, GridKind::Rows, entries);
    EXPECT_EQ(g_entry, "2026-12-15");

    // A pick of what the fields hold already.
    FieldLookup changes = l;
    changes.changesOnly = true;
    Grid_SetCellByCol(*f.rows->model(), "SERKE_CD", 1, "D1");
    followUps = 0;
    g_next = QHash<QString, QString>{{"SERKE_CD", "D1"}};
    EXPECT_FALSE(fieldLookups::runAt(&f.form, f.rows, code, 1, GridKind::Rows, changes));
    EXPECT_EQ(followUps, 0);
    g_next = QHash<QString, QString>{{"SERKE_CD", "D2"}};
    EXPECT_TRUE(fieldLookups::runAt(&f.form, f.rows, code, 1, GridKind::Rows, changes));
    EXPECT_EQ(followUps, 1);
    EXPECT_EQ(f.at("SERKE_CD", 1), "D2");
    EXPECT_TRUE(fieldLookups::runAt(&f.form, f.rows, code, 1, GridKind::Rows, l)) << "without the rule a pick is one";
    EXPECT_EQ(followUps, 2);

    // From a button: no cell, filters from another grid and the context; the answer is the caller's to write.
    FieldLookup button;
    button.kind = QStringLiteral("testEcho");
    button.filters = {{"ORD_DT", "a_gr:ORD_DT"}, {"SUBSITE_CD", "context:SUBSITE_CD"}, {"CUST_CD", "CUST_CD"}};
    g_next = QHash<QString, QString>{{"IN_CD", "K1"}};
    const LookupAnswer answer = fieldLookups::askFromButton(&f.form, button);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->value("IN_CD"), "K1");
    EXPECT_EQ(g_current, "");
    EXPECT_EQ(g_filters, (Conditions{{"ORD_DT", "2026-12-15"}, {"SUBSITE_CD", "00001"}, {"CUST_CD", ""}}));
    g_next.reset();
    EXPECT_FALSE(fieldLookups::askFromButton(&f.form, button).has_value());
    FieldLookup unknown = button;
    unknown.kind = QStringLiteral("noSuchList");
    MessageBox::clear();
    g_opened = 0;
    EXPECT_FALSE(fieldLookups::askFromButton(&f.form, unknown).has_value());
    EXPECT_EQ(g_opened, 0);
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{fieldLookupRules::unknownKindMessage("noSuchList")});
    MessageBox::clear();
}

// A path of inputs declared in the layout: after a field's lookup, picked or given up, the next field's editor is
// open; Enter runs what the field says even when nothing was changed, and goes to a field of a named row, in this grid
// or another, its editor open; a grid of captions in markup shows them as rich text, never their tags; a field edited
// in a control of the form's own gets the grid's custom editor.
TEST(FieldBehaviourPaths, LookupsAndEnterOpenTheNextInputAndMarkupShowsNoTags)
{
    registerEchoLookup();
    PlanLike f;
    f.form.show();
    GridLayout rows;
    rows.grid = QStringLiteral("b_gr");
    rows.kind = GridKind::Rows;
    FieldLayout number = recordLayout::columnField(QStringLiteral("SERKE_NO"), FieldStore::Saved, 0);
    number.editor = FieldEditor::Lookup;
    number.lookup.kind = QStringLiteral("testEcho");
    number.lookup.writes = {{"SERKE_NO", "SERKE_NO"}};
    number.lookup.next = QStringLiteral("SERKE_CD");
    number.lookup.nextOpens = true;
    FieldLayout code = recordLayout::columnField(QStringLiteral("SERKE_CD"), FieldStore::Saved, 0);
    code.enterNext = QStringLiteral("b_gr:FILD_CD");
    code.enterNextRow = QStringLiteral("1");
    FieldLayout site = recordLayout::columnField(QStringLiteral("FILD_CD"), FieldStore::Saved, 0);
    site.enterNext = QStringLiteral("a_gr:REMARK");
    FieldLayout mix = recordLayout::columnField(QStringLiteral("BEAHAPBI"), FieldStore::Saved, 0);
    mix.editor = FieldEditor::Custom;
    FieldLayout customer = recordLayout::columnField(QStringLiteral("CUST_CD"), FieldStore::Saved, 0);
    customer.enterNext = QStringLiteral("SERKE_NO");
    customer.enterNextRow = QStringLiteral("3");
    rows.fields = {number, code, site, mix, customer};
    rows.richText = true;
    f.rows->model()->setRowHeaders({"", "1", "2", "3"});
    FieldBehaviour* b = FieldBehaviour::install(f.rows, rows, &f.form);
    GridLayout header;
    header.grid = QStringLiteral("a_gr");
    header.fields = {recordLayout::headerField(QStringLiteral("ORD_DT"), 1, 0),
                     recordLayout::headerField(QStringLiteral("REMARK"), 3, 0)};
    FieldBehaviour::install(f.header, header, &f.form);
    int entered = 0;
    b->onEnter(QStringLiteral("SERKE_CD"), [&](int, int) { ++entered; });

    // After the number's lookup, picked or given up, the code of the row is open.
    for (const bool picked : {true, false}) {
        SCOPED_TRACE(picked);
        g_next = picked ? LookupAnswer(QHash<QString, QString>{{"SERKE_NO", "N-7"}}) : std::nullopt;
        b->runLookup(f.col("SERKE_NO"), 2);
        EXPECT_TRUE(f.rows->isEditing());
        EXPECT_EQ(f.rows->model()->currentCol(), f.col("SERKE_CD"));
        EXPECT_EQ(f.rows->model()->currentRow(), 2);
        f.rows->cancelEdit();
    }
    EXPECT_EQ(f.at("SERKE_NO", 2), "N-7");

    // Enter: the field's own work, then its next input (a named row of this grid, another grid, or the row named).
    auto enter = [&](const char* column, int row) {
        QcGrid::Advance next;
        f.rows->autoAdvance(f.col(column), row, next);
        QCoreApplication::processEvents();
        return next.kind;
    };
    EXPECT_EQ(enter("SERKE_CD", 3), QcGrid::Advance::Kind::Stay);
    EXPECT_EQ(entered, 1);
    EXPECT_TRUE(f.rows->isEditing());
    EXPECT_EQ(f.rows->model()->currentCol(), f.col("FILD_CD"));
    EXPECT_EQ(f.rows->model()->currentRow(), 1);
    f.rows->cancelEdit();
    EXPECT_EQ(enter("FILD_CD", 2), QcGrid::Advance::Kind::Stay);
    EXPECT_TRUE(f.header->isEditing());
    EXPECT_EQ(f.header->model()->currentCol(), 3);
    f.header->cancelEdit();
    QcGrid::Advance next;
    f.rows->autoAdvance(f.col("CUST_CD"), 1, next);
    EXPECT_EQ(next.kind, QcGrid::Advance::Kind::ToCell);
    EXPECT_EQ(next.col, f.col("SERKE_NO"));
    EXPECT_EQ(next.row, 3);
    EXPECT_EQ(enter("SERKE_NO", 1), QcGrid::Advance::Kind::Own);
    EXPECT_EQ(entered, 1);

    // Markup and the custom editor.
    QcGridModel& g = *f.rows->model();
    g.setCellText(f.col("BEAHAPBI"), 0, QStringLiteral("<b>배합비</b>"));
    EXPECT_EQ(f.rows->shownText(f.col("BEAHAPBI"), 0), "");
    EXPECT_EQ(f.rows->shownText(f.col("SERKE_NO"), 1), "N-1");
    EXPECT_EQ(f.rows->editorKind(f.col("BEAHAPBI"), 1), GridEditor::Custom);
}

// A grid whose Enter order is a rule of its core (a sheet walked specimen by specimen) is asked first; where the rule
// has no answer the fields' own moves hold, and with neither the grid moves its own way.
TEST(FieldBehaviourEnter, TheGridsRuleIsAskedBeforeTheFieldsMoves)
{
    TFmProgram form;
    auto* grid = new QcGrid(QStringLiteral("k_gr"), &form);
    GridLayout layout;
    layout.grid = QStringLiteral("k_gr");
    layout.kind = GridKind::Rows;
    for (const char* name : {"N1", "N2", "REMARK"})
        layout.fields << recordLayout::columnField(QString::fromUtf8(name), FieldStore::Saved);
    layout.fields[1].enterNext = QStringLiteral("N1");
    layout.enterBy = [](const GridLayout&, const QcGridModel&, int col, int row) -> std::optional<QPoint> {
        if (col == 0)
            return QPoint(2, row + 1);
        return std::nullopt;
    };
    recordLayout::layOutRows(layout, *grid->model());
    grid->model()->setRowCount(4);
    FieldBehaviour::install(grid, layout, &form);
    const struct
    {
        int col, row;
        QcGrid::Advance::Kind kind;
        QPoint to;
    } cases[] = {
        {0, 1, QcGrid::Advance::Kind::ToCell, {2, 2}}, // the grid's rule
        {1, 1, QcGrid::Advance::Kind::ToCell, {0, 2}}, // the field's own: N1 of the next row
        {2, 1, QcGrid::Advance::Kind::Own, {-1, -1}},  // neither: the grid's way
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.col);
        QcGrid::Advance next;
        grid->autoAdvance(c.col, c.row, next);
        EXPECT_EQ(next.kind, c.kind);
        EXPECT_EQ(QPoint(next.col, next.row), c.to);
    }
}

// A field's text colour and bold face stand out on its own cells only: not on its caption, not on other fields.
TEST(FieldBehaviourText, AFieldsTextColourStandsOutOnItsCellsOnly)
{
    TFmProgram form;
    auto* grid = new QcGrid(QStringLiteral("a_gr"), &form);
    QcGridModel& g = *grid->model();
    g.setColCount(2);
    g.setRowCount(3);
    g.setFixedRows(1);
    g.setFixedCols(0);
    g.setColumnHeaders({"설계번호", "CON_GB"});
    g.setCellText(0, 0, QStringLiteral("설계번호"));
    GridLayout layout;
    layout.grid = QStringLiteral("a_gr");
    layout.kind = GridKind::Rows;
    layout.editing = false;
    FieldLayout number = recordLayout::columnField(QStringLiteral("설계번호"));
    number.textColour = Qt::red;
    number.bold = true;
    layout.fields = {number, recordLayout::columnField(QStringLiteral("CON_GB"))};
    FieldBehaviour::install(grid, layout, &form);

    const struct
    {
        int col, row;
        QColor foreground;
        bool bold;
    } cases[] = {{0, 1, Qt::red, true}, {0, 2, Qt::red, true}, {1, 1, QColor(), false}, {0, 0, QColor(), false}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.col << "," << c.row);
        QcGrid::CellStyle s;
        grid->getCellColor(c.col, c.row, s);
        EXPECT_EQ(s.foreground, c.foreground);
        EXPECT_EQ(s.bold, c.bold);
    }
}

// A header whose cells change with what the record holds: the lot decision chosen from a list only while its caption
// makes it a verdict (typed otherwise), a maker located by the plant code held in another cell, the cursor placed by
// the form after a lookup (picked or given up) instead of the lookup's next, and a lookup's yellow kept on the current
// cell where the layout says so.
TEST(FieldBehaviourHeader, ChoiceWhereItAppliesLocatedCodeFromAnotherFieldAndTheFormPlacingTheCursor)
{
    registerListLookup();
    static QString located;
    fieldLookups::add(QStringLiteral("testLocated"), [](const LookupRequest& r) -> LookupAnswer {
        located = r.located;
        return g_next;
    });
    TFmProgram window;
    TFmProgram* form = &window;
    auto* grid = new QcGrid(QStringLiteral("a_gr"), form);
    GridLayout layout;
    layout.grid = QStringLiteral("a_gr");
    layout.rows = 2;
    layout.colWidths = {80, 150, 80, 150};
    layout.currentOverLookup = false;
    FieldLayout decision = recordLayout::headerField(QStringLiteral("DECISION"), 1, 0, QStringLiteral("로트판정"));
    decision.items = {QString(), QStringLiteral("합격"), QStringLiteral("불합격")};
    decision.choiceWhen = [](const QcGridModel& g, int, int) { return g.cellText(0, 0) == u"로트판정"; };
    FieldLayout maker = recordLayout::headerField(QStringLiteral("제조자명"), 1, 1, QStringLiteral("제조자명"));
    maker.editor = FieldEditor::Lookup;
    maker.lookup.kind = QStringLiteral("testLocated");
    maker.lookup.locateFrom = QStringLiteral("생산공장");
    maker.lookup.writes = {{"제조자명", "CUST_NM"}};
    maker.lookup.next = QStringLiteral("DECISION");
    FieldLayout plant = recordLayout::headerField(QStringLiteral("생산공장"), 3, 0, QStringLiteral("생산공장"));
    plant.readOnly = true;
    FieldLayout inspector = recordLayout::headerField(QStringLiteral("검사자"), 3, 1, QStringLiteral("검사자"));
    inspector.editor = FieldEditor::Lookup;
    inspector.lookup.kind = QStringLiteral("testList");
    inspector.lookup.writes = {{"검사자", "MER"}};
    inspector.lookup.next = QStringLiteral("DECISION");
    layout.fields = {decision, maker, plant, inspector};
    recordLayout::layOutHeader(layout, *grid->model());
    FieldBehaviour* b = FieldBehaviour::install(grid, layout, form);
    QcGridModel& g = *grid->model();

    // The verdict is chosen; the same cell under a receipt-date caption is typed.
    QStringList items;
    EXPECT_EQ(grid->editorKind(1, 0, &items), GridEditor::ComboList);
    EXPECT_EQ(items, decision.items);
    emit grid->comboChanged(1, 0, 2, QStringLiteral("불합격"));
    EXPECT_EQ(g.cellText(1, 0), "불합격");
    g.setCellText(0, 0, QStringLiteral("입고일자"));
    items.clear();
    EXPECT_NE(grid->editorKind(1, 0, &items), GridEditor::ComboList);
    EXPECT_TRUE(items.isEmpty());
    emit grid->comboChanged(1, 0, 1, QStringLiteral("합격"));
    EXPECT_EQ(g.cellText(1, 0), "불합격") << "no list stands on a typed cell";

    // The maker's list is positioned by the plant's code; its next is followed.
    g.setCellText(3, 0, QStringLiteral("당진공장/F4"));
    g.setCellText(1, 1, QStringLiteral("서해골재/C7"));
    g_next = QHash<QString, QString>{{"CUST_NM", "동해골재"}};
    b->runLookup(1, 1);
    EXPECT_EQ(located, "F4");
    EXPECT_EQ(g.cellText(1, 1), "동해골재");
    EXPECT_EQ(QPoint(g.currentCol(), g.currentRow()), QPoint(1, 0));

    // A form's own step after the inspector runs whether something was picked or not, and the lookup's next is not
    // followed.
    QList<bool> after;
    b->afterLookup(QStringLiteral("검사자"), [&](int col, int row, bool picked) {
        EXPECT_EQ(QPoint(col, row), QPoint(3, 1));
        after << picked;
    });
    g.setCurrentCell(3, 1);
    for (const bool pick : {true, false}) {
        g_next = pick ? LookupAnswer(QHash<QString, QString>{{"MER", "김품질"}}) : LookupAnswer();
        b->runLookup(3, 1);
        EXPECT_EQ(QPoint(g.currentCol(), g.currentRow()), QPoint(3, 1));
    }
    EXPECT_EQ(after, QList<bool>({true, false}));
    EXPECT_EQ(g.cellText(3, 1), "김품질");

    // The current cell shows aqua, but not over a lookup's yellow.
    grid->setGeometry(0, 0, 460, 60);
    window.show();
    QApplication::processEvents();
    grid->setFocus();
    ASSERT_TRUE(grid->gridHasFocus());
    for (const auto& [at, colour] : {std::pair{QPoint(1, 1), recordLayout::lookupColour()},
                                     std::pair{QPoint(1, 0), recordLayout::currentColour()}}) {
        g.setCurrentCell(at.x(), at.y());
        QcGrid::CellStyle s;
        grid->getCellColor(at.x(), at.y(), s);
        EXPECT_EQ(s.background, colour) << at.x() << "," << at.y();
    }
}

} // namespace framework_field_lookup_test
