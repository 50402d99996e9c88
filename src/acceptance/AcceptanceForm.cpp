#include "acceptance/AcceptanceForm.h"

#include "acceptance/core/AcceptanceDef.h"
#include "acceptance/core/AcceptanceLifecycle.h"
#include "acceptance/core/AcceptanceReport.h"
#include "acceptance/core/CementAcceptance.h"
#include "acceptance/core/CementCertificate.h"
#include "acceptance/core/CombinedCertificate.h"
#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/TTarvoSavexml.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GradingCurve.h"
#include "framework/core/GridAccess.h"
#include "framework/core/Judgement.h"
#include "framework/core/QualityItems.h"
#include "framework/core/RunState.h"
#include "framework/core/SaveXml.h"
#include "framework/core/SiteConfig.h"
#include "lookups/TFB_POP.h"
#include "master/TFB_BSCONFIG.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportObjects.h"
#include "testrecords/TFQM_REFMEMO.h"
#include "widgets/QcGrid.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPlainTextEdit>
#include <tuple>
#include <QScopeGuard>
#include <QTabWidget>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <map>

namespace {

const QColor kPanelColor(236, 233, 216);
const QColor kGrey(210, 211, 216);
const QColor kYellow(255, 255, 221);
const QColor kAqua(0, 255, 255);

// What the record-form base needs of a member, kept for the program's lifetime (the base holds a reference; map
// nodes never move).
const RecordFormDef& recordFormDef(const AcceptanceDef& def)
{
    static std::map<QString, RecordFormDef> defs;
    auto [it, added] = defs.try_emplace(def.progCd);
    if (added) {
        RecordFormDef& r = it->second;
        r.programId = def.progCd;
        r.table = def.table;
        r.reportFile = def.reportTemplate;
        r.printLayoutName = def.reportLayout;
        r.blankMenuName = QStringLiteral("BinPrint");
        r.externalMenuName = def.kind == AggregateKind::Fine || !def.hasSieves() ? QStringLiteral("Send_Print")
                                                                                  : QStringLiteral("SEND_PRINT");
    }
    return it->second;
}

void paint(QWidget* w)
{
    w->setAutoFillBackground(true);
    QPalette p = w->palette();
    p.setColor(QPalette::Window, kPanelColor);
    w->setPalette(p);
}

} // namespace

AcceptanceForm::AcceptanceForm(const AcceptanceDef& def, QWidget* parent)
    : RecordForm(recordFormDef(def), parent), m_def(def)
{
    buildUi();
    wireHeader();
    if (m_def.hasSieves()) {
        wireSieves();
        wireItems();
    } else {
        wireCementItems();
    }
}

AcceptanceForm::~AcceptanceForm() = default;

QString AcceptanceForm::cell(const QString& field) const
{
    return m_def.cellOfField(field);
}

QString AcceptanceForm::named(const QString& field) const
{
    return Grid_GetNamed(*a_gr->model(), cell(field));
}

AcceptanceKey AcceptanceForm::acceptanceKey() const
{
    return AcceptanceKey{MyBuMunCode, MySubsiteCd, MyProductCd};
}

// ---------------------------------------------------------------------------------------------------------------
// Layout

void AcceptanceForm::buildUi()
{
    const bool fine = m_def.kind == AggregateKind::Fine;
    const bool sieves = m_def.hasSieves();
    QVBoxLayout* main = bodyLayout();
    if (sieves) {
        // The certificate buttons stand beside the report buttons.
        Btn_Total_Print1 = addToolButton(QStringLiteral("Btn_Total_Print1"), QStringLiteral("종합내부"));
        Btn_Total_Print2 = addToolButton(QStringLiteral("Btn_Total_Print2"), QStringLiteral("종합외부"));
    } else {
        SpeedButton1->setVisible(true); // "참고자료"
    }

    a_gr = new QcGrid("a_gr", Panel1);
    main->addWidget(a_gr);

    // An aggregate lot: sieve analysis, items fetched from the test records, remarks. A cement lot: typed items and
    // remarks only.
    AdvPageControl3 = new QTabWidget(Panel1);
    AdvPageControl3->setObjectName("AdvPageControl3");
    auto page = [](const char* name) {
        auto* w = new QWidget;
        w->setObjectName(QString::fromLatin1(name));
        auto* layout = new QVBoxLayout(w);
        layout->setContentsMargins(0, 0, 0, 0);
        return std::pair{w, layout};
    };
    QVBoxLayout* itemLayout = nullptr;
    QVBoxLayout* memoLayout = nullptr;
    if (sieves) {
        QVBoxLayout* sieveLayout = nullptr;
        std::tie(AdvTabSheet1, sieveLayout) = page("AdvTabSheet1");
        c_gr = new QcGrid("c_gr", AdvTabSheet1);
        sieveLayout->addWidget(c_gr, 1);
        std::tie(AdvTabSheet2, itemLayout) = page("AdvTabSheet2");
        std::tie(AdvTabSheet3, memoLayout) = page("AdvTabSheet3");
        auto* itemTools = new QHBoxLayout;
        FetchButton = new QToolButton(AdvTabSheet2);
        FetchButton->setObjectName(fine ? QStringLiteral("SpeedButton7") : QStringLiteral("SpeedButton2"));
        FetchButton->setText(QStringLiteral("시험자료가져오기"));
        itemTools->addWidget(FetchButton);
        itemTools->addStretch(1);
        itemLayout->addLayout(itemTools);
    } else {
        std::tie(AdvTabSheet2, itemLayout) = page("AdvTabSheet5");
        std::tie(AdvTabSheet3, memoLayout) = page("AdvTabSheet1");
    }
    d_gr = new QcGrid("d_gr", AdvTabSheet2);
    itemLayout->addWidget(d_gr, 1);

    auto* note = new QLabel(QStringLiteral("<< 3줄까지 출력됨 >>"), AdvTabSheet3);
    note->setObjectName("Panel3");
    paint(note);
    memoLayout->addWidget(note);
    Memo1 = new QPlainTextEdit(AdvTabSheet3);
    Memo1->setObjectName("Memo1");
    Memo1->setFixedWidth(558);
    Memo1->installEventFilter(this);
    memoLayout->addWidget(Memo1, 1, Qt::AlignLeft);

    if (sieves)
        AdvPageControl3->addTab(AdvTabSheet1, QStringLiteral("입도시험"));
    AdvPageControl3->addTab(AdvTabSheet2, QStringLiteral("재료시험결과"));
    AdvPageControl3->addTab(AdvTabSheet3, QStringLiteral("특기사항"));
    main->addWidget(AdvPageControl3, 1);

    if (sieves) {
        f_gr = new QcGrid("f_gr", Panel1);
        f_gr->setVisible(false);
    }

    TV1 = new QTreeWidget(Panel1);
    TV1->setObjectName("TV1");
    TV1->setHeaderHidden(true);
    TV1->setVisible(false);
    TV1->installEventFilter(this);

    MenuItem1->setText(fine ? QStringLiteral("복사하기 (입도시험)") : QStringLiteral("복사하기"));
    PasteItem->setText(fine ? QStringLiteral("붙여넣기 (입도시험)") : QStringLiteral("붙여넣기"));
    BinPrintItem->setText(fine && sieves ? QStringLiteral("빈양식출력") : QStringLiteral("빈양식"));
    // Cement lots are not copied: their trials are typed for the lot.
    MenuItem1->setVisible(sieves);
    PasteItem->setVisible(sieves);

    connect(Memo1, &QPlainTextEdit::textChanged, this, [this] { refreshMark(); });
    connect(TV1, &QTreeWidget::itemDoubleClicked, this, [this](QTreeWidgetItem* it) { TV1Choose(it); });
    if (!sieves)
        return;
    connect(FetchButton, &QToolButton::clicked, this, [this] { FetchClick(); });
    connect(Btn_Total_Print1, &QToolButton::clicked, this, [this] { Btn_Total_Print1Click(Btn_Total_Print1); });
    connect(Btn_Total_Print2, &QToolButton::clicked, this, [this] { Btn_Total_Print2Click(); });
}

