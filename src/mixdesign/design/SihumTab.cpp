/*
 * Builds and runs the trial tab: a list of stored records at the side and the grids of the chosen
 * record in a scrolling page. A change of list row offers to save, then queues loadRow, which
 * fills the grids and takes the snapshot that later edits are compared with. Edits start
 * calculation steps through calcSeam, while m_loading keeps the writes of loading and calculating
 * from starting more. Saving, registering and deleting pass through checked, where checkedSeam may
 * stop them. The form must call setForm and setDesign before loadDesign.
 */
#include "mixdesign/design/SihumTab.h"

#include "framework/MessageBox.h"
#include "framework/TFmProgram.h"
#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/Utilities.h"
#include "framework/quality/core/TBeahapbi.h"
#include "framework/records/core/SaveXml.h"
#include "lookups/TFB_POP.h"
#include "mixdesign/RelationGraphPanel.h"
#include "mixdesign/design/core/MixDesignSave.h"
#include "mixdesign/design/core/MixLayouts.h"
#include "qcdb/core/DbError.h"
#include "report/core/Report.h"
#include "widgets/QcGrid.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QTimer>

#include <QPushButton>
#include <QScrollArea>
#include <QVBoxLayout>

using namespace mixdesign;

namespace {

// The object name is what findChild searches go by, so it stays fixed even if the caption changes.
QPushButton* sihumToolButton(const QString& name, const QString& text, QWidget* parent)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(name);
    return b;
}

QLabel* sectionLabel(const QString& text, QWidget* parent)
{
    auto* l = new QLabel(text, parent);
    l->setStyleSheet(QStringLiteral("font-weight: bold; padding: 3px;"));
    return l;
}

} // namespace

