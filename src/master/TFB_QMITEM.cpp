#include "master/TFB_QMITEM.h"

#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/TERPSetData.h"
#include "master/MaterialPages.h"
#include "master/core/MasterSave.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/QcGrid.h"

#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {
const QStringList kHead = {"ITEM_CD", "ITEM_NM", "ITEMG_CD", "ITEMG_NM", "UYN", "ORD"};
}

TFB_QMITEM::TFB_QMITEM(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(QStringLiteral("FB_QMITEM"));
    setWindowTitle(QStringLiteral("자재규격 및 품질기준"));
    resize(1200, 700);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);
    auto* tools = new QHBoxLayout;
    tools->setContentsMargins(4, 2, 4, 2);
    SpeedButton3 = new QToolButton(this);
    SpeedButton3->setObjectName(QStringLiteral("SpeedButton3"));
    SpeedButton3->setText(QStringLiteral("저장"));
    SpeedButton3->setMinimumSize(72, 34);
    SpeedButton5 = new QToolButton(this);
    SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
    SpeedButton5->setText(QStringLiteral("닫기"));
    SpeedButton5->setMinimumSize(72, 34);
    tools->addWidget(SpeedButton3);
    tools->addWidget(SpeedButton5);
    tools->addStretch(1);
    outer->addLayout(tools);
    auto* body = new QHBoxLayout;
    pages = new MaterialPages(this);
    body->addWidget(pages->AdvPageControl4);
    a_gr = new QcGrid(QStringLiteral("a_gr"), this);
    body->addWidget(a_gr, 1);
    outer->addLayout(body, 1);

    connect(SpeedButton3, &QToolButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton5, &QToolButton::clicked, this, &QWidget::close);
    for (QTreeWidget* t : pages->trees)
        connect(t, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* cur) {
            if (!m_loading && cur && cur != m_node)
                nodeChosen(cur);
        });

    QcGridModel& g = *a_gr->model();
    a_gr->isFixedCell = [this](int c, int row) {
        const QcGridModel& m = *a_gr->model();
        return row < 3 || c < 1 || m.colWidth(c) <= 0 || m.rowHeight(row) <= 0;
    };
    a_gr->canEditCell = [this](int c, int row) {
        const QcGridModel& m = *a_gr->model();
        if (row < firstSpecRow() || row > lastSpecRow() || c < 1)
            return false;
        return !m.isReadOnly(c, row);
    };
    a_gr->getAlignment = [](int, int row) { return row < 3 ? int(Qt::AlignCenter) : 0; };
    connect(a_gr, &QcGrid::cellChanged, this, [this](int, int row) { a_gr->model()->setChangedMark(row, true); });
    connect(a_gr, &QcGrid::checkBoxClicked, this,
            [this](int, int row, bool) { a_gr->model()->setChangedMark(row, true); });
    g.options().clickStartsEdit = true;
}

TFB_QMITEM::~TFB_QMITEM() = default;

qcdb::QcDatabase& TFB_QMITEM::db()
{
    TERPSetData* dm = TERPSetData::instance();
    if (!dm || !dm->ADOConnection1)
        throw qcdb::DbError(QStringLiteral("데이타베이스에 접속되어 있지 않습니다."));
    return *dm->ADOConnection1;
}

int TFB_QMITEM::lastSpecRow() const
{
    return a_gr->model()->rowCount() - 2;
}

void TFB_QMITEM::showEvent(QShowEvent* e)
{
    TFmProgram::showEvent(e);
    if (m_shown)
        return;
    m_shown = true;
    try {
        FormShow();
    } catch (const qcdb::DbError& err) {
        MessageBox::info(this, err.text());
    }
}

void TFB_QMITEM::FormShow()
{
    m_loading = true;
    QTreeWidgetItem* node = nullptr;
    try {
        node = pages->show(db(), MyBuMunCode, MySubsiteCd, MyProductCd, MaterialPages::Mode());
    } catch (...) {
        m_loading = false;
        throw;
    }
    m_loading = false;
    m_node = node;
    if (node) {
        const TNodeData d = NodeData_Of(node);
        a_gr_Load(d.ITEM_CD, d.ITEMG_CD);
    } else {
        a_gr_Load(0, -1);
    }
}

void TFB_QMITEM::nodeChosen(QTreeWidgetItem* item)
{
    // Typed standards are not dropped silently when another node is chosen.
    if (!askSaveChanges()) {
        m_loading = true;
        item->treeWidget()->setCurrentItem(m_node);
        m_loading = false;
        return;
    }
    m_node = item;
    const TNodeData d = NodeData_Of(item);
    try {
        a_gr_Load(d.ITEM_CD, d.ITEMG_CD);
    } catch (const qcdb::DbError& e) {
        MessageBox::info(this, e.text());
    }
}

