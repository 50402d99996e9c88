#include "shipping/register/PAS_SP0_0015_01.h"

#include "framework/ErpStandInNote.h"
#include "framework/MessageBox.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/StoredChange.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/erpgrid/ColumnLookup.h"
#include "shipping/erpgrid/EnterKey.h"
#include "shipping/erpgrid/ErpFieldEdit.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/ErpStoredCheck.h"
#include "shipping/erpgrid/PlanMixGrid.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/register/RegisterDialogs.h"
#include "shipping/register/core/EmergencyCopy.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QDate>
#include <QEvent>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QToolButton>

#include <algorithm>

using namespace shipping;
using erpgrid::ErpRows;

namespace {

const QString kSpecifiedMixFields = QStringLiteral("SP0_0015_01");
const QString kTitle = QStringLiteral("시방배합표등록");
const QString kNumberMissing = QStringLiteral("설계번호을 입력하세요!");
const QString kRegisterFirst = QStringLiteral("설계번호을 먼저 등록하세요!");
const QString kOnTop = QStringLiteral("TOP");

const RecordFormDef& specifiedMixFormDef()
{
    static const RecordFormDef d = [] {
        RecordFormDef r;
        r.programId = QStringLiteral("SP0_0015_01");
        r.ownListGrid = QStringLiteral("Register_gr");
        r.toolBar = false;
        return r;
    }();
    return d;
}

// The grid's columns: what the list shows, read-only.
erpgrid::ErpColumns registerGridColumns()
{
    const auto col = [](const char* field, const char* title, int width) {
        return erpgrid::ErpColumn{QString::fromUtf8(field), QString::fromUtf8(title), width, true, -1, true};
    };
    return {col("설계번호", "설계번호", 120),    col("설계자코드", "설계자코드", 80),
            col("설계자성명", "설계자성명", 90), col("설계방법", "배합W/C구분", 110),
            col("설계일자", "적 용 일 자", 90),  col("비고", "비고", 300),
            col("사용유무", "사용유무", 60)};
}

int errorBox(const QString& text)
{
    return MessageBox::show(nullptr, text, QStringLiteral("오류"), MessageBox::Buttons::Ok, MessageBox::Ok,
                            MessageBox::Icon::Warning, true);
}

} // namespace