// The order of the steps counts: grids are made, then laid out, then sized and connected, and
// enableInputs comes last because it reads the list. The sibang mode shows the batch and relation
// buttons and hides the slump variants; the trial mode does the reverse.
SihumTab::SihumTab(bool sibang, QWidget* parent) : QWidget(parent), m_sibang(sibang)
{
    setObjectName(QStringLiteral("Chamgo_AdvTabSheet"));
    auto* outer = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    Btn_Chamgo_in = sihumToolButton(QStringLiteral("Btn_Chamgo_in"), QStringLiteral("저장"), this);
    SpeedButton22 = sihumToolButton(QStringLiteral("SpeedButton22"), QStringLiteral("삭제"), this);
    SpeedButton24 = sihumToolButton(QStringLiteral("SpeedButton24"), QStringLiteral("닫기"), this);
    SpeedButton25 = sihumToolButton(QStringLiteral("SpeedButton25"), QStringLiteral("배합비등록"), this);
    SpeedButton38 = sihumToolButton(QStringLiteral("SpeedButton38"), QStringLiteral("자동계산"), this);
    SpeedButton41 = sihumToolButton(QStringLiteral("SpeedButton41"), QStringLiteral("재료량보기"), this);
    SpeedButton42 = sihumToolButton(QStringLiteral("SpeedButton42"), QStringLiteral("출력"), this);
    SpeedButton27 = sihumToolButton(QStringLiteral("SpeedButton27"), QStringLiteral("참고자료"), this);
    Beachi_Kesan_Btn = sihumToolButton(QStringLiteral("Beachi_Kesan_Btn"), QStringLiteral("배치계산"), this);
    KwankeSik_Kesan_Btn = sihumToolButton(QStringLiteral("KwankeSik_Kesan_Btn"), QStringLiteral("관계식재계산"), this);
    for (QPushButton* b : {Btn_Chamgo_in, SpeedButton22, SpeedButton24, SpeedButton25, SpeedButton38, Beachi_Kesan_Btn,
                           KwankeSik_Kesan_Btn, SpeedButton41, SpeedButton42, SpeedButton27})
        bar->addWidget(b);
    // The batch back-walk and the relation alone document a specified mix; a trial mix has its measured batches.
    Beachi_Kesan_Btn->setVisible(m_sibang);
    KwankeSik_Kesan_Btn->setVisible(m_sibang);
    bar->addStretch();
    outer->addLayout(bar);

    // Every grid of the tab is made here and so lands in m_views, the list that commits, repaints,
    // the check before saving and the search by name run over.
    auto makeGrid = [&](const QString& name, bool whole = true) {
        auto* g = new QcGrid(name, this);
        m_views << g;
        Q_UNUSED(whole);
        return g;
    };
    QcGrid* list = makeGrid(QStringLiteral("Chamgo_b_gr"));
    QcGrid* in = makeGrid(QStringLiteral("Chamgo_in_gr"));
    QcGrid* choki = makeGrid(QStringLiteral("Chamgo_Choki_gr"));
    QcGrid* beachi = makeGrid(QStringLiteral("Chamgo_Beachi_gr"));
    QcGrid* last = makeGrid(QStringLiteral("Chamgo_Last_gr"));
    QcGrid* danke = makeGrid(QStringLiteral("Chamgo_Danke_gr"));
    QcGrid* slump = makeGrid(QStringLiteral("Chamgo_Slump_gr"));
    QcGrid* kuljung = makeGrid(QStringLiteral("Chamgo_KulJung_gr"));
    // The models are matched to the members by position, and that order differs from the order of
    // creation above: slump stands third, ahead of choki. They are the views' own models, so a
    // write through m_grids shows on screen.
    m_grids = {list->model(),  in->model(),      slump->model(),
               choki->model(), last->model(),    beachi->model(),
               danke->model(), kuljung->model(), {}};
    // These grids join no layout but are in m_views, so their edits are committed and checked on
    // saving like the visible ones.
    for (const QString& n : Jaeryo_GridNames()) {
        QcGrid* g = makeGrid(n);
        g->hide(); // shown by the material viewer
        m_grids.jaeryo << g->model();
    }
    Sihum_Layout(m_grids, m_sibang, true, 5);

    auto* body = new QHBoxLayout;
    auto* page = new QWidget(this);
    auto* col = new QVBoxLayout(page);
    col->addWidget(sectionLabel(QStringLiteral(" 설계 조건"), page));
    col->addWidget(in);
    col->addWidget(sectionLabel(QStringLiteral("배치별 시험"), page));
    col->addWidget(choki);
    col->addWidget(beachi);
    col->addWidget(sectionLabel(QStringLiteral("단계별 강도시험결과"), page));
    col->addWidget(last);
    col->addWidget(danke);
    if (!m_sibang) {
        col->addWidget(sectionLabel(QStringLiteral("슬럼프별 참고설계코드"), page));
        col->addWidget(slump);
    } else {
        // The grid is made in this mode too, because the snapshot and the save context of the tab
        // read m_grids.slump without asking for the mode.
        slump->hide();
    }
    col->addWidget(sectionLabel(QStringLiteral("W/C, S/a, 관계식 A,B값"), page));
    col->addWidget(kuljung);
    KwanKesikGraph = new RelationGraphPanel(page);
    col->addWidget(KwanKesikGraph);
    col->addStretch();
    // Widths and heights follow the captions and rows, so this has to come after Sihum_Layout.
    for (QcGrid* g : {in, choki, beachi, last, danke, slump, kuljung}) {
        g->widenToHeaders();
        g->fitHeightToRows();
    }
    auto* scroll = new QScrollArea(this);
    scroll->setWidget(page);
    scroll->setWidgetResizable(true);
    body->addWidget(scroll, 1);
    auto* side = new QVBoxLayout;
    side->addWidget(sectionLabel(QStringLiteral("등록된 배합비 자료"), this));
    side->addWidget(list);
    list->setMinimumWidth(240);
    body->addLayout(side);
    outer->addLayout(body, 1);

    // The calculation and the print are enabled once the form has set their seams.
    SpeedButton38->setEnabled(false);
    SpeedButton42->setEnabled(false);
    Beachi_Kesan_Btn->setEnabled(false);
    KwankeSik_Kesan_Btn->setEnabled(false);

    connect(Btn_Chamgo_in, &QPushButton::clicked, this, [this] { save(); });
    connect(SpeedButton22, &QPushButton::clicked, this, [this] { deleteRecord(); });
    connect(SpeedButton24, &QPushButton::clicked, this, &SihumTab::closeRequested);
    connect(SpeedButton25, &QPushButton::clicked, this, &SihumTab::registerRecord);
    connect(SpeedButton41, &QPushButton::clicked, this, &SihumTab::showMaterials);
    connect(SpeedButton27, &QPushButton::clicked, this, &SihumTab::showReference);
    connect(SpeedButton38, &QPushButton::clicked, this, [this] {
        if (!calcSeam)
            return;
        // In the sibang mode a remark in the first stage row is taken as the sign of a calculated
        // record. The question stands on No, and any answer but Yes leaves the record untouched.
        if (m_sibang && !Grid_GetCellByCol(*m_grids.danke, QStringLiteral("REMARK"), 1).trimmed().isEmpty() &&
            MessageBox::show(this, QStringLiteral("자동계산하면 저장된 자료가 변경됩니다. 그래도 재계산하시겠습니까?"),
                             QStringLiteral("확인"), MessageBox::Buttons::YesNo, MessageBox::No,
                             MessageBox::Icon::Critical) != MessageBox::Yes)
            return;
        runCalc(QStringLiteral("재계산"));
    });
    connect(Beachi_Kesan_Btn, &QPushButton::clicked, this, [this] { runCalc(QStringLiteral("배치계산")); });
    connect(KwankeSik_Kesan_Btn, &QPushButton::clicked, this, [this] { runCalc(QStringLiteral("관계식재계산")); });

    list->model()->rowChanging.add([this](int oldRow, int newRow) { return listRowChanging(oldRow, newRow); });
    // The list only shows (its layout switches editing off).

    // The header and the slump variants: even columns are labels; lookups on the mix and tester cells.
    for (QcGrid* g : {in, slump}) {
        // Labels and entries alternate: column 0 is a label, 1 an entry, 2 a label. A column of
        // width zero is fixed as well, so the cursor cannot edit a cell nobody sees.
        g->isFixedCell.add([g](int c, int) { return c % 2 == 0 || g->model()->colWidth(c) == 0; });
        g->getEditorType.add([g](int c, int r, GridEditor& kind, QStringList& items) {
            // These grids mix many fields in one column, so the field is found from the cell's tag
            // and not from a column header. The mix cell is matched by part of its name because
            // the variants add a digit.
            const QString n = CellTag_NameAt(*g->model(), c, r);
            if (n.contains(QStringLiteral("배합비/설계코드")) || n == u"시험자")
                kind = GridEditor::Ellipsis;
            else if (n == u"BKANGDO_GB" || n == u"WC_GB") {
                kind = GridEditor::ComboList;
                items = HeaderCombo_List(n);
            }
        });
        g->getEditMask.add([g](int c, int r) {
            return CellTag_NameAt(*g->model(), c, r) == u"SIHUM_DT" ? QStringLiteral("####-##-##") : QString();
        });
        // Only tester and mix cells were given the ellipsis editor above, so a cell that is not
        // the tester's is a mix cell.
        connect(g, &QcGrid::ellipsisClicked, this, [this, g](int c, int r) {
            if (CellTag_NameAt(*g->model(), c, r) == u"시험자")
                lookupTester(c, r);
            else
                lookupMix(g, c, r);
        });
    }
    for (QcGrid* g : {choki, last})
        g->isFixedCell.add([g](int c, int) { return c % 2 == 0 || g->model()->colWidth(c) == 0; });
    beachi->getEditorType.add([beachi](int c, int, GridEditor& kind, QStringList& items) {
        const QString n = beachi->model()->columnHeaders().value(c);
        if (n == u"WORKER") {
            kind = GridEditor::ComboList;
            items = Worker_List(n);
        }
    });
    // Grid events of the calculation: a batch row's entries give its slump average (and, in trial mode, its
    // step); a specimen strength gives the stage average and the relation; a new method or relation in trial mode
    // gives the initial values again.
    connect(beachi, &QcGrid::cellChanged, this, [this](int, int r) {
        // The row number is part of the step's name: an entry in row 2 runs 슬럼프2.
        if (!m_loading)
            runCalc(QStringLiteral("슬럼프") + QString::number(r));
    });
    connect(danke, &QcGrid::cellChanged, this, [this, danke](int c, int r) {
        // The digits are stripped from the column name, so KANGDO1 and KANGDO3 both pass. The
        // stage row goes into the step's name, as in 강도2.
        if (!m_loading && NonNumericPart(danke->model()->columnHeaders().value(c)) == u"KANGDO")
            runCalc(QStringLiteral("강도") + QString::number(r));
    });
    connect(in, &QcGrid::cellChanged, this, [this, in](int c, int r) {
        const QString n = CellTag_NameAt(*in->model(), c, r);
        if (!m_loading && !m_sibang && (n == u"BKANGDO_GB" || n == u"WC_GB"))
            runCalc(QStringLiteral("초기결정"));
    });
    danke->getEditorType.add([danke](int c, int, GridEditor& kind, QStringList& items) {
        const QString n = danke->model()->columnHeaders().value(c);
        if (n == u"SOSU") {
            kind = GridEditor::ComboList;
            items = {QString(), QStringLiteral("정수"), QStringLiteral("1자리"), QStringLiteral("2자리"),
                     QStringLiteral("3자리")};
        } else if (n == u"BIGO" || n == u"GUBUN") {
            kind = GridEditor::Text;
        } else {
            kind = GridEditor::Float;
        }
    });
    // One digit rule for the three stages: a choice in one row is written into all of them.
    connect(danke, &QcGrid::comboChanged, this, [this, danke](int c, int, int, const QString& text) {
        QcGridModel& g = *danke->model();
        if (g.columnHeaders().value(c) != u"SOSU")
            return;
        // Row 0 holds the captions, and the second test guards a shorter grid. SOSU is neither a
        // strength nor a reading, so these writes start no calculation and keep the copy source.
        for (int r = 1; r <= 3 && r < g.rowCount(); ++r)
            g.setCellText(c, r, text);
    });
    // Space opens a cell's list; Enter in the last specimen column hands the focus on to the decided values.
    danke->keyDown.add([this, danke](int& key, Qt::KeyboardModifiers) {
        // The key comes by reference, so changing it here makes the grid go on as if F4 had been
        // pressed.
        if (key == Qt::Key_Space) {
            key = Qt::Key_F4;
            return;
        }
        if (key != Qt::Key_Return && key != Qt::Key_Enter)
            return;
        QcGridModel& g = *danke->model();
        const QString caption = g.cellText(g.currentCol(), 0).trimmed();
        // The last column is recognised by its caption. With a setting of 6, Enter under caption 6
        // moves on; a blank setting counts as 9.
        QString last = m_design.sihum.options.value(QStringLiteral("참고자료설정기준"), QStringLiteral("강도시료수"));
        if (last.trimmed().isEmpty())
            last = QStringLiteral("9");
        // Put off until control is back in the event loop, so the grid's own handling of Enter
        // does not move the cursor or focus afterwards.
        if (caption == last.trimmed())
            QTimer::singleShot(0, this, [this] {
                if (QcGrid* k = grid(QStringLiteral("Chamgo_KulJung_gr"))) {
                    k->model()->setCurrentCell(0, 1);
                    k->setFocus();
                }
            });
    });
    // Colours: read-only cells grey, the digit-rule (or workability) column pale yellow, the current cell cyan.
    auto colour = [](QcGrid* g, const QString& special) {
        // Later tests win over earlier ones: a read-only cell in the special column ends up pale
        // yellow, and the current cell of the focused grid ends up cyan whatever it was. Fixed
        // cells return first and keep their own look.
        g->getCellColor.add([g, special](int c, int r, QcGrid::CellStyle& st) {
            QcGridModel& m = *g->model();
            if (m.isFixed(c, r))
                return;
            if (m.isReadOnly(c, r))
                st.background = QColor(0xD2, 0xD3, 0xD8);
            if (!special.isEmpty() && m.columnHeaders().value(c) == special)
                st.background = QColor(0xFF, 0xFF, 0xDD);
            if (g->gridHasFocus() && c == m.currentCol() && r == m.currentRow())
                st.background = QColor(0x00, 0xFF, 0xFF);
        });
    };
    for (QcGrid* g : {in, danke, slump, kuljung})
        colour(g, QStringLiteral("SOSU"));
    colour(beachi, QStringLiteral("WORKER"));
    for (QcGrid* g : {choki, last})
        colour(g, QString());
    // A reading typed into a pasted record (a batch's slump, air or workability, a stage strength) makes the
    // readings the record's own.
    for (QcGrid* g : {beachi, danke})
        connect(g, &QcGrid::cellChanged, this, [this, g](int col, int) {
            const QString name = g->model()->columnHeaders().value(col);
            static const QStringList batchReadings = {"SLUMP1", "SLUMP2", "AIR", "WORKER"};
            // The length admits exactly one character after the six of KANGDO: KANGDO1 passes,
            // KANGDO10 does not. Values written by a load or a calculation step run with m_loading
            // set and so keep the source.
            const bool reading = batchReadings.contains(name) || (name.startsWith(u"KANGDO") && name.size() == 7);
            if (!m_loading && reading)
                Sihum_DropCopySource(m_grids);
        });
    enableInputs();
}