void AcceptanceForm::wireCementItems()
{
    const CementMember& m = m_def.cement;
    auto column = [this](int col) { return d_gr->model()->columnHeaders().value(col); };
    auto text = [this](const char* col, int row) { return Grid_GetCellByCol(*d_gr->model(), QString::fromUtf8(col), row); };
    auto titleRow = [text](int row) { return text("INSPT_DIV", row) == u"T"; };
    auto headRow = [this, text](int row) { return m_def.cement.otherItems && text("INSPT_ITEM_CD", row).trimmed() == u"1010"; };
    d_gr->isFixedCell.add([this, titleRow](int col, int row) {
        return d_gr->model()->colWidth(col) <= 0 || (row >= 2 && titleRow(row));
    });
    d_gr->canEditCell.add([this, column, text, titleRow, headRow](int col, int row) {
        if (row < 2 || titleRow(row))
            return false;
        const QString c = column(col);
        if (c == u"TEST_VAL1" || c == u"TEST_VAL2" || c == u"TEST_VAL3" || c == u"REMARK")
            return true;
        if (c == u"DECISION")
            return text("판정유형", row) == u"수동";
        return c == u"INSPT_ITEM_ST" && headRow(row);
    });
    d_gr->getCellColor.add([this, column, text, headRow](int col, int row, QcGrid::CellStyle& s) {
        if (d_gr->cellFixed(col, row))
            return;
        const QString c = column(col);
        if ((c == u"DECISION" && text("판정유형", row) != u"수동") || c == u"평균" ||
            (c == u"INSPT_ITEM_ST" && !headRow(row)))
            s.background = kGrey;
        QcGridModel& d = *d_gr->model();
        if (d_gr->gridHasFocus() && col == d.currentCol() && row == d.currentRow() && d_gr->cellEditable(col, row))
            s.background = kAqua;
    });
    d_gr->getAlignment.add([column, titleRow, headRow](int col, int row) -> int {
        const QString c = column(col);
        if (row < 2 || titleRow(row) || c == u"UNIT")
            return Qt::AlignCenter;
        if (c == u"INSPT_ITEM_ST")
            return headRow(row) ? 0 : int(Qt::AlignRight | Qt::AlignVCenter);
        for (const char16_t* right : {u"TEST_VAL1", u"TEST_VAL2", u"TEST_VAL3", u"평균", u"DECISION", u"REMARK"})
            if (c == QString::fromUtf16(right))
                return Qt::AlignRight | Qt::AlignVCenter;
        return 0;
    });
    auto recomputes = [column](int col) {
        const QString c = column(col);
        return c == u"INSPT_ITEM_NM" || c == u"TEST_VAL1" || c == u"TEST_VAL2" || c == u"TEST_VAL3";
    };
    if (m.commitRecalc) {
        // A committed trial recomputes its row at once; leaving a cell recomputes nothing.
        connect(d_gr, &QcGrid::cellChanged, this, [this, recomputes](int col, int row) {
            if (row >= 2 && recomputes(col))
                guarded([this, row] { cementCalc(row); });
            refreshMark();
        });
    } else {
        d_gr->model()->cellChanging.add([this, recomputes](int oldCol, int oldRow, int, int) {
            if (oldRow >= 2 && recomputes(oldCol))
                guarded([this, oldRow] { cementCalc(oldRow); });
            return true;
        });
        connect(d_gr, &QcGrid::cellChanged, this, [this] { refreshMark(); });
    }
    connect(d_gr, &QcGrid::entered, this, [this] {
        if (!d_gr->isEditing() && d_gr->cellEditable(d_gr->model()->currentCol(), d_gr->model()->currentRow()))
            QMetaObject::invokeMethod(this, [this] { d_gr->showEditor(); }, Qt::QueuedConnection);
    });
    // A committed header value: the date rule of the members with built-in standards, and the slag member's reload
    // when its 803 row has no standard.
    connect(a_gr, &QcGrid::cellChanged, this, [this](int col, int row) {
        if (isLoading())
            return;
        guarded([this, col, row] { cementHeaderCommitted(col, row); });
    });
}

