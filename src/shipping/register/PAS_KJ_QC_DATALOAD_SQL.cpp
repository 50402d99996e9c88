/*
 * Runs the dialog that picks mix designs and sends their rows to the ERP register. The caller
 * gives the scope and the design numbers before the dialog is shown; firstShown then loads the
 * rows of every design into m_rows, and the design list only chooses which of them the work grid
 * shows. The grid is a view: m_shown maps its lines to m_rows, where the marks are kept, so they
 * outlast a change of design or sort order. The transfer checks the current design, the symbol map
 * and the rows, asks, writes the register, runs the emergency copy and redraws the grid.
 */
#include "shipping/register/PAS_KJ_QC_DATALOAD_SQL.h"

#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/core/ErpRows.h"
#include "shipping/register/core/EmergencyCopy.h"
#include "widgets/QcGrid.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollBar>
#include <QVBoxLayout>
#include <algorithm>

using namespace shipping;

namespace {

// The search order is saved and read back under these three names, so changing one loses the order
// a user has stored.
const QString kIniStem = QStringLiteral("레미콘품질시방배합표등록");
const QString kIniSection = QStringLiteral("시방배합표");
const QString kIniKey = QStringLiteral("검색순서");

using erpgrid::ErpField;
using erpgrid::FieldType;

// Shown in 선택 for a marked row; the mark itself is the row's selected flag.
const QString kWorkMark = QStringLiteral("*");

ErpField transferField(const QString& name, FieldType type, int size, const QString& label = {}, int width = 0)
{
    ErpField f;
    f.name = name;
    f.type = type;
    f.size = size;
    f.label = label;
    f.displayWidth = width;
    // Every field is read only: the grids are for choosing rows, and the cell of 선택 is set by
    // code.
    f.readOnly = true;
    return f;
}

// Works on its own copy of the field, so it can wrap transferField inside a list.
ErpField hiddenTransferField(ErpField f)
{
    f.visible = false;
    return f;
}

// The work table's fields in its order; REMARK only where the register's detail rows have it.
QList<ErpField> workFields(bool remark)
{
    // The order of this list is a contract with workValues, which fills the cells by position. A
    // field added, moved or dropped here needs the same change there.
    ErpField wc = transferField(QStringLiteral("WC"), FieldType::Float, 0, QStringLiteral("W/C"), 6);
    wc.displayFormat = QStringLiteral("#0.0");
    ErpField sa = transferField(QStringLiteral("SA"), FieldType::Float, 0, QStringLiteral("S/a"), 6);
    sa.displayFormat = QStringLiteral("#0.0");
    QList<ErpField> fields{hiddenTransferField(transferField(QStringLiteral("순번"), FieldType::Integer, 0)),
                           transferField(QStringLiteral("선택"), FieldType::Text, 1, {}, 4),
                           transferField(QStringLiteral("등록유무"), FieldType::Text, 4, {}, 8),
                           hiddenTransferField(transferField(QStringLiteral("제품코드유무"), FieldType::Text, 4)),
                           transferField(QStringLiteral("제품코드"), FieldType::Text, 6, {}, 8),
                           transferField(QStringLiteral("설계코드"), FieldType::Text, 4, {}, 8),
                           transferField(QStringLiteral("설계코드QC"), FieldType::Text, 20, {}, 10),
                           transferField(QStringLiteral("규격명"), FieldType::Text, 24, {}, 15),
                           wc,
                           sa};
    // One column for each transfer slot, named by the slot and headed by its symbol; workValues
    // walks the same slots in the same order.
    for (const QString& slot : transferSlots())
        fields << transferField(slot, FieldType::Float, 0, transferSymbolOfSlot(slot), 6);
    fields << hiddenTransferField(transferField(QStringLiteral("SERKE_NO"), FieldType::Text, 20));
    if (remark)
        fields << transferField(QStringLiteral("REMARK"), FieldType::Text, 30, QStringLiteral("특기사항"));
    fields << hiddenTransferField(transferField(QStringLiteral("정렬규격명"), FieldType::Text, 40));
    return fields;
}

// Gives one line of the work table in the order of workFields. Both must get the same remark flag,
// or the sort key lands under REMARK.
QVariantList workValues(int serial, const TransferWorkRow& w, bool remark)
{
    QVariantList v{serial,
                   w.selected ? kWorkMark : QString(),
                   w.registered ? QStringLiteral("등록") : QString(),
                   w.hasProduct() ? QStringLiteral("있음") : QString(),
                   w.productCode,
                   w.designCode,
                   w.qcDesignCode,
                   w.mixCode,
                   w.wc,
                   w.sa};
    // A slot without an amount in the row still adds a value, so the columns after it keep their
    // places.
    for (const QString& slot : transferSlots())
        v << w.slotAmounts.value(slot);
    v << w.qcDesignNo;
    if (remark)
        v << w.remark;
    v << w.sortKey;
    return v;
}

QList<ErpField> transferDesignFields()
{
    // firstShown gives each design three values in this order: the hidden mark, the number and the
    // registered text.
    return {hiddenTransferField(transferField(QStringLiteral("선택"), FieldType::Text, 1)),
            transferField(QStringLiteral("SERKE_NO"), FieldType::Text, 20, QStringLiteral("설계번호")),
            transferField(QStringLiteral("영업관리등록유무"), FieldType::Text, 4, QStringLiteral("등록유무"), 8)};
}

// Returns the button pressed, so that it can also ask a question, as BitBtn4Click does with
// OkCancel.
int warn(QWidget* parent, const QString& text, MessageBox::Buttons buttons = MessageBox::Buttons::Ok,
         const QString& caption = QStringLiteral("메세지"))
{
    return MessageBox::show(parent, text, caption, buttons, 0, MessageBox::Icon::Warning, true);
}

} // namespace

