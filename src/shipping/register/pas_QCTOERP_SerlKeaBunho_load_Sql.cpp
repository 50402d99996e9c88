/*
 * Shows the QC design numbers in a read-only grid, lets the user mark some of them, and opens the
 * transfer for the choice. firstShown loads m_designs and fills Table1 with one row for each entry
 * in the same order, so a row index is also an index into m_designs. Marks live in the hidden
 * field 선택 and are toggled by a double click, or by the space key on the design number.
 * BitBtn1Click collects them, lets chooseTransferDesigns decide, and keeps what the transfer
 * returns in QCNEWSNO.
 */
#include "shipping/register/pas_QCTOERP_SerlKeaBunho_load_Sql.h"

#include "framework/MessageBox.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/DbError.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/core/ErpRows.h"

#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

using namespace shipping;
using erpgrid::ErpField;

namespace {

const QString kListMark = QStringLiteral("*");

ErpField listField(const QString& name, int size, const QString& label = {})
{
    ErpField f;
    f.name = name;
    f.size = size;
    f.label = label;
    f.readOnly = true;
    return f;
}

// The order of these four fields is the order in which firstShown fills its row values, so both
// have to change together.
QList<ErpField> qcListFields()
{
    ErpField mark = listField(QStringLiteral("선택"), 1);
    mark.visible = false;
    ErpField held = listField(QStringLiteral("영업관리등록유무"), 4, QStringLiteral("등록유무"));
    held.displayWidth = 8;
    return {mark, listField(QStringLiteral("SERKE_NO"), 20, QStringLiteral("설계번호")),
            listField(QStringLiteral("비고"), 14), held};
}

} // namespace

TQCTOERP_SerlKeaBunho_load_Sql::TQCTOERP_SerlKeaBunho_load_Sql(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(QStringLiteral("TQCTOERP_SerlKeaBunho_load_Sql"));
    setWindowTitle(QStringLiteral("품질관리의 설계번호 등록현황"));
    resize(600, 600);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("시방배합표확인"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("돌아가기"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    top->addWidget(BitBtn1);
    top->addWidget(BitBtn2);
    top->addStretch();
    layout->addLayout(top);
    Table1 = new erpgrid::ErpRows(this);
    Table1->setObjectName(QStringLiteral("Table1"));
    DBGrid1 = new erpgrid::ErpGrid(QStringLiteral("DBGrid1"));
    DBGrid1->setReadOnly(true);
    DBGrid1->setRows(Table1);
    // The mark is not a column of its own: the row's indicator shows it.
    DBGrid1->getDisplayText.add([this](int col, int row, QString& text) {
        // Grid row 0 is the heading and column 0 the indicator, so grid row 1 shows record 0 of
        // Table1. The bounds check comes before the record is read.
        if (col == 0 && row >= 1 && row - 1 < Table1->rowCount())
            text = Table1->text(row - 1, QStringLiteral("선택"));
    });
    DBGrid1->keyPressed.add([this](QChar& key) { DBGrid1KeyPress(key); });
    layout->addWidget(DBGrid1, 1);
    connect(BitBtn1, &QPushButton::clicked, this, &TQCTOERP_SerlKeaBunho_load_Sql::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QcGrid::cellDoubleClicked, this, [this](int, int row) {
        if (row < 1 || row > Table1->rowCount())
            return;
        // The clicked row is made current first because toggleMark works on the current row.
        Table1->setCurrentRow(row - 1);
        toggleMark();
    });
}

TQCTOERP_SerlKeaBunho_load_Sql::~TQCTOERP_SerlKeaBunho_load_Sql()
{
    // The grids let go of the rows before either goes.
    DBGrid1->setRows(nullptr);
}

void TQCTOERP_SerlKeaBunho_load_Sql::firstShown()
{
    guarded([this] {
        m_designs = qcDesignNumbers(db(), TERPSetData::erp(), {key.department, key.site, key.productKind});
    });
    QList<QVariantList> rows;
    // Starts at the first design, or at -1 for an empty list. A design equal to key.designNo
    // without regard to case takes over, and with several such matches the last one counts.
    int current = m_designs.isEmpty() ? -1 : 0;
    for (int i = 0; i < m_designs.size(); ++i) {
        rows.append({QString(), m_designs[i].designNo, QString(),
                     m_designs[i].registered ? QStringLiteral("있음") : QString()});
        if (!key.designNo.isEmpty() && m_designs[i].designNo.compare(key.designNo, Qt::CaseInsensitive) == 0)
            current = i;
    }
    Table1->openWith(qcListFields(), rows);
    // The current row and field are set after openWith, once the rows and fields they refer to
    // exist. The field matters for the keyboard: space marks only while SERKE_NO is selected.
    Table1->setCurrentRow(current);
    Table1->setCurrentField(Table1->fieldIndex(QStringLiteral("SERKE_NO")));
    if (current >= 0)
        DBGrid1->scrollToCell(DBGrid1->model()->currentCol(), current + 1);
    DBGrid1->setFocus();
}

void TQCTOERP_SerlKeaBunho_load_Sql::DBGrid1KeyPress(QChar& key)
{
    // Space on the design number (the first column shown) marks; the grid takes no other key.
    if (key == QLatin1Char(' ') &&
        DBGrid1->selectedField().compare(QStringLiteral("SERKE_NO"), Qt::CaseInsensitive) == 0)
        toggleMark();
    // Clearing the key after the space has been handled leaves the grid nothing to act on.
    key = QChar();
}

void TQCTOERP_SerlKeaBunho_load_Sql::toggleMark()
{
    // An empty list has no current row, so there is nothing to toggle.
    const int r = Table1->currentRow();
    if (r < 0 || r >= Table1->rowCount())
        return;
    const int f = Table1->fieldIndex(QStringLiteral("선택"));
    // Held as read: a mark is a choice for the transfer, not an edit to save.
    Table1->setLoadedValue(r, f, Table1->text(r, f) == kListMark ? QString() : kListMark);
    DBGrid1->viewport()->update();
}

void TQCTOERP_SerlKeaBunho_load_Sql::BitBtn1Click()
{
    QList<bool> marks;
    // One mark is collected for each row, in row order, as chooseTransferDesigns pairs them with
    // m_designs by index.
    for (int r = 0; r < Table1->rowCount(); ++r)
        marks << (Table1->text(r, QStringLiteral("선택")) == kListMark);
    const DesignChoice choice = chooseTransferDesigns(m_designs, marks, Table1->currentRow());
    // A refusal keeps the dialog open with its marks, so the user can correct the choice.
    if (!choice.refusal.isEmpty()) {
        MessageBox::show(this, choice.refusal, QStringLiteral("메세지"), MessageBox::Buttons::Ok, 0,
                         MessageBox::Icon::Warning, true);
        return;
    }
    // Confirming without marks takes the current number: it is marked as the transfer reads it.
    if (!marks.contains(true))
        toggleMark();
    // The transfer gets this dialog as its parent, so accept comes after the call. The dialog
    // closes as accepted whatever was returned; a caller has to look at QCNEWSNO for the outcome.
    QCNEWSNO = register_OpenTransfer(this, key, choice.designNos);
    accept();
}