SihumTab::~SihumTab() = default;

// Both pointers must stay valid while the tab is in use. Without a form the lookups open over the
// tab itself; without a database loadDesign does nothing, but the other methods use it unasked.
void SihumTab::setForm(TFmProgram* form, qcdb::QcDatabase* db)
{
    m_form = form;
    m_db = db;
}

// Only stores the design. The grids keep showing the former one until loadDesign is called.
void SihumTab::setDesign(const Design& d)
{
    m_design = d;
}

// Finds hidden and material grids too, since makeGrid registers them alike. An unknown name gives
// null.
QcGrid* SihumTab::grid(const QString& name) const
{
    for (QcGrid* g : m_views)
        if (g->objectName() == name)
            return g;
    return nullptr;
}

// Built anew for each write, so it follows the latest setDesign. The kind comes from the tab's
// mode and not from the design.
MixSaveContext SihumTab::context() const
{
    MixSaveContext c;
    const MixKey& k = m_design.sihum.key;
    c.dept = k.dept;
    c.site = k.site;
    c.product = k.product;
    c.inCd = k.inCd;
    c.kind = m_sibang ? QStringLiteral("시방배합") : QStringLiteral("시험배합");
    c.serkeNo = m_design.serkeNo;
    c.serkeNo2 = m_design.serkeNo2;
    return c;
}

