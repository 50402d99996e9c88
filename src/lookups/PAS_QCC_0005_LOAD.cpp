/*
 * Builds and fills a grid of eight symbols, one per row, with their latest sieve and moisture
 * values. The constructor hooks the grid's keys and styling and lays it out once through
 * Grid_Init. Showing the dialog runs FormShow, which lays the grid out again and calls Data_Load
 * with the texts of the five labels. A caller that never shows the dialog makes those two calls
 * itself, in that order, since Data_Load writes only values and does not clear old ones. m_pick
 * holds the same result as data and is reset together with the grid.
 */
#include "lookups/PAS_QCC_0005_LOAD.h"

#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/FieldBehaviour.h"
#include "qcdb/core/DbError.h"
#include "widgets/QcGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

#include <memory>

namespace {

// The name is the key that code looks a column up by; the caption is only the text of row 0. A
// width of 0 keeps a column in the grid for its data without showing it.
struct Column
{
    const char* name;
    const char* caption;
    int width;
};
// Order matters: each _MARK column stands directly before its value column, because Grid_Init
// merges the two caption cells starting at the mark. The value column has no caption of its own
// for that reason.
const Column kColumns[] = {{"", "", 0},
                           {"기호", "기호", 40},
                           {"규격명", "규격명", 150},
                           {"작업일자", "작업일자", 90},
                           {"입도측정시간", "입도측정시간", 90},
                           {"B_MARK", "5mm체 통과율", 40},
                           {"B", "", 50},
                           {"A_MARK", "5mm체 남은율", 40},
                           {"A", "", 50},
                           {"표면수측정시간", "표면수측정시간", 100},
                           {"C_MARK", "표면수(%)", 40},
                           {"C", "", 50},
                           {"ITEM_CD", "", 0},
                           {"ITEM_NM", "", 0},
                           {"ITEMG_CD", "", 0},
                           {"ITEMG_NM", "", 0}};

// The value marks of a row: a, a1, a2, a3 for the fine rows, b and d likewise for the coarse ones.
QString markOf(const char* letter, int index)
{
    // Index 0 has a blank in place of the digit: "a" with 0 gives "a =", "a" with 2 gives "a2=".
    return QString::fromLatin1(letter) + (index == 0 ? QStringLiteral(" =") : QString::number(index) + "=");
}

} // namespace

TFQCC_0005_LOAD::TFQCC_0005_LOAD(QWidget* parent) : PickerDialog(parent)
{
    setObjectName(QStringLiteral("FQCC_0005_LOAD"));
    resize(834, 390);

    // Enter in the grid accepts what it shows.
    e_gr->keyDown.add([this](int& key, Qt::KeyboardModifiers) {
        // The key is passed by reference, so zeroing it leaves no Enter for whatever looks at it
        // next.
        if (key == Qt::Key_Return || key == Qt::Key_Enter) {
            key = 0;
            accept();
        }
    });
    // Nothing is typed: the marks are fixed as the caption row is, the symbols bold, no cell coloured. The grid has no
    // rows part: the dialog is no record form, and its eight rows are the symbols' latest values that Data_Load picks.
    auto layout = std::make_shared<GridLayout>();
    layout->grid = e_gr->objectName();
    layout->kind = GridKind::Rows;
    layout->spaceOpensLookup = false;
    layout->markCurrent = false;
    for (const char* mark : {"기호", "B_MARK", "A_MARK", "C_MARK"}) {
        FieldLayout f = recordLayout::columnField(QString::fromUtf8(mark));
        f.fixed = true;
        layout->fields << f;
    }
    FieldBehaviour::install(e_gr, *layout, nullptr, layout);
    e_gr->getCellColor.add([this](int c, int, QcGrid::CellStyle& st) {
        if (c == Grid_ColByName(*e_gr->model(), QStringLiteral("기호")))
            st.bold = true;
    });
    Grid_Init();
}

TFQCC_0005_LOAD::~TFQCC_0005_LOAD() = default;