void AcceptanceForm::cementCalc(int row)
{
    const QString message = CementAcc_CalcRows(*d_gr->model(), row, m_def.cement);
    d_gr->viewport()->update();
    if (!message.isEmpty())
        MessageBox::info(this, message);
}

void AcceptanceForm::cementLoadItems(bool keepTyped)
{
    QcGridModel& a = *a_gr->model();
    const QString code = Grid_GetNamed(a, QStringLiteral("IN_CD")).trimmed();
    const QString itemCd = Grid_GetNamed(a, QStringLiteral("ITEM_CD")).trimmed();
    const CementTypedEntries typed = keepTyped ? CementItems_Typed(*d_gr->model()) : CementTypedEntries{};
    qcdb::RowSet rows;
    if (!code.isEmpty() && !itemCd.isEmpty())
        rows = cementItemRows(code, itemCd);
    CementLoadContext context;
    context.inspectionDate = Grid_GetNamed(a, QStringLiteral("INSPT_DT"));
    context.kindCode = Grid_GetNamed(a, QStringLiteral("ITEMG_CD"));
    context.buMunCode = MyBuMunCode;
    context.subsiteCd = MySubsiteCd;
    context.productCd = MyProductCd;
    context.recordCode = code;
    context.decimalRule = [this, itemCd](const QString& user) {
        return InsptItem_DecimalRuleOn(db(), MyBuMunCode, MySubsiteCd, itemCd, user);
    };
    CementItems_Fill(*d_gr->model(), rows, m_def.cement, context);
    if (keepTyped)
        CementItems_Restore(*d_gr->model(), typed);
}

qcdb::RowSet AcceptanceForm::cementItemRows(const QString& code, const QString& itemCd)
{
    qcdb::ProcCall call(db(), m_def.table + "_INSPT_LST01_SP");
    call.addInput("@AS_BUMUNCODE", MyBuMunCode);
    call.addInput("@AS_SUBSITE_CD", MySubsiteCd);
    call.addInput("@AS_IN_CD", code);
    call.addInput("@AI_ITEM_CD", itemCd);
    if (!call.execute())
        throw qcdb::DbError(call.error());
    return call.rows();
}

void AcceptanceForm::cementHeaderCommitted(int col, int row)
{
    QcGridModel& a = *a_gr->model();
    const CementMember& m = m_def.cement;
    const QString name = CellTag_NameAt(a, col, row);
    if (name == u"INSPT_DT") {
        QcGridModel& b = *b_gr->model();
        const QString stored = b.currentRow() >= 1 ? Grid_GetCellByCol(b, QStringLiteral("INSPT_DT"), b.currentRow())
                                                   : QString();
        switch (CementDate_Rule(*d_gr->model(), m, stored, a.cellText(col, row), Grid_GetNamed(a, "ITEMG_CD"))) {
        case CementDateAction::Rewritten: cementCalc(0); break;
        case CementDateAction::Reload:
            cementLoadItems(true);
            cementCalc(0);
            break;
        case CementDateAction::Nothing: break;
        }
    } else if (m.reloadOnHeaderEdit && CementItems_Need803Reload(*d_gr->model())) {
        cementLoadItems(true);
        cementCalc(0);
    }
    d_gr->viewport()->update();
    refreshMark();
}

void AcceptanceForm::wireHeader()
{
    auto name = [this](int col, int row) { return CellTag_NameAt(*a_gr->model(), col, row); };
    const QString material = m_def.header.materialKind;
    const QString verdict = cell(m_def.header.lotDecision);
    a_gr->isFixedCell.add(
        [this](int col, int) { return col == 0 || col == 2 || col == 4 || a_gr->model()->colWidth(col) <= 0; });
    a_gr->canEditCell.add([name](int col, int row) {
        const QString n = name(col, row);
        return !n.isEmpty() && n != u"관련규격" && n != u"규격명" && n != u"생산공장";
    });
    a_gr->getEditorType.add([this, name, material, verdict](int col, int row, GridEditor& kind, QStringList& items) {
        const QString n = name(col, row);
        if (n == material)
            kind = GridEditor::EllipsisReadOnly;
        else if (n == u"제조자명" || n == u"검사자")
            kind = GridEditor::Ellipsis;
        else if (n == m_def.header.inspectionDate)
            kind = GridEditor::Mask;
        else if (n == verdict) {
            kind = GridEditor::ComboList;
            items = {QString(), QStringLiteral("합격"), QStringLiteral("불합격")};
        }
    });
    a_gr->getEditMask.add([this, name](int col, int row) {
        return name(col, row) == m_def.header.inspectionDate ? QStringLiteral("####-##-##") : QString();
    });
    a_gr->getCellColor.add([this, name, material](int col, int row, QcGrid::CellStyle& s) {
        if (a_gr->cellFixed(col, row))
            return;
        const QString n = name(col, row);
        if (n == material || n == u"제조자명" || n == u"검사자")
            s.background = kYellow;
        else if (n == u"규격명" || n == u"생산공장" || n == u"관련규격")
            s.background = kGrey;
        if (a_gr->gridHasFocus() && col == a_gr->model()->currentCol() && row == a_gr->model()->currentRow() &&
            s.background != kGrey)
            s.background = kAqua;
    });
    connect(a_gr, &QcGrid::ellipsisClicked, this, [this](int col, int row) { a_grEllipsClick(col, row); });
    a_gr->keyDown.add([this, name, verdict](int& key, Qt::KeyboardModifiers) {
        QcGridModel& a = *a_gr->model();
        const QString n = name(a.currentCol(), a.currentRow());
        if (key == Qt::Key_Space)
            key = Qt::Key_F4;
        else if ((key == Qt::Key_Return || key == Qt::Key_Enter) &&
                 ((n == u"검사자" && m_def.hasSieves()) || n == verdict))
            m_jumpArmed = true;
    });
    a_gr->keyPress.add([this, name, material](QChar& ch) {
        QcGridModel& a = *a_gr->model();
        const QString n = name(a.currentCol(), a.currentRow());
        if (ch == ' ' && (n == material || n == u"제조자명" || n == u"검사자"))
            ch = QChar(0);
    });
    a_gr->model()->cellChanging.add([this](int, int, int newCol, int) {
        if (newCol != 1)
            TV1->hide();
        if (!m_jumpArmed)
            return true;
        m_jumpArmed = false;
        jumpFromHeader();
        return false;
    });
    connect(a_gr, &QcGrid::comboChanged, this, [this](int col, int row, int, const QString& text) {
        a_gr->model()->setCellText(col, row, text);
        refreshMark();
    });
    connect(a_gr, &QcGrid::exited, this, [this] {
        if (!TV1->hasFocus())
            TV1->hide();
    });
}