TKJ_QC_DATALOAD_SQL::TKJ_QC_DATALOAD_SQL(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(QStringLiteral("TKJ_QC_DATALOAD_SQL"));
    setWindowTitle(QStringLiteral("기호설정 및 등록코드 선택"));
    resize(1100, 700);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral(" 자재별 기호 설정")));
    top->addStretch();
    BitBtn6 = new QPushButton(QStringLiteral("돌아가기"));
    BitBtn6->setObjectName(QStringLiteral("BitBtn6"));
    top->addWidget(BitBtn6);
    layout->addLayout(top);

    StringGrid1 = new QcGrid(QStringLiteral("StringGrid1"));
    QcGridModel& map = *StringGrid1->model();
    // Column 0 holds the captions, so the amounts sit in columns 1 to kRegisterAmounts.
    map.setColCount(kRegisterAmounts + 1);
    map.setRowCount(3);
    map.setFixedRows(1);
    map.setFixedCols(1);
    map.setColWidth(0, 150);
    // Row 2 has no height but is in use: it keeps the register's amount number of each column,
    // which symbolMap needs to put the entries back in register order.
    map.setRowHeight(2, 0);
    map.setCellText(0, 0, QStringLiteral("납품서표시용"));
    map.setCellText(0, 1, QStringLiteral("QC시방배합표표시"));
    StringGrid1->options().enterMoves = GridEnterMove::Right;
    // Only the entries in row 1 can be typed; the symbols and the hidden numbers stay as
    // firstShown wrote them.
    StringGrid1->canEditCell.add([](int col, int row) { return row == 1 && col >= 1; });
    StringGrid1->getCellColor.add([](int col, int row, QcGrid::CellStyle& style) {
        if (row == 1 && col >= 1) {
            style.background = erpgrid::colorFromWin(0xE0C0C0);
            style.foreground = Qt::black;
        }
    });
    StringGrid1->keyDown.add([this](int& key, Qt::KeyboardModifiers) { StringGrid1KeyDown(key); });
    // The two rows shown and the scroll bar: the map is as wide as the plant has symbols.
    StringGrid1->setFixedHeight(map.rowHeight(0) + map.rowHeight(1) + 2 * StringGrid1->frameWidth() +
                                StringGrid1->horizontalScrollBar()->sizeHint().height());
    layout->addWidget(StringGrid1);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->addItems(transferSymbols());
    ListBox1->hide();
    // The list's key presses are caught in eventFilter, which turns Space and Enter into a choice.
    ListBox1->installEventFilter(this);

    layout->addWidget(new QLabel(QStringLiteral(" 등록할 설계번호")));
    Query1 = new erpgrid::ErpRows(this);
    Query1->setObjectName(QStringLiteral("Query1"));
    DBGrid2 = new erpgrid::ErpGrid(QStringLiteral("DBGrid2"));
    DBGrid2->setReadOnly(true);
    DBGrid2->setRows(Query1);
    DBGrid2->setMaximumHeight(110);
    layout->addWidget(DBGrid2);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("등록할 설계코드 선택")));
    All_Check = new QCheckBox(QStringLiteral("전체선택"));
    All_Check->setObjectName(QStringLiteral("All_Check"));
    bar->addWidget(All_Check);
    BitBtn4 = new QPushButton(QStringLiteral("시방배합표전송"));
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    bar->addWidget(BitBtn4);
    bar->addStretch();
    bar->addWidget(new QLabel(QStringLiteral("검 색 순 서")));
    Jepum_cd_Radio = new QRadioButton(QStringLiteral("제품코드"));
    Jepum_cd_Radio->setObjectName(QStringLiteral("Jepum_cd_Radio"));
    Scd_Radio = new QRadioButton(QStringLiteral("설계코드"));
    Scd_Radio->setObjectName(QStringLiteral("Scd_Radio"));
    Marknm_Radio = new QRadioButton(QStringLiteral("규격명"));
    Marknm_Radio->setObjectName(QStringLiteral("Marknm_Radio"));
    for (QRadioButton* r : {Jepum_cd_Radio, Scd_Radio, Marknm_Radio}) {
        bar->addWidget(r);
        // Tied to clicked, which setChecked does not emit, so applySearchOrder can set a button
        // without saving the order again or refilling the grid.
        connect(r, &QRadioButton::clicked, this, &TKJ_QC_DATALOAD_SQL::Jepum_cd_RadioClick);
    }
    layout->addLayout(bar);

    Table1 = new erpgrid::ErpRows(this);
    Table1->setObjectName(QStringLiteral("Table1"));
    DBGrid1 = new erpgrid::ErpGrid(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRows(Table1);
    DBGrid1->keyPressed.add([this](QChar& key) { DBGrid1KeyPress(key); });
    // Drops the Delete key, so that it does nothing to the work rows.
    DBGrid1->keyDown.add([](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Delete)
            key = 0;
    });
    layout->addWidget(DBGrid1, 1);

    Label2 = new QLabel;
    Label2->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(Label2);

    connect(BitBtn6, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn4, &QPushButton::clicked, this, &TKJ_QC_DATALOAD_SQL::BitBtn4Click);
    connect(All_Check, &QCheckBox::clicked, this, &TKJ_QC_DATALOAD_SQL::All_CheckClick);
    // The signal carries a column as well as a row; the work grid is refilled only when the design
    // differs from the one shown.
    connect(Query1, &erpgrid::ErpRows::currentChanged, this, [this](int row, int) {
        if (row != m_shownDesign)
            Query1AfterScroll();
    });
}