// An empty result is the tab's sign for a row without a record; saving state, calculation and
// deletion all test for it.
QString SihumTab::key(int row) const
{
    return Grid_GetCellByCol(*m_grids.list, QStringLiteral("S_IN_CD"), row);
}

// Row 0 is the header, so a cursor there or nowhere counts as row 1.
int SihumTab::currentListRow() const
{
    return std::max(1, m_grids.list->currentRow());
}

// Joins the cell texts of the seven record grids in a fixed order. The separator keeps neighbours
// apart: 1 and 23 would otherwise read the same as 12 and 3. The list and the material grids are
// left out, so a change there alone does not count as a modification.
QString SihumTab::snapshot() const
{
    QStringList cells;
    for (const QcGridModel* g :
         {m_grids.in, m_grids.choki, m_grids.last, m_grids.beachi, m_grids.danke, m_grids.slump, m_grids.kuljung})
        for (int r = 0; r < g->rowCount(); ++r)
            for (int c = 0; c < g->colCount(); ++c)
                cells << g->cellText(c, r);
    return cells.join(QChar(0x1f));
}

// Makes the present contents the baseline. It has to follow each load and each successful save, or
// the next row change asks about edits that are already stored.
void SihumTab::takeSnapshot()
{
    m_loaded = snapshot();
}

