/*
 * Edits the blend-material ranges of one design number and the site's rule. The ranges live as
 * unsaved rows in QSIBANDBAE_DETAIL: recordFetch opens them, the grid edits them, and pageSave
 * writes them through blendRanges_Save. recordCanSave holds the checks on the typed codes, and
 * pageSaved reads the rows again. The rule takes another path: formSetup reads it into the combo
 * and closeQuery writes it. Department, site, kind and design number come from m_owner, which is
 * set at construction and used by each query and write.
 */
#include "shipping/register/TKJ_HONJEARYO.h"

#include "framework/MessageBox.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/ErpStoredCheck.h"
#include "shipping/erpgrid/PlanMixGrid.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/register/RegisterDialogs.h"
#include "shipping/register/RegisterRecordDialog.h"
#include "shipping/register/core/EmergencyCopy.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

using namespace shipping;
using erpgrid::ErpColumn;
using erpgrid::ErpRows;

namespace {

const QString kAdmixturesCaption = QStringLiteral("혼화재료등록");
const QString kStart = QStringLiteral("시작설계코드");
const QString kEnd = QStringLiteral("마감설계코드");

// Built at the first call and kept for the program's run, so the reference handed to the
// RecordForm constructor stays valid.
const RecordFormDef& admixturesFormDef()
{
    static const RecordFormDef d = [] {
        RecordFormDef r;
        r.programId = QStringLiteral("KJ_HONJEARYO");
        r.ownListGrid = QStringLiteral("Ranges_gr");
        r.toolBar = false;
        return r;
    }();
    return d;
}

// Each entry pairs the ERP field name with the title shown. The two can differ: the field 시작설계코드
// is headed 시작코드번호, and code must go on using the field name.
erpgrid::ErpColumns rangeColumns()
{
    const auto entry = [](const char* field, const char* title, int width) {
        return ErpColumn{QString::fromUtf8(field), QString::fromUtf8(title), width, true, erpgrid::kEntryColor, false};
    };
    return {entry("시작설계코드", "시작코드번호", 90), entry("마감설계코드", "마감코드번호", 90),
            entry("혼화재료1", "혼화재료1", 120),      entry("혼화재료2", "혼화재료2", 120),
            entry("시멘트종류1", "시멘트종류1", 120),  entry("시멘트종류2", "시멘트종류2", 120)};
}

QLineEdit* shownEdit(const char* name, QWidget* parent)
{
    auto* e = new QLineEdit(parent);
    e->setObjectName(QString::fromLatin1(name));
    e->setReadOnly(true); // every keystroke swallowed
    return e;
}

} // namespace