void AcceptanceForm::jumpFromHeader()
{
    QWidget* page = AdvPageControl3->currentWidget();
    if (!m_def.hasSieves()) {
        if (page == AdvTabSheet2) {
            d_gr->setFocus();
            d_gr->model()->setCurrentCell(Grid_ColByName(*d_gr->model(), QStringLiteral("TEST_VAL1")), 2);
        } else {
            a_gr->model()->setCurrentCell(1, 0);
        }
        return;
    }
    if (page == AdvTabSheet1) {
        c_gr->setFocus();
        c_gr->model()->setCurrentCell(9, 2);
    } else if (page == AdvTabSheet2) {
        d_gr->setFocus();
        d_gr->model()->setCurrentCell(Grid_ColByName(*d_gr->model(), m_def.items.trial1), 2);
    } else {
        a_gr->model()->setCurrentCell(1, 0);
    }
}

void AcceptanceForm::wireSieves()
{
    c_gr->isFixedCell.add([this](int col, int) { return c_gr->model()->colWidth(col) <= 0; });
    c_gr->canEditCell.add(
        [this](int col, int row) { return SieveCell_CanEdit(*c_gr->model(), m_def.sieve, col, row); });
    c_gr->getEditorType.add([this](int col, int row, GridEditor& kind, QStringList& items) {
        const QcGridModel& c = *c_gr->model();
        if (c.columnHeaders().value(col) == m_def.sieve.mass) {
            kind = GridEditor::Float;
        } else if (col > 0 && c.cellText(col - 1, row) == u"입도판정") {
            kind = GridEditor::ComboList;
            items = {QString(), QStringLiteral("합격"), QStringLiteral("불합격")};
        }
    });
    c_gr->getCellColor.add([this](int col, int row, QcGrid::CellStyle& s) {
        if (c_gr->cellFixed(col, row))
            return;
        if (const QColor shade =
                CellShade_Colour(SieveCell_Shade(*c_gr->model(), m_def.sieve, col, row, c_gr->gridHasFocus()));
            shade.isValid())
            s.background = shade;
    });
    c_gr->getAlignment.add([this](int col, int row) -> int {
        const QString n = c_gr->model()->columnHeaders().value(col);
        if (row < 2)
            return Qt::AlignCenter;
        if (n == u"규격범위")
            return Qt::AlignCenter;
        if (n == m_def.sieve.mass || n == u"남은량누계" || n == u"통과량" || n == u"남은율" || n == u"통과율" ||
            n == u"체크기")
            return Qt::AlignRight | Qt::AlignVCenter;
        return 0;
    });
    // The grading curve is painted into the merged "그래프" cell.
    c_gr->drawCell.add([this](QPainter& p, int col, int row, const QRect& r) {
        if (row != 0 || m_curve.isNull() || c_gr->model()->columnHeaders().value(col) != u"그래프")
            return;
        const QSize size = m_curve.size().scaled(r.size(), Qt::KeepAspectRatio);
        p.drawImage(QRect(r.topLeft(), size), m_curve);
    });
    connect(c_gr, &QcGrid::cellChanged, this, [this](int col, int row) {
        const QcGridModel& c = *c_gr->model();
        if (c.columnHeaders().value(col) == m_def.sieve.mass) {
            guarded([this] { Record_Calc(); });
        } else if (col > 0 && c.cellText(col - 1, row) == u"입도판정") {
            // The grading verdict goes to the header, and from there to the item "입 도".
            Grid_SetNamed(*a_gr->model(), m_def.header.grading, c.cellText(col, row));
            judgeItems(0);
            refreshMark();
        }
    });
}

void AcceptanceForm::wireItems()
{
    const ItemGridNames& n = m_def.items;
    d_gr->isFixedCell.add([this](int col, int) { return d_gr->model()->colWidth(col) <= 0; });
    d_gr->canEditCell.add([this](int col, int row) { return ItemCell_CanEdit(*d_gr->model(), m_def.items, col, row); });
    d_gr->getCellColor.add([this](int col, int row, QcGrid::CellStyle& s) {
        if (d_gr->cellFixed(col, row))
            return;
        QcGridModel& d = *d_gr->model();
        if (ItemCell_Grey(d, m_def.items, col, row))
            s.background = kGrey;
        if (d_gr->gridHasFocus() && col == d.currentCol() && row == d.currentRow() && !d.isReadOnly(col, row))
            s.background = kAqua;
    });
    d_gr->getAlignment.add([this, n](int col, int row) -> int {
        const QString c = d_gr->model()->columnHeaders().value(col);
        if (row < 2 || c == n.unit)
            return Qt::AlignCenter;
        for (const QString& right : {n.standard, n.allowStd, n.trial1, n.trial2, n.mean, n.allowance, n.decision,
                                     n.remark})
            if (c == right)
                return Qt::AlignRight | Qt::AlignVCenter;
        return 0;
    });
    // A row is judged again when the cursor leaves one of its standards or trials, and at once when a trial is typed.
    d_gr->model()->cellChanging.add([this, n](int oldCol, int oldRow, int, int) {
        const QString c = d_gr->model()->columnHeaders().value(oldCol);
        if (oldRow >= 2 && (c == n.standard || c == n.allowStd || c == n.trial1 || c == n.trial2))
            guarded([this, oldRow] { judgeItems(oldRow); });
        return true;
    });
    connect(d_gr, &QcGrid::cellChanged, this, [this, n](int col, int row) {
        const QString c = d_gr->model()->columnHeaders().value(col);
        if (row >= 2 && (c == n.itemName || c == n.trial1 || c == n.trial2))
            guarded([this, row] { judgeItems(row); });
    });
    connect(d_gr, &QcGrid::entered, this, [this] {
        if (!d_gr->isEditing() && d_gr->cellEditable(d_gr->model()->currentCol(), d_gr->model()->currentRow()))
            QMetaObject::invokeMethod(this, [this] { d_gr->showEditor(); }, Qt::QueuedConnection);
    });
}

