// The ERP grids' look-ups on a form: the result list TDBPOPUP2, the write-backs into hinted edits, a database grid's
// record and a search-condition grid, the one message of a miss, and the fixed-list chooser TLISTPOPUP reached through
// the column dispatch (with a catalogue of the test's own).
#include "common/FormFixture.h"
#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "qcdb/core/IniFile.h"
#include "shipping/core/ErpPlanFixture.h"
#include "shipping/erpgrid/ColumnLookup.h"
#include "shipping/erpgrid/EnterKey.h"
#include "shipping/erpgrid/ErpFieldEdit.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/PopupSearch.h"
#include "shipping/erpgrid/TDBPOPUP2.h"
#include "shipping/erpgrid/TLISTPOPUP.h"
#include "widgets/QcGrid.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListWidget>

namespace shipping_erp_lookup_form_test {

using namespace erpgrid;

namespace {

// A data source over one record of named fields, shown by a grid of one column per field.
struct FakeSource : LookupDataSource, PopupRecord, PopupGridColumns
{
    QWidget* form = nullptr;
    // Tests preset this tag before a look-up and read the outcome from it afterwards: -1 after a
    // miss, 0 after a single match taken silently.
    int m_tag = 0;
    bool open = true;
    QStringList names;
    QHash<QString, QString> values;
    // A field without an entry reports size 0, because QHash::value falls back to a default int.
    QHash<QString, int> sizes;
    QSet<QString> hidden;
    int selected = 0;
    int posts = 0;

    int tag() const override { return m_tag; }
    void setTag(int t) override { m_tag = t; }
    bool isOpen() const override { return open; }
    QWidget* ownerForm() const override { return form; }
    PopupRecord& record() override { return *this; }
    QStringList fieldNames() const override { return names; }

    // Resolves a name in whatever letter case to the spelling kept in names, so that values and
    // sizes have one key per field. An unknown name gives an empty string, which hasField turns
    // into false.
    QString key(const QString& name) const
    {
        for (const QString& n : names)
            if (n.compare(name, Qt::CaseInsensitive) == 0)
                return n;
        return {};
    }
    bool hasField(const QString& name) const override { return !key(name).isEmpty(); }
    QString fieldText(const QString& name) const override { return values.value(key(name)); }
    PopupFieldKind fieldKind(const QString&) const override { return PopupFieldKind::Text; }
    int fieldSize(const QString& name) const override { return sizes.value(key(name)); }
    // The variant is flattened to text, so a null value ends up as an empty string and tests can
    // compare plain strings.
    void setFieldValue(const QString& name, const QVariant& v) override { values[key(name)] = v.toString(); }
    void post() override { ++posts; }

