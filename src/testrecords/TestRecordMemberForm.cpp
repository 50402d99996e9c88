/*
 * Ties a member's extra fields to the header grid a_gr. A change of its IN_CD cell makes the form
 * read the record again and fill the member's header cells, the result decimals and the choice
 * strip from it. The header cell holds the choice as text and the strip only mirrors it: a click
 * writes the cell, a load or paste sets the strip from the cell. New record and paste run the
 * template's step first and then add the member's part. Choice, paste and density fetch write
 * their values into the grids before Record_Calc and mark the row changed last.
 */
#include "testrecords/TestRecordMemberForm.h"

#include "framework/FormUtils.h"
#include "framework/core/GridAccess.h"
#include "qcdb/core/QcDatabase.h"
#include "testrecords/core/TestRecordMember.h"
#include "testrecords/core/TestRecordQueries.h"
#include "widgets/QcGrid.h"

#include <QButtonGroup>
#include <QEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

// ---------------------------------------------------------------------------------------------------------------
// ChoiceStrip

ChoiceStrip::ChoiceStrip(const QString& name, const QString& title, const QStringList& captions, QWidget* parent)
    : QWidget(parent), m_group(new QButtonGroup(this))
{
    setObjectName(name);
    auto* row = new QHBoxLayout(this);
    row->setContentsMargins(4, 2, 4, 2);
    auto* caption = new QLabel(title, this);
    caption->setObjectName(QStringLiteral("TITLE"));
    // A label paints no background of its own by default, so the Window colour set below shows
    // only with this on.
    caption->setAutoFillBackground(true);
    QPalette p = caption->palette();
    p.setColor(QPalette::Window, QColor(236, 233, 216));
    caption->setPalette(p);
    row->addWidget(caption);
    for (int i = 0; i < captions.size(); ++i) {
        auto* radio = new QRadioButton(captions[i], this);
        // The button id is the caption's position, so the index reported by radioClicked, returned
        // by index() and taken by setIndex() is one and the same number.
        m_group->addButton(radio, i);
        row->addWidget(radio);
    }
    row->addStretch(1);
    connect(m_group, &QButtonGroup::idClicked, this, &ChoiceStrip::radioClicked);
}

// Gives -1 while no radio is chosen, the same value setIndex() takes to choose none.
int ChoiceStrip::index() const
{
    return m_group->checkedId();
}

void ChoiceStrip::setIndex(int index)
{
    // An exclusive group refuses to uncheck its checked button, so -1 could not clear the strip
    // without lifting the rule for the loop. setChecked() emits no clicked signal, which is why
    // radioClicked stays silent here.
    m_group->setExclusive(false);
    for (QAbstractButton* b : m_group->buttons())
        b->setChecked(m_group->id(b) == index);
    m_group->setExclusive(true);
}

void ChoiceStrip::click(int index)
{
    // Goes through the button's own click(), so idClicked and with it radioClicked fire. An index
    // without a button does nothing, and neither does a disabled radio.
    if (QAbstractButton* b = m_group->button(index))
        b->click();
}

// ---------------------------------------------------------------------------------------------------------------
// TestRecordMemberForm