TKJ_QC_DATALOAD_SQL::~TKJ_QC_DATALOAD_SQL()
{
    // The grids let go of the rows before either goes.
    DBGrid1->setRows(nullptr);
    DBGrid2->setRows(nullptr);
}

void TKJ_QC_DATALOAD_SQL::setDesigns(const TransferScope& scope, const QStringList& designNos)
{
    // Call this before the dialog is first shown, since firstShown reads the scope and the
    // designs. The registered flags start as false and are looked up there.
    m_scope = scope;
    QStringList sorted = designNos;
    sorted.sort();
    m_designs.clear();
    for (const QString& no : sorted)
        m_designs.append({no, false});
}

qcdb::QcDatabase& TKJ_QC_DATALOAD_SQL::erp() const
{
    return TERPSetData::erp();
}

QString TKJ_QC_DATALOAD_SQL::currentDesign() const
{
    // Lines of Query1 match m_designs by index, because firstShown opens it from that list in the
    // same order. Without a current line the result is an empty text.
    const int row = Query1->currentRow();
    return row >= 0 && row < m_designs.size() ? m_designs[row].designNo : QString();
}

void TKJ_QC_DATALOAD_SQL::firstShown()
{
    // The steps build on each other: the symbols and flags come first, then the rows, the map and
    // the design list, and the work grid last.
    guarded([this] {
        m_symbols = Bom_SymbolList2(erp(), m_scope.productKind == 3 ? QStringLiteral("레미콘") : QString(),
                                    QString::number(m_scope.productKind), m_scope.site,
                                    mixSlotOptions(db(), MyBuMunCode, MySubsiteCd, MySubsiteNm));
        // Must run before the rows are loaded, because transferWorkRows takes the registered flag
        // of its design.
        for (QcDesignNumber& d : m_designs)
            d.registered = registerHoldsDesign(erp(), m_scope, d.designNo);
        // Every design's rows are loaded once, when the dialog opens; the list then only filters.
        for (const QcDesignNumber& d : m_designs)
            m_rows += transferWorkRows(db(), erp(), m_scope, d.designNo, d.registered);
        // Asked once and kept, so that the fields and the values of the work table agree on REMARK
        // at every refill.
        m_remark = erp()
                       .serverColumns(QStringLiteral("시방배합표디테일"))
                       .contains(QStringLiteral("REMARK"), Qt::CaseInsensitive);
        QStringList entries(kRegisterAmounts, QString());
        // The map is opened from the first design in sorted order and is not read again when
        // another design is chosen. With no designs the entries stay empty.
        if (!m_designs.isEmpty())
            entries = openSymbolMap(erp(), m_scope, m_designs.first().designNo, m_designs.first().registered);
        QcGridModel& map = *StringGrid1->model();
        // The grid column c and the register's number n may differ. If column 2 has the number 5,
        // it shows entries[4], and the 5 kept in row 2 lets symbolMap return the cell to
        // entries[4]. Where no number is given, n is c itself.
        for (int c = 1; c <= kRegisterAmounts; ++c) {
            const QString symbol = m_symbols.symbols.value(c - 1);
            const int n = m_symbols.columns.value(c - 1, c);
            map.setCellText(c, 0, symbol);
            map.setCellText(c, 1, entries.value(n - 1));
            map.setCellText(c, 2, QString::number(n));
            // A column without a symbol is hidden by zero width only; its entry stays in the map
            // and is returned by symbolMap.
            map.setColWidth(c, symbol.trimmed().isEmpty() ? 0 : 55);
        }
        QList<QVariantList> designs;
        for (const QcDesignNumber& d : std::as_const(m_designs))
            designs.append({QString(), d.designNo, d.registered ? QStringLiteral("있음") : QString()});
        m_shownDesign = -1;
        Query1->openWith(transferDesignFields(), designs);
        QString order;
        Ini_ReadWrite(kIniStem, kIniSection, kIniKey, QString(), QStringLiteral("불러오기"), order);
        applySearchOrder(order);
        Query1->setCurrentField(Query1->fieldIndex(QStringLiteral("SERKE_NO")));
        Query1->first();
        // Called outright, so the grid is filled in the order just read even if first() changed no
        // line.
        Query1AfterScroll();
        StringGrid1->model()->setCurrentCell(1, 1);
    });
}