    int columnCount() const override { return names.size(); }
    // An unknown field resolves to the empty key, which is not among the names the tests use, so
    // the answer is -1. With names 사용유무, 비고, 수량 the field 수량 gives 2.
    int columnOfField(const QString& field) const override { return names.indexOf(key(field)); }
    // An index out of range gives an empty name instead of failing. columnVisible then answers
    // true for it, so a caller walking the columns has to stop at columnCount.
    QString fieldOfColumn(int col) const override { return names.value(col); }
    bool columnVisible(int col) const override { return !hidden.contains(names.value(col)); }
    int titleColour(int) const override { return 0; }
    int selectedColumn() const override { return selected; }
    void setSelectedColumn(int col) override { selected = col; }
    void nextRecord() override {}
};

// Runs the look-ups against four known customers. A test places its controls on the form, sets the
// answer with answerLists, calls the look-up, and then compares both the targets and what the list
// showed while it was open.
class ErpLookupFormTest : public qctest::FormFixture
{
protected:
    void seed(qcdb::QcDatabase& db) override
    {
        // Both tables are emptied first because the tests count on exact matches: the whole
        // customer list has to be the four rows below, and a leftover customer could turn a single
        // match into several.
        db.exec("DELETE FROM 거래처등록");
        db.exec("DELETE FROM 거래처구분등록");
        db.exec("INSERT INTO 거래처구분등록 (거래처구분코드, 거래처구분명) VALUES ('1', '매출')");
        db.exec("INSERT INTO 거래처구분등록 (거래처구분코드, 거래처구분명) VALUES ('3', '운송')");
        // The rows are chosen for their matches: 가나 occurs in two names, 한빛 in one, and 300 only
        // in the code 3001. The rate 1234.5678 has more decimals than the list displays, which
        // separates the shown text from the written value.
        const char* customers[][3] = {{"1001", "(주)가나", "12.5"},
                                      {"1002", "가나건설", "1234.5678"},
                                      {"1003", "한빛건설", "0"},
                                      {"3001", "대한운송", "0"}};
        // The rate is bound as a double, not as text, since the list's number format is one of the
        // things checked.
        for (const auto& c : customers)
            db.exec("INSERT INTO 거래처등록 (부문코드, 거래처코드, 거래처명, 적용율) VALUES (?, ?, ?, ?)",
                    {plantest::kDept, QString::fromUtf8(c[0]), QString::fromUtf8(c[1]),
                     QString::fromUtf8(c[2]).toDouble()});
    }
    void SetUp() override
    {
        FormFixture::SetUp();
        TERPSetData::instance()->setErp(qctest::openAnotherConnection(GetParam()));
        // BuMunCode and TempIniPath are globals, so their former values are kept here and put back
        // in TearDown; otherwise later tests would run with this department and this folder.
        m_dept = BuMunCode;
        BuMunCode = plantest::kDept;
        form = new TFmProgram;
        form->setWindowTitle("거래처별단가입력");
        m_form = form;
        m_tempIni = TempIniPath;
        // The trailing slash matters: file names are appended to this path directly, as the
        // TDBPOPUP2 test does.
        TempIniPath = qctest::tempDir() + "/TEMP_INI/";
        QDir().mkpath(TempIniPath);
    }
    void TearDown() override
    {
        BuMunCode = m_dept;
        TempIniPath = m_tempIni;
        FormFixture::TearDown();
    }
    // The hint is what ties an edit to a result column, and the form as parent both places the
    // edit among the form's controls and deletes it with the form.
    QLineEdit* edit(const char* hint)
    {
        auto* e = new QLineEdit(form);
        setControlHint(e, QString::fromUtf8(hint));
        return e;
    }
    // Every list is answered with the row whose first column is `pick` ("" cancels); what it showed is kept.
    void answerLists(const QString& pick)
    {
        // The pick is captured by value because the handler runs later, when a look-up opens a
        // dialog, long after this function's argument is gone.
        answers.dialogs([this, pick](QDialog* d) {
            // The cast gives null for a dialog of another class. Such a dialog is rejected and not
            // counted, so listsShown counts result lists only.
            auto* list = qobject_cast<TDBPOPUP2*>(d);
            if (!list)
                return int(QDialog::Rejected);
            ++listsShown;
            const ErpRows& rows = *list->Query1;
            // Everything the assertions need is copied out here, while the dialog is open, because
            // the tests look at it only after the look-up has returned.
            shownCaption = list->windowTitle();
            shownColumns.clear();
            for (int c = 0; c < list->DBGrid1->columnCount(); ++c) {
                const QString title = list->DBGrid1->columnTitleText(c);
                // A hidden column is recorded in parentheses and upper case, a shown one as it
                // stands, so one string list checks titles, order and visibility together.
                shownColumns << (list->DBGrid1->columnShown(c) ? title : "(" + title.toUpper() + ")");
            }
            // Empty when the list stands on no row, so a test can tell that apart from standing on
            // the first one.
            shownCurrent = rows.currentRow() < 0 ? QString() : rows.text(rows.currentRow(), 0);
            shownRows.clear();
            // Joins the raw first column with the formatted last one: the customer 1002 with rate
            // 1234.5678 becomes "1002|1,234.568".
            for (int r = 0; r < rows.rowCount(); ++r)
                shownRows << rows.text(r, 0) + "|" + rows.displayText(r, rows.fieldCount() - 1);
            shownSize = list->size();
            for (int r = 0; r < rows.rowCount(); ++r)
                if (rows.text(r, 0) == pick) {
                    // The row is chosen the way a user does it, by moving to it and pressing
                    // Enter, so the list's own key handling decides the result. A pick that no row
                    // carries falls through to the rejection below.
                    list->Query1->setCurrentRow(r);
                    QChar key = QLatin1Char('\r');
                    list->DBGrid1KeyDown(key);
                    return list->result();
                }
            return int(QDialog::Rejected);
        });
    }