TFSP0_0015_01::TFSP0_0015_01(QWidget* parent) : RecordForm(specifiedMixFormDef(), parent)
{
    setObjectName(QStringLiteral("TFSP0_0015_01"));
    hooks.pageDatabase = [this]() -> qcdb::QcDatabase& { return erp(); };
    // A save stops at a changed row another user (another lab, the ERP itself) stored other values in meanwhile.
    hooks.stored = [this](const QString&) {
        return erpgrid::storedOverChanges([this]() -> qcdb::QcDatabase& { return erp(); }, registerCheck(m_inUse),
                                          QSIBANDBAE->isOpen() ? QSIBANDBAE->pendingChanges()
                                                               : QList<erpgrid::RowChange>{});
    };
    hooks.add = [this] { addClick(); };
    hooks.save = [this] { saveClick(); };
    hooks.remove = [this] { deleteClick(); };
    setWindowTitle(kTitle);
    erpgrid::installColumnLookup();

    auto* bar = new QWidget(this);
    auto* tools = new QHBoxLayout(bar);
    tools->setContentsMargins(2, 2, 2, 2);
    auto button = [&](const char* name, const char* caption) {
        auto* b = new QPushButton(QString::fromUtf8(caption), bar);
        b->setObjectName(QString::fromLatin1(name));
        tools->addWidget(b);
        return b;
    };
    BitBtn2 = button("BitBtn2", "시방배합표");
    BitBtn8 = button("BitBtn8", "혼화재료등록");
    Btn_Copy = button("Btn_Copy", "시방배합표복사");
    BitBtn1 = button("BitBtn1", "혼화재료복사");
    Btn_Add = button("Btn_Add", "신규등록");
    Btn_Save = button("Btn_Save", "저장");
    Btn_Delete = button("Btn_Delete", "삭제");
    Emergency_Send_Btn = button("Emergency_Send_Btn", "응급용전송");
    Btn_Close = button("Btn_Close", "돌아가기");
    BitBtn9 = button("BitBtn9", "신품질");
    BitBtn9->setVisible(false);
    tools->addStretch(1);
    bodyLayout()->addWidget(bar);
    addErpStandInNote(this, bodyLayout(), bodyLayout()->indexOf(bar) + 1);

    QSIBANDBAE = new ErpRows(this);
    QSIBANDBAE->setObjectName(QStringLiteral("QSIBANDBAE"));

    // The header edits: the design number, then the row's fields in tab order; a look-up edit's tag is how many
    // controls the focus skips after it.
    auto* head = new QWidget(this);
    auto* grid = new QGridLayout(head);
    grid->setContentsMargins(4, 2, 4, 2);
    Edit1 = new QLineEdit(QStringLiteral("레미콘"), head);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    Edit1->setVisible(false);
    Edit2 = new QLineEdit(QStringLiteral("3"), head);
    Edit2->setObjectName(QStringLiteral("Edit2"));
    Edit2->setVisible(false);
    Start_Edit = new QLineEdit(head);
    Start_Edit->setObjectName(QStringLiteral("Start_Edit"));
    Start_Edit->setMaxLength(14);
    auto fieldEdit = [&](const char* name, const char* field, int color, int tag) {
        auto* e = new erpgrid::ErpFieldEdit(QString::fromLatin1(name), head);
        e->setRows(QSIBANDBAE);
        e->setField(QString::fromUtf8(field));
        e->setColor(color);
        e->setHint(QString::fromUtf8(field));
        e->setProperty("Tag", tag);
        return e;
    };
    DBEdit1 = fieldEdit("DBEdit1", "설계방법", erpgrid::kEntryColor, 0);
    DBEdit2 = fieldEdit("DBEdit2", "설계자코드", erpgrid::kLookupColor, 2);
    DBEdit7 = fieldEdit("DBEdit7", "설계자성명", erpgrid::kLookupColor, 1);
    DBEdit3 = fieldEdit("DBEdit3", "설계일자", erpgrid::kEntryColor, 0);
    DBEdit4 = fieldEdit("DBEdit4", "사용유무", erpgrid::kLookupColor, 2);
    End_Edit = fieldEdit("End_Edit", "비고", erpgrid::kEntryColor, 0);
    Label7 = new QLabel(QStringLiteral("배합W/C구분"), head);
    Label7->setObjectName(QStringLiteral("Label7"));
    Label1 = new QLabel(QStringLiteral("사용유무"), head);
    Label1->setObjectName(QStringLiteral("Label1"));
    grid->addWidget(new QLabel(QStringLiteral("설 계 번 호"), head), 0, 0);
    grid->addWidget(Start_Edit, 0, 1);
    grid->addWidget(Label7, 0, 2);
    grid->addWidget(DBEdit1, 0, 3);
    grid->addWidget(new QLabel(QStringLiteral("설   계   자"), head), 0, 4);
    grid->addWidget(DBEdit2, 0, 5);
    grid->addWidget(DBEdit7, 0, 6);
    grid->addWidget(new QLabel(QStringLiteral("적 용 일 자"), head), 1, 0);
    grid->addWidget(DBEdit3, 1, 1);
    grid->addWidget(Label1, 1, 2);
    grid->addWidget(DBEdit4, 1, 3);
    grid->addWidget(new QLabel(QStringLiteral("비       고"), head), 1, 4);
    grid->addWidget(End_Edit, 1, 5, 1, 2);
    bodyLayout()->addWidget(head);
    m_tabOrder = {Start_Edit, DBEdit1, DBEdit2, DBEdit7, DBEdit3, DBEdit4, End_Edit};
    for (QWidget* w : m_tabOrder)
        w->installEventFilter(this);
    for (erpgrid::ErpFieldEdit* e : {DBEdit1, DBEdit2, DBEdit7, DBEdit3, DBEdit4, End_Edit}) {
        e->keyPressed.add([this, e](QChar& key) { headerKeyPress(e, key); });
        // Leaving a header edit posts the row into the unwritten rows.
        connect(e, &QLineEdit::editingFinished, this, [this] { postRow(); });
    }

    DBGrid1 = new erpgrid::ErpGrid(QStringLiteral("DBGrid1"), this);
    DBGrid1->setColumns(registerGridColumns());
    DBGrid1->setRows(QSIBANDBAE);
    DBGrid1->setReadOnly(true);
    bodyLayout()->addWidget(DBGrid1, 1);
    N1 = planMixFieldChooserAction(DBGrid1);
    connect(N1, &QAction::triggered, this, [this] { N1Click(); });

    Emergency_StatusBar = new QLabel(this);
    Emergency_StatusBar->setObjectName(QStringLiteral("Emergency_StatusBar"));
    bodyLayout()->addWidget(Emergency_StatusBar);
    QCNEWSNO = new QLabel(this);
    QCNEWSNO->setObjectName(QStringLiteral("QCNEWSNO"));
    QCNEWSNO->setVisible(false);

    m_registerList = new QcGrid(QStringLiteral("Register_gr"), this);
    {
        QcGridModel& d = *m_registerList->model();
        d.setColCount(1);
        d.setRowCount(2);
        d.setFixedRows(1);
        d.setFixedCols(0);
        d.setColumnHeaders({QStringLiteral("IN_CD")});
        d.setCurrentCell(0, 1);
    }
    m_registerList->setVisible(false);

    connect(QSIBANDBAE, &ErpRows::currentChanged, this, [this] { showCurrentNumber(); });
    connect(QSIBANDBAE, &ErpRows::reset, this, [this] { showCurrentNumber(); });
    // The designer's name chosen by the look-up is the row's 성명 too.
    connect(QSIBANDBAE, &ErpRows::valueChanged, this, [this](int row, int field) {
        if (QSIBANDBAE->field(field).name == QStringLiteral("설계자성명") && QSIBANDBAE->hasField("성명"))
            QSIBANDBAE->setValue(row, QStringLiteral("성명"), QSIBANDBAE->value(row, field));
    });

    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });
    connect(BitBtn8, &QPushButton::clicked, this, [this] { BitBtn8Click(); });
    connect(Btn_Copy, &QPushButton::clicked, this, [this] { Btn_CopyClick(0); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { Btn_CopyClick(1); });
    connect(Emergency_Send_Btn, &QPushButton::clicked, this, [this] { Btn_CopyClick(2); });
    connect(Btn_Add, &QPushButton::clicked, this, [this] { addClick(); });
    connect(BitBtn9, &QPushButton::clicked, this, [this] { BitBtn9Click(); });
    connect(Btn_Save, &QPushButton::clicked, this, [this] { saveClick(); });
    connect(Btn_Delete, &QPushButton::clicked, this, [this] { deleteClick(); });
    connect(Btn_Close, &QPushButton::clicked, this, [this] { Btn_CloseClick(); });

    setPages({RecordPage{{QStringLiteral("DBGrid1")}, [this] { return pageSave(); }, [this] { pageSaved(); }}});
}