// Builds the controls and wires them, but reads nothing from the ERP; formSetup does that. The
// owner is copied, so the caller's key need not outlive the dialog.
TKJ_HONJEARYO::TKJ_HONJEARYO(QWidget* parent, const RangeOwner& owner, const QString& productKindName)
    : RecordForm(admixturesFormDef(), parent), m_owner(owner)
{
    m_list = registerRecordDialog_Build(*this, QStringLiteral("TKJ_HONJEARYO"), kAdmixturesCaption,
                                        QStringLiteral("Ranges_gr"));
    hooks.pageDatabase = [this]() -> qcdb::QcDatabase& { return erp(); };
    // A save stops at a changed row another user (another lab, the ERP itself) stored other values in meanwhile.
    hooks.stored = [this](const QString&) {
        // With the rows closed there are no changes to compare, so an empty list is passed instead
        // of asking a closed row set.
        return erpgrid::storedOverChanges([this]() -> qcdb::QcDatabase& { return erp(); }, blendRangesCheck(),
                                          QSIBANDBAE_DETAIL->isOpen() ? QSIBANDBAE_DETAIL->pendingChanges()
                                                                      : QList<erpgrid::RowChange>{});
    };
    setModal(true);

    auto* head = new QWidget(this);
    auto* grid = new QGridLayout(head);
    grid->setContentsMargins(2, 2, 2, 2);
    Edit1 = shownEdit("Edit1", head);
    Edit1->setText(productKindName);
    Edit2 = shownEdit("Edit2", head);
    Edit2->setText(QString::number(owner.productKind));
    Start_Edit = shownEdit("Start_Edit", head);
    Start_Edit->setText(owner.designNo);
    DBEdit1 = shownEdit("DBEdit1", head);
    DBEdit2 = shownEdit("DBEdit2", head);
    DBEdit3 = shownEdit("DBEdit3", head);
    DBEdit4 = shownEdit("DBEdit4", head);
    DBEdit7 = shownEdit("DBEdit7", head);
    SubSite_cd_Lbl = new QLabel(owner.site, head);
    SubSite_cd_Lbl->setObjectName(QStringLiteral("SubSite_cd_Lbl"));
    SubSite_cd_Lbl->setVisible(false);
    const QList<QPair<const char*, QWidget*>> rows = {
        {"제품구분", Edit1}, {"설계번호", Start_Edit}, {"설계구분", DBEdit1}, {"설계자", DBEdit2},
        {"", DBEdit3},       {"설계일자", DBEdit4},    {"설계방법", DBEdit7}};
    // Four label and field pairs to a line. For example index 5 (설계일자) lands in row 5 / 4 = 1,
    // with its label in column (5 % 4) * 2 = 2 and its field in column 3.
    for (int i = 0; i < rows.size(); ++i) {
        grid->addWidget(new QLabel(QString::fromUtf8(rows[i].first), head), i / 4, (i % 4) * 2);
        grid->addWidget(rows[i].second, i / 4, (i % 4) * 2 + 1);
    }
    // The kind code is not among the rows laid out above, so it has no place in the grid and must
    // stay hidden.
    Edit2->setVisible(false);
    bodyLayout()->addWidget(head);

    auto* bar = new QWidget(this);
    auto* tools = new QHBoxLayout(bar);
    tools->setContentsMargins(2, 2, 2, 2);
    tools->addWidget(new QLabel(QStringLiteral("적용기준"), bar));
    HonKijunCombo = new QComboBox(bar);
    HonKijunCombo->setObjectName(QStringLiteral("HonKijunCombo"));
    HonKijunCombo->addItems(blendRuleChoices());
    // Nothing is selected until formSetup has read the stored rule.
    HonKijunCombo->setCurrentIndex(-1);
    tools->addWidget(HonKijunCombo);
    tools->addStretch(1);
    // Each call appends to the bar, so the order of the calls is the order of the buttons from
    // left to right.
    auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), bar);
        b->setObjectName(QString::fromLatin1(name));
        tools->addWidget(b);
        return b;
    };
    BitBtn4 = button("BitBtn4", "저장");
    BitBtn5 = button("BitBtn5", "단위삭제");
    BitBtn_Close = button("BitBtn_Close", "돌아가기");
    bodyLayout()->addWidget(bar);

    QSIBANDBAE_DETAIL = new ErpRows(this);
    QSIBANDBAE_DETAIL->setObjectName(QStringLiteral("QSIBANDBAE_DETAIL"));
    DBGrid1 = new erpgrid::ErpGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setColumns(rangeColumns());
    DBGrid1->setRows(QSIBANDBAE_DETAIL);
    bodyLayout()->addWidget(DBGrid1, 1);
    Print_Item_menu = planMixFieldChooserAction(DBGrid1);
    Print_Item_menu->setObjectName(QStringLiteral("Print_Item_menu"));
    connect(Print_Item_menu, &QAction::triggered, this,
            [this] { guarded([this] { planMixChooseFields(fieldKey(), DBGrid1); }); });
    Emergency_StatusBar = new QLabel(this);
    Emergency_StatusBar->setObjectName(QStringLiteral("Emergency_StatusBar"));
    bodyLayout()->addWidget(Emergency_StatusBar);

    // The key is passed by reference, which lets the handler clear it once it has dealt with
    // Enter.
    DBGrid1->keyPressed.add([this](QChar& key) { DBGrid1KeyPress(key); });
    connect(QSIBANDBAE_DETAIL, &ErpRows::valueChanged, this, [this](int row, int field) { padCode(row, field); });
    // Fills the key fields of a new row, which the user cannot see or type.
    connect(QSIBANDBAE_DETAIL, &ErpRows::rowInserted, this, [this](int row) { newRange(row); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn_Close, &QPushButton::clicked, this, [this] { Btn_CloseClick(); });

    // One page covers the whole dialog: the first function writes it, the second runs as its
    // follow-up.
    setPages({RecordPage{{QStringLiteral("DBGrid1")}, [this] { return pageSave(); }, [this] { pageSaved(); }}});
}