    TFmProgram* form = nullptr;
    QString m_dept;
    QString m_tempIni;
    int listsShown = 0;
    QString shownCaption;
    QStringList shownColumns;
    QString shownCurrent;
    QStringList shownRows;
    QSize shownSize;
};

TEST_P(ErpLookupFormTest, AnEditFindsByNameAndTheListFillsTheEditsOfTheSameHint)
{
    QLineEdit* name = edit("거래처명");
    QLineEdit* code = edit("거래처코드");
    QLineEdit* rate = edit("적용율");
    // 가나 stands at the start of 가나건설 but inside (주)가나, so getting both rows shows that a name is
    // matched anywhere in the text. Two matches also mean the list has to ask.
    name->setText("가나");
    answerLists("1002");
    EditLookup control(name);
    // There is no data set behind a plain edit, hence the null source. The statement carries a
    // parameter 부문코드 that the test never binds; filling it is left to the look-up.
    EXPECT_TRUE(DBGrid_PopupSearch(nullptr,
                                   "SELECT 거래처코드, 거래처명, 적용율 FROM 거래처등록 Where (부문코드 =:부문코드)",
                                   "거래처선택", "거래처명", control));
    EXPECT_EQ(listsShown, 1);
    EXPECT_EQ(shownCaption, "거래처선택");
    EXPECT_EQ(shownRows, (QStringList{"1001|12.5", "1002|1,234.568"})); // floats as #,##0.###
    EXPECT_GE(shownSize.width(), 160);
    EXPECT_GE(shownSize.height(), 110);
    EXPECT_EQ(code->text(), "1002");
    EXPECT_EQ(name->text(), "가나건설");
    // The edit receives the stored value in full, not the rounded 1,234.568 that the list
    // displayed.
    EXPECT_EQ(rate->text(), "1234.5678");

    // Cancelled: nothing written, the look-up reports it.
    answerLists("");
    // The first look-up replaced the text with 가나건설, which matches only one row, so the ambiguous
    // text is typed again.
    name->setText("가나");
    EXPECT_FALSE(
        DBGrid_PopupSearch(nullptr, "SELECT 거래처코드, 거래처명 FROM 거래처등록 ", "거래처선택", "거래처명", control));
    // Still the code from the first look-up, which proves that the cancelled one did not touch the
    // edit.
    EXPECT_EQ(code->text(), "1002");
}

TEST_P(ErpLookupFormTest, AHiddenTargetIsFilledUnseenAndTheSingleMatchIsWhereTheListStands)
{
    QLineEdit* vehicle = edit("운송사코드");
    QLineEdit* carrier = edit("운송회사");
    vehicle->setText("300");
    answerLists("3001");
    EditLookup control(vehicle);
    // The aliases steer the result: 운송사코드 goes to the edit of that hint, and the prefix FALSE
    // hides its column while the rest of the alias, 운송회사, still names the target. The search
    // column is given by its real name 거래처코드, not by an alias.
    EXPECT_TRUE(DBGrid_PopupSearch(
        nullptr, "SELECT 거래처코드 as 운송사코드, 거래처코드 as FALSE운송회사, 거래처명 FROM 거래처등록 ",
        "운송사선택", "거래처코드", control));
    EXPECT_EQ(shownColumns, (QStringList{"운송사코드", "(FALSE운송회사)", "거래처명"}));
    EXPECT_EQ(shownCurrent, "3001"); // the whole list, standing on the one match
    EXPECT_EQ(shownRows.size(), 4);
    EXPECT_EQ(carrier->text(), "3001");
}

TEST_P(ErpLookupFormTest, AMissInADatabaseGridClearsItsTargetsAndSaysSoOnce)
{
    FakeSource ds;
    ds.form = form;
    ds.names = {"거래처코드", "거래처명", "비고"};
    ds.values = {{"거래처코드", "9999"}, {"거래처명", "옛이름"}, {"비고", "x"}};
    ds.sizes = {{"거래처코드", 10}};
    ds.m_tag = kSilentAcceptTag;
    auto* grid = new QcGrid(form);
    // The same object serves as the data source and as the grid's columns, so the record, the tag
    // and the selected column can all be checked on ds.
    DbGridLookup control(grid, &ds, &ds);
    answerLists("");
    // The statement returns only two of the three fields. That is why a miss empties 거래처코드 and
    // 거래처명 but has to leave 비고 alone.
    EXPECT_FALSE(
        DBGrid_PopupSearch(&ds, "SELECT 거래처코드, 거래처명 FROM 거래처등록 ", "거래처선택", "거래처코드", control));
    EXPECT_EQ(ds.tag(), -1);
    EXPECT_EQ(ds.values.value("거래처코드"), "");
    EXPECT_EQ(ds.values.value("거래처명"), "");
    EXPECT_EQ(ds.values.value("비고"), "x");
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"검색한 자료가 없습니다!"});
    EXPECT_EQ(listsShown, 0);

