/*
 * Edits the designated items of one department and site: a grid of named items with typed values,
 * and groups of radio buttons for further settings. Each part has its own ErpRows, the first
 * behind the grid and the others behind the groups in the order of itemOptions. Typed values and
 * clicked choices are posted into these rows and stay pending until a save hands the changes of
 * every open query to designatedItems_Save in one call. Afterwards the queries are read again and
 * the choices redrawn from them.
 */
#include "shipping/register/PAS_QCC_0001_03_ERP_GIJUNGSAHANG.h"

#include "framework/MessageBox.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/ErpStoredCheck.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/register/RegisterRecordDialog.h"
#include "shipping/register/core/DesignatedItems.h"
#include "widgets/QcGrid.h"

#include <QButtonGroup>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <QVBoxLayout>

using namespace shipping;
using erpgrid::ErpColumn;
using erpgrid::ErpRows;

namespace {

const QString kSpecifiedItemsCaption = QStringLiteral("지정사항등록");
// Serves both as the grid's value column and as the field that showOptions reads and chooseOption
// writes, so the two sides cannot drift apart.
const QString kValue = QStringLiteral("지정내용");

const RecordFormDef& specifiedItemsFormDef()
{
    // Built on the first call and kept for the life of the program, so the returned reference
    // stays valid.
    static const RecordFormDef d = [] {
        RecordFormDef r;
        r.programId = QStringLiteral("QCC_0001_03_ERP_GIJUNGSAHANG");
        r.ownListGrid = QStringLiteral("Items_gr");
        r.toolBar = false;
        return r;
    }();
    return d;
}

// The item's name is only shown (grey); its value is typed.
erpgrid::ErpColumns itemColumns()
{
    return {ErpColumn{QStringLiteral("지정사항"), QStringLiteral("지정사항"), 91, true, -1, true},
            ErpColumn{kValue, kValue, 343, true, erpgrid::kEntryColor, false}};
}

} // namespace