// The grid and the rows are both children of the form and die after this body. Detaching first
// keeps the grid from holding a pointer to rows that are already gone.
TKJ_HONJEARYO::~TKJ_HONJEARYO()
{
    DBGrid1->setRows(nullptr);
}

qcdb::QcDatabase& TKJ_HONJEARYO::erp()
{
    return TERPSetData::erp();
}

// Key of the stored grid settings, made of kind name and caption: for 레미콘 it is "레미콘혼화재료등록".
// Loading, storing and the field chooser must use the same key, and each kind name gets its own
// settings.
QString TKJ_HONJEARYO::fieldKey() const
{
    return Edit1->text() + kAdmixturesCaption;
}

// Header, ranges, grid settings and rule are read in this order inside one guarded block, so a
// failure in an early step skips the later ones.
void TKJ_HONJEARYO::formSetup()
{
    guarded([this] {
        registerRecordDialog_Open(*this, *m_list, [this](qcdb::QcDatabase& erp) {
            // The header is read in the prepare step, after the connection has been set for the
            // department and site and before the record is loaded.
            const qcdb::RowSet h = blendRangesHeader(erp, m_owner);
            DBEdit1->setText(h.text(0, QStringLiteral("설계구분")).trimmed());
            DBEdit2->setText(h.text(0, QStringLiteral("담당자코드")).trimmed());
            DBEdit3->setText(h.text(0, QStringLiteral("성명")).trimmed());
            DBEdit4->setText(h.text(0, QStringLiteral("설계일자")).trimmed());
            DBEdit7->setText(h.text(0, QStringLiteral("설계방법")).trimmed());
            return m_owner.designNo;
        });
        planMixFieldSettings(fieldKey(), DBGrid1, false);
        const std::optional<QString> rule = blendRule_Read(erp(), m_owner);
        // No stored rule, or one that is not among the choices, leaves the combo without a
        // selection, because findText answers -1 for a missing text.
        HonKijunCombo->setCurrentIndex(rule ? HonKijunCombo->findText(*rule) : -1);
    });
    Start_Edit->setFocus();
}

// Opens the ranges by m_owner, not by the code passed in. The code is just handed back as a
// one-row record, so the design number counts as a record even when it has no ranges yet.
qcdb::RowSet TKJ_HONJEARYO::recordFetch(const QString& code)
{
    QSIBANDBAE_DETAIL->open(erp(), blendRangesQuery(m_owner));
    // These identify the owner of a range and are the same for the whole dialog; newRange fills
    // them in for new rows.
    for (const char* hidden : {"부문코드", "제품구분", "설계번호", "SUBSITE_CD"})
        QSIBANDBAE_DETAIL->setFieldVisible(QString::fromUtf8(hidden), false);
    QSIBANDBAE_DETAIL->setFieldLabel(kStart, QStringLiteral("시작코드번호"));
    QSIBANDBAE_DETAIL->setFieldLabel(kEnd, QStringLiteral("마감코드번호"));
    qcdb::RowSet rs;
    rs.columns = {QStringLiteral("IN_CD")};
    rs.rows.append(QVariantList{code});
    return rs;
}

// The record carries nothing but the code. The rows were already opened by recordFetch, so showing
// means going to the first one.
void TKJ_HONJEARYO::recordShow(const qcdb::RowSet&)
{
    QSIBANDBAE_DETAIL->first();
}

// The order matters: the open cell editor is first written into its row, then the row is posted.
// Posting first would leave out the text still in the editor.
void TKJ_HONJEARYO::commitEdits()
{
    if (DBGrid1->isEditing())
        DBGrid1->commitEdit();
    if (QSIBANDBAE_DETAIL->isOpen())
        QSIBANDBAE_DETAIL->post();
}

// The editor is cancelled before the rows close, so that it has no row left to write to.
void TKJ_HONJEARYO::recordClear()
{
    if (DBGrid1->isEditing())
        DBGrid1->cancelEdit();
    QSIBANDBAE_DETAIL->close();
}

// The unsaved changes stand for the state of the form; the page number is not used because there
// is one page.
QStringList TKJ_HONJEARYO::recordState(int) const
{
    return QSIBANDBAE_DETAIL->pendingState();
}

