/*
 * Edits the mix rows of one design number in a grid laid out from the site's material symbols.
 * register_OpenDetail sets the key fields, then firstShown prepares the ERP tables, restores the
 * sort order, builds the columns and calls Detail_Open. Edits collect in QSIBANDBAE_DETAIL until
 * saveDetailRows writes them, on 저장, on a change of order or on closing. m_seen carries between
 * saves the rows another user changed and this user chose to overwrite. A small second dialog
 * corrects a single design code.
 */
#include "shipping/register/TKJ_SIBANDBAE.h"

#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/StoredChange.h"
#include "framework/records/core/SaveResult.h"
#include "qcdb/core/DbError.h"
#include "shipping/core/MixSlots.h"
#include "shipping/erpgrid/ColumnLookup.h"
#include "shipping/erpgrid/EnterKey.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/FieldSettings.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/register/RegisterDialogs.h"
#include "shipping/register/TSerchForm.h"
#include "shipping/register/core/EmergencyCopy.h"

#include <QAction>
#include <QApplication>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

namespace {
const QString kSaveCaption = QStringLiteral("자료저장");
// Section and key under which firstShown reads the sort order and closeQuery stores it; both must
// use the same pair.
const QString kOrderSection = QStringLiteral("시방배합표");
const QString kOrderKey = QStringLiteral("검색순서");

QLineEdit* readOnlyEdit(QWidget* parent, int width)
{
    auto* e = new QLineEdit(parent);
    e->setReadOnly(true);
    e->setFixedWidth(width);
    return e;
}
} // namespace