void TFQCC_0005_LOAD::Grid_Init()
{
    QcGridModel& g = *e_gr->model();
    g.beginUpdate();
    Grid_StdLook(g);
    // Grid_Init runs at construction and again at each show, so the merges of the previous run go
    // before the same three are made.
    g.clearMerges();
    g.setColCount(int(std::size(kColumns)));
    g.setRowCount(9);
    g.setFixedRows(1);
    g.setFixedCols(0);
    QStringList names;
    for (const Column& c : kColumns)
        names << QString::fromUtf8(c.name);
    // The names have to be set before the Grid_ColByName lookups further down.
    g.setColumnHeaders(names);
    g.setRowHeaders({QString(), "S1", "S2", "S3", "S4", "G1", "G2", "G3", "G4"});
    for (int c = 0; c < names.size(); ++c) {
        g.setColWidth(c, kColumns[c].width);
        for (int r = 0; r < 9; ++r)
            g.setCellText(c, r, QString());
        g.setCellText(c, 0, QString::fromUtf8(kColumns[c].caption));
        g.setAlignment(c, 0, Qt::AlignCenter);
    }
    const int cB = Grid_ColByName(g, "B_MARK"), cA = Grid_ColByName(g, "A_MARK"), cC = Grid_ColByName(g, "C_MARK");
    g.mergeCells(cB, 0, 2, 1);
    g.mergeCells(cA, 0, 2, 1);
    g.mergeCells(cC, 0, 2, 1);
    // i counts the symbols from 0, the row is i + 1, and i % 4 restarts the numbering in each
    // half. For i = 5, when not fine, row 6 gets "b1=" under B_MARK and "d1=" under C_MARK, while
    // its A_MARK cell stays empty.
    for (int i = 0; i < 8; ++i) {
        const int r = i + 1;
        const bool fine = GradingMoisture_IsFine(i);
        g.setCellText(Grid_ColByName(g, "기호"), r, GradingMoisture_Mark(i));
        g.setCellText(fine ? cA : cB, r, markOf(fine ? "a" : "b", i % 4));
        g.setCellText(cC, r, markOf(fine ? "c" : "d", i % 4));
        for (int c : {cA, cB, cC})
            g.setAlignment(c, r, Qt::AlignRight | Qt::AlignVCenter);
        for (const char* v : {"A", "B", "C"})
            g.setAlignment(Grid_ColByName(g, v), r, Qt::AlignCenter);
    }
    g.endUpdate();
    // Empties pick() along with the cells, so the two cannot disagree after a layout.
    m_pick = GradingMoisturePick();
}

void TFQCC_0005_LOAD::Data_Load(const QString& buMunCode, const QString& subsiteCd, const QString& bpDiv,
                                const QString& time, const QString& date)
{
    m_pick = GradingMoisture_Load(TERPSetData::qc(), buMunCode, subsiteCd, bpDiv, time, date);
    // Without a date no cell is written, though m_pick already holds the new, empty result.
    if (m_pick.date.isEmpty())
        return;
    QcGridModel& g = *e_gr->model();
    for (int i = 0; i < 8; ++i) {
        const GradingMoistureLine& line = m_pick.lines[i];
        const int r = i + 1;
        Grid_SetCellByCol(g, "규격명", r, line.specName);
        Grid_SetCellByCol(g, "작업일자", r, line.workDate);
        Grid_SetCellByCol(g, "입도측정시간", r, line.sieveTime);
        // GradingMoisture_IsFine also chose the mark's column in Grid_Init, so the value lands
        // beside its mark.
        Grid_SetCellByCol(g, GradingMoisture_IsFine(i) ? "A" : "B", r, line.fiveMm);
        Grid_SetCellByCol(g, "표면수측정시간", r, line.moistureTime);
        Grid_SetCellByCol(g, "C", r, line.moisture);
        Grid_SetCellByCol(g, "ITEM_CD", r, line.itemCd);
        Grid_SetCellByCol(g, "ITEM_NM", r, line.itemNm);
        Grid_SetCellByCol(g, "ITEMG_CD", r, line.itemgCd);
        Grid_SetCellByCol(g, "ITEMG_NM", r, line.itemgNm);
    }
}

void TFQCC_0005_LOAD::showEvent(QShowEvent* event)
{
    QDialog::showEvent(event);
    FormShow();
}

void TFQCC_0005_LOAD::FormShow()
{
    setWindowTitle(QStringLiteral("골재 입도및 표면수 자료"));
    // Laying out first means a failed or empty load shows the bare marks and not the values of an
    // earlier show.
    Grid_Init();
    // This runs inside a Qt event handler, which an exception must not leave, so the database
    // error ends here as a message.
    try {
        Data_Load(BUMUNCODE->text(), SUBSITE_CD->text(), BP->text(), Wtime->text(), Wdate->text());
    } catch (const qcdb::DbError& e) {
        MessageBox::show(this, e.text(), QStringLiteral("알림"));
    }
}