void TKJ_QC_DATALOAD_SQL::applySearchOrder(const QString& order)
{
    // An empty or unknown text changes neither the buttons nor m_order. fillWorkGrid sorts by
    // product code for any order it does not name.
    if (order == QStringLiteral("제품코드"))
        Jepum_cd_Radio->setChecked(true);
    else if (order == QStringLiteral("설계코드"))
        Scd_Radio->setChecked(true);
    else if (order == QStringLiteral("규격명"))
        Marknm_Radio->setChecked(true);
    else
        return;
    m_order = order;
}

void TKJ_QC_DATALOAD_SQL::Jepum_cd_RadioClick()
{
    const QString order = Scd_Radio->isChecked()      ? QStringLiteral("설계코드")
                          : Marknm_Radio->isChecked() ? QStringLiteral("규격명")
                                                      : QStringLiteral("제품코드");
    // Saving has nothing to return, but the call takes a place for the result.
    QString unused;
    Ini_ReadWrite(kIniStem, kIniSection, kIniKey, order, QStringLiteral("저장"), unused);
    m_order = order;
    fillWorkGrid();
}

void TKJ_QC_DATALOAD_SQL::Query1AfterScroll()
{
    // Noted before the refill, so a later signal for the same line does not fill the grid again.
    m_shownDesign = Query1->currentRow();
    fillWorkGrid();
}

