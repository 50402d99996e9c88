/*
 * Shows the quality standards of one material node as a pivot, grades down and inspection items
 * across, and saves the grades that were edited. a_gr_Load rebuilds the grid for a node, and
 * SpeedButton3Click turns the changed rows back into records. Both rely on one row plan: captions
 * in rows 0 to 2, hidden description rows 3 to 6, grades from row 7, and a hidden marker row at
 * the end.
 */
#include "master/TFB_QMITEM.h"

#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/quality/core/Judgement.h"
#include "framework/records/FieldBehaviour.h"
#include "master/core/StandardGrids.h"
#include "qcdb/core/RowSet.h"
#include "widgets/QcGrid.h"

#include <QFontMetrics>

TFB_QMITEM::TFB_QMITEM(QWidget* parent)
    : MaterialTreeForm(QStringLiteral("FB_QMITEM"), QStringLiteral("자재규격 및 품질기준"), parent)
{
    QcGridModel& g = *a_gr->model();
    // Every cell of a grade row the standards left open is typed.
    const auto layout = std::make_shared<const GridLayout>(standardGrids::materialStandards_Layout(firstGradeRow()));
    FieldBehaviour::install(a_gr, *layout, this, layout);
    g.options().clickStartsEdit = true;
    // Standards and allowances are read by the judgement: a text it cannot read is refused where it is typed.
    a_gr->cellValidate.add([this](int c, int, QString& value) {
        // The columns from 3 up to 자재그룹코드 hold the standards and tolerances; text elsewhere is
        // accepted unchecked.
        if (c < 3 || c >= Grid_ColByName(*a_gr->model(), "자재그룹코드"))
            return true;
        const QString problem = standardTextProblem(value);
        if (!problem.isEmpty())
            MessageBox::info(this, problem);
        return problem.isEmpty();
    });
}

TFB_QMITEM::~TFB_QMITEM() = default;

// The marker row comes last: with 13 rows the grades fill rows 7 to 11 and row 12 is the marker.
int TFB_QMITEM::lastGradeRow() const
{
    return a_gr->model()->rowCount() - 2;
}

void TFB_QMITEM::FormShow()
{
    showTree(MaterialPages::Mode());
}

void TFB_QMITEM::a_gr_Load(int itemCd, int itemgCd)
{
    // The grid is reset before the two early returns, so a node without standards does not go on
    // showing the former node's.
    resetGrid(4, 3, {"규격명", "사용자명", "사용유무"});
    if (itemgCd == -1)
        return;
    const qcdb::RowSet rs = nodeRows(QStringLiteral("QMITEM_INSPT_LIST02"), itemCd, itemgCd);
    QcGridModel& g = *a_gr->model();
    if (rs.isEmpty())
        return;
    g.beginUpdate();
    layoutPivot(rs, {"규격명", "사용자명", "사용유무"}, {"자재그룹코드", "규격코드", "순서"}, 4);
    const int last = g.rowCount() - 1;
    fillPivot(rs, 3, false, [&](int c, int row, int code, const QString& field, const QString& v) {
        // "NN" leaves the cell blank, locked and crossed. It returns before the tolerance mark
        // below, so a tolerance column holding nothing but NN stays unmarked and is hidden later.
        if (v == QStringLiteral("NN")) {
            g.setCellText(c, row, QString());
            g.setReadOnly(c, row, true);
            g.setCrossed(c, row, true);
            return;
        }
        g.setCellText(c, row, v);
        // The name overwrites the caption and the unit is appended to it, so the row with code -4
        // has to come before the one with -3.
        if (code == -4)
            g.setCellText(c, 0, v);
        else if (code == -3 && !v.trimmed().isEmpty())
            g.setCellText(c, 0, g.cellText(c, 0) + "\r\r(" + v + ")");
        else if (code >= 0 && field.contains(QStringLiteral("CALLOW_")))
            g.setCellText(c, last, QStringLiteral("오차"));
    });
    // The description rows name what they describe.
    const int cg = Grid_ColByName(g, "자재그룹코드");
    // Rows 3 to 6 are read by fixed number further on (3 item code, 5 name, 6 unit), which needs
    // the query to give the codes -6, -5, -4 and -3 first and in that order.
    for (int i = 0; i < rs.size(); ++i) {
        const int row = 3 + i;
        const int code = rs.value(i, "ITEM_CD").toInt();
        if (code == -6)
            g.setCellText(cg, row, "INSPTITEM_CD");
        else if (code == -5)
            g.setCellText(cg, row, "USER_CD");
        else if (code == -4)
            g.setCellText(cg, row, "DIS_NM");
        else if (code == -3)
            g.setCellText(cg, row, "UNIT");
    }
    // Widths from the header and grade rows.
    const QFontMetrics fm(a_gr->font());
    // Has to run before the tolerance and key columns are hidden: it gives every column a width of
    // 40 to 220 and would show them again.
    for (int c = 0; c < g.colCount(); ++c) {
        int w = 40;
        for (int r = 0; r <= last; ++r) {
            if (r >= 3 && r <= 6)
                continue;
            for (const QString& part : g.cellText(c, r).split('\r'))
                w = qMax(w, fm.horizontalAdvance(part) + 10);
        }
        g.setColWidth(c, qMin(w, 220));
    }
    const int firstItem = 3, endItem = Grid_ColByName(g, "자재그룹코드");
    for (int c = firstItem; c < endItem; ++c) {
        const QString name = g.columnHeaders().value(c);
        if (!name.contains(QStringLiteral("CALLOW_")) || c == 0)
            continue;
        const int sc = c - 1;
        const QString dis = g.cellText(sc, 5), unit = g.cellText(sc, 6);
        const QString title = dis + (unit.trimmed().isEmpty() ? QString() : "\r\r(" + unit + ")");
        if (g.cellText(c, last) != QStringLiteral("오차")) {
            // The new name still contains "CALLOW_", so the save does not take the column for a
            // standard; its width 0 makes the save send an empty tolerance.
            g.columnHeaders()[c] = name + QStringLiteral("NO오차");
            g.setColWidth(c, 0);
            g.setCellText(sc, 0, "\r" + title);
            g.mergeCells(sc, 0, 1, 3);
        } else {
            g.setCellText(sc, 0, title);
            g.mergeCells(sc, 0, 2, 2);
            g.setCellText(sc, 2, QStringLiteral("품질기준"));
            g.setCellText(c, 2, QStringLiteral("허용차"));
            g.setColWidth(sc, qMax(g.colWidth(sc), 80));
            g.setColWidth(c, qMax(g.colWidth(c), 70));
        }
    }
    const int cName = Grid_ColByName(g, "규격명"), cUser = Grid_ColByName(g, "사용자명"),
              cUse = Grid_ColByName(g, "사용유무");
    g.setCellText(cName, 0, QStringLiteral("\r종    류"));
    g.mergeCells(cName, 0, 1, 3);
    g.setCellText(cUser, 0, QStringLiteral("\r사용자명"));
    g.mergeCells(cUser, 0, 1, 3);
    g.setCellText(cUse, 0, QStringLiteral("\r사용\r유무"));
    g.mergeCells(cUse, 0, 1, 3);
    g.setColWidth(cUse, 40);
    for (int r = 0; r < 3; ++r)
        g.setRowHeight(r, 24);
    for (int r = 3; r <= 6; ++r)
        g.setRowHeight(r, 0);
    g.setRowHeight(last, 0);
    for (const char* hidden : {"자재그룹코드", "규격코드", "순서"})
        g.setColWidth(Grid_ColByName(g, hidden), 0);
    g.setFixedCols(1);
    // Filling the cells must not count as editing, or the next save would write grades nobody
    // typed on.
    g.clearChangedMarks();
    g.endUpdate();
}