TFSP0_0015_01::~TFSP0_0015_01()
{
    for (erpgrid::ErpFieldEdit* e : {DBEdit1, DBEdit2, DBEdit7, DBEdit3, DBEdit4, End_Edit})
        e->setRows(nullptr);
    DBGrid1->setRows(nullptr);
}

qcdb::QcDatabase& TFSP0_0015_01::erp()
{
    return TERPSetData::erp();
}

RegisterScope TFSP0_0015_01::scope() const
{
    return RegisterScope{MyBuMunCode, MySubsiteCd, Edit2->text().trimmed().toInt()};
}

void TFSP0_0015_01::formSetup()
{
    guarded([this] {
        if (TERPSetData* dm = TERPSetData::instance())
            dm->SetErp_Database(MyBuMunCode, MySubsiteCd);
        m_inUse = registerHasInUse(erp());
        // Without the column the edit and its label go, and neither the list nor the writes name it.
        Label1->setVisible(m_inUse);
        DBEdit4->setVisible(m_inUse);
        DBEdit4->setField(m_inUse ? QStringLiteral("사용유무") : QString());
        if (!m_inUse)
            m_tabOrder.removeOne(DBEdit4);
        Edit2->setText(QStringLiteral("3"));
        Edit1->setText(QStringLiteral("레미콘"));
        Master_Load();
    });
    Start_Edit->setFocus();
}