// Rebuilds the work grid from m_rows: collects the indexes of the current design's rows, sorts the
// indexes and opens the table from them. m_rows itself is not reordered, so grid line r stands for
// m_rows[m_shown[r]] until the next refill.
void TKJ_QC_DATALOAD_SQL::fillWorkGrid()
{
    const QString design = currentDesign();
    m_shown.clear();
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].qcDesignNo == design)
            m_shown << i;
    // The three search orders, each compared without case (the work table's indexes).
    auto key = [this](const TransferWorkRow& r) {
        // The lists are compared item by item, a later code deciding only when the earlier ones
        // are equal. The codes compare as text, so "100" comes before "24".
        const QString a = r.productCode.toUpper(), b = r.designCode.toUpper(), m = r.mixCode.toUpper();
        if (m_order == QStringLiteral("설계코드"))
            return QStringList{b, a, m};
        if (m_order == QStringLiteral("규격명"))
            return QStringList{r.sortKey.toUpper(), a, b};
        return QStringList{a, b, m};
    };
    // Stable, so rows with equal keys keep the order in which they were loaded.
    std::stable_sort(m_shown.begin(), m_shown.end(), [&](int x, int y) { return key(m_rows[x]) < key(m_rows[y]); });
    // Must be read before openWith replaces the rows.
    const int current = Table1->currentRow();
    QList<QVariantList> rows;
    // The hidden serial number is the place in m_rows plus one, so it does not change with the
    // sort order.
    for (int i : std::as_const(m_shown))
        rows << workValues(i + 1, m_rows[i], m_remark);
    Table1->openWith(workFields(m_remark), rows);
    Table1->setCurrentField(Table1->fieldIndex(QStringLiteral("선택")));
    if (!rows.isEmpty())
        Table1->setCurrentRow(qBound(0, current, int(rows.size()) - 1));
}

void TKJ_QC_DATALOAD_SQL::toggleCurrentRow()
{
    const int r = Table1->currentRow();
    if (r < 0 || r >= m_shown.size())
        return;
    // A reference into m_rows, so the mark is set where the transfer reads it and not only in the
    // grid. When markTransferRow returns false the cell is left as it is.
    TransferWorkRow& w = m_rows[m_shown[r]];
    // Held as read: a mark is a choice for the transfer, not an edit to save.
    if (markTransferRow(w, !w.selected))
        Table1->setLoadedValue(r, Table1->fieldIndex(QStringLiteral("선택")), w.selected ? kWorkMark : QString());
}

void TKJ_QC_DATALOAD_SQL::DBGrid1KeyPress(QChar& key)
{
    // The rows are chosen, never typed into: Space on 선택 marks, every other key is dropped.
    if (key == QLatin1Char(' ') && DBGrid1->selectedField() == QStringLiteral("선택"))
        toggleCurrentRow();
    key = QChar();
}

void TKJ_QC_DATALOAD_SQL::StringGrid1KeyDown(int& key)
{
    // Space opens the symbol list only on the entry row; every other key goes on to the grid
    // untouched.
    if (key != Qt::Key_Space || StringGrid1->model()->currentRow() != 1)
        return;
    // An open editor is committed first, so its text cannot later overwrite the chosen symbol. If
    // the commit is refused, the list stays closed and the key is passed on.
    if (StringGrid1->isEditing() && !StringGrid1->commitEdit())
        return;
    key = 0;
    showSymbolList();
}

void TKJ_QC_DATALOAD_SQL::All_CheckClick()
{
    // Marks or clears only the rows of the design shown; those of other designs keep their marks.
    // The refill then shows each row's real state, whatever markTransferRow answered.
    for (int i : std::as_const(m_shown))
        markTransferRow(m_rows[i], All_Check->isChecked());
    fillWorkGrid();
}

QStringList TKJ_QC_DATALOAD_SQL::symbolMap() const
{
    // Text still being typed counts as part of the map, so it is committed before the cells are
    // read.
    if (StringGrid1->isEditing())
        StringGrid1->commitEdit();
    QStringList entries(kRegisterAmounts, QString());
    const QcGridModel& map = *StringGrid1->model();
    for (int c = 1; c <= kRegisterAmounts; ++c) {
        // An empty or unreadable number becomes 0 and fails the range test, so its cell is
        // skipped. Amounts that no column names stay empty in the result.
        const int n = map.cellText(c, 2).toInt();
        if (n >= 1 && n <= kRegisterAmounts)
            entries[n - 1] = map.cellText(c, 1);
    }
    return entries;
}