// Builds controls and wiring without touching the ERP. The key fields are still unset here, so
// whatever depends on the product kind waits for firstShown.
TKJ_SIBANDBAE::TKJ_SIBANDBAE(QWidget* parent) : TFmProgram(parent)
{
    erpgrid::installColumnLookup();
    setWindowTitle(QStringLiteral("시방배합표"));
    auto* top = new QHBoxLayout;
    Start_Edit = new QLineEdit(this);
    Start_Edit->setFixedWidth(120);
    DBEdit1 = readOnlyEdit(this, 110);
    DBEdit2 = readOnlyEdit(this, 60);
    DBEdit7 = readOnlyEdit(this, 90);
    DBEdit3 = readOnlyEdit(this, 90);
    DBEdit4 = readOnlyEdit(this, 110);
    Label7 = new QLabel(QStringLiteral("배합W/C구분"), this);
    top->addWidget(new QLabel(QStringLiteral("설계번호"), this));
    top->addWidget(Start_Edit);
    top->addWidget(new QLabel(QStringLiteral("설계구분"), this));
    top->addWidget(DBEdit1);
    top->addWidget(new QLabel(QStringLiteral("설계자"), this));
    top->addWidget(DBEdit2);
    top->addWidget(DBEdit7);
    top->addWidget(new QLabel(QStringLiteral("설계일자"), this));
    top->addWidget(DBEdit3);
    top->addWidget(Label7);
    top->addWidget(DBEdit4);
    top->addSpacing(16);
    top->addWidget(new QLabel(QStringLiteral("검 색 순 서"), this));
    Jepum_cd_Radio = new QRadioButton(QStringLiteral("제품코드"), this);
    Serke_cd_Radio = new QRadioButton(QStringLiteral("설계코드"), this);
    Gyuk_Radio = new QRadioButton(QStringLiteral("규격명"), this);
    for (QRadioButton* r : {Jepum_cd_Radio, Serke_cd_Radio, Gyuk_Radio}) {
        top->addWidget(r);
        // Wired to clicked, not toggled: setChecked does not emit clicked, so tickOrder can set
        // the buttons without starting another reload.
        connect(r, &QRadioButton::clicked, this, [this] { Jepum_cd_RadioClick(); });
    }
    top->addStretch();

    QSIBANDBAE_DETAIL = new erpgrid::ErpRows(this);
    DBGrid1 = new erpgrid::ErpGrid(QStringLiteral("DBGrid1"), this);
    // On Enter the row being edited is posted first, then the shared Enter handling moves the
    // selection.
    DBGrid1->keyPressed.add([this](QChar& key) {
        if (key == QLatin1Char('\r') && QSIBANDBAE_DETAIL->state() != erpgrid::ErpRows::State::Browse)
            QSIBANDBAE_DETAIL->post();
        erpgrid::DBGrid_EnterKey(DBGrid1, key, QSIBANDBAE_DETAIL);
    });
    // Rows are picked for "단위삭제" as in a multi-select database grid: Ctrl+click adds or removes one, Shift+click
    // takes the rows from the current one.
    DBGrid1->options().disjointRowSelect = true;
    DBGrid1->options().rangeSelect = true;
    auto* menu = new QMenu(DBGrid1);
    menu->setObjectName(QStringLiteral("PopupMenu1"));
    Print_Item_menu = menu->addAction(QStringLiteral("항목선택"));
    Print_Item_menu->setObjectName(QStringLiteral("Print_Item_menu"));
    Print_Item_menu->setShortcut(QKeySequence(Qt::Key_F3));
    // F3 works while the grid or one of its children has the focus, which is why the action is
    // also added to the grid itself below.
    Print_Item_menu->setShortcutContext(Qt::WidgetWithChildrenShortcut);
    DBGrid1->addAction(Print_Item_menu);
    connect(Print_Item_menu, &QAction::triggered, this, [this] { Print_Item_menuClick(); });
    // These entries stay invisible, yet they hold the sort order in force: order() reads their
    // ticks and tickOrder sets them.
    const auto orderItem = [menu](const char* name, const char* caption) {
        QAction* a = menu->addAction(QString::fromUtf8(caption));
        a->setObjectName(QString::fromLatin1(name));
        a->setCheckable(true);
        a->setVisible(false);
        return a;
    };
    Jepum_cd_Menu = orderItem("Jepum_cd_Menu", "제품코드정렬");
    Serke_cd_Menu = orderItem("Serke_cd_Menu", "설계코드정렬");
    Gyuk_Menu = orderItem("Gyuk_Menu", "규격명정렬");
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, menu,
            [this, menu](const QPoint& at) { menu->popup(DBGrid1->mapToGlobal(at)); });
    // No row is deleted from the keyboard, and the key columns are not cleared by it.
    DBGrid1->keyDown.add([this](int& key, Qt::KeyboardModifiers mods) {
        if (key != Qt::Key_Delete)
            return;
        static const QStringList keys{QStringLiteral("제품코드"), QStringLiteral("설계코드"), QStringLiteral("호칭"),
                                      QStringLiteral("규격명")};
        // Setting the key to 0 swallows it. Ctrl+Delete is dropped in each column and a plain
        // Delete in the four key columns; in other columns a plain Delete passes through.
        if ((mods & Qt::ControlModifier) || keys.contains(DBGrid1->selectedField(), Qt::CaseInsensitive))
            key = 0;
    });

    auto* buttons = new QHBoxLayout;
    BitBtn7 = new QPushButton(QStringLiteral("제품코드등록"), this);
    Btn_SerkeCd = new QPushButton(QStringLiteral("설계코드수정"), this);
    BitBtn4 = new QPushButton(QStringLiteral("저장"), this);
    BitBtn5 = new QPushButton(QStringLiteral("단위삭제"), this);
    BitBtn6 = new QPushButton(QStringLiteral("돌아가기"), this);
    BitBtn2 = new QPushButton(QStringLiteral("출력"), this);
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    // Kept out of the button row below as well as hidden.
    BitBtn2->setVisible(false);
    Emergency_StatusBar = new QLabel(this);
    buttons->addWidget(Emergency_StatusBar, 1);
    for (QPushButton* b : {BitBtn7, Btn_SerkeCd, BitBtn4, BitBtn5, BitBtn6})
        buttons->addWidget(b);
    connect(Btn_SerkeCd, &QPushButton::clicked, this, [this] { Btn_SerkeCdClick(); });
    connect(BitBtn4, &QPushButton::clicked, this, [this] { BitBtn4Click(); });
    connect(BitBtn5, &QPushButton::clicked, this, [this] { BitBtn5Click(); });
    connect(BitBtn6, &QPushButton::clicked, this, &QWidget::close);
    // "제품코드등록": the product search; the products chosen there join the rows unsaved, numbered by the save.
    connect(BitBtn7, &QPushButton::clicked, this, [this] {
        // The search adds to the open row set, so without one there is nothing to add to.
        if (!QSIBANDBAE_DETAIL->isOpen())
            return;
        // A row still being edited is posted before the search dialog gets the same row set to
        // work on.
        if (QSIBANDBAE_DETAIL->state() != erpgrid::ErpRows::State::Browse)
            QSIBANDBAE_DETAIL->post();
        guarded([this] {
            const shipping::DetailDesign d = design();
            TSerchForm dialog(this, erp(), QSIBANDBAE_DETAIL,
                              shipping::RegisterScope{d.department, d.site, d.productKind}, d.designNo);
            copyContextTo(&dialog);
            dialog.setWindowTitle(Edt_JeaPumG_nm + QStringLiteral(" 제품코드 등록하기"));
            TFmProgram::ExecDialog(&dialog);
        });
    });
    connect(BitBtn2, &QPushButton::clicked, this, [this] { BitBtn2Click(); });

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addWidget(DBGrid1, 1);
    layout->addLayout(buttons);
}