void TFB_QMITEM::a_gr_Load(int itemCd, int itemgCd)
{
    QcGridModel& g = *a_gr->model();
    if (a_gr->isEditing())
        a_gr->cancelEdit();
    g.beginUpdate();
    Grid_StdLook(g);
    g.setRowCount(4);
    g.setColCount(6);
    g.setFixedCols(0);
    g.setFixedRows(3);
    g.setColumnHeaders({"규격명", "사용자명", "사용유무"});
    g.endUpdate();
    if (itemgCd == -1)
        return;
    qcdb::ProcCall call(db(), QStringLiteral("QMITEM_INSPT_LIST02"));
    call.addReturnValue();
    call.addInput("@AS_BUMUNCODE", MyBuMunCode, 9);
    call.addInput("@AS_SUBSITE_CD", MySubsiteCd, 5);
    call.addInput("@AS_PRODUCT_CD", MyProductCd, 9);
    call.addInput("@AI_ITEM_CD", itemCd);
    call.addInput("@AI_ITEMG_CD", itemgCd);
    if (!call.execute())
        throw qcdb::DbError(call.error());
    const qcdb::RowSet& rs = call.rows();
    if (rs.isEmpty())
        return;
    g.beginUpdate();
    const int fields = rs.columns.size();
    g.setColCount(fields);
    g.setRowCount(rs.size() + 4);
    QStringList names = {"규격명", "사용자명", "사용유무"};
    for (int f = 6; f < fields; ++f)
        names << rs.columns[f];
    names << "자재그룹코드"
          << "규격코드"
          << "순서";
    g.setColumnHeaders(names);
    const int last = g.rowCount() - 1;
    auto colOf = [&](const QString& field) -> int {
        static const QHash<QString, QString> map = {
            {"ITEM_CD", "규격코드"}, {"ITEM_NM", "사용자명"}, {"ITEMG_CD", "자재그룹코드"},
            {"ITEMG_NM", "규격명"},  {"ORD", "순서"},         {"UYN", "사용유무"}};
        return Grid_ColByName(g, map.value(field.toUpper(), field));
    };
    for (int i = 0; i < rs.size(); ++i) {
        const int row = 3 + i;
        const int code = rs.value(i, "ITEM_CD").toInt();
        for (int f = 0; f < fields; ++f) {
            const QString field = rs.columns[f];
            const QString v = rs.rows[i].value(f).toString();
            const int c = colOf(field);
            if (c < 0)
                continue;
            if (field.compare("UYN", Qt::CaseInsensitive) == 0) {
                if (code >= 0)
                    g.addCheckBox(c, row, v != QStringLiteral("N"));
                continue;
            }
            if (kHead.contains(field.toUpper())) {
                g.setCellText(c, row, v);
                continue;
            }
            if (v == QStringLiteral("NN")) {
                g.setCellText(c, row, QString());
                g.setReadOnly(c, row, true);
                g.setCrossed(c, row, true);
                continue;
            }
            g.setCellText(c, row, v);
            if (code == -4)
                g.setCellText(c, 0, v);
            else if (code == -3 && !v.trimmed().isEmpty())
                g.setCellText(c, 0, g.cellText(c, 0) + "\r\r(" + v + ")");
            else if (code >= 0 && field.contains(QStringLiteral("CALLOW_")))
                g.setCellText(c, last, QStringLiteral("오차"));
        }
        const int cg = Grid_ColByName(g, "자재그룹코드");
        if (code == -6)
            g.setCellText(cg, row, "INSPTITEM_CD");
        else if (code == -5)
            g.setCellText(cg, row, "USER_CD");
        else if (code == -4)
            g.setCellText(cg, row, "DIS_NM");
        else if (code == -3)
            g.setCellText(cg, row, "UNIT");
    }
    // Widths from the header and specification rows.
    const QFontMetrics fm(a_gr->font());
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
    g.clearChangedMarks();
    g.endUpdate();
}

bool TFB_QMITEM::SpeedButton3Click()
{
    if (a_gr->isEditing() && !a_gr->commitEdit())
        return false;
    QcGridModel& g = *a_gr->model();
    SaveTable doc({"ITEMG_CD", "ITEMG_NM", "ITEM_CD", "ITEM_NM", "INSPTITEM_CD", "INSPTITEM_ST", "ALLOWABLE", "UYN"});
    const int cG = Grid_ColByName(g, "자재그룹코드"), cN = Grid_ColByName(g, "규격명"),
              cI = Grid_ColByName(g, "규격코드"), cU = Grid_ColByName(g, "사용자명"),
              cUse = Grid_ColByName(g, "사용유무");
    QList<int> standardCols;
    if (cG > 3)
        for (int c = 3; c < cG; ++c)
            if (!g.columnHeaders().value(c).contains(QStringLiteral("CALLOW_")))
                standardCols << c;
    if (cG >= 0) {
        for (int r = firstSpecRow(); r <= lastSpecRow(); ++r) {
            const QString uyn = g.isChecked(cUse, r) ? QStringLiteral("Y") : QStringLiteral("N");
            const QStringList head = {g.cellText(cG, r), g.cellText(cN, r), g.cellText(cI, r), g.cellText(cU, r)};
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
    how.withSite = true;
    how.buMunCode = MyBuMunCode;
    how.subsiteCd = MySubsiteCd;
    SaveOutcome out;
    try {
        out = Master_SaveDocument(db(), doc, how);
    } catch (const qcdb::DbError& e) {
        out.message = e.text();
    }
    if (!out.ran || out.returnValue != 0) {
        MessageBox::show(this, QStringLiteral("저장실패"), QStringLiteral("알림"), MessageBox::Buttons::Ok);
        return false;
    }
    g.clearChangedMarks();
    return true;
}

bool TFB_QMITEM::askSaveChanges()
{
    if (a_gr->isEditing() && !a_gr->commitEdit())
        return false;
    if (a_gr->model()->changedRows().isEmpty())
        return true;
    if (MessageBox::askYesNo(this, MyTitle + QStringLiteral(" 변경된 자료가 있습니다\n\r저장하시겠습니까"),
                             QStringLiteral("자료저장")) != MessageBox::Yes)
        return true;
    if (!SpeedButton3Click()) {
        Hint = QStringLiteral("종료못함");
        return false;
    }
    return true;
}

bool TFB_QMITEM::closeQuery()
{
    Hint.clear();
    return askSaveChanges();
}