void TFSP0_0015_01::Master_Load()
{
    if (QSIBANDBAE->isOpen())
        applyFieldSettings(true);
    const QString remembered = Start_Edit->text();
    if (Edit2->text().trimmed().isEmpty())
        return;
    m_registerList->model()->setCellText(0, 1, MySubsiteCd);
    Record_Load(MySubsiteCd);
    positionOn(remembered);
    applyFieldSettings(false);
    guarded([this] {
        const int row = QSIBANDBAE->currentRow();
        registerEnsureDefaultMap(erp(), scope(), row >= 0 ? QSIBANDBAE->text(row, "설계번호").trimmed() : QString());
    });
}

qcdb::RowSet TFSP0_0015_01::recordFetch(const QString& code)
{
    // The design numbers in the order of their sort key (25-24-80 before 25-24-150), the hidden fields hidden before
    // the grid shows them, so that it lays its columns out once.
    RegisterList list = registerListRows(erp(), scope(), m_inUse);
    QSIBANDBAE->openWith(list.fields, std::move(list.rows));
    qcdb::RowSet rs;
    rs.columns = {QStringLiteral("IN_CD")};
    rs.rows.append(QVariantList{code});
    return rs;
}

void TFSP0_0015_01::recordShow(const qcdb::RowSet&)
{
    QSIBANDBAE->first();
}

void TFSP0_0015_01::recordClear()
{
    QSIBANDBAE->close();
}

void TFSP0_0015_01::commitEdits()
{
    for (erpgrid::ErpFieldEdit* e : {DBEdit1, DBEdit2, DBEdit7, DBEdit3, DBEdit4, End_Edit})
        if (e->isVisible() && !e->field().isEmpty())
            e->commit();
    postRow();
}

QStringList TFSP0_0015_01::recordState(int) const
{
    return QSIBANDBAE->pendingState();
}

bool TFSP0_0015_01::postRow()
{
    if (!QSIBANDBAE->isOpen())
        return true;
    const ErpRows::State s = QSIBANDBAE->state();
    if (s == ErpRows::State::Insert) {
        // A new row takes its number from the design-number edit; left blank it is discarded, and the user is told
        // why what was typed into it is gone.
        const QString number = Start_Edit->text().trimmed();
        if (number.isEmpty()) {
            QSIBANDBAE->cancel();
            errorBox(kNumberMissing + QStringLiteral("\n설계번호가 없는 새 자료는 저장되지 않았습니다."));
            Start_Edit->setFocus();
            return false;
        }
        QSIBANDBAE->setValue(QSIBANDBAE->currentRow(), QStringLiteral("설계번호"), number);
    }
    if (s == ErpRows::State::Edit || s == ErpRows::State::Insert)
        QSIBANDBAE->post();
    return true;
}

void TFSP0_0015_01::showCurrentNumber()
{
    if (QSIBANDBAE->state() == ErpRows::State::Insert)
        return;
    const int row = QSIBANDBAE->currentRow();
    Start_Edit->setText(row >= 0 ? QSIBANDBAE->text(row, "설계번호").trimmed() : QString());
}

void TFSP0_0015_01::positionOn(const QString& designNo)
{
    const int row = QSIBANDBAE->locate(QStringLiteral("설계번호"), designNo.trimmed(), Qt::CaseInsensitive);
    if (row >= 0)
        QSIBANDBAE->setCurrentRow(row);
    showCurrentNumber();
}

bool TFSP0_0015_01::needsNumber()
{
    // A row without a design number takes the edit's; with the edit blank too there is nothing to save it under.
    const int row = QSIBANDBAE->currentRow();
    const QString typed = Start_Edit->text().trimmed();
    if (row >= 0 && QSIBANDBAE->text(row, "설계번호").trimmed().isEmpty() && !typed.isEmpty()) {
        QSIBANDBAE->setValue(row, QStringLiteral("설계번호"), typed);
        QSIBANDBAE->post();
    }
    if (typed.isEmpty()) {
        errorBox(kNumberMissing);
        Start_Edit->setFocus();
        return true;
    }
    return false;
}

int TFSP0_0015_01::Master_SaveChanges()
{
    commitEdits();
    if (!QSIBANDBAE->isOpen() || !QSIBANDBAE->hasPendingChanges()) {
        Master_Load();
        return 0;
    }
    const int answer = MsgBox_Top(QStringLiteral("변경된 자료가 있습니다\n\r저장하시겠습니까"),
                                  QStringLiteral("자료저장"), MessageBox::Buttons::YesNoCancel, kOnTop);
    if (answer == MessageBox::Cancel)
        return 2;
    if (answer == MessageBox::Yes) {
        if (needsNumber())
            return 2;
        // A failed save is said once by the base and keeps the rows unwritten.
        if (!savePages({0}))
            return 2;
    } else {
        QSIBANDBAE->cancelChanges();
    }
    Master_Load();
    return answer;
}