qcdb::QcDatabase& TKJ_SIBANDBAE::erp()
{
    return TERPSetData::erp();
}

// Gathers the key of the design from the form at the moment of the call, with the number taken
// from Start_Edit. A kind code that is not a number gives 0, as toInt does.
shipping::DetailDesign TKJ_SIBANDBAE::design() const
{
    shipping::DetailDesign d;
    d.department = MyBuMunCode;
    d.site = Edt_SubSite_cd;
    d.productKind = Edt_JeaPumG_CD.trimmed().toInt();
    d.kindName = Edt_JeaPumG_nm;
    d.designNo = Start_Edit->text();
    return d;
}

// Reads the menu ticks and not the radio buttons. After a click the radio buttons already show the
// new choice while the menu still holds the old one, which is what lets Jepum_cd_RadioClick go
// back.
shipping::DetailOrder TKJ_SIBANDBAE::order() const
{
    if (Gyuk_Menu->isChecked())
        return shipping::DetailOrder::SpecName;
    if (Serke_cd_Menu->isChecked())
        return shipping::DetailOrder::DesignCode;
    if (Jepum_cd_Menu->isChecked())
        return shipping::DetailOrder::ProductCode;
    return shipping::DetailOrder::None;
}

// Brings menu and radio buttons to one order; None unticks them all. Since order() reads the menu,
// this must run before Detail_Open for the new order to take effect.
void TKJ_SIBANDBAE::tickOrder(shipping::DetailOrder o)
{
    using shipping::DetailOrder;
    Jepum_cd_Menu->setChecked(o == DetailOrder::ProductCode);
    Serke_cd_Menu->setChecked(o == DetailOrder::DesignCode);
    Gyuk_Menu->setChecked(o == DetailOrder::SpecName);
    // Radio buttons of one group cannot all be unticked by setChecked(false): the group stops being exclusive for it.
    for (QRadioButton* r : {Jepum_cd_Radio, Serke_cd_Radio, Gyuk_Radio})
        r->setAutoExclusive(false);
    Jepum_cd_Radio->setChecked(o == DetailOrder::ProductCode);
    Serke_cd_Radio->setChecked(o == DetailOrder::DesignCode);
    Gyuk_Radio->setChecked(o == DetailOrder::SpecName);
    // Made exclusive again, so that the user's next click unticks the other two.
    for (QRadioButton* r : {Jepum_cd_Radio, Serke_cd_Radio, Gyuk_Radio})
        r->setAutoExclusive(true);
}

// Key of the stored grid settings, such as "레미콘시방배합표" for the kind 레미콘. The window title is part
// of it, so a changed title would look for settings under another key.
QString TKJ_SIBANDBAE::settingsKey() const
{
    return Edt_JeaPumG_nm + windowTitle();
}