// Normalizes the two code fields as they change and ignores the other fields. The value is written
// back only if padding altered it, so a second pass over an already padded code changes nothing.
void TKJ_HONJEARYO::padCode(int row, int field)
{
    const QString name = QSIBANDBAE_DETAIL->field(field).name;
    if (name.compare(kStart, Qt::CaseInsensitive) != 0 && name.compare(kEnd, Qt::CaseInsensitive) != 0)
        return;
    const QString typed = QSIBANDBAE_DETAIL->text(row, field);
    const QString padded = blendRangeCode(typed);
    // A code that comes out empty is stored as null, not as an empty string.
    if (padded != typed)
        QSIBANDBAE_DETAIL->setValue(row, field, padded.isEmpty() ? QVariant() : QVariant(padded));
}

void TKJ_HONJEARYO::newRange(int row)
{
    // A new range belongs to the dialog's design number at its site.
    ErpRows& q = *QSIBANDBAE_DETAIL;
    // Rows read from the ERP already have their keys and must not be given them again.
    if (q.rowStatus(row) != ErpRows::RowStatus::Inserted)
        return;
    q.setValue(row, QStringLiteral("부문코드"), m_owner.department);
    q.setValue(row, QStringLiteral("제품구분"), m_owner.productKind);
    q.setValue(row, QStringLiteral("설계번호"), m_owner.designNo);
    q.setValue(row, QStringLiteral("SUBSITE_CD"), m_owner.site);
}

// Refuses the save on two grounds, in this order: a fault in the start codes taken together, then
// a range whose end lies before its start. Both are found on the rows in memory, and each shows
// its own message.
bool TKJ_HONJEARYO::recordCanSave()
{
    QStringList codes, ends;
    for (int r = 0; r < QSIBANDBAE_DETAIL->rowCount(); ++r) {
        codes << QSIBANDBAE_DETAIL->text(r, kStart);
        ends << QSIBANDBAE_DETAIL->text(r, kEnd);
    }
    // The wording depends on whether the save came from the 저장 button, which sets m_fromButton, or
    // from elsewhere.
    if (blendRangeCodesCheck(codes) != RangeCodesFault::None) {
        MessageBox::show(this,
                         m_fromButton ? QStringLiteral("같은 시작설계코드가 존재합니다!")
                                      : QStringLiteral("같은 설계코드가 존재합니다!"),
                         QStringLiteral("자료저장"), MessageBox::Buttons::Ok, MessageBox::Ok);
        return false;
    }
    // A range that ends before it starts would be stored but reach no design code; the user corrects it first.
    const int inverted = blendRangeFirstInverted(codes, ends);
    // The index counts from 0 and is negative when no range is inverted. If the second range is
    // the first bad one it is 1, and that row becomes current so the user sees what to correct.
    if (inverted < 0)
        return true;
    QSIBANDBAE_DETAIL->setCurrentRow(inverted);
    MessageBox::show(this, blendRangeInvertedMessage(codes[inverted], ends[inverted]), QStringLiteral("자료저장"),
                     MessageBox::Buttons::Ok, MessageBox::Ok);
    return false;
}

// Writes the ranges and keeps the messages about skipped ones for pageSaved. A database error
// becomes a result that was not run, and m_wrote is then left as it was.
SaveResult TKJ_HONJEARYO::pageSave()
{
    try {
        m_repeated = blendRanges_Save(erp(), *QSIBANDBAE_DETAIL).repeatedMessages;
    } catch (const qcdb::DbError& e) {
        return SaveResult::notRun(QStringLiteral("저장실패!\n") + e.text());
    }
    // Set whenever the save went through, even if some ranges were skipped as repeated.
    m_wrote = true;
    return SaveResult::saved();
}

void TKJ_HONJEARYO::pageSaved()
{
    // A range whose start code the ERP already held is named and stays unwritten; the others are read again.
    for (const QString& m : m_repeated)
        MessageBox::show(this, m, QStringLiteral("자료저장"), MessageBox::Buttons::Ok, MessageBox::Ok);
    // With a skipped range the rows are not reopened, since reading them again would drop what the
    // user typed and has yet to correct.
    if (!m_repeated.isEmpty())
        return;
    guarded([this] {
        QSIBANDBAE_DETAIL->reopen(erp());
        QSIBANDBAE_DETAIL->first();
    });
}