// Compares texts, so a value typed back to what it was counts as unchanged. Without a record there
// is nothing to save and the answer is no.
bool SihumTab::isModified() const
{
    return !key(currentListRow()).isEmpty() && snapshot() != m_loaded;
}

QString SihumTab::copySourceText() const
{
    const int row = currentListRow();
    if (row < 1 || key(row).isEmpty())
        return QString();
    return Grid_GetCellByCol(*m_grids.list, QStringLiteral("COPY_SOURCE"), row).trimmed();
}

// The first list row decides, since an empty list still keeps a blank row 1. The calculation
// buttons also need calcSeam, so this must run again after the form has set it; loadRow does so.
void SihumTab::enableInputs()
{
    const bool on = !key(1).isEmpty();
    SpeedButton42->setEnabled(on);
    for (const char* n :
         {"Chamgo_in_gr", "Chamgo_Beachi_gr", "Chamgo_Danke_gr", "Chamgo_Slump_gr", "Chamgo_KulJung_gr"})
        if (QcGrid* g = grid(QString::fromLatin1(n)))
            g->setEnabled(on);
    SpeedButton22->setEnabled(on);
    Btn_Chamgo_in->setEnabled(on);
    SpeedButton38->setEnabled(on && bool(calcSeam));
    Beachi_Kesan_Btn->setEnabled(on && bool(calcSeam));
    KwankeSik_Kesan_Btn->setEnabled(on && bool(calcSeam));
}

// Runs one named step on the current record; without a record or a calcSeam it does nothing.
void SihumTab::runCalc(const QString& action)
{
    if (!calcSeam || key(currentListRow()).isEmpty())
        return;
    // Open editors are committed before m_loading is set, so a value still being typed reaches the
    // model and counts as the user's edit.
    for (QcGrid* g : m_views)
        g->commitEdit();
    // The former value is put back instead of false, so a step run in the middle of a load does
    // not end the load's protection.
    const bool wasLoading = m_loading;
    m_loading = true; // the calculation's own writes are not edits that start further steps
    calcSeam(*this, action);
    m_loading = wasLoading;
    for (QcGrid* g : m_views)
        g->viewport()->update();
}

// Fills the grids from one list row and makes the result the new baseline. A database error is
// shown, and the steps after it still run, so heights, buttons and snapshot match whatever the
// grids then hold.
void SihumTab::loadRow(int row)
{
    m_loading = true;
    try {
        // The returned batches are kept because writeRecord and the print need them later.
        m_batches = Sihum_Load(*m_db, m_grids, row, m_design.sihum);
    } catch (const qcdb::DbError& e) {
        MessageBox::info(this, e.text());
    }
    for (QcGrid* g : m_views) {
        // Heights follow the new number of rows. Hidden grids are passed over, and the list keeps
        // the height its side column gives it.
        if (!g->isHidden() && g != grid(QStringLiteral("Chamgo_b_gr")))
            g->fitHeightToRows();
        g->viewport()->update();
    }
    m_loading = false;
    takeSnapshot();
    enableInputs();
    if (calcSeam && !key(row).isEmpty()) {
        // The relation of a loaded record is drawn again; that recomputes nothing the record stores.
        calcSeam(*this, QStringLiteral("관계식"));
        // Taken again so that whatever the drawing wrote into the grids does not make a freshly
        // loaded record look edited.
        takeSnapshot();
    }
    emit loaded();
}

// The new report replaces the old one only after it has loaded. A failure drops the old one too,
// so a false result leaves no report behind.
bool SihumTab::reloadReport()
{
    auto r = std::make_unique<Report>();
    if (!r->loadFromFile(ReportPath + trialReportFile())) {
        m_report.reset();
        return false;
    }
    m_report = std::move(r);
    return true;
}