// Rebuilds the column list: key columns, the two ratios, one column per named mix slot, then air
// content and remarks. Detail_Open later takes the slot titles from m_columns, so this has to run
// before it.
void TKJ_SIBANDBAE::setupColumns()
{
    using erpgrid::ErpColumn;
    m_columns.clear();
    for (const char* key : {"제품코드", "설계코드", "호칭", "규격명"})
        m_columns << ErpColumn{QString::fromUtf8(key), {}, 80, true, erpgrid::kKeyColor, true};
    // Indexes 2 and 3 are 호칭 and 규격명, which need more room than the codes. This relies on the four
    // key columns being the first in the list.
    m_columns[2].width = m_columns[3].width = 120;
    // The W/C and S/a columns exist for the kind named 레미콘 and for no other.
    if (Edt_JeaPumG_nm == QStringLiteral("레미콘")) {
        m_columns << ErpColumn{QStringLiteral("WC"), QStringLiteral("W/C"), 60, true, erpgrid::kEntryColor, false};
        m_columns << ErpColumn{QStringLiteral("SA"), QStringLiteral("S/a"), 60, true, erpgrid::kEntryColor, false};
    }
    const shipping::MixSlotList list =
        shipping::Bom_SymbolList2(erp(), Edt_JeaPumG_nm, Edt_JeaPumG_CD, Edt_SubSite_cd, shipping::MixSlotOptions());
    // Bounded by both the count and the length of the symbol list, so a count larger than the list
    // does not read past its end.
    for (int i = 0; i < list.count && i < list.symbols.size(); ++i) {
        // A slot without a symbol is not in use at this site and gets no column.
        if (list.symbols[i].trimmed().isEmpty())
            continue;
        // The field follows the slot's own column number, not the loop index: a slot with column 7
        // shows the field 배합7 under its symbol, even if slots before it were skipped.
        m_columns << ErpColumn{
            QStringLiteral("배합%1").arg(list.columns[i]), list.symbols[i], 64, true, erpgrid::kEntryColor, false};
    }
    m_columns << ErpColumn{QStringLiteral("공기량"), {}, 300, true, erpgrid::kEntryColor, false};
    m_columns << ErpColumn{QStringLiteral("특기사항"), {}, 300, true, erpgrid::kEntryColor, false};
    DBGrid1->setColumns(m_columns);
    DBGrid1->setRows(QSIBANDBAE_DETAIL);
}

// The order of the steps matters: the ERP columns and the default symbols must exist before
// setupColumns and Detail_Open read them, and the sort order must be ticked before the rows are
// opened. A failure stops the remaining steps.
void TKJ_SIBANDBAE::firstShown()
{
    guarded([this] {
        shipping::ensureDetailColumns(erp());
        QString stored;
        // Reads the stored order into `stored`, with an empty text as the default; closeQuery
        // writes it under the same name.
        Ini_ReadWrite(Edt_JeaPumG_nm + QStringLiteral("시방배합표등록"), kOrderSection, kOrderKey, QString(),
                      QStringLiteral("불러오기"), stored);
        tickOrder(shipping::detailOrderFromText(stored));
        shipping::ensureDefaultSymbolMap(erp(), MyBuMunCode, Edt_JeaPumG_CD.trimmed().toInt());
        setupColumns();
        Detail_Open();
    });
}

// Reads header and rows again from the ERP in the current order and lays out the grid. It serves
// the first showing, a saved change, a new order and a reload after another user's change.
void TKJ_SIBANDBAE::Detail_Open()
{
    const qcdb::RowSet head = shipping::readDetailHeader(erp(), design());
    // Without a header row the fields are emptied, so they do not go on showing the values read
    // before.
    const bool has = !head.isEmpty();
    DBEdit1->setText(has ? head.text(0, "설계구분") : QString());
    DBEdit2->setText(has ? head.text(0, "담당자코드") : QString());
    DBEdit7->setText(has ? head.text(0, "성명") : QString());
    DBEdit3->setText(has ? head.text(0, "설계일자") : QString());
    DBEdit4->setText(has ? head.text(0, "설계방법") : QString());
    // On a repeated call the user's present layout is stored first, because the settings are
    // loaded again at the end. At the first call there is no layout worth storing.
    if (QSIBANDBAE_DETAIL->isOpen())
        erpgrid::DBGrid_LoadFieldSettings(settingsKey(), DBGrid1, true, QString(), true, true);
    // The grid is laid out once, after the fields have their labels, formats and visibility: each of those settings
    // would otherwise repaint every cell of the rows.
    DBGrid1->setRows(nullptr);
    // The selection is by row position and would point at other rows after the reload.
    DBGrid1->model()->clearRowSelection();
    shipping::openDetailRows(erp(), design(), order(), *QSIBANDBAE_DETAIL);
    // These fields identify a row for the ERP and are of no use to the user in the grid.
    for (const char* hidden : {"부문코드", "제품구분", "설계번호", "일련번호", "SUBSITE_CD", "등록제품코드"})
        QSIBANDBAE_DETAIL->setFieldVisible(QString::fromUtf8(hidden), false);
    QStringList slots20;
    // Slot fields run from 배합1 to 배합20, whether or not the site has named them, so each gets the
    // same width and number format.
    for (int i = 1; i <= 20; ++i) {
        slots20 << QStringLiteral("배합%1").arg(i);
        QSIBANDBAE_DETAIL->setDisplayWidth(slots20.last(), 10);
    }
    QSIBANDBAE_DETAIL->setDisplayFormat(slots20, QStringLiteral("#0.####"));
    QSIBANDBAE_DETAIL->setDisplayFormat({QStringLiteral("WC"), QStringLiteral("SA")}, QStringLiteral("#0.0"));
    // Gives the slot fields that have a column the material symbol as their label; unnamed slots
    // are not in m_columns and are left alone.
    for (const erpgrid::ErpColumn& c : m_columns)
        if (c.fieldName.startsWith(QStringLiteral("배합")))
            QSIBANDBAE_DETAIL->setFieldLabel(c.fieldName, c.title);
    DBGrid1->setRows(QSIBANDBAE_DETAIL);
    // The stored layout goes on last, so that it overrides the defaults set above.
    erpgrid::DBGrid_LoadFieldSettings(settingsKey(), DBGrid1, false, QString(), true, true);
    QSIBANDBAE_DETAIL->first();
}