void AcceptanceForm::formSetup()
{
    PageControl_Style1(AdvPageControl3);
    QcGridModel& a = *a_gr->model();
    Grid_StdLook(a);
    AcceptanceHeader_Layout(a, m_def);
    a_gr->fitHeightToRows();
    a.options().editing = true;
    a.options().clickStartsEdit = true;
    a.options().enterMoves = GridEnterMove::Down;
    if (!m_def.hasSieves()) {
        a.setHint(m_def.table);
        QcGridModel& d = *d_gr->model();
        Grid_StdLook(d);
        d.setHint(m_def.itemTable());
        CementItemGrid_Layout(d, m_def.cement);
        d.options().editing = true;
        d.options().enterMoves = GridEnterMove::Right;
        AdvPageControl3->setCurrentWidget(AdvTabSheet2);
        loadTree();
        Options_Apply(QStringLiteral("화면초기화"));
        a.setCurrentCell(1, 0);
        return;
    }
    QcGridModel& c = *c_gr->model();
    Grid_StdLook(c);
    Sieve_GridInit(c, m_def.sieve);
    c.options().editing = true;
    c.options().enterMoves = GridEnterMove::Down;
    QcGridModel& d = *d_gr->model();
    Grid_StdLook(d);
    ItemGrid_Layout(d, m_def.items, m_def.kind == AggregateKind::Fine ? 160 : 220);
    d.options().editing = true;
    d.options().enterMoves = GridEnterMove::Right;
    AdvPageControl3->setCurrentWidget(AdvTabSheet1);
    loadTree();
    Options_Apply(QStringLiteral("화면초기화"));
    a.setCurrentCell(1, 0);
}

void AcceptanceForm::formActivated()
{
    loadTree();
    if (!m_def.hasSieves() && !openCode().isEmpty()) {
        cementLoadItems(false);
        cementCalc(0);
        refreshMark();
    }
}

void AcceptanceForm::loadTree()
{
    QmItemTree_LoadFor(this, TV1);
}

QStringList AcceptanceForm::savedGridNames() const
{
    if (!m_def.hasSieves())
        return {QStringLiteral("a_gr"), QStringLiteral("d_gr")};
    return {QStringLiteral("a_gr"), QStringLiteral("c_gr"), QStringLiteral("d_gr")};
}

// ---------------------------------------------------------------------------------------------------------------
// Record

void AcceptanceForm::editEnable(bool on)
{
    for (QWidget* w : {static_cast<QWidget*>(a_gr), static_cast<QWidget*>(c_gr), static_cast<QWidget*>(d_gr),
                       static_cast<QWidget*>(Memo1), static_cast<QWidget*>(FetchButton)})
        if (w)
            w->setEnabled(on);
}

void AcceptanceForm::recordClear()
{
    a_gr->cancelEdit();
    if (c_gr)
        c_gr->cancelEdit();
    d_gr->cancelEdit();
    AcceptanceHeader_Clear(*a_gr->model(), m_def, acceptanceKey());
    Memo1->clear();
    reloadGrids();
}

void AcceptanceForm::recordShow(const qcdb::RowSet& record)
{
    Memo1->setPlainText(AcceptanceHeader_Fill(*a_gr->model(), m_def, record));
    reloadGrids();
}

void AcceptanceForm::reloadGrids()
{
    if (!m_def.hasSieves()) {
        cementLoadItems(false);
        return;
    }
    QcGridModel& a = *a_gr->model();
    const QString code = Grid_GetNamed(a, m_def.header.recordCode);
    const QString itemCd = Grid_GetNamed(a, m_def.header.itemCd);
    AcceptanceItems_Load(db(), m_def, acceptanceKey(), code, itemCd, a, *d_gr->model());
    AcceptanceSieves_Load(db(), m_def, acceptanceKey(), code, itemCd, QString(), a, *c_gr->model());
}

QString AcceptanceForm::decimalsOption()
{
    return SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, QStringLiteral("0000000002"), QString(),
                            Grid_GetNamed(*a_gr->model(), m_def.header.itemCd));
}

void AcceptanceForm::judgeItems(int row)
{
    ItemRow_Judge(*d_gr->model(), m_def.items, row, Grid_GetNamed(*a_gr->model(), m_def.header.grading), m_def.judge);
    refreshMark();
}

void AcceptanceForm::recordCalc()
{
    if (!m_def.hasSieves()) {
        cementCalc(0);
        return;
    }
    Acceptance_SieveRecalc(m_def, *a_gr->model(), *c_gr->model(), *d_gr->model(), decimalsOption());
    ItemRow_Judge(*d_gr->model(), m_def.items, 0, Grid_GetNamed(*a_gr->model(), m_def.header.grading), m_def.judge);
    GradingCurve_Show();
}

void AcceptanceForm::GradingCurve_Show()
{
    GradingCurveArgs args = GradingCurveArgs::screen();
    args.trimLabels = m_def.kind == AggregateKind::Fine;
    m_curve = GradingCurve_Image(*c_gr->model(), m_def.sieve, args);
    c_gr->viewport()->update();
}