void TFSP0_0015_01::Start_EditEnter()
{
    const QString typed = Start_Edit->text().trimmed();
    const bool inserting = QSIBANDBAE->state() == ErpRows::State::Insert;
    if (!inserting) {
        Start_Edit->setText(typed);
        if (Master_SaveChanges() == 2) {
            showCurrentNumber();
            return;
        }
        Start_Edit->setText(typed);
    }
    bool registered = false;
    if (!guarded([&] { registered = registerIsRegistered(erp(), scope(), typed); }))
        return;
    const int inList = QSIBANDBAE->locate(QStringLiteral("설계번호"), typed, Qt::CaseInsensitive);
    if (registered && inList < 0) {
        // Another workstation registered it since the list was read.
        MsgBox_Top(QStringLiteral("자료가 이미 등록되어 있습니다! 새로 갱신합니다!"), QStringLiteral("알림"),
                   MessageBox::Buttons::Ok, kOnTop);
        if (QSIBANDBAE->state() == ErpRows::State::Insert)
            QSIBANDBAE->cancel();
        Start_Edit->setText(typed);
        Master_Load();
        return;
    }
    if (registered) {
        const bool newRow = QSIBANDBAE->rowStatus(inList) == ErpRows::RowStatus::Inserted;
        QSIBANDBAE->setCurrentRow(inList);
        if (!newRow)
            Master_SaveChanges();
        return;
    }
    if (QSIBANDBAE->state() == ErpRows::State::Insert) {
        postRow(); // a blank number is said there
        return;
    }
    if (inList < 0 && !typed.isEmpty()) {
        if (MsgBox_Top(QStringLiteral("등록된 자료가 없습니다!\n\r자료를 추가하시겠습니까"), QStringLiteral("자료추가"),
                       MessageBox::Buttons::OkCancel, kOnTop) == MessageBox::Ok) {
            // A row with the typed number, written by the next save (as "배합표 수동등록" does).
            QSIBANDBAE->appendRow();
            Start_Edit->setText(typed);
            const int row = QSIBANDBAE->currentRow();
            QSIBANDBAE->setValue(row, QStringLiteral("부문코드"), MyBuMunCode);
            QSIBANDBAE->setValue(row, QStringLiteral("제품구분"), scope().productKind);
            QSIBANDBAE->setValue(row, QStringLiteral("설계일자"),
                                 QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
            QSIBANDBAE->setValue(row, QStringLiteral("SUBSITE_CD"), MySubsiteCd);
            postRow();
            return;
        }
    }
    showCurrentNumber();
}

bool TFSP0_0015_01::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress || !m_tabOrder.contains(qobject_cast<QWidget*>(watched)))
        return RecordForm::eventFilter(watched, event);
    auto* e = static_cast<QKeyEvent*>(event);
    if (e->modifiers() & (Qt::ShiftModifier | Qt::ControlModifier | Qt::AltModifier))
        return false;
    auto* w = static_cast<QWidget*>(watched);
    const int key = e->key();
    if (w == Start_Edit && (key == Qt::Key_Return || key == Qt::Key_Enter)) {
        Start_EditEnter();
        focusNext(w, false);
        return true;
    }
    if (key == Qt::Key_Down) {
        focusNext(w, false);
        return true;
    }
    if (key == Qt::Key_Up) {
        const int i = m_tabOrder.indexOf(w);
        m_tabOrder.value((i + m_tabOrder.size() - 1) % m_tabOrder.size())->setFocus();
        return true;
    }
    return false;
}

void TFSP0_0015_01::focusNext(QWidget* from, bool space)
{
    // An edit without a tag moves to the next control (from 비고 back to the design number); one with tag n skips
    // n stops.
    const int tag = from->property("Tag").toInt();
    const int i = m_tabOrder.indexOf(from);
    if (tag == 0 && !space)
        m_tabOrder.value((i + 1) % m_tabOrder.size())->setFocus();
    else if (tag > 0)
        m_tabOrder.value((i + tag) % m_tabOrder.size())->setFocus();
}