// Checks for duplicates, writes the rows and reports the outcome. False means that the caller must
// not treat the rows as saved: a duplicate, a database error or another user's change stopped it.
bool TKJ_SIBANDBAE::saveRows()
{
    const QString duplicate = shipping::detailDuplicateMessage(*QSIBANDBAE_DETAIL);
    if (!duplicate.isEmpty()) {
        MessageBox::info(this, duplicate);
        return false;
    }
    shipping::DetailSaveOutcome out;
    try {
        // m_seen tells the save which foreign changes the user has already decided to overwrite.
        out = shipping::saveDetailRows(erp(), design(), *QSIBANDBAE_DETAIL, m_seen);
    } catch (const qcdb::DbError& e) {
        // The rows stay as typed: nothing of the save was kept.
        MessageBox::saveFailure(this, SaveResult::notRun(QStringLiteral("저장실패!\n") + e.text()));
        return false;
    }
    if (stoppedByAnother(out))
        return false;
    // Clashes are told to the user one by one, but the save as a whole still counts as written.
    for (const QString& clash : out.clashes)
        MessageBox::info(this, clash);
    m_wrote = true;
    return true;
}

// True when the save was stopped by rows another user changed, and then the caller must stop too,
// whichever answer was given. An outcome without such rows empties m_seen, as earlier decisions
// are used up.
bool TKJ_SIBANDBAE::stoppedByAnother(const shipping::DetailSaveOutcome& out)
{
    if (out.changedMeanwhile.isEmpty()) {
        m_seen.clear();
        return false;
    }
    // Nothing was written: the edits stay on the screen until the user chooses.
    switch (storedChange::ask(this, recordStamp::Fate::Changed, false, Start_Edit->text().trimmed())) {
    case storedChange::Answer::Reload:
        // The edits on the screen are given up for the ERP's values, so there is nothing left to
        // overwrite.
        m_seen.clear();
        guarded([this] { Detail_Open(); });
        break;
    case storedChange::Answer::KeepMine:
        // Nothing is saved yet. The changed rows are remembered, and the next save passes them
        // along as seen.
        m_seen = out.changedMeanwhile;
        break;
    case storedChange::Answer::Said:
        break;
    }
    return true;
}

// Copies the whole design to the emergency side after a save. Progress texts lock 돌아가기 while the
// copy runs; afterwards the status line is cleared and a failure is shown in a message.
void TKJ_SIBANDBAE::emergencyCopy()
{
    shipping::EmergencySite at{MyBuMunCode, Edt_SubSite_cd, Edt_JeaPumG_CD.trimmed().toInt()};
    const shipping::EmergencyResult r =
        shipping::Emergency_CopyDesign(erp(), at, Start_Edit->text(), [this](const QString& status) {
            Emergency_StatusBar->setText(status);
            BitBtn6->setEnabled(false);
        });
    Emergency_StatusBar->setText(QString());
    BitBtn6->setEnabled(true);
    if (r.failed())
        MessageBox::show(this, r.message, shipping::emergencyCaption(), MessageBox::Buttons::Ok, 0,
                         MessageBox::Icon::None, true);
}

