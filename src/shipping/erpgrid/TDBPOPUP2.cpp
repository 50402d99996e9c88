#include "shipping/erpgrid/TDBPOPUP2.h"

#include "framework/FormParts.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QFontMetrics>
#include <QGuiApplication>
#include <QMenu>
#include <QPushButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

using namespace erpgrid;

namespace {

constexpr int kMeasuredRows = 200;

} // namespace

TDBPOPUP2::TDBPOPUP2(QWidget* parent) : TFmProgram(parent)
{
    setObjectName("DBPOPUP2");

    DBGrid1 = new QcGrid("DBGrid1", this);
    QcGridModel& g = *DBGrid1->model();
    g.setFixedCols(0);
    g.setFixedRows(1);
    g.setColCount(1);
    g.setRowCount(2);
    g.options().editing = false;
    g.options().rowSelect = true;
    DBGrid1->canEditCell.add([](int, int) { return false; });
    DBGrid1->keyDown.add([this](int& key, Qt::KeyboardModifiers) { DBGrid1KeyDown(key); });
    DBGrid1->getAlignment.add([this](int col, int row) {
        return row > 0 && m_floatColumns.contains(col) ? int(Qt::AlignRight | Qt::AlignVCenter) : 0;
    });

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName("PopupMenu1");
    N1 = PopupMenu1->addAction(QStringLiteral("항목선택"));
    N1->setObjectName("N1");
    N1->setShortcut(Qt::Key_F3);
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->mapToGlobal(p)); });

    Panel1 = formParts::okCancelPanel(this, &BitBtn2, &BitBtn1);
    BitBtn2->setObjectName("BitBtn2");
    BitBtn1->setObjectName("BitBtn1");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(DBGrid1, 1);
    layout->addWidget(Panel1);
}

void TDBPOPUP2::showList(const PopupList& list)
{
    setWindowTitle(list.title);
    const qcdb::RowSet& rows = list.rows;
    QcGridModel& g = *DBGrid1->model();
    g.beginUpdate();
    g.clear();
    g.setFixedCols(0);
    g.setFixedRows(1);
    g.setColCount(std::max<int>(1, rows.columns.size()));
    g.setRowCount(1 + std::max<int>(1, rows.size()));
    QStringList names;
    for (const QString& label : rows.columns)
        names << popupColumnTarget(label);
    g.setColumnHeaders(names);
    for (int c = 0; c < rows.columns.size(); ++c)
        g.setCellText(c, 0, rows.columns[c]);
    m_floatColumns.clear();
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows.columns.size(); ++c) {
            const QVariant& v = rows.rows[r].value(c);
            const bool isFloat = v.typeId() == QMetaType::Double || v.typeId() == QMetaType::Float;
            g.setCellText(c, r + 1, isFloat && !v.isNull() ? popupFloatText(v.toDouble()) : popupValueText(v));
            if (isFloat)
                m_floatColumns.insert(c);
        }
    // Widths from the labels and the first rows: a list of thousands is scrolled, not read whole.
    const QFontMetrics fm(DBGrid1->cellFont(false));
    const int measured = std::min<int>(g.rowCount(), 1 + kMeasuredRows);
    for (int c = 0; c < rows.columns.size(); ++c) {
        int w = 0;
        for (int r = 0; r < measured; ++r)
            w = std::max(w, fm.horizontalAdvance(g.cellText(c, r)));
        g.setColWidth(c, std::max(w + 10, 20));
        if (popupColumnHidden(rows.columns[c]))
            g.hideColumn(c);
    }
    m_records = rows.size();
    int current = 0;
    if (!list.locate.isEmpty())
        for (int r = 0; r < rows.size(); ++r)
            if (popupValueText(rows.rows[r].value(0)).compare(list.locate, Qt::CaseInsensitive) == 0) {
                current = r;
                break;
            }
    int firstShown = 0;
    while (firstShown < g.colCount() - 1 && g.isColHidden(firstShown))
        ++firstShown;
    g.endUpdate();
    g.setCurrentCell(firstShown, current + 1);
    DBGrid1->scrollToCell(firstShown, current + 1);
}

int TDBPOPUP2::chosenRow() const
{
    const int r = DBGrid1->model()->currentRow() - 1;
    return r >= 0 && r < m_records ? r : -1;
}

void TDBPOPUP2::DBGrid1KeyDown(int& key)
{
    if (key == Qt::Key_Return || key == Qt::Key_Enter || key == Qt::Key_Space) {
        key = 0;
        accept();
    }
}

void TDBPOPUP2::FormShow()
{
    DBGrid1->setFocus();
    const QcGridModel& g = *DBGrid1->model();
    int columns = 0;
    for (int c = 0; c < g.colCount(); ++c)
        if (!g.isColHidden(c))
            columns += g.colWidth(c);
    QScreen* screen = QGuiApplication::screenAt(m_anchor);
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->geometry() : QRect(0, 0, 1280, 1024);
    const QPoint place = popupListPlace(area, m_anchor);
    const QRect r = popupListGeometry(area, place, columns, Panel1->minimumHeight(),
                                      g.options().defaultRowHeight, m_records);
    setGeometry(r);
}