TFQCC_0001_03_ERP_GIJUNGSAHANG::TFQCC_0001_03_ERP_GIJUNGSAHANG(QWidget* parent)
    : RecordForm(specifiedItemsFormDef(), parent)
{
    m_list = registerRecordDialog_Build(*this, QStringLiteral("TFQCC_0001_03_ERP_GIJUNGSAHANG"), kSpecifiedItemsCaption,
                                        QStringLiteral("Items_gr"));
    hooks.pageDatabase = [this]() -> qcdb::QcDatabase& { return erp(); };
    // A save stops at a changed item another user (another lab, the ERP itself) stored other values in meanwhile.
    hooks.stored = [this](const QString&) {
        // Only open queries are asked, since the form may hold closed ones after recordClear. The
        // context is built when the check runs, so it follows the department and site of that
        // moment.
        QList<erpgrid::RowChange> changes;
        for (erpgrid::ErpRows* q : queries())
            if (q->isOpen())
                changes << q->pendingChanges();
        return erpgrid::storedOverChanges([this]() -> qcdb::QcDatabase& { return erp(); },
                                          designatedItemsCheck(ItemsContext{MyBuMunCode, MySubsiteCd}), changes);
    };
    hooks.save = [this] { saveClick(); };

    auto* bar = new QWidget(this);
    auto* tools = new QHBoxLayout(bar);
    tools->setContentsMargins(2, 2, 2, 2);
    Btn_Save = new QPushButton(QStringLiteral("저장"), bar);
    Btn_Save->setObjectName(QStringLiteral("Btn_Save"));
    SpeedButton1 = new QPushButton(QStringLiteral("닫기"), bar);
    SpeedButton1->setObjectName(QStringLiteral("SpeedButton1"));
    tools->addWidget(Btn_Save);
    tools->addWidget(SpeedButton1);
    tools->addStretch(1);
    bodyLayout()->addWidget(bar);

    auto* body = new QWidget(this);
    auto* columns = new QHBoxLayout(body);
    columns->setContentsMargins(0, 0, 0, 0);
    Query_GijungSaHang = new ErpRows(this);
    Query_GijungSaHang->setObjectName(QStringLiteral("Query_GijungSaHang"));
    Query_GijungSaHang2 = new ErpRows(this);
    Query_GijungSaHang2->setObjectName(QStringLiteral("Query_GijungSaHang2"));
    Query_GijungSaHang3 = new ErpRows(this);
    Query_GijungSaHang3->setObjectName(QStringLiteral("Query_GijungSaHang3"));
    Query_GijungSaHang4 = new ErpRows(this);
    Query_GijungSaHang4->setObjectName(QStringLiteral("Query_GijungSaHang4"));
    DBGrid_GijungSaHang = new erpgrid::ErpGrid(QStringLiteral("DBGrid_GijungSaHang"), body);
    DBGrid_GijungSaHang->setColumns(itemColumns());
    DBGrid_GijungSaHang->setRows(Query_GijungSaHang);
    columns->addWidget(DBGrid_GijungSaHang, 1);

    auto* side = new QVBoxLayout;
    // Runs parallel to itemOptions: names[i] is read for each option, so a further option needs a
    // further name here.
    const char* names[] = {"SlumpDanyeeCheck", "SerkeCodeCheck", "GohyungbunPyosiCheck"};
    for (int i = 0; i < itemOptions().size(); ++i) {
        const ItemOption& o = itemOptions()[i];
        auto* group = new QGroupBox(o.title, body);
        group->setObjectName(QString::fromLatin1(names[i]));
        auto* lay = new QVBoxLayout(group);
        auto* choices = new QButtonGroup(group);
        for (int c = 0; c < o.choices.size(); ++c) {
            auto* b = new QRadioButton(o.choices[c], group);
            lay->addWidget(b);
            // The button's id is its index among the choices. idClicked therefore delivers the
            // number that stored() takes, and the number from choiceOf() finds the button again.
            choices->addButton(b, c);
        }
        // Only a click by the user writes; showing the stored choice does not.
        connect(choices, &QButtonGroup::idClicked, this, [this, group](int id) { chooseOption(group, id); });
        // Position i belongs to option i and to queries()[i + 1]; showOptions and chooseOption
        // rely on this pairing.
        m_choices << choices;
        side->addWidget(group);
    }
    // These lookups need the loop above to have filled m_choices.
    SlumpDanyeeCheck = optionGroup(0);
    SerkeCodeCheck = optionGroup(1);
    GohyungbunPyosiCheck = optionGroup(2);
    side->addStretch(1);
    columns->addLayout(side);
    bodyLayout()->addWidget(body, 1);

    DBGrid_GijungSaHang->keyPressed.add([this](QChar& key) { DBGrid_GijungSaHangKeyPress(key); });
    // No row is added or deleted from the form: a new row is taken back at once.
    for (ErpRows* q : queries())
        connect(q, &ErpRows::stateChanged, this, [q] {
            if (q->state() == ErpRows::State::Insert)
                q->cancel();
        });
    // Entering the item's name moves on to its value.
    connect(Query_GijungSaHang, &ErpRows::currentChanged, this, [this](int, int field) {
        // A negative field names no column, so it is ruled out before the name is looked up.
        if (field >= 0 &&
            Query_GijungSaHang->field(field).name.compare(QStringLiteral("지정사항"), Qt::CaseInsensitive) == 0)
            DBGrid_GijungSaHang->setSelectedIndex(1);
    });
    connect(Btn_Save, &QPushButton::clicked, this, [this] { saveClick(); });
    connect(SpeedButton1, &QPushButton::clicked, this, [this] { Btn_CloseClick(); });

    // The form has a single page; its two callbacks write the pending edits and refresh the rows
    // afterwards.
    setPages(
        {RecordPage{{QStringLiteral("DBGrid_GijungSaHang")}, [this] { return pageSave(); }, [this] { pageSaved(); }}});
}

// Detaches the grid from its rows while both still exist; Qt deletes them later as children of the
// form.
TFQCC_0001_03_ERP_GIJUNGSAHANG::~TFQCC_0001_03_ERP_GIJUNGSAHANG()
{
    DBGrid_GijungSaHang->setRows(nullptr);
}