// Stores the layout, posts the open row, asks, saves, then finds the user's row again. Returns
// true when the rows were saved, whatever the emergency copy reports.
bool TKJ_SIBANDBAE::BitBtn4Click()
{
    if (!QSIBANDBAE_DETAIL->isOpen())
        return false;
    erpgrid::DBGrid_LoadFieldSettings(settingsKey(), DBGrid1, true, QString(), true, true);
    if (QSIBANDBAE_DETAIL->state() != erpgrid::ErpRows::State::Browse)
        QSIBANDBAE_DETAIL->post();
    if (MessageBox::show(this, QStringLiteral("자료를 저장하시겠습니까"), kSaveCaption, MessageBox::Buttons::OkCancel,
                         0, MessageBox::Icon::None, true) != MessageBox::Ok)
        return false;
    // The row is remembered by its two codes and not by its index, since the reload sorts the rows
    // anew and goes to the first one.
    const QString product = QSIBANDBAE_DETAIL->currentValue(QStringLiteral("제품코드")).toString();
    const QString code = QSIBANDBAE_DETAIL->currentValue(QStringLiteral("설계코드")).toString();
    if (!saveRows())
        return false;
    guarded([&] {
        Detail_Open();
        // With either code blank the row cannot be told from others, so the list stays at its
        // first row.
        if (!product.trimmed().isEmpty() && !code.trimmed().isEmpty())
            for (int r = 0; r < QSIBANDBAE_DETAIL->rowCount(); ++r)
                if (QSIBANDBAE_DETAIL->text(r, QStringLiteral("제품코드")).compare(product, Qt::CaseInsensitive) == 0 &&
                    QSIBANDBAE_DETAIL->text(r, QStringLiteral("설계코드")).compare(code, Qt::CaseInsensitive) == 0) {
                    QSIBANDBAE_DETAIL->setCurrentRow(r);
                    break;
                }
    });
    emergencyCopy();
    return true;
}

// Deletes the picked rows, or the current one, from the rows in memory; the ERP learns of it with
// the next save.
void TKJ_SIBANDBAE::BitBtn5Click()
{
    if (MessageBox::show(this, QStringLiteral("자료를 삭제하시겠습니까?"), QStringLiteral("자료삭제"),
                         MessageBox::Buttons::OkCancel, 0, MessageBox::Icon::None, true) != MessageBox::Ok)
        return;
    erpgrid::ErpRows& rows = *QSIBANDBAE_DETAIL;
    if (!rows.isOpen())
        return;
    if (rows.state() != erpgrid::ErpRows::State::Browse)
        rows.post();
    QList<int> picked;
    // Model row 0 is the header, so model rows 3 and 5 become data rows 2 and 4. The header and
    // positions past the last row are left out.
    for (int modelRow : DBGrid1->model()->selectedRows())
        if (modelRow >= 1 && modelRow - 1 < rows.rowCount())
            picked << modelRow - 1;
    DBGrid1->model()->clearRowSelection();
    // With fewer than two rows picked the current row is deleted, and a single picked row is not
    // consulted.
    if (picked.size() < 2) {
        if (rows.currentRow() >= 0)
            rows.deleteRow(rows.currentRow());
        return;
    }
    // The grid is let go while the rows go, so that it lays them out once rather than once per deleted row.
    DBGrid1->setRows(nullptr);
    // From the last to the first, so that the indexes still to be deleted do not shift.
    for (int i = picked.size() - 1; i >= 0; --i)
        rows.deleteRow(picked[i]);
    // The row that followed the last deleted one has moved up by the number of rows deleted; after the last row of
    // the list, the new last row.
    const int after = picked.last() + 1 - int(picked.size());
    // With rows 2 and 4 deleted, after is 4 + 1 - 2 = 3, where the former row 5 now stands. If no
    // rows remain, the result is -1.
    rows.setCurrentRow(qMin(after, rows.rowCount() - 1));
    DBGrid1->setRows(QSIBANDBAE_DETAIL);
}

// Lets the user correct the design code of the current row in a dialog. The new code goes into the
// row in memory and is written by the next save.
void TKJ_SIBANDBAE::Btn_SerkeCdClick()
{
    const int row = QSIBANDBAE_DETAIL->currentRow();
    if (row < 0)
        return;
    const QString product = QSIBANDBAE_DETAIL->text(row, QStringLiteral("제품코드"));
    auto* dialog = new TKJ_SIBANDBAE_CODE_Edit(this);
    copyContextTo(dialog);
    // Collects the codes of each row with this product. The dialog reads them when it is first
    // shown, so they and S_CODE must be set before ExecDialog.
    for (int r = 0; r < QSIBANDBAE_DETAIL->rowCount(); ++r)
        if (QSIBANDBAE_DETAIL->text(r, QStringLiteral("제품코드")) == product)
            dialog->productCodes << QSIBANDBAE_DETAIL->text(r, QStringLiteral("설계코드"));
    dialog->S_CODE->setText(QSIBANDBAE_DETAIL->text(row, QStringLiteral("설계코드")));
    dialog->JeaPum_cd_Lbl->setText(QStringLiteral("제품코드 : ") + product);
    dialog->JeaPum_Nm_Lbl->setText(QStringLiteral("  규격명 : ") +
                                   QSIBANDBAE_DETAIL->text(row, QStringLiteral("규격명")));
    // Sized to its texts first, because the placement below uses the dialog's height.
    dialog->adjustSize();
    if (const QScreen* screen = DBGrid1->screen())
        dialog->move(TKJ_SIBANDBAE_CODE_Edit::placeAt(DBGrid1->mapToGlobal(QPoint(0, 0)).y(),
                                                      dialog->frameGeometry().height(), screen->geometry()));
    if (TFmProgram::ExecDialog(dialog) == QDialog::Accepted) {
        QSIBANDBAE_DETAIL->setValue(row, QStringLiteral("설계코드"), dialog->S_CODE->text());
        QSIBANDBAE_DETAIL->post();
    }
    delete dialog;
}