void SihumTab::loadDesign()
{
    if (!m_db)
        return;
    // The result is not used: a template that fails to load does not keep the records from being
    // shown.
    reloadReport();
    try {
        SihumList_Load(*m_db, *m_grids.list, m_design.sihum.key);
    } catch (const qcdb::DbError& e) {
        MessageBox::info(this, e.text());
    }
    m_grids.list->setCurrentCell(1, 1);
    // Called directly, so the first record is loaded even if the cursor already stood on row 1.
    loadRow(1);
}

// The results become the new baseline, and with them any edit not yet saved. It therefore belongs
// right after a load, before the user can type.
void SihumTab::recalcLoaded()
{
    if (!calcSeam || key(currentListRow()).isEmpty())
        return;
    runCalc(QStringLiteral("역산안함"));
    takeSnapshot();
}

// The returned words are a contract: listRowChanging and registerRecord compare with 성공, and
// another wording would make each save look failed to them.
QString SihumTab::save(const QString& messageMode)
{
    Q_UNUSED(messageMode); // the save shows nothing on success in every mode
    // An empty result means that checked stopped the write; a failed one is reported by
    // saveFailure. Both come back as the error word, and the snapshot stays, so the edits still
    // count as unsaved.
    const std::optional<SaveResult> r = checked(false, [this] { return writeRecord(); });
    if (!r || MessageBox::saveFailure(this, *r))
        return QStringLiteral("에러");
    recordStored();
    return QStringLiteral("성공");
}

// Commits the editors, checks the typed cells and writes the current record. A refusal returns
// before anything reaches the database.
SaveResult SihumTab::writeRecord()
{
    for (QcGrid* g : m_views)
        g->commitEdit();
    // The tab's own save button writes without the form's look at the cells: a text that reached a cell past its
    // editor (a paste, a copied record) and may not stand there (too long for its column, letters in a number) is
    // named as its typing would be, and nothing is written.
    for (QcGrid* g : m_views) {
        QcGridModel& m = *g->model();
        for (int r = m.fixedRows(); r < m.rowCount(); ++r)
            for (int c = m.fixedCols(); c < m.colCount(); ++c) {
                const QString text = m.cellText(c, r);
                // Blank cells and cells the user cannot edit are passed over, as only typed or
                // pasted text can break an entry rule.
                if (text.trimmed().isEmpty() || g->cellFixed(c, r) || !g->cellEditable(c, r))
                    continue;
                if (const QString why = g->refusal(c, r, text); !why.isEmpty()) {
                    // The cursor goes to the first refused cell, so the user sees which one the
                    // message means.
                    m.setCurrentCell(c, r);
                    return SaveResult::notRun(why);
                }
            }
    }
    return saveTrialRecord(*m_db, m_grids, context(), key(currentListRow()), m_batches, XmlPath);
}

// Callers must tell three results apart: empty when checkedSeam stopped the write, a failed
// result, and success. Without a seam the write runs at once and the result is never empty.
std::optional<SaveResult> SihumTab::checked(bool deleting, const std::function<SaveResult()>& write)
{
    return checkedSeam ? checkedSeam(deleting, write) : std::optional(write());
}

// The list row and the snapshot are brought up to date before the signal, so a listener that asks
// isModified gets no.
void SihumTab::recordStored()
{
    Sihum_CopyToList(m_grids, currentListRow());
    takeSnapshot();
    emit saved();
}

// Called before the list cursor moves; false keeps it on the old row. While m_loading is set the
// tab moves the cursor itself, so no question is asked and no load is queued.
bool SihumTab::listRowChanging(int oldRow, int newRow)
{
    if (m_loading)
        return true;
    for (QcGrid* g : m_views)
        g->commitEdit();
    // The old row is the header or no longer exists, so there is no record to ask about.
    if (oldRow >= m_grids.list->rowCount() || oldRow < 1) {
        // Queued so that the list has finished moving before the grids are filled for the new row.
        QMetaObject::invokeMethod(
            this, [this, newRow] { loadRow(newRow); }, Qt::QueuedConnection);
        return true;
    }
    if (isModified()) {
        const int a = MessageBox::askYesNoCancel(this, QStringLiteral("변경된 자료가 있습니다\n\r저장하시겠습니까"),
                                                 QStringLiteral("자료저장"));
        if (a == MessageBox::Cancel)
            return false;
        // A failed save holds the cursor, since loading the next record would overwrite the edits.
        // The answer No goes on and lets them be replaced.
        if (a == MessageBox::Yes && save() != u"성공")
            return false;
    }
    QMetaObject::invokeMethod(
        this, [this, newRow] { loadRow(newRow); }, Qt::QueuedConnection);
    return true;
}