// Edits are committed before the question, so the save includes the cell being typed in even if
// the user goes straight to the button.
void TKJ_HONJEARYO::BitBtn4Click()
{
    commitEdits();
    if (MessageBox::show(this, QStringLiteral("자료를 저장하시겠습니까"), QStringLiteral("자료저장"),
                         MessageBox::Buttons::OkCancel, MessageBox::Cancel) != MessageBox::Ok)
        return;
    QString status;
    // Raised just for the duration of Record_Save, where recordCanSave reads it to pick its
    // wording.
    m_fromButton = true;
    guarded([this, &status] { Record_Save(status); });
    m_fromButton = false;
    // The emergency copy follows a successful save and nothing else; a refused or failed save
    // leaves the status at another text.
    if (status == QStringLiteral("성공"))
        emergencyCopy();
}

// Sends the admixture data of the design number to the emergency side. Each progress report shows
// its text and locks 돌아가기; the button is released once the result is back.
void TKJ_HONJEARYO::emergencyCopy()
{
    guarded([this] {
        const EmergencyResult r =
            Emergency_CopyAdmixtures(erp(), EmergencySite{m_owner.department, m_owner.site, m_owner.productKind},
                                     m_owner.designNo, [this](const QString& s) {
                                         Emergency_StatusBar->setText(s);
                                         BitBtn_Close->setEnabled(false);
                                     });
        Emergency_StatusBar->setText(r.status);
        BitBtn_Close->setEnabled(true);
        if (r.failed())
            MessageBox::show(this, r.message, emergencyCaption(), MessageBox::Buttons::Ok, MessageBox::Ok);
    });
}

// Removes the current range from the rows in memory after a question. The row is noted after
// commitEdits, because posting comes first.
void TKJ_HONJEARYO::BitBtn5Click()
{
    commitEdits();
    const int row = QSIBANDBAE_DETAIL->currentRow();
    if (MessageBox::show(this, QStringLiteral("자료를 삭제하시겠습니까?"), QStringLiteral("자료삭제"),
                         MessageBox::Buttons::OkCancel, MessageBox::Cancel) != MessageBox::Ok)
        return;
    // Written with the next save.
    if (QSIBANDBAE_DETAIL->isOpen() && row >= 0 && row < QSIBANDBAE_DETAIL->rowCount())
        QSIBANDBAE_DETAIL->deleteRow(row);
}

// Steps through the grid on Enter. With six columns, column index 4 leads to 5, and index 5 leads
// to column 0 of the next row. On the last row next() fails and the selection stays where it is.
void TKJ_HONJEARYO::DBGrid1KeyPress(QChar& key)
{
    if (key != QLatin1Char('\r'))
        return;
    // Enter: the range posted, then the next column, or the first of the next range.
    ErpRows& q = *QSIBANDBAE_DETAIL;
    if (q.state() == ErpRows::State::Edit || q.state() == ErpRows::State::Insert)
        q.post();
    const int next = DBGrid1->selectedIndex() + 1;
    if (next < DBGrid1->columnCount()) {
        DBGrid1->setSelectedIndex(next);
    } else if (q.next()) {
        DBGrid1->setSelectedIndex(0);
    }
    // Clearing the key marks Enter as used, so it is not handled a second time.
    key = QChar();
}

// The base asks first, and if it refuses nothing here is written. After that the rule is stored
// whether or not it changed, with an unselected combo stored as an empty text, so wroteRows
// answers true once that write succeeds.
bool TKJ_HONJEARYO::closeQuery()
{
    if (!RecordForm::closeQuery())
        return false;
    m_closeAsked = true;
    // The grid's fields and the rule, whatever was answered.
    planMixFieldSettings(fieldKey(), DBGrid1, true);
    guarded([this] {
        blendRule_Write(erp(), m_owner, HonKijunCombo->currentIndex() < 0 ? QString() : HonKijunCombo->currentText());
        m_wrote = true;
    });
    return true;
}

void TKJ_HONJEARYO::reject()
{
    // Escape and the window's close both pass the one question once.
    if (!m_closeAsked && !closeQuery())
        return;
    // Reset so that a later attempt to close asks again.
    m_closeAsked = false;
    RecordForm::reject();
}

// The answer comes from wroteRows and not from the dialog's result code, since ranges may have
// been saved before the dialog was closed in whatever way.
bool register_OpenRanges(TFmProgram* parent, const RegisterKey& key)
{
    TKJ_HONJEARYO dialog(parent, RangeOwner{key.department, key.site, key.productKind, key.designNo},
                         key.productKindName);
    if (parent)
        parent->copyContextTo(&dialog);
    TFmProgram::ExecDialog(&dialog);
    return dialog.wroteRows();
}