TestRecordMemberForm::TestRecordMemberForm(const TestRecordMemberDef& member, QWidget* parent)
    : TestRecordForm(*member.def, parent), m_member(member)
{
    if (!member.choiceCell.isEmpty()) {
        d_gr = new ChoiceStrip(QStringLiteral("d_gr"), member.choiceTitle, member.choiceCaptions, Panel1);
        if (auto* layout = qobject_cast<QVBoxLayout*>(Panel1->layout()))
            layout->insertWidget(layout->indexOf(a_gr) + 1, d_gr);
        connect(d_gr, &ChoiceStrip::radioClicked, this, [this](int i) { d_grRadioClick(i); });
        // Lets eventFilter() see the header being enabled or disabled, which the strip has to
        // follow.
        a_gr->installEventFilter(this);
    }
    // The record's own header cells follow the record code: the template writes the code on every load.
    connect(a_gr->model(), &QcGridModel::cellsChanged, this, [this](int col, int row) { headerCellChanged(col, row); });
    // Moving through the test grid recalculates, so that a value typed and left shows its results at once.
    connect(c_gr->model(), &QcGridModel::currentCellChanged, this, [this](int, int) {
        // While the header is disabled, moving through the test grid is mere browsing and
        // calculates nothing.
        if (a_gr->isEnabled())
            guarded([this] { Record_Calc(); });
    });
    // New record and paste keep the template's flow and add the member's fields.
    disconnect(Btn_Add, &QToolButton::clicked, this, nullptr);
    // Member_AddClick() calls Btn_AddClick() itself. With the template's connection still in
    // place, one click would run the add twice.
    connect(Btn_Add, &QToolButton::clicked, this, [this] { Member_AddClick(); });
    disconnect(PasteItem, &QAction::triggered, this, nullptr);
    connect(PasteItem, &QAction::triggered, this, [this] { pasteWithMemberFields(); });
    if (member.densityFetch) {
        auto templateKeys = a_gr->keyDown;
        a_gr->keyDown.add([this, templateKeys](int& key, Qt::KeyboardModifiers mods) {
            QcGridModel& a = *a_gr->model();
            // Read before the template's keys run: if they move the cursor on Enter, the current
            // cell afterwards is no longer the date.
            const bool onDate = CellTag_NameAt(a, a.currentCol(), a.currentRow()) == QStringLiteral("INSPT_DT");
            if (templateKeys)
                templateKeys(key, mods);
            if (onDate && (key == Qt::Key_Return || key == Qt::Key_Enter))
                Density_Fetch();
        });
    }
}

bool TestRecordMemberForm::eventFilter(QObject* obj, QEvent* e)
{
    // The choice is entered and locked together with the header, and starts unchosen; the record's load sets it.
    if (obj == a_gr && e->type() == QEvent::EnabledChange && d_gr) {
        // Enabling and disabling both clear the choice, so a record has to be loaded after the
        // switch for its choice to show.
        d_gr->setEnabled(a_gr->isEnabled());
        d_gr->setIndex(-1);
    }
    return TestRecordForm::eventFilter(obj, e);
}

void TestRecordMemberForm::showEvent(QShowEvent* e)
{
    TestRecordForm::showEvent(e);
    if (m_widthsSet)
        return;
    // Widths are set on the first show only; hiding and showing the form again leaves the columns
    // as the user has drawn them.
    m_widthsSet = true;
    QcGridModel& c = *c_gr->model();
    for (const auto& [caption, width] : m_member.testColumnWidths)
        c.setColWidth(Grid_ColByName(c, caption), width);
}

void TestRecordMemberForm::headerCellChanged(int col, int row)
{
    if (m_inHook)
        return;
    QcGridModel& a = *a_gr->model();
    if (CellTag_NameAt(a, col, row) != QStringLiteral("IN_CD"))
        return;
    // loadMemberFields() writes into the grid whose change signal leads here; the flag keeps those
    // writes from starting another load.
    m_inHook = true;
    guarded([this] { loadMemberFields(Grid_GetNamed(*a_gr->model(), QStringLiteral("IN_CD"))); });
    m_inHook = false;
}

void TestRecordMemberForm::loadMemberFields(const QString& inCd)
{
    QcGridModel& a = *a_gr->model();
    HeaderGrid_AddTags(a, m_member.headerTags);
    const QStringList names = HeaderTag_Names(m_member.headerTags);
    // Emptied first, so that a blank code or a record not found leaves no values of the previous
    // record standing.
    for (const QString& n : names)
        Grid_SetNamed(a, n, QString());
    if (!inCd.trimmed().isEmpty()) {
        const qcdb::RowSet rs = TestRecord_Get(db(), def().table, inCd);
        if (!rs.isEmpty()) {
            for (const QString& n : names)
                Grid_SetNamed(a, n, rs.text(0, n));
            // The template takes its decimals from a site option; these tests keep them with the record.
            for (const TestItemRow* r : def().resultRows())
                Grid_SetCellByNames(*c_gr->model(), QStringLiteral("DECIMAL"), r->name, rs.text(0, r->decimalField));
        }
    }
    // Runs after the cells are filled or emptied, since the strip's position is worked out from
    // the text in the choice cell.
    if (d_gr)
        d_gr->setIndex(Choice_Index(m_member.choices, Grid_GetNamed(a, m_member.choiceCell)));
    memberFieldsShown();
}