// Stores a new trial record for the design and shows it. Edits of the current record are settled
// first, because loading the new one replaces the grids.
void SihumTab::registerRecord()
{
    for (QcGrid* g : m_views)
        g->commitEdit();
    if (isModified()) {
        const int a = MessageBox::askYesNoCancel(this, QStringLiteral("변경된 자료가 있습니다\n\r저장하시겠습니까"),
                                                 QStringLiteral("자료저장"));
        if (a == MessageBox::Cancel || (a == MessageBox::Yes && save() != u"성공"))
            return;
    }
    try {
        // One pending record blocks another: the user gets the message and nothing is registered.
        if (Sihum_PendingExists(*m_db, m_design.sihum.key)) {
            MessageBox::info(this, Sihum_PendingMessage());
            return;
        }
        const QString progCd = m_form ? m_form->MyProgramId : QStringLiteral("QCG_0001_01");
        // Registered and saved as it is laid out, dated and signed like its design, in one write.
        const QList<QPair<QString, QString>> signer = {
            {QStringLiteral("SIHUM_DT"), m_design.serkeDt},
            {QStringLiteral("SIHUMJA_CD"), m_design.serkejaCd},
            {QStringLiteral("SIHUMJA_NM"), m_design.serkejaNm},
            {QStringLiteral("시험자"), TFB_POP::cellValue(m_design.serkejaNm, m_design.serkejaCd)}};
        const int before = currentListRow();
        // Stays 0 until registerTrialRecord reports a list row. Below, a value above 0 tells that
        // the list was already read again and has to be restored after a failure.
        int row = 0;
        const auto write = [&] {
            // Set inside the write, so it is on only if checked gets that far. Each way out below
            // clears it again; left on, it would silence row changes and edits.
            m_loading = true;
            return registerTrialRecord(*m_db, m_grids, m_design.sihum, context(), progCd, signer, &row, XmlPath);
        };
        const std::optional<SaveResult> registered = checked(false, write);
        if (!registered) {
            m_loading = false; // nothing was written; the design shows as the answer chose
            return;
        }
        const SaveResult r = *registered;
        if (MessageBox::saveFailure(this, r)) {
            // The list was read with the record that was not stored: it shows what is stored again.
            if (row > 0) {
                SihumList_Load(*m_db, *m_grids.list, m_design.sihum.key);
                // The former row may lie past the end of the list: with 4 rows counting the
                // header, a former row 4 becomes 3.
                m_grids.list->setCurrentCell(1, std::min(before, m_grids.list->rowCount() - 1));
            }
            m_loading = false;
            if (row > 0)
                loadRow(currentListRow());
            return;
        }
        // Moved while m_loading is still set, so listRowChanging lets it pass without queuing a
        // second load beside the one below.
        m_grids.list->setCurrentCell(1, row);
        m_loading = false;
        loadRow(row);
        emit saved();
    } catch (const qcdb::DbError& e) {
        m_loading = false;
        MessageBox::info(this, e.text());
        return;
    }
    QcGrid* in = grid(QStringLiteral("Chamgo_in_gr"));
    in->setFocus();
    // This grid has no header row, so row 0 of column 1 is its first entry.
    in->model()->setCurrentCell(1, 0);
}

// Deletes the current record and shows its neighbour. With ask false the question is left out, but
// checked is still passed.
void SihumTab::deleteRecord(bool ask)
{
    const int row = currentListRow();
    const QString trial = key(row);
    if (trial.isEmpty())
        return;
    if (ask && MessageBox::askYesNo(this, QStringLiteral("자료를 삭제하시겠습니까?"), QStringLiteral("자료삭제")) ==
                   MessageBox::No)
        return;
    // The key is read before this point and captured, so the record deleted is the one the user
    // was asked about, even if the list changes meanwhile.
    const std::optional<SaveResult> removed =
        checked(true, [&] { return removeTrialRecord(*m_db, m_design.sihum.key, trial); });
    if (!removed)
        return; // another user's change: said and answered, nothing deleted
    if (!removed->ok()) {
        MessageBox::info(this, QStringLiteral("삭제가 안되었습니다"));
        return;
    }
    QcGridModel& list = *m_grids.list;
    // Keeps the cursor moves below from offering to save the record that has just been deleted.
    m_loading = true;
    // More than two rows means another record remains beside the header. The last one is blanked
    // instead of removed, so row 1 stays, its key is empty and enableInputs switches the inputs
    // off.
    if (list.rowCount() > 2)
        list.removeRows(row, 1);
    else
        for (int c = 0; c < list.colCount(); ++c)
            list.setCellText(c, 1, QString());
    // The record that moved up is shown, or the new last one. With 4 rows, deleting row 2 leaves 3
    // and shows row 2; deleting row 3 also shows row 2.
    const int next = std::min(row, list.rowCount() - 1);
    list.setCurrentCell(1, next);
    m_loading = false;
    loadRow(next);
}