// Changes the sort order, which means reading the rows again. Unsaved edits are therefore settled
// first, and the old order stays if the user cancels or the save does not go through.
void TKJ_SIBANDBAE::Jepum_cd_RadioClick()
{
    if (!QSIBANDBAE_DETAIL->isOpen())
        return;
    // The radio buttons give the wanted order; the menu still holds the order in force.
    const shipping::DetailOrder clicked = Gyuk_Radio->isChecked()       ? shipping::DetailOrder::SpecName
                                          : Serke_cd_Radio->isChecked() ? shipping::DetailOrder::DesignCode
                                          : Jepum_cd_Radio->isChecked() ? shipping::DetailOrder::ProductCode
                                                                        : shipping::DetailOrder::None;
    if (QSIBANDBAE_DETAIL->state() != erpgrid::ErpRows::State::Browse)
        QSIBANDBAE_DETAIL->post();
    if (QSIBANDBAE_DETAIL->hasPendingChanges()) {
        const int a = MessageBox::show(this, QStringLiteral("변경된 자료가 있습니다\n\r저장하시겠습니까"), kSaveCaption,
                                       MessageBox::Buttons::YesNoCancel, 0, MessageBox::Icon::None, true);
        // The list keeps its order, and the buttons show it again.
        const auto keep = [this] { tickOrder(order()); };
        if (a == MessageBox::Cancel)
            return keep();
        shipping::DetailSaveOutcome out;
        // Two things bring the old order back after Yes: an error, which makes guarded answer
        // false, and a stop because of another user's changes. The check on `out` runs only if the
        // save itself raised nothing.
        if (a == MessageBox::Yes && (!guarded([&] {
                out = shipping::saveDetailRows(erp(), design(), *QSIBANDBAE_DETAIL, m_seen);
            }) || stoppedByAnother(out)))
            return keep();
        if (a == MessageBox::No)
            QSIBANDBAE_DETAIL->cancelChanges();
    }
    // Ticked before the reload, since Detail_Open asks order() for the sorting.
    tickOrder(clicked);
    guarded([this] { Detail_Open(); });
}

void TKJ_SIBANDBAE::Print_Item_menuClick()
{
    guarded([this] { erpgrid::PrintFields_Choose(settingsKey(), DBGrid1, true, QString()); });
}

void TKJ_SIBANDBAE::BitBtn2Click()
{
    if (!QSIBANDBAE_DETAIL->isOpen() || QSIBANDBAE_DETAIL->rowCount() == 0)
        MessageBox::info(this, QStringLiteral("출력할 자료가 업습니다!"));
    // The grid report itself is not part of this client: the button is never shown.
}

// Decides whether the editor may close. The sort order and the layout are stored before the
// question about unsaved rows, so they are kept even if the user then cancels.
bool TKJ_SIBANDBAE::closeQuery()
{
    const QString ticked = shipping::detailOrderText(order());
    QString ignored;
    // With no order ticked the stored one is left as it is.
    if (!ticked.isEmpty())
        Ini_ReadWrite(Edt_JeaPumG_nm + QStringLiteral("시방배합표등록"), kOrderSection, kOrderKey, ticked,
                      QStringLiteral("저장"), ignored);
    if (!QSIBANDBAE_DETAIL->isOpen())
        return true;
    erpgrid::DBGrid_LoadFieldSettings(settingsKey(), DBGrid1, true, QString(), true, true);
    if (QSIBANDBAE_DETAIL->state() != erpgrid::ErpRows::State::Browse)
        QSIBANDBAE_DETAIL->post();
    if (!QSIBANDBAE_DETAIL->hasPendingChanges())
        return true;
    const int a = MessageBox::show(this, QStringLiteral("변경된 자료가 있습니다\n\r저장하시겠습니까"), kSaveCaption,
                                   MessageBox::Buttons::YesNoCancel, 0, MessageBox::Icon::None, true);
    if (a == MessageBox::Cancel)
        return false;
    if (a == MessageBox::Yes) {
        // A save that did not go through keeps the editor open with the edits still in it.
        if (!saveRows())
            return false;
        emergencyCopy();
    } else {
        // After No the changes are dropped, so no pending rows remain behind the closed editor.
        QSIBANDBAE_DETAIL->cancelChanges();
    }
    return true;
}