qcdb::QcDatabase& TFQCC_0001_03_ERP_GIJUNGSAHANG::erp()
{
    return TERPSetData::erp();
}

// The order is a contract: index 0 feeds the grid, index i + 1 feeds option i, and recordState
// puts the index into its lines.
QList<ErpRows*> TFQCC_0001_03_ERP_GIJUNGSAHANG::queries() const
{
    return {Query_GijungSaHang, Query_GijungSaHang2, Query_GijungSaHang3, Query_GijungSaHang4};
}

// The group box is the parent its QButtonGroup was created with. The index must be valid, because
// value() yields null outside the list and the result is dereferenced.
QGroupBox* TFQCC_0001_03_ERP_GIJUNGSAHANG::optionGroup(int i) const
{
    return qobject_cast<QGroupBox*>(m_choices.value(i)->parent());
}

// Returns -1 both when no choice is checked and when the group is not one of this form's.
int TFQCC_0001_03_ERP_GIJUNGSAHANG::optionIndex(QGroupBox* group) const
{
    for (QButtonGroup* c : m_choices)
        if (c->parent() == group)
            return c->checkedId();
    return -1;
}

// Opens the form on one fixed record, the designated items class. The register has to be completed
// before the queries are read, because the form itself adds no rows and a choice can only be
// stored in a row that exists.
void TFQCC_0001_03_ERP_GIJUNGSAHANG::formSetup()
{
    guarded([this] {
        registerRecordDialog_Open(*this, *m_list, [this](qcdb::QcDatabase& erp) {
            m_productCode = designatedItemsClass();
            m_productName = designatedItemsClassName();
            // The register made complete first; what that writes is written at once.
            designatedItems_Prepare(erp, ItemsContext{MyBuMunCode, MySubsiteCd});
            return m_productCode;
        });
    });
}

// Reads the data straight into the four ErpRows. The returned set is just one row carrying the
// code, and recordShow ignores it.
qcdb::RowSet TFQCC_0001_03_ERP_GIJUNGSAHANG::recordFetch(const QString& code)
{
    const ItemsContext ctx{MyBuMunCode, MySubsiteCd};
    Query_GijungSaHang->open(erp(), designatedItemsQuery(ctx, ItemsPart::Grid));
    // Options 0, 1 and 2 open queries 1, 2 and 3; query 0 is the grid's, opened above.
    for (int i = 0; i < itemOptions().size(); ++i)
        queries()[i + 1]->open(erp(), designatedItemsQuery(ctx, itemOptions()[i].part));
    qcdb::RowSet rs;
    rs.columns = {QStringLiteral("IN_CD")};
    rs.rows.append(QVariantList{code});
    return rs;
}

void TFQCC_0001_03_ERP_GIJUNGSAHANG::recordShow(const qcdb::RowSet&)
{
    Query_GijungSaHang->first();
    // Column 1 holds the value; column 0 is the item's name, which is not typed.
    DBGrid_GijungSaHang->setSelectedIndex(1);
    showOptions();
}

void TFQCC_0001_03_ERP_GIJUNGSAHANG::showOptions()
{
    for (int i = 0; i < itemOptions().size(); ++i) {
        ErpRows* q = queries()[i + 1];
        // A query without rows counts as an empty text, and choiceOf decides which button that
        // means.
        const QString value = q->rowCount() > 0 ? q->text(0, kValue) : QString();
        // Keeps the button group silent while the stored choice is shown, so that displaying a
        // record does not look like an edit.
        const QSignalBlocker block(m_choices[i]);
        if (QAbstractButton* b = m_choices[i]->button(itemOptions()[i].choiceOf(value)))
            b->setChecked(true);
    }
}