// Lets the user pick a tester; cancelling or a database error leaves the cells unchanged.
void SihumTab::lookupTester(int col, int row)
{
    QcGridModel& in = *m_grids.in;
    TFB_POP pop(m_form ? static_cast<QWidget*>(m_form) : this);
    // The popup needs the form's context before Pop_DataLoad runs its query.
    if (m_form)
        m_form->copyContextTo(&pop);
    try {
        pop.Pop_DataLoad(QStringLiteral("시험자"));
        pop.Pop_Prepare(in.cellText(col, row), QStringLiteral("MER_CD"), QStringLiteral("MER"));
    } catch (const qcdb::DbError& e) {
        MessageBox::info(this, e.text());
        return;
    }
    pop.placeUnderCell(grid(QStringLiteral("Chamgo_in_gr")), col, row);
    if (TFmProgram::ExecDialog(&pop) != QDialog::Accepted)
        return;
    const QString value = TFB_POP::cellValue(pop.chosen("MER"), pop.chosen("MER_CD"));
    // The visible cell gets name and code joined, while the two named fields below keep them apart
    // for storing.
    in.setCellText(col, row, value);
    Grid_SetNamed(in, QStringLiteral("SIHUMJA_CD"), pop.chosen("MER_CD"));
    Grid_SetNamed(in, QStringLiteral("SIHUMJA_NM"), pop.chosen("MER"));
    // Moves one row down, but not beyond row 2.
    in.setCurrentCell(col, std::min(row + 1, 2));
}

// Fills a mix cell from the mix table, for the design itself or for one of its slump variants. The
// choice is checked and written only at the end, so each early return leaves the cell as it was.
void SihumTab::lookupMix(QcGrid* g, int col, int row)
{
    QcGridModel& m = *g->model();
    const bool variant = g->objectName() == u"Chamgo_Slump_gr";
    const QString name = CellTag_NameAt(m, col, row);
    const QString kind = (m_sibang ? QStringLiteral("시방배합") : QStringLiteral("시험배합")) + QStringLiteral("표");
    const QString text = m.cellText(col, row).trimmed();
    TFB_POP pop(m_form ? static_cast<QWidget*>(m_form) : this);
    if (m_form)
        m_form->copyContextTo(&pop);
    const QString designKey = m_design.sihum.key.inCd;
    try {
        pop.Pop_DataLoad(
            kind, variant ? Sihum_SlumpVariantFilter(designKey, Grid_GetNamed(*m_grids.in, QStringLiteral("BEAHAPBI")))
                          : Sihum_MixFilter(designKey));
    } catch (const qcdb::DbError& e) {
        MessageBox::info(this, e.text());
        return;
    }
    bool show = true;
    // A slash marks a cell that already holds a chosen mix with its code. The part after the first
    // slash finds the entry again: from A/0012 the code 0012 is located, and the list opens there.
    if (text.contains(u'/')) {
        pop.Pop_Locate(QStringLiteral("SERKE_CD"), text.section(u'/', 1).trimmed());
    } else {
        const int n = pop.Pop_Serch(QStringLiteral("BEAHAPBI"), text);
        // Typed text must be the beginning of a mix in the table. Text without a match is refused,
        // several matches open the list, and an empty cell opens it as well.
        const bool exact = !text.isEmpty() && pop.chosen(QStringLiteral("BEAHAPBI")).startsWith(text);
        if (!text.isEmpty() && !exact) {
            MessageBox::info(this, kind.left(4) + QStringLiteral("표에 등록되지 않았습니다. 등록후에 선택입력하세요!"));
            return;
        }
        show = !(exact && n == 1); // exactly one match is taken without showing the list
    }
    if (show) {
        pop.placeUnderCell(g, col, row);
        if (TFmProgram::ExecDialog(&pop) != QDialog::Accepted)
            return;
    }
    const QString mix = pop.chosen(QStringLiteral("BEAHAPBI"));
    const QString code = pop.chosen(QStringLiteral("SERKE_CD"));
    // Only the design's own mix is tested against the other records; a hit shows the warning and
    // writes nothing.
    if (!variant) {
        QString warning;
        if (SihumDuplicate_Check(*m_db, m_design.sihum.key, key(currentListRow()), mix, code, &warning)) {
            MessageBox::info(this, warning, QStringLiteral("경고"));
            return;
        }
    }
    const QString value = mix + QStringLiteral("/") + code;
    m.setCellText(col, row, value);
    // The last character of a variant's field name is its number, so a name ending in 3 fills
    // SERKE_CD3 and BEAHAPBI3. The design's own fields carry no number.
    const QString digit = variant ? name.right(1) : QString();
    Grid_SetNamed(m, QStringLiteral("SERKE_CD") + digit, code);
    Grid_SetNamed(m, QStringLiteral("BEAHAPBI") + digit, mix);
    // A new mix in trial mode changes the basis of the initial values, so they are decided again
    // once the named fields above are set.
    if (!variant && !m_sibang)
        runCalc(QStringLiteral("초기결정"));
    if (row < 2)
        m.setCurrentCell(col, row + 1);
}