void AcceptanceForm::commitEdits()
{
    Grid_CommitEdit(*a_gr->model());
    if (c_gr)
        Grid_CommitEdit(*c_gr->model());
    Grid_CommitEdit(*d_gr->model());
}

QString AcceptanceForm::recordValue(const QString& field) const
{
    return named(field);
}

void AcceptanceForm::setRecordValue(const QString& field, const QString& value)
{
    Grid_SetNamed(*a_gr->model(), cell(field), value);
}

QStringList AcceptanceForm::recordState(int) const
{
    if (!m_def.hasSieves())
        return CementRecord_State(*a_gr->model(), *d_gr->model(), Memo1->toPlainText());
    // What a save would send: the three documents of the open record.
    const AcceptanceDocuments docs = AcceptanceSave_Documents(m_def, acceptanceKey(), *a_gr->model(), *c_gr->model(),
                                                              *d_gr->model(), Memo1->toPlainText());
    return {QString::fromUtf8(docs.header), QString::fromUtf8(docs.sieves), QString::fromUtf8(docs.items)};
}

void AcceptanceForm::recordCollect()
{
    if (!m_def.hasSieves())
        Grid_SetNamed(*a_gr->model(), QStringLiteral("SPMEMO"), Memo1->toPlainText());
}

QList<QPair<QString, QString>> AcceptanceForm::newRecordFields()
{
    if (m_def.hasSieves() || !m_def.cement.dateFromSource)
        return {};
    // The new lot is dated as the one it is made from, unless that one predates the built-in standards.
    QcGridModel& b = *b_gr->model();
    const QString source = b.currentRow() >= 1 && !listCode(b.currentRow()).isEmpty()
                               ? Grid_GetCellByCol(b, QStringLiteral("INSPT_DT"), b.currentRow())
                               : QString();
    return {{QStringLiteral("INSPT_DT"), CementNewRecord_Date(source)}};
}

bool AcceptanceForm::recordCanSave()
{
    if (!m_def.hasSieves()) {
        if (named(QStringLiteral("V_DIV")).trimmed().isEmpty()) {
            MessageBox::info(this, QStringLiteral("산술버전오류"));
            return false;
        }
        // The trial typed last is saved with its own mean and judgement, never beside the old ones.
        const QString message = CementAcc_CalcRows(*d_gr->model(), 0, m_def.cement);
        d_gr->viewport()->update();
        if (!message.isEmpty()) {
            MessageBox::info(this, message);
            return false;
        }
        return true;
    }
    if (!named(QStringLiteral("ITEM_CD")).trimmed().isEmpty())
        return true;
    MessageBox::info(this, QStringLiteral("자재종류,규격명을 선택하세요"));
    TCellColRow rec;
    Grid_NamedCell(*a_gr->model(), m_def.header.materialKind, rec);
    a_gr->setFocus();
    a_gr->model()->setCurrentCell(rec.Col, rec.Row);
    return false;
}

SaveResult AcceptanceForm::recordWrite()
{
    if (!m_def.hasSieves()) {
        // Header and item rows in one document, each grid read by the columns of the table its hint names.
        TTarvoSavexml save;
        save.GridList = {QStringLiteral("a_gr"), QStringLiteral("d_gr")};
        save.SpGridName = QStringLiteral("SP_GR");
        save.ProgCd = MyProgramId;
        save.ModuleCd = MyModuleCd;
        save.XmlFileName = m_def.table;
        save.TableName = m_def.table;
        save.SaveCalc();
        return save.result();
    }
    QString message;
    const QString status = AcceptanceRecord_Save(db(), m_def, acceptanceKey(), *a_gr->model(), *c_gr->model(),
                                                 *d_gr->model(), Memo1->toPlainText(), XmlPath, &message);
    if (status == u"성공")
        return SaveResult::saved();
    return SaveResult::notRun(message.isEmpty() ? status : message);
}

bool AcceptanceForm::recordInsert(const QString& previousCode, QString* code)
{
    if (!m_def.hasSieves())
        return RecordForm::recordInsert(previousCode, code);
    QString message;
    *code = AcceptanceRecord_New(db(), m_def, acceptanceKey(), previousCode, &message);
    if (code->isEmpty() && !message.isEmpty()) {
        MessageBox::info(this, message);
        return false;
    }
    return true;
}

void AcceptanceForm::newRecordShown()
{
    TCellColRow rec;
    Grid_NamedCell(*a_gr->model(), m_def.header.materialKind, rec);
    a_gr->editCell(rec.Col, rec.Row);
}

bool AcceptanceForm::recordPaste(const QString& sourceCode, const qcdb::RowSet& source)
{
    if (!m_def.hasSieves())
        return false;
    QString message;
    if (!AcceptanceSieves_Paste(db(), m_def, acceptanceKey(), sourceCode, source.text(0, "ITEM_CD"),
                                *a_gr->model(), *c_gr->model(), *d_gr->model(), decimalsOption(), &message)) {
        MessageBox::info(this, message);
        return false;
    }
    return true;
}

QString AcceptanceForm::copySourceText(const QString& sourceCode)
{
    return AcceptanceCopy_Reference(db(), m_def, sourceCode);
}

bool AcceptanceForm::isReadingCell(const QcGridModel& grid, int col, int) const
{
    return c_gr && &grid == c_gr->model() && grid.columnHeaders().value(col) == m_def.sieve.mass;
}

// ---------------------------------------------------------------------------------------------------------------
// Options, settings and the fetch

void AcceptanceForm::Options_Apply(const QString& mode)
{
    const int recalc = AcceptanceOptions_Apply(db(), m_def, acceptanceKey(), *a_gr->model(), mode);
    if (openCode().isEmpty() || !m_def.hasSieves())
        return;
    for (int k = 0; k < recalc; ++k) {
        Acceptance_SieveRecalc(m_def, *a_gr->model(), *c_gr->model(), *d_gr->model(), decimalsOption());
        GradingCurve_Show();
    }
    refreshMark();
}

