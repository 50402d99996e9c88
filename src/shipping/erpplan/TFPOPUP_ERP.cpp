/*
 * Shows a PickList in a grid that cannot be typed in and reports which entry is current. The
 * constructor builds the grid and buttons, showList fills them, Pop_Locate may then move the
 * current row, and chosenRow is read once the dialog has closed. Grid positions are shifted by one
 * against the list: column 0 is hidden and row 0 holds the captions. m_entries, set by showList,
 * tells real entries from the blank row of an empty list.
 */
#include "shipping/erpplan/TFPOPUP_ERP.h"

#include "framework/FormParts.h"
#include "framework/core/GridAccess.h"
#include "framework/records/FieldBehaviour.h"
#include "shipping/erpplan/core/PlanPickers.h"
#include "widgets/QcGrid.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kDesignWidth = 437;
constexpr int kDesignHeight = 640;

// The list is only chosen from: nothing in it is typed, its hidden columns are never reached, and Enter chooses.
const GridLayout& listLayout()
{
    // Static, so the reference handed to FieldBehaviour::install stays valid after the constructor
    // has returned.
    static const GridLayout l = [] {
        GridLayout g = recordLayout::plainGrid(QStringLiteral("pop_gr"));
        g.editing = false;
        return g;
    }();
    return l;
}

} // namespace

TFPOPUP_ERP::TFPOPUP_ERP(QWidget* parent) : TFmProgram(parent)
{
    setObjectName("FPOPUP_ERP");
    setWindowTitle("혼합재선택");

    pop_gr = new QcGrid("pop_gr", this);
    QcGridModel& g = *pop_gr->model();
    g.setFixedCols(0);
    g.setFixedRows(1);
    g.setColCount(2);
    g.setRowCount(2);
    g.options().editing = false;
    g.options().rowSelect = true;
    g.options().defaultRowHeight = 21;
    FieldBehaviour::install(pop_gr, listLayout(), this);
    pop_gr->keyDown.add([this](int& key, Qt::KeyboardModifiers) {
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            // The key arrives by reference, so the grid gets the zero back instead of Return, and
            // the keystroke only closes the dialog.
            key = 0;
            accept();
        }
    });
    connect(pop_gr, &QcGrid::cellDoubleClicked, this, &TFPOPUP_ERP::pop_grDblClick);

    QWidget* panel = formParts::okCancelPanel(this, &Btn_Ok, &Btn_Cancel);

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(pop_gr, 1);
    layout->addWidget(panel);
    resize(kDesignWidth, kDesignHeight);
}

void TFPOPUP_ERP::showList(const shipping::PickList& list)
{
    setWindowTitle(list.caption);
    QcGridModel& g = *pop_gr->model();
    g.beginUpdate();
    g.clear();
    g.setFixedCols(0);
    g.setFixedRows(1);
    g.setColCount(list.columns.size() + 1);
    // An empty list still gets one blank data row, so that row 1 exists for setCurrentCell below;
    // m_entries stays 0 and keeps that row from counting as an entry.
    g.setRowCount(1 + std::max<int>(1, list.rows.size()));
    // The names Pop_Locate searches by; the captions the user reads are plain cell text in row 0.
    g.setColumnHeaders(QStringList{QString()} + list.columns);
    for (int c = 0; c < list.captions.size(); ++c)
        g.setCellText(c + 1, 0, list.captions[c]);
    // Cells beyond the named columns are dropped, and a short row leaves its last cells blank.
    for (int r = 0; r < list.rows.size(); ++r)
        for (int c = 0; c < list.rows[r].size() && c < list.columns.size(); ++c)
            g.setCellText(c + 1, r + 1, list.rows[r][c]);
    const QFontMetrics fm(pop_gr->font());
    g.setColWidth(0, 0);
    for (int c = 1; c < g.colCount(); ++c) {
        int w = 0;
        // Starts at row 0, so a caption longer than its values is not cut off. A widest text of 35
        // pixels gives a width of 45, and an entirely blank column gets the minimum of 20.
        for (int r = 0; r < g.rowCount(); ++r)
            w = std::max(w, fm.horizontalAdvance(g.cellText(c, r)));
        g.setColWidth(c, std::max(w + 10, 20));
    }
    g.endUpdate();
    m_entries = list.rows.size();
    g.setCurrentCell(g.colCount() > 1 ? 1 : 0, 1);
}

void TFPOPUP_ERP::Pop_Locate(const QString& column, const QString& value)
{
    QcGridModel& g = *pop_gr->model();
    const int col = Grid_ColByName(g, column);
    if (col < 0)
        return;
    // Stops at m_entries, so a blank value cannot match the filler row of an empty list.
    for (int r = 1; r <= m_entries; ++r) {
        if (g.cellText(col, r) == value) {
            g.setCurrentCell(g.currentCol(), r);
            pop_gr->scrollToCell(g.currentCol(), r);
            return;
        }
    }
}

int TFPOPUP_ERP::chosenRow() const
{
    // Grid row 3 is entry 2. In an empty list row 1 gives 0, which is not below m_entries, so the
    // result is -1.
    const int r = pop_gr->model()->currentRow() - 1;
    return r >= 0 && r < m_entries ? r : -1;
}

void TFPOPUP_ERP::pop_grDblClick(int, int row)
{
    // A double click on the caption row does nothing. One on the blank row of an empty list does
    // accept, which is why callers also test chosenRow.
    if (row >= pop_gr->model()->fixedRows())
        accept();
}