void TKJ_QC_DATALOAD_SQL::BitBtn4Click()
{
    // The request carries the rows of every design along with the number of the current one. It is
    // built before any question is asked, and the same request is both checked and written.
    TransferRequest request{m_scope, currentDesign(), symbolMap(), m_rows,
                            QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))};
    const QString refusal = checkTransfer(request);
    // Told apart by its exact text, which must stay the same as the one checkTransfer returns. Any
    // other refusal is a warning that puts the focus on the symbol map.
    if (refusal == QStringLiteral("선택된 자료가 없습니다!")) {
        MessageBox::info(this, refusal);
        return;
    }
    if (!refusal.isEmpty()) {
        warn(this, refusal);
        StringGrid1->setFocus();
        return;
    }
    // Nothing has been written up to here, so any answer but Ok leaves the register as it was.
    if (warn(this,
             QStringLiteral("설계번호:") + request.designNo + QStringLiteral("에 해당되는 자료를 등록하시겠습니까"),
             MessageBox::Buttons::OkCancel, QStringLiteral("배합표자동등록")) != MessageBox::Ok)
        return;
    // Locked while the register is written, and unlocked before the result is looked at, so that a
    // failure does not leave the grid disabled.
    DBGrid1->setEnabled(false);
    Label2->setText(QStringLiteral("0/%1").arg(
        std::count_if(m_rows.cbegin(), m_rows.cend(), [](const TransferWorkRow& r) { return r.selected; })));
    TransferResult written;
    // QCNEWSNO takes the design number only once the transfer has come through. If guarded reports
    // a failure, the emergency copy and the closing messages are skipped.
    const bool done = guarded([&] {
        written = transferToRegister(erp(), request);
        QCNEWSNO = request.designNo;
    });
    DBGrid1->setEnabled(true);
    if (!done)
        return;
    Label2->setText(QString());
    // Runs after the register is written. A failed copy shows its own message but does not undo
    // the transfer or hold back the result below. Its progress appears in Label2 through the
    // callback.
    const EmergencyResult copy =
        Emergency_CopyDesignTransfer(erp(), {m_scope.department, m_scope.site, m_scope.productKind}, request.designNo,
                                     [this](const QString& status) { Label2->setText(status); });
    Label2->setText(copy.status);
    if (copy.failed())
        MessageBox::show(this, copy.message, emergencyCaption(), MessageBox::Buttons::Ok, 0, MessageBox::Icon::Warning,
                         true);
    for (TransferWorkRow& r : m_rows)
        r.registered = r.registered || r.selected;
    fillWorkGrid();
    // Rows whose product the department does not keep are passed over: the message says so rather than that all of
    // the selection was registered.
    if (written.inserted + written.updated == 0)
        warn(this, QStringLiteral("등록된 배합이 없습니다. 선택한 행의 제품코드가 제품등록에 없습니다."));
    else if (written.skipped > 0)
        MessageBox::info(this, QStringLiteral("등록되었습니다!\n제품등록에 없는 제품코드의 %1건은 등록하지 않았습니다.")
                                   .arg(written.skipped));
    else
        MessageBox::info(this, QStringLiteral("등록되었습니다!"));
}

void TKJ_QC_DATALOAD_SQL::showSymbolList()
{
    const int c = StringGrid1->model()->currentCol();
    // Column 0 holds the captions and takes no symbol.
    if (c < 1)
        return;
    const QRect r = StringGrid1->cellRect(c, 1);
    // cellRect counts from the grid's viewport, while the list is a child of the dialog, so the
    // corner is mapped to place the list right under the cell.
    const QPoint at = StringGrid1->viewport()->mapTo(this, r.bottomLeft());
    ListBox1->setGeometry(at.x(), at.y(), 80, 200);
    // The first symbol starts out current, so Enter at once picks it.
    ListBox1->setCurrentRow(0);
    ListBox1->show();
    ListBox1->raise();
    ListBox1->setFocus();
}

void TKJ_QC_DATALOAD_SQL::chooseSymbol()
{
    // The symbol goes to the column that is current now, at the moment of choosing, not to one
    // remembered when the list opened.
    const int c = StringGrid1->model()->currentCol();
    if (c >= 1 && ListBox1->currentItem())
        StringGrid1->model()->setCellText(c, 1, ListBox1->currentItem()->text());
    ListBox1->hide();
    // Back on the same entry with the focus in the grid, so Space can open the list again or the
    // arrow keys move on.
    StringGrid1->model()->setCurrentCell(c, 1);
    StringGrid1->setFocus();
}

bool TKJ_QC_DATALOAD_SQL::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == ListBox1 && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter) {
            chooseSymbol();
            // The key ends here; an Enter passed on could reach the dialog and press its default
            // button. Other keys, such as the arrows, still go to the list.
            return true;
        }
    }
    return TFmProgram::eventFilter(watched, event);
}