void AcceptanceForm::Btn_cfgClick()
{
    guarded([this] {
        TFB_BSCONFIG::OpenFor(this, named(QStringLiteral("ITEM_CD")).trimmed().toInt());
    });
    guarded([this] { Options_Apply(QString()); });
}

void AcceptanceForm::SpeedButton1Click()
{
    guarded([this] { RefMemo_Open(this); });
}

void AcceptanceForm::FetchClick()
{
    guarded([this] {
        if (openCode().isEmpty())
            return;
        commitEdits();
        TestFetchKey key;
        key.buMunCode = MyBuMunCode;
        key.subsiteCd = MySubsiteCd;
        key.productCd = MyProductCd;
        key.itemCd = named(QStringLiteral("ITEM_CD"));
        key.inspectionDate = named(QStringLiteral("INSPT_DT"));
        key.lotNo = named(QStringLiteral("LOTNO"));
        key.byDate = MatchingRule_Read(db(), MyBuMunCode, MySubsiteCd) == u"검사일자";
        TestResults_Fetch(db(), *d_gr->model(), m_def.items, m_def.kind, key);
        judgeItems(0);
        d_gr->viewport()->update();
    });
}

// ---------------------------------------------------------------------------------------------------------------
// Material tree and lookups

void AcceptanceForm::a_grEllipsClick(int col, int row)
{
    const QString n = CellTag_NameAt(*a_gr->model(), col, row);
    if (n == m_def.header.materialKind)
        treeShow();
    else if (n == u"제조자명")
        guarded([this] { makerLookup(); });
    else if (n == u"검사자")
        guarded([this] { inspectorLookup(); });
}

void AcceptanceForm::treeShow()
{
    MaterialTree_Show(TV1, a_gr, Panel1, named(QStringLiteral("ITEM_CD")));
}

void AcceptanceForm::TV1Choose(QTreeWidgetItem* item)
{
    if (!item || item->childCount() > 0)
        return;
    guarded([this, item] {
        QcGridModel& a = *a_gr->model();
        const TNodeITEMGP d = TreeNode_Data(item);
        const QString grade = d.ITEM_NM == d.ITEMG_NM ? d.ITEM_NM : d.ITEM_NM + " / " + d.ITEMG_NM;
        const bool same = QString::number(d.ITEM_CD) == named(QStringLiteral("ITEM_CD"));
        Grid_SetNamed(a, QStringLiteral("규격명"), grade);
        Grid_SetNamed(a, QStringLiteral("ITEM_NM"), d.ITEM_NM);
        TV1->hide();
        if (!same) {
            QTreeWidgetItem* parent = item->parent();
            const TNodeITEMGP p = parent ? TreeNode_Data(parent) : TNodeITEMGP{};
            Grid_SetNamed(a, m_def.header.materialKind, parent ? parent->text(0) : QString());
            Grid_SetNamed(a, cell(QStringLiteral("MITEMG_CD")), parent ? QString::number(p.ITEMG_CD) : QString());
            Grid_SetNamed(a, m_def.header.itemCd, QString::number(d.ITEM_CD));
            Grid_SetNamed(a, cell(QStringLiteral("ITEMG_CD")), QString::number(d.ITEMG_CD));
            Grid_SetNamed(a, cell(QStringLiteral("ITEMG_NM")), d.ITEMG_NM);
            reloadGrids();
            recordCalc();
            if (!m_def.hasSieves()) {
                a.setCurrentCell(1, 2);
                a_gr->setFocus();
                refreshMark();
                return;
            }
            // The coarse member names the standard after the material's root; the fine one after its kind.
            const QString kindName = m_def.kind == AggregateKind::Fine
                                         ? Grid_GetNamed(a, m_def.header.materialKind)
                                         : Tree_RootNameById(TV1, QString::number(d.ITEM_CD));
            Grid_SetNamed(a, m_def.header.standard, m_def.relatedStandard(kindName));
        }
        a.setCurrentCell(1, 2);
        a_gr->setFocus();
        refreshMark();
    });
}

std::unique_ptr<TFB_POP> AcceptanceForm::lookup(const QString& cellName, bool locate, const QString& locateColumn,
                                                const QString& code, const QString& searchColumn)
{
    TCellColRow shown;
    Grid_NamedCell(*a_gr->model(), cellName, shown);
    auto pop = std::make_unique<TFB_POP>(this);
    copyContextTo(pop.get());
    pop->placeUnderCell(a_gr, shown.Col, shown.Row);
    pop->Pop_DataLoad(cellName);
    if (locate || shown.Text.contains('/'))
        pop->Pop_Locate(locateColumn, code);
    else
        pop->Pop_Serch(searchColumn, shown.Text);
    if (ExecDialog(pop.get()) != QDialog::Accepted)
        pop.reset();
    return pop;
}

void AcceptanceForm::makerLookup()
{
    QcGridModel& a = *a_gr->model();
    const QString custCd = cell(QStringLiteral("CUST_CD")), fildCd = cell(QStringLiteral("FILD_CD"));
    // The coarse member always positions on the shown plant; the fine one searches by a typed name.
    const auto pop = lookup(QStringLiteral("제조자명"), m_def.kind == AggregateKind::Coarse || !m_def.hasSieves(),
                            QStringLiteral("FILD_CD"),
                            Grid_GetNamed(a, QStringLiteral("생산공장")).section('/', 1), QStringLiteral("CUST_NM"));
    if (pop) {
        const QString c = pop->chosen("CUST_CD"), cn = pop->chosen("CUST_NM");
        const QString f = pop->chosen("FILD_CD"), fn = pop->chosen("FILD_NM");
        Grid_SetNamed(a, QStringLiteral("제조자명"), TFB_POP::cellValue(cn, c));
        Grid_SetNamed(a, QStringLiteral("생산공장"), TFB_POP::cellValue(fn, f));
        Grid_SetNamed(a, custCd, c);
        Grid_SetNamed(a, fildCd, f);
        Grid_SetNamed(a, QStringLiteral("MAKER"), cn);
        Grid_SetNamed(a, QStringLiteral("MAKEFA"), fn);
    } else if (m_def.kind == AggregateKind::Fine && m_def.hasSieves()) {
        // Typed text is dropped: the shown texts are rebuilt from the hidden cells.
        Grid_SetNamed(a, QStringLiteral("제조자명"),
                      TFB_POP::cellValue(Grid_GetNamed(a, "MAKER"), Grid_GetNamed(a, custCd)));
        Grid_SetNamed(a, QStringLiteral("생산공장"),
                      TFB_POP::cellValue(Grid_GetNamed(a, "MAKEFA"), Grid_GetNamed(a, fildCd)));
    }
    focusHeader(m_def.header.lotNo);
}