void TestRecordMemberForm::d_grRadioClick(int index)
{
    // The radios come from choiceCaptions but the stored text from choices, so both lists must
    // keep the same order. With three choices, indexes 0 to 2 pass and 3 is ignored.
    if (index < 0 || index >= m_member.choices.size())
        return;
    guarded([this, index] {
        Grid_SetNamed(*a_gr->model(), m_member.choiceCell, m_member.choices[index]);
        Record_Calc();
        setCurrentRowMarked(true);
    });
}

void TestRecordMemberForm::Member_AddClick()
{
    // Btn_AddClick() reports no outcome here, so a new record is recognised by its code: empty or
    // unchanged afterwards means none was opened, and the decimals of the record on screen stay
    // untouched.
    const QString before = Grid_GetNamed(*a_gr->model(), QStringLiteral("IN_CD"));
    Btn_AddClick();
    const QString code = Grid_GetNamed(*a_gr->model(), QStringLiteral("IN_CD"));
    if (code.isEmpty() || code == before || m_member.newDecimals.isEmpty())
        return;
    guarded([this] {
        QcGridModel& c = *c_gr->model();
        for (const NewRecordDecimal& d : m_member.newDecimals) {
            const qcdb::RowSet rs = db().select("SELECT DECIMALSIZE FROM QMS_INSPTITEM WHERE USER_CD = ?", {d.userCd});
            const QString size = rs.isEmpty() ? QString() : rs.text(0, "DECIMALSIZE").trimmed();
            for (const TestItemRow* r : def().resultRows()) {
                // A missing item and a blank size both end in the definition's fallback. One entry
                // can serve several result rows, namely those that name the same decimal field.
                if (r->decimalField == d.field)
                    Grid_SetCellByNames(c, QStringLiteral("DECIMAL"), r->name, size.isEmpty() ? d.fallback : size);
            }
        }
        QString status;
        Record_Save(status); // the new record keeps the master's decimals from the start
        a_gr->editCell(1, 0);
    });
}

void TestRecordMemberForm::pasteWithMemberFields()
{
    // The source code is picked up before N2Click(), so nothing the template's paste does to the
    // list can change it. The current row is passed over as the target, and the last ticked row
    // wins: with rows 2 and 5 ticked and row 3 current, row 5 is the source.
    QcGridModel& b = *b_gr->model();
    const int cSel = Grid_ColByName(b, QStringLiteral("선택"));
    QString source;
    for (int r = 1; r < b.rowCount(); ++r) {
        if (b.cellText(cSel, r) == QStringLiteral("C") && r != b.currentRow())
            source = listCode(r);
    }
    N2Click();
    if (source.isEmpty() || m_member.copiedHeaderFields.isEmpty())
        return;
    guarded([this, &source] {
        const qcdb::RowSet rs = TestRecord_Get(db(), def().table, source);
        if (rs.isEmpty())
            return;
        QcGridModel& a = *a_gr->model();
        // Only the fields the definition lists are brought over; the member's other header cells
        // keep what they hold.
        for (const QString& f : m_member.copiedHeaderFields)
            Grid_SetNamed(a, f, rs.text(0, f));
        if (d_gr)
            d_gr->setIndex(Choice_Index(m_member.choices, Grid_GetNamed(a, m_member.choiceCell)));
        memberFieldsShown();
        Record_Calc();
        setCurrentRowMarked(true);
    });
}

void TestRecordMemberForm::Density_Fetch()
{
    guarded([this] {
        QcGridModel& a = *a_gr->model();
        const QString itemCd = Grid_GetNamed(a, QStringLiteral("ITEM_CD")).trimmed();
        // The material's root in the tree, "잔골재" (fine aggregate) or another, decides which kind
        // of density test is searched.
        const bool fine = Tree_RootNameById(TV1, itemCd) == QStringLiteral("잔골재");
        DensityFetch fetched;
        // When nothing is fetched, the readings stay as they are and the record is not marked
        // changed.
        if (!DensityFetch_Latest(db(), fine, MyBuMunCode, MySubsiteCd, itemCd,
                                 Grid_GetNamed(a, QStringLiteral("INSPT_DT")), &fetched))
            return;
        applyDensity(fetched);
        Record_Calc();
        setCurrentRowMarked(true);
    });
}

// Does nothing by default; a test with a density fetch overrides it to place the values in its own
// grid.
void TestRecordMemberForm::applyDensity(const DensityFetch&) {}