void TFSP0_0015_01::headerKeyPress(QWidget* edit, QChar& key)
{
    const QChar typed = key;
    erpgrid::DBGrid_EnterKey(edit, key, QSIBANDBAE);
    if (typed == QLatin1Char('\r') || (typed == QLatin1Char(' ') && edit->property("Tag").toInt() > 0)) {
        postRow();
        focusNext(edit, typed == QLatin1Char(' '));
        key = QChar();
    }
}

void TFSP0_0015_01::addClick()
{
    if (Master_SaveChanges() == 2)
        return;
    switch (register_ChooseAddMethod(this)) {
    case RegisterAddMethod::Manual: {
        Start_Edit->clear();
        Start_Edit->setFocus();
        QSIBANDBAE->appendRow();
        const int row = QSIBANDBAE->currentRow();
        QSIBANDBAE->setValue(row, QStringLiteral("부문코드"), MyBuMunCode);
        QSIBANDBAE->setValue(row, QStringLiteral("제품구분"), scope().productKind);
        QSIBANDBAE->setValue(row, QStringLiteral("설계일자"),
                             QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")));
        QSIBANDBAE->setValue(row, QStringLiteral("SUBSITE_CD"), MySubsiteCd);
        break;
    }
    case RegisterAddMethod::FromQc:
        BitBtn9Click();
        break;
    case RegisterAddMethod::None:
        break;
    }
}

void TFSP0_0015_01::BitBtn9Click()
{
    QCNEWSNO->clear();
    RegisterKey key{MyBuMunCode, MySubsiteCd, scope().productKind, Start_Edit->text().trimmed()};
    QCNEWSNO->setText(register_OpenQcDesignList(this, key));
    Master_Load();
    if (!QCNEWSNO->text().isEmpty())
        positionOn(QCNEWSNO->text());
}

void TFSP0_0015_01::BitBtn2Click()
{
    if (!QSIBANDBAE->isOpen() || QSIBANDBAE->rowCount() == 0) {
        MessageBox::info(this, kRegisterFirst);
        return;
    }
    if (Master_SaveChanges() == 2)
        return;
    const RegisterKey key{MyBuMunCode, MySubsiteCd, scope().productKind, Start_Edit->text().trimmed()};
    register_OpenDetail(this, key, Label7->text(), Label7->isVisible());
}

void TFSP0_0015_01::BitBtn8Click()
{
    if (!QSIBANDBAE->isOpen() || QSIBANDBAE->rowCount() == 0) {
        MessageBox::info(this, kRegisterFirst);
        return;
    }
    if (Master_SaveChanges() == 2)
        return;
    const RegisterKey key{MyBuMunCode, MySubsiteCd, scope().productKind, Start_Edit->text().trimmed()};
    register_OpenRanges(this, key);
}

void TFSP0_0015_01::Btn_CopyClick(int mode)
{
    const int row = QSIBANDBAE->currentRow();
    const RegisterKey key{MyBuMunCode, MySubsiteCd, scope().productKind,
                          row >= 0 ? QSIBANDBAE->text(row, "설계번호").trimmed() : QString()};
    QString target;
    if (register_OpenCopy(this, key, mode, Emergency_Send_Btn->isEnabled(), &target)) {
        // The list moves to the copy, which may be a design number the copy has just registered.
        Start_Edit->setText(target);
        Master_Load();
    }
}

void TFSP0_0015_01::saveClick()
{
    applyFieldSettings(true);
    if (!QSIBANDBAE->isOpen())
        return;
    commitEdits();
    if (MsgBox_Top(QStringLiteral("자료를 저장하시겠습니까"), QStringLiteral("자료저장"), MessageBox::Buttons::OkCancel,
                   kOnTop) != MessageBox::Ok)
        return;
    if (needsNumber())
        return;
    const QString shown = Start_Edit->text().trimmed();
    if (!savePages({0}))
        return;
    Start_Edit->setText(shown);
    Master_Load();
}

void TFSP0_0015_01::deleteClick()
{
    applyFieldSettings(true);
    if (!QSIBANDBAE->isOpen())
        return;
    commitEdits();
    if (MsgBox_Top(QStringLiteral("위설계번호에 해당된 자료가 전부 지워집니다\n\r자료를 삭제하시겠습니까"),
                   QStringLiteral("자료삭제"), MessageBox::Buttons::OkCancel, kOnTop) != MessageBox::Ok)
        return;
    const int row = QSIBANDBAE->currentRow();
    const QString designNo =
        row >= 0 ? QSIBANDBAE->oldValue(row, QSIBANDBAE->fieldIndex("설계번호")).toString().trimmed() : QString();
    if (Start_Edit->text().trimmed().isEmpty() && designNo.isEmpty()) {
        errorBox(kNumberMissing);
        return;
    }
    if (row >= 0 && QSIBANDBAE->rowStatus(row) == ErpRows::RowStatus::Inserted) {
        // A row never written: it simply goes.
        QSIBANDBAE->deleteRow(row);
        return;
    }
    // Edits of other rows are not dropped with the deleted design number unasked: they are saved or given up first,
    // and Cancel keeps them and the design number.
    const QList<erpgrid::RowChange> pending = QSIBANDBAE->pendingChanges();
    if (std::any_of(pending.begin(), pending.end(), [row](const erpgrid::RowChange& c) { return c.row != row; }) &&
        Master_SaveChanges() == 2)
        return;
    // Ranges, detail rows and header of the design number at this site go together; the emergency copy follows
    // once the ERP holds the deletion.
    // The header as this page read it: another user's change of it since stops the delete with the one question.
    QVariantHash header;
    if (row >= 0)
        for (int i = 0; i < QSIBANDBAE->fieldCount(); ++i)
            header.insert(QSIBANDBAE->field(i).name, QSIBANDBAE->oldValue(row, i));
    QByteArray changed;
    if (!guarded([&] {
            changed = registerDeleteDesign(erp(), scope(), designNo, registerCheck(m_inUse), header, m_deleteSeen);
        }))
        return;
    if (!changed.isEmpty()) {
        switch (storedChange::ask(this, recordStamp::Fate::Changed, true, designNo)) {
        case storedChange::Answer::Reload:
            m_deleteSeen.clear();
            Master_Load();
            break;
        case storedChange::Answer::KeepMine:
            m_deleteSeen = changed;
            break;
        case storedChange::Answer::Said:
            break;
        }
        return;
    }
    m_deleteSeen.clear();
    QSIBANDBAE->cancelChanges();
    Master_Load();
    qcdb::QcDatabase* db = nullptr;
    guarded([&] { db = &erp(); });
    if (!db)
        return;
    const EmergencyResult r = Emergency_DeleteDesign(*db, EmergencySite{MyBuMunCode, MySubsiteCd, scope().productKind},
                                                     designNo, [this](const QString& status) {
                                                         Emergency_StatusBar->setText(status);
                                                         Btn_Close->setEnabled(false);
                                                     });
    Emergency_StatusBar->setText(r.status);
    Btn_Close->setEnabled(true);
    if (r.failed())
        MsgBox_Top(r.message, emergencyCaption(), MessageBox::Buttons::Ok, kOnTop);
}

SaveResult TFSP0_0015_01::pageSave()
{
    try {
        QSIBANDBAE->applyChanges(erp(), registerStatements(m_inUse), {}, {QStringLiteral("설계번호")});
    } catch (const qcdb::DbError& e) {
        return SaveResult::notRun(QStringLiteral("저장실패!\n") + e.text());
    }
    return SaveResult::saved();
}

void TFSP0_0015_01::pageSaved() {}

void TFSP0_0015_01::applyFieldSettings(bool save)
{
    planMixFieldSettings(kSpecifiedMixFields, DBGrid1, save);
}

void TFSP0_0015_01::N1Click()
{
    guarded([this] { planMixChooseFields(kSpecifiedMixFields, DBGrid1); });
}

bool TFSP0_0015_01::closeQuery()
{
    // The column layout is a convenience: one that cannot be kept never holds the form open.
    guarded([this] { applyFieldSettings(true); });
    commitEdits();
    // Nothing unsaved: the form closes without reading the register again (its ERP may be gone).
    if (!QSIBANDBAE->isOpen() || !QSIBANDBAE->hasPendingChanges())
        return true;
    int answer = 2;
    guarded([&] { answer = Master_SaveChanges(); });
    return answer != 2;
}