bool TFB_QMITEM::SpeedButton3Click()
{
    // An open editor is committed first so that its text counts as a change; if that is refused,
    // nothing is saved and the caller gets false.
    if (a_gr->isEditing() && !a_gr->commitEdit())
        return false;
    QcGridModel& g = *a_gr->model();
    SaveTable doc({"ITEMG_CD", "ITEMG_NM", "ITEM_CD", "ITEM_NM", "INSPTITEM_CD", "INSPTITEM_ST", "ALLOWABLE", "UYN"});
    const HeadColumns h = headColumns();
    const int cG = h.group, cN = h.name, cI = h.code, cU = h.user, cUse = h.use;
    QList<int> standardCols;
    if (cG > 3)
        for (int c = 3; c < cG; ++c)
            if (!g.columnHeaders().value(c).contains(QStringLiteral("CALLOW_")))
                standardCols << c;
    // Only the grades typed on are written: a grade another user changed meanwhile and this user did not keeps the
    // other user's standards.
    const QList<int> changed = g.changedRows();
    // Nothing to write counts as success, so a caller waiting for the save can go on.
    if (changed.isEmpty())
        return true;
    if (cG >= 0) {
        for (int r = firstGradeRow(); r <= lastGradeRow(); ++r) {
            if (!changed.contains(r))
                continue;
            const QString uyn = g.isChecked(cUse, r) ? QStringLiteral("Y") : QStringLiteral("N");
            const QStringList head = {g.cellText(cG, r), g.cellText(cN, r), g.cellText(cI, r), g.cellText(cU, r)};
            // Without standard columns, one record with empty item fields still carries the in-use
            // flag. With them, two changed grades and three standards make 6 records.
            if (standardCols.isEmpty()) {
                doc.addRow(head + QStringList{QString(), QString(), QString(), uyn});
                continue;
            }
            for (int c : standardCols) {
                const bool tolShown = c + 1 < cG && g.colWidth(c + 1) > 0;
                doc.addRow(head + QStringList{g.cellText(c, 3), g.cellText(c, r),
                                              tolShown ? g.cellText(c + 1, r) : QString(), uyn});
            }
        }
    }
    SaveCall how;
    how.procName = QStringLiteral("QMITEM_INSPT_UDT_01");
    how.fileName = QStringLiteral("QMITEM_QMINSPT.xml");
    how.root = QStringLiteral("QMINSPT");
    return saveGradesChecked(changedGrades(), doc, how);
}

GridStamps::Parts TFB_QMITEM::gradeParts(const QString& itemCd) const
{
    // Of the sieve rows only the in-use flag is written here; their limits are the sieve form's.
    return {{QStringLiteral("QMITEM"), gradeKey(itemCd)},
            {QStringLiteral("QMITEM_INSPT"), gradeKey(itemCd)},
            {QStringLiteral("QMITEM_SIEVE"), gradeKey(itemCd), {QStringLiteral("SIEVE_CD"), QStringLiteral("UYN")}}};
}