void AcceptanceForm::inspectorLookup()
{
    QcGridModel& a = *a_gr->model();
    const auto pop = lookup(QStringLiteral("검사자"), false, QStringLiteral("MER_CD"),
                            Grid_GetNamed(a, QStringLiteral("검사자")).section('/', 1), QStringLiteral("MER"));
    if (pop) {
        const QString mer = pop->chosen("MER"), merCd = pop->chosen("MER_CD");
        Grid_SetNamed(a, QStringLiteral("검사자"), TFB_POP::cellValue(mer, merCd));
        Grid_SetNamed(a, QStringLiteral("MER_CD"), merCd);
        Grid_SetNamed(a, QStringLiteral("INSPTER"), mer);
    }
    focusHeader(cell(m_def.header.lotDecision));
}

void AcceptanceForm::focusHeader(const QString& cellName)
{
    TCellColRow target;
    Grid_NamedCell(*a_gr->model(), cellName, target);
    a_gr->model()->setCurrentCell(target.Col, target.Row);
    a_gr->setFocus();
    refreshMark();
}

bool AcceptanceForm::eventFilter(QObject* obj, QEvent* e)
{
    if (obj == Memo1 && Remarks_RefuseFourthLine(Memo1, e))
        return true;
    if (obj == TV1 && MaterialTree_Event(TV1, e, [this](QTreeWidgetItem* it) { TV1Choose(it); }))
        return true;
    return RecordForm::eventFilter(obj, e);
}

// ---------------------------------------------------------------------------------------------------------------
// Printing

QString AcceptanceForm::reportFile() const
{
    return m_def.reportTemplate;
}

void AcceptanceForm::reportPrepare(Report& report)
{
    if (!BinPrintItem->isChecked())
        return;
    if (!m_def.hasSieves()) {
        CementCertificate_Fill(report, m_def, *a_gr->model(), *d_gr->model(), CementPrint{true, QString()});
        return;
    }
    AcceptancePrint print;
    print.blank = true;
    print.approvalOnBlank =
        SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, QStringLiteral("0000000260"), QString(), QString()) == u"Y";
    AcceptanceReport_Fill(report, m_def, *a_gr->model(), *c_gr->model(), *d_gr->model(), print);
}

void AcceptanceForm::reportFill(Report& report)
{
    if (!m_def.hasSieves()) {
        CementCertificate_Fill(report, m_def, *a_gr->model(), *d_gr->model(),
                               CementPrint{false, Memo1->toPlainText()});
        return;
    }
    const QString itemCd = named(QStringLiteral("ITEM_CD"));
    AcceptancePrint print;
    print.massOption = SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, QStringLiteral("0000000001"), QString(), itemCd);
    print.fixedOrder =
        SiteConfig_GetOn(db(), MyBuMunCode, MySubsiteCd, QStringLiteral("0000000966"), QString(), QString()) == u"Y";
    print.remarks = Memo1->toPlainText();
    print.copyReference = copySource().isEmpty() ? QString() : copySourceText(copySource());
    AcceptanceReport_Fill(report, m_def, *a_gr->model(), *c_gr->model(), *d_gr->model(), print);
}

bool AcceptanceForm::externalPrintAccept()
{
    return m_external.ask(this);
}

void AcceptanceForm::externalRecipient(Report& report)
{
    m_external.fill(report);
}

void AcceptanceForm::externalPrintDone()
{
    m_external.done();
}

void AcceptanceForm::Btn_Total_Print1Click(QObject* sender)
{
    guarded([this, sender] {
        if (sender == Btn_Total_Print1 && !printGuard())
            return;
        if (openCode().isEmpty())
            return;
        QcGridModel& a = *a_gr->model();
        QcGridModel& f = *f_gr->model();
        CombinedGrid_Init(f, m_def);
        const QString file = m_def.certificateTemplate(Grid_GetNamed(a, m_def.header.materialKind));
        if (file.isEmpty()) {
            // A material kind without a certificate: said, rather than a button that does nothing.
            MessageBox::info(this, CombinedCertificate_NoTemplateMessage());
            return;
        }
        Report& report = *frxReport1;
        report.clear();
        report.loadFromFile(ReportPath + file); // a missing file prints an empty report
        const QString sampleState =
            CombinedGrid_Fill(db(), m_def, acceptanceKey(), named(QStringLiteral("ITEM_CD")), *d_gr->model(), f);
        const QStringList missing =
            CombinedCertificate_Fill(report, m_def, a, *d_gr->model(), f, sampleState, Memo1->toPlainText());
        for (const QString& name : missing)
            MessageBox::info(this, name);
        if (SendPrintItem->isChecked()) {
            externalRecipient(report);
            if (ReportComponent* k = report.findObject(QStringLiteral("KulJea_Box")))
                k->visible = false;
        }
        Report_ApplyPrintSettings(report, MyBuMunCode, MySubsiteCd, m_def.certificateLayout);
        report.clearPrepared();
        report.prepare();
        ShowPreview(report, this);
    });
}

void AcceptanceForm::Btn_Total_Print2Click()
{
    externalPrint([this] { Btn_Total_Print1Click(Btn_Total_Print2); });
}