    // Enter on a filled cell that matches once: taken without the list, the selection moved on.
    MessageBox::clear();
    ds.values["거래처코드"] = "1003";
    ds.selected = 0;
    // The miss left the tag at -1, so silent acceptance has to be requested again before the next
    // look-up.
    ds.m_tag = kSilentAcceptTag;
    EXPECT_TRUE(
        DBGrid_PopupSearch(&ds, "SELECT 거래처코드, 거래처명 FROM 거래처등록 ", "거래처선택", "거래처코드", control));
    EXPECT_EQ(ds.tag(), 0);
    EXPECT_EQ(ds.values.value("거래처명"), "한빛건설");
    // The selection goes from 0 to 2, stepping over 거래처명, which the look-up has just filled.
    EXPECT_EQ(ds.selected, 2);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());

    // A closed data set: nothing searched.
    ds.open = false;
    // The statement asks for a column named 없는열, meaning "column that does not exist", so running
    // it would be noticed. The result is true although nothing was looked up.
    EXPECT_TRUE(DBGrid_PopupSearch(&ds, "SELECT 없는열 FROM 거래처등록", "거래처선택", "거래처코드", control));
}

TEST_P(ErpLookupFormTest, ASearchGridTakesTheCustomerAndForgetsItsSites)
{
    auto* grid = new QcGrid("SWHERE_GR", form);
    QcGridModel& g = *grid->model();
    // Cells are addressed column first, then row. Row 0 holds the headers, column 1 the name of
    // each condition, and columns 2 and 3 its two values.
    g.setColCount(5);
    g.setRowCount(4);
    const QStringList headers = {"", "검색항목", "검색조건값1", "검색조건값2", "팝업필드"};
    for (int c = 0; c < headers.size(); ++c)
        g.setCellText(c, 0, headers[c]);
    // The slash joins a code and a name in one condition, so the customer found fills two cells:
    // the code 1003 in column 2 and the name 한빛건설 in column 3.
    g.setCellText(1, 1, "거래처코드/거래처명");
    g.setCellText(1, 2, "납품처코드/납품처명");
    // A site left from an earlier customer. It has to be emptied once another customer is taken.
    g.setCellText(2, 2, "S1");
    g.setCellText(1, 3, "관민");
    g.setCurrentCell(2, 1);
    g.setCellText(2, 1, "한빛");
    answerLists("1003");
    SearchGridLookup control(grid);
    // The typed condition is the current cell: one match, so the whole list stands on it.
    EXPECT_TRUE(
        DBGrid_PopupSearch(nullptr, "SELECT 거래처코드, 거래처명 FROM 거래처등록 ", "거래처선택", "거래처명", control));
    EXPECT_EQ(shownCurrent, "1003");
    EXPECT_EQ(g.cellText(2, 1), "1003");
    EXPECT_EQ(g.cellText(3, 1), "한빛건설");
    EXPECT_EQ(g.cellText(2, 2), "");
    // The current cell has moved down from row 1 to the next condition.
    EXPECT_EQ(g.currentRow(), 2);

    // The chooser on the 관민 row (key from a catalogue of the test's own) empties the customer again.
    LookupCatalogueFns catalogue;
    // The catalogue passes the key through unchanged and its find returns a default hit, so no
    // search is on offer and the dispatch goes on to the chooser.
    catalogue.derive = [](const QString& base, const LookupContext&) -> std::optional<QString> { return base; };
    catalogue.find = [](const QString&, const LookupContext&) { return CatalogueHit{}; };
    g.setHint("관민");
    g.setCurrentCell(2, 3);
    answers.dialogs([](QDialog* d) {
        auto* chooser = qobject_cast<TLISTPOPUP*>(d);
        if (!chooser || chooser->windowTitle() != "관민")
            return int(QDialog::Rejected);
        EXPECT_TRUE(chooser->items().isEmpty()); // only 사용유무 has items
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(DBGrid_ColumnLookup(control, nullptr, catalogue));
    // This is the customer's cell, not the one on the 관민 row: accepting an empty chooser leaves
    // the customer found earlier in place.
    EXPECT_EQ(g.cellText(2, 1), "1003"); // nothing chosen: nothing written
}

TEST_P(ErpLookupFormTest, TheChooserOffersUseFlagsAndStepsOverFilledCellsSilently)
{
    LookupCatalogueFns catalogue;
    catalogue.derive = [](const QString& base, const LookupContext&) -> std::optional<QString> { return base; };
    catalogue.find = [](const QString&, const LookupContext&) { return CatalogueHit{}; };
    FakeSource ds;
    ds.form = form;
    ds.names = {"사용유무", "비고", "수량"};
    ds.hidden = {"비고"};
    auto* grid = new QcGrid(form);
    DbGridLookup control(grid, &ds, &ds);

    QStringList offered;
    answers.dialogs([&offered](QDialog* d) {
        auto* chooser = qobject_cast<TLISTPOPUP*>(d);
        if (!chooser)
            return int(QDialog::Rejected);
        offered = chooser->items();
        // Row 0 is the empty item and row 1 is N, so the expected value cannot come from a chooser
        // that merely takes its first item.
        chooser->ListBox1->setCurrentRow(1);
        return int(QDialog::Accepted);
    });
    EXPECT_TRUE(DBGrid_ColumnLookup(control, &ds, catalogue));
    EXPECT_EQ(offered, (QStringList{"", "N"}));
    EXPECT_EQ(ds.values.value("사용유무"), "N");
    EXPECT_EQ(ds.selected, 2); // past the hidden column

    // Enter on a filled cell of a column without a list: on to the next column, no dialog.
    offered.clear();
    // The cell still holds the N written above. Being filled, and with the silent tag set, it is
    // passed over without the chooser; the list emptied before this would fill again if a dialog
    // opened.
    ds.selected = 0;
    ds.m_tag = kSilentAcceptTag;
    EXPECT_TRUE(DBGrid_ColumnLookup(control, &ds, catalogue));
    EXPECT_TRUE(offered.isEmpty());
    EXPECT_EQ(ds.selected, 2);

    // A database edit takes the first item when OK is pressed without a choice.
    ds.m_tag = 0;
    // Starts from N so that taking the empty first item shows up as a change.
    ds.values["사용유무"] = "N";
    auto* e = edit("사용유무");
    DbEditLookup editControl(e, &ds, "사용유무");
    answers.dialogs(QDialog::Accepted);
    EXPECT_TRUE(DBGrid_ColumnLookup(editControl, &ds, catalogue));
    EXPECT_EQ(ds.values.value("사용유무"), "");
}

TEST_P(ErpLookupFormTest, ADatabaseGridOfTheErpFormsTakesTheRowIntoItsRows)
{
    ErpRows rows;
    const auto text = [](const char* name, int size, bool visible = true) {
        ErpField f;
        f.name = QString::fromUtf8(name);
        f.size = size;
        f.visible = visible;
        return f;
    };
    // The code field is 10 long and the text 300 only 3, so the cell counts as a partial code and
    // finds 3001. 운송사명 is just long enough for the four characters of 대한운송.
    const ErpField code = text("운송사코드", 10), name = text("운송사명", 4), hiddenCode = text("운송회사", 10, false),
                   use = text("사용유무", 1);
    rows.openWith({code, name, hiddenCode, use}, {{"300", "", "", ""}});
    rows.setCurrentRow(0);
    auto* grid = new ErpGrid("DBGrid1", form);
    grid->setRows(&rows);
    grid->setSelectedIndex(0);
    answerLists("3001");
    ErpGridLookup control(grid);
    EXPECT_TRUE(DBGrid_PopupSearch(&control.source(),
                                   "SELECT 거래처코드 as 운송사코드, 거래처명 as 운송사명, 거래처코드 as FALSE운송회사 "
                                   "FROM 거래처등록 ",
                                   "운송사선택", "거래처코드", control));
    EXPECT_EQ(shownCurrent, "3001"); // one match: the whole list, standing on it
    EXPECT_EQ(rows.text(0, "운송사코드"), "3001");
    EXPECT_EQ(rows.text(0, "운송사명"), "대한운송");
    EXPECT_EQ(rows.text(0, "운송회사"), "3001"); // filled unseen
    EXPECT_EQ(grid->selectedIndex(), 3);         // past the hidden column

    // Enter on a filled cell of a column the catalogue has no search for: on to the next column, no dialog.
    LookupCatalogueFns none;
    none.derive = [](const QString& base, const LookupContext&) -> std::optional<QString> { return base; };
    none.find = [](const QString&, const LookupContext&) { return CatalogueHit{}; };
    grid->setSelectedIndex(0);
    rows.setTag(kSilentAcceptTag);
    // The first look-up already counted one list, so the counter starts again to show that none
    // opens here.
    listsShown = 0;
    EXPECT_TRUE(DBGrid_ColumnLookup(control, &control.source(), none));
    // Only one step this time, onto 운송사명. The accepted look-up above went from 0 to 3 because it
    // passed the filled name and the hidden code.
    EXPECT_EQ(grid->selectedIndex(), 1);
    EXPECT_EQ(listsShown, 0);

    // A miss: the row's look-up columns emptied, the message once, the tag -1.
    rows.setValue(0, "운송사코드", "9");
    // None of the seeded codes contains a 9, so the value set above is a certain miss.
    grid->setSelectedIndex(0);
    EXPECT_FALSE(DBGrid_PopupSearch(&control.source(),
                                    "SELECT 거래처코드 as 운송사코드, 거래처명 as 운송사명 FROM 거래처등록 ",
                                    "운송사선택", "거래처코드", control));
    EXPECT_EQ(rows.tag(), -1);
    EXPECT_EQ(rows.text(0, "운송사명"), "");
    // Nothing clears the message log within this test, so the single entry also shows that the
    // look-ups before the miss were silent.
    EXPECT_EQ(MessageBox::shownTexts(), QStringList{"검색한 자료가 없습니다!"});
}

TEST_P(ErpLookupFormTest, ADatabaseEditTakesTheDesignersCodeNameAndDepartment)
{
    raw->exec("DELETE FROM 담당자등록");
    raw->exec("INSERT INTO 담당자등록 (부문코드, 담당자코드, 성명, 부서코드) VALUES (?, 'D01', '김설계', 'Q1')",
              {plantest::kDept});
    ErpRows rows;
    ErpField code, name, dept;
    code.name = "설계자코드";
    // D01 has exactly three characters, so it fills its field.
    code.size = 3;
    name.name = "설계자성명";
    dept.name = "부서코드";
    rows.openWith({code, name, dept}, {{"D01", "", ""}});
    rows.setCurrentRow(0);
    auto* designer = new ErpFieldEdit("DBEdit1", form);
    designer->setRows(&rows);
    designer->setField("설계자코드");
    designer->setHint("설계자코드");
    // Carries the same hint as a field of the record, so it would be filled if the look-up wrote
    // to the form's edits as it does for a plain edit.
    QLineEdit* shownName = edit("설계자성명");
    ErpEditLookup control(designer, &rows, "설계자코드");
    rows.setTag(kSilentAcceptTag);
    // As long as its field: matched exactly, and the one match taken silently.
    EXPECT_TRUE(DBGrid_PopupSearch(&control.source(),
                                   "SELECT 담당자코드 as 설계자코드, 성명 as 설계자성명, 부서코드 FROM 담당자등록 ",
                                   "담당자선택", "담당자코드", control));
    EXPECT_EQ(rows.tag(), 0);
    EXPECT_EQ(rows.text(0, "설계자성명"), "김설계");
    EXPECT_EQ(rows.text(0, "부서코드"), "Q1");
    EXPECT_TRUE(shownName->text().isEmpty()); // a database edit writes its record, not the form's edits
    EXPECT_EQ(listsShown, 0);

    installColumnLookup();
    // Checks only that a hook is installed; it is not called here.
    EXPECT_TRUE(bool(columnLookupHook()));
}

QC_INSTANTIATE_DB_SUITE(ErpLookupFormTest);

TEST(TDBPOPUP2Test, StandsOnTheRememberedValueAndClosesOnSpace)
{
    TempIniPath = qctest::tempDir() + "/TEMP_INI/";
    QDir().mkpath(TempIniPath);
    PopupList list;
    list.title = "차량/번호선택";
    list.rows.columns = {"차량코드", "FALSE운송회사", "적재량"};
    // The loads are doubles, which is what gives them the number format: 1234.5 is displayed as
    // 1,234.5.
    list.rows.rows = {{"a01", "3001", 6.0}, {"B02", "3001", 10.25}, {"c03", "3002", 1234.5}};
    list.locate = "b02";
    TDBPOPUP2 popup;
    // Showing happens in two steps. This call fills the rows and finds the remembered value;
    // FormShow later applies the saved field settings and the size, which is why the ini file can
    // still be written in between.
    popup.showList(list);
    ErpGrid& g = *popup.DBGrid1;
    EXPECT_EQ(popup.windowTitle(), "차량/번호선택");
    EXPECT_EQ(popup.chosenRow(), 1); // letter case ignored
    EXPECT_FALSE(g.columnShown(1));
    EXPECT_EQ(popup.Query1->displayText(2, 2), "1,234.5");

    // The field settings of the caption: a width kept for the first column and the third column hidden.
    QFile::remove(TempIniPath + "팝업차량번호선택.INI");
    // The file is named after the caption with 팝업 in front and the slash left out, since a slash
    // would be taken as a folder separator.
    IniFile ini(TempIniPath + "팝업차량번호선택.INI");
    // Both sections are keyed by column name: 그리드필드 holds whether a column is shown, 그리드필드사이즈 its
    // width.
    ini.writeString("그리드필드", "차량코드", "TRUE");
    ini.writeString("그리드필드", "적재량", "FALSE");
    ini.writeString("그리드필드사이즈", "차량코드", "90");
    EXPECT_EQ(popup.settingsKey(), "팝업차량번호선택");
    // Sized by its shown columns and three rows more than it lists, below the place it is given.
    popup.setAnchor(QPoint(10, 20));
    popup.FormShow();
    EXPECT_EQ(g.columns()[0].width, 90);
    EXPECT_FALSE(g.columnShown(2));
    EXPECT_EQ(popup.width(), 160); // 90 + 50, at least 160
    // The factor 6 is the three listed rows plus the three extra ones.
    EXPECT_EQ(popup.height(), 35 + (g.options().defaultRowHeight + 5) * 6 + 40);
    EXPECT_EQ(popup.y(), 20);

    QChar key = QLatin1Char(' ');
    popup.DBGrid1KeyDown(key);
    // The handler takes the key by reference and clears it to mark it as used up.
    EXPECT_TRUE(key.isNull());
    EXPECT_EQ(popup.result(), QDialog::Accepted);
}

} // namespace

} // namespace shipping_erp_lookup_form_test