// Finds the option that owns the group, checks the button and stores the matching value in that
// option's query. Nothing reaches the database here; the change waits for a save.
void TFQCC_0001_03_ERP_GIJUNGSAHANG::chooseOption(QGroupBox* group, int choice)
{
    for (int i = 0; i < m_choices.size(); ++i) {
        if (m_choices[i]->parent() != group)
            continue;
        if (QAbstractButton* b = m_choices[i]->button(choice)) {
            const QSignalBlocker block(m_choices[i]);
            b->setChecked(true);
        }
        ErpRows* q = queries()[i + 1];
        // Without an open query and a row there is nowhere to put the value, so nothing is stored.
        if (!q->isOpen() || q->rowCount() == 0)
            return;
        // The option's value lives in row 0, the same row showOptions reads.
        q->setCurrentRow(0);
        q->setValue(0, kValue, itemOptions()[i].stored(choice));
        q->post();
    }
}

void TFQCC_0001_03_ERP_GIJUNGSAHANG::commitEdits()
{
    // The open editor goes first: its text has to be in the row before the rows are posted, or the
    // last typed value would miss the post.
    if (DBGrid_GijungSaHang->isEditing())
        DBGrid_GijungSaHang->commitEdit();
    for (ErpRows* q : queries())
        if (q->isOpen())
            q->post();
}

void TFQCC_0001_03_ERP_GIJUNGSAHANG::recordClear()
{
    // Drops the text being typed instead of committing it, and does so before the rows under the
    // editor are closed.
    if (DBGrid_GijungSaHang->isEditing())
        DBGrid_GijungSaHang->cancelEdit();
    for (ErpRows* q : queries())
        q->close();
}

QStringList TFQCC_0001_03_ERP_GIJUNGSAHANG::recordState(int) const
{
    QStringList out;
    // The index prefix keeps equal lines of different queries apart: a line "x" from the second
    // query becomes "1:x".
    for (int i = 0; i < queries().size(); ++i)
        for (const QString& line : queries()[i]->pendingState())
            out << QString::number(i) + QLatin1Char(':') + line;
    return out;
}

void TFQCC_0001_03_ERP_GIJUNGSAHANG::saveClick()
{
    if (!Query_GijungSaHang->isOpen())
        return;
    // Cancel is the default button, so a stray Enter does not save.
    if (MessageBox::show(this, QStringLiteral("저장하겠습니까?"), kSpecifiedItemsCaption, MessageBox::Buttons::OkCancel,
                         MessageBox::Cancel) != MessageBox::Ok)
        return;
    saveOpenRecord();
}

SaveResult TFQCC_0001_03_ERP_GIJUNGSAHANG::pageSave()
{
    // The four queries' edits are written together: a failure writes none of them and keeps them all.
    DesignatedItemsEdits edits{ItemsContext{MyBuMunCode, MySubsiteCd}, {}};
    for (ErpRows* q : queries())
        if (q->isOpen())
            edits.queries << q->pendingChanges({QStringLiteral("지정사항")});
    // A database error becomes a result carrying its text, so the caller gets a failed save to
    // report and not an exception.
    try {
        return designatedItems_Save(erp(), edits);
    } catch (const qcdb::DbError& e) {
        return SaveResult::notRun(QStringLiteral("저장실패!\n") + e.text());
    }
}

void TFQCC_0001_03_ERP_GIJUNGSAHANG::pageSaved()
{
    guarded([this] {
        // Reading again replaces the edited rows with what is now stored; the choices are redrawn
        // afterwards because they are derived from those rows.
        for (ErpRows* q : queries())
            if (q->isOpen())
                q->reopen(erp());
        Query_GijungSaHang->first();
        showOptions();
    });
}

void TFQCC_0001_03_ERP_GIJUNGSAHANG::DBGrid_GijungSaHangKeyPress(QChar& key)
{
    // Keys other than Enter pass through unchanged.
    if (key != QLatin1Char('\r'))
        return;
    // Enter: the value is posted and the next item's value taken.
    const ErpRows::State s = Query_GijungSaHang->state();
    // Posting applies only to a row being edited; on an untouched row Enter just moves on.
    if (s == ErpRows::State::Edit)
        Query_GijungSaHang->post();
    Query_GijungSaHang->next();
    DBGrid_GijungSaHang->setSelectedIndex(1);
    // The key is passed by reference; clearing it leaves no Enter for further handling.
    key = QChar();
}