TKJ_SIBANDBAE_CODE_Edit::TKJ_SIBANDBAE_CODE_Edit(QWidget* parent) : TFmProgram(parent)
{
    setWindowTitle(QStringLiteral("설계코드수정"));
    S_CODE = new QLineEdit(QStringLiteral("0000"), this);
    // Limits the design code to four characters, the length of the "0000" it starts with.
    S_CODE->setMaxLength(4);
    JeaPum_cd_Lbl = new QLabel(this);
    JeaPum_Nm_Lbl = new QLabel(this);
    ListBox1 = new QListWidget(this);
    OkBtn = new QPushButton(QStringLiteral("OK"), this);
    connect(OkBtn, &QPushButton::clicked, this, &QDialog::accept);
    auto* row = new QHBoxLayout;
    row->addWidget(new QLabel(QStringLiteral("수정전코드"), this));
    row->addWidget(ListBox1);
    row->addWidget(new QLabel(QStringLiteral("--->"), this));
    row->addWidget(new QLabel(QStringLiteral("수정코드"), this));
    row->addWidget(S_CODE);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(JeaPum_cd_Lbl);
    layout->addWidget(JeaPum_Nm_Lbl);
    layout->addLayout(row);
    layout->addWidget(OkBtn);
}

// Puts the dialog at the left edge, level with the grid but at least 50 pixels clear of the
// bottom. On a screen from 0 to 1080 with a dialog 200 high, lowest is 830: a grid top of 900
// gives 830, one of 300 stays. If the dialog is too tall and lowest turns negative, the screen's
// top wins.
QPoint TKJ_SIBANDBAE_CODE_Edit::placeAt(int gridTop, int dialogHeight, const QRect& screen)
{
    const int lowest = screen.top() + screen.height() - 50 - dialogHeight;
    return QPoint(screen.left(), qMax(screen.top(), qMin(gridTop, lowest)));
}

// Lists the codes equal to the one being corrected, one line for each row that has it: with 0101,
// 0102, 0101 and S_CODE at 0101, the list shows 0101 twice.
void TKJ_SIBANDBAE_CODE_Edit::firstShown()
{
    ListBox1->clear();
    for (const QString& c : productCodes)
        if (c == S_CODE->text())
            ListBox1->addItem(c);
}

bool register_OpenDetail(TFmProgram* parent, const RegisterKey& key, const QString& methodCaption, bool methodVisible)
{
    auto* form = new TKJ_SIBANDBAE(parent);
    if (parent)
        parent->copyContextTo(form);
    // Set after copyContextTo, so that the values of the key win over those taken from the
    // caller's context.
    form->MyBuMunCode = key.department;
    form->Edt_JeaPumG_nm = key.productKindName;
    form->Edt_JeaPumG_CD = QString::number(key.productKind);
    form->Edt_SubSite_cd = key.site;
    form->Start_Edit->setText(key.designNo);
    form->Label7->setText(methodCaption);
    // The caption and the field of the design method belong together and are shown or hidden as
    // one.
    form->Label7->setVisible(methodVisible);
    form->DBEdit4->setVisible(methodVisible);
    // Maximized, and sized to the screen's free area as well: a window manager that ignores the state (or none at
    // all) would otherwise open the editor at its hint, with a handful of rows showing.
    if (const QScreen* screen = parent ? parent->screen() : QGuiApplication::primaryScreen())
        form->setGeometry(screen->availableGeometry());
    // Adds the maximized flag to the present state instead of replacing it.
    form->setWindowState(form->windowState() | Qt::WindowMaximized);
    TFmProgram::ExecDialog(form);
    // Read before the form is deleted, because the flag lives in it.
    const bool wrote = form->wrote();
    delete form;
    return wrote;
}
