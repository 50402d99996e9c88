/*
 * Shows the options of a department and site in one grid, lets each value be edited with the
 * editor its option asks for, and writes back the changed rows. FormShow loads the definitions,
 * stamps and reads the values, and hides the rows that depend on another option; the grid hooks of
 * setupGrid pick the editor and mark edited rows; QSave gathers the marked rows and reloads
 * through FormShow. CallItemCd decides the mode: 0 edits the site's values, above 0 the values of
 * one material. The same ellipsis button leads either to a folder browser over FTP or to the
 * per-material dialog, depending on the row.
 */
#include "master/TFB_BSCONFIG.h"

#include "framework/GridHooks.h"
#include "framework/records/FieldBehaviour.h"

#include <QScopeGuard>

#include "framework/MessageBox.h"
#include "framework/TFPW.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "master/OptionEditors.h"
#include "master/TFB_BSCONFIG_ITEMG.h"
#include "master/core/ConfigOptions.h"
#include "master/core/MasterSave.h"
#include "qcdb/core/DbAlias.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/QcGrid.h"
#include "widgets/core/CellColours.h"

#include <QAction>
#include <QContextMenuEvent>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPainter>
#include <QPushButton>
#include <QSpinBox>
#include <QSqlDatabase>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The grid's columns in order, and also the field names FormShow reads from the definition rows,
// so a name here must exist in that result. kConfigCaptions runs parallel to it, caption for
// column.
const QStringList kColumns = {"CFG_CD",    "DIS_CFG_NM", "CFG_VAL", "CFG_DOC", "CFG_KIND",
                              "EDIT_KIND", "MAX_VAL",    "MIN_VAL", "STEP"};
const QStringList kConfigCaptions = {"코드",         "옵션명", "설정값", "설명",  "옵션유형",
                                     "옵션입력유형", "최대값", "최소값", "증가량"};
// Codes of the options that matter only while option 0000000260 applies a trend line; setTrendRows
// shows and hides their rows together.
const QStringList kTrendRows = {"0000000261", "0000000262", "0000000264", "0000000265", "0000000266", "0000000267"};
const QString kProgram = QStringLiteral("프로그램");
// Stands in the value cell of a material-group option in ordinary mode, where no single value
// exists to show.
const QString kPerMaterial = QStringLiteral("자재별설정");
// This option is recognised by its display name. With both kFtpHost and kFtpPort filled in, its
// value is picked in the folder browser; otherwise it is typed as text.
const QString kFolderOption = QStringLiteral("품질관리그림파일폴더경로");
const QString kFtpHost = QStringLiteral("품질관리파일관리서버");
const QString kFtpPort = QStringLiteral("품질관리파일관리포트");
// The listing's columns, shared by the header control and c_gr; ChageDir fills the cells by these
// positions.
const QStringList kDirColumns = {"Name", "Size", "Type", "Modified", "Group", "User", "Permisions"};

// The database names the workstation knows: the aliases of DBALIAS.ini, sorted, then the open connections.
QStringList defaultDataSourceNames()
{
    // Each group is sorted by itself and then joined, so the alias names stay ahead of the
    // connection names and a name found in both appears twice.
    QStringList names = qcdb::DbAliasFile(qcdb::dbAliasPath(IniPath)).names();
    names.sort(Qt::CaseInsensitive);
    QStringList open = QSqlDatabase::connectionNames();
    open.sort();
    return names + open;
}

// The tool bar's buttons are flat text buttons.
QToolButton* flat(QToolButton* b)
{
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setAutoRaise(true);
    return b;
}

// Draws line i of the folder list from row i of the listing grid, in the cells of the header sections.
class DirectoryDelegate : public QStyledItemDelegate
{
public:
    // The grid and header are borrowed, not owned; both must outlive the painting of the list.
    DirectoryDelegate(QcGridModel* grid, QHeaderView* header, QObject* parent)
        : QStyledItemDelegate(parent), m_grid(grid), m_header(header)
    {}
    // The list item supplies only its row number; the text comes from the grid and the horizontal
    // layout from the header. This works because ChageDir adds one list line for each grid row, in
    // the same order.
    void paint(QPainter* p, const QStyleOptionViewItem& opt, const QModelIndex& index) const override
    {
        const bool selected = opt.state & QStyle::State_Selected;
        p->fillRect(opt.rect, selected ? QColor(10, 95, 137) : opt.palette.color(QPalette::Base));
        p->setPen(selected ? QColor(Qt::white) : opt.palette.color(QPalette::Text));
        const int row = index.row();
        for (int c = 0; c < m_grid->colCount() && c < m_header->count(); ++c) {
            // A cell starts where its header section starts: with the initial widths 150 and 100,
            // column 2 is drawn from 250 pixels on. Column 0 is pinned to the left edge.
            QRect r(opt.rect.left() + (c == 0 ? 0 : m_header->sectionPosition(c)), opt.rect.top(),
                    m_header->sectionSize(c), opt.rect.height());
            p->drawText(r.adjusted(2, 0, -2, 0), Qt::AlignVCenter | Qt::AlignLeft, m_grid->cellText(c, row));
        }
    }

private:
    QcGridModel* m_grid;
    QHeaderView* m_header;
};

} // namespace

// The editor hook calls through this pointer, so another source of names can be put in place
// without touching the form.
QStringList (*TFB_BSCONFIG::dataSourceNames)() = defaultDataSourceNames;

// Builds the whole form while CallItemCd is still 0. The opener sets the context fields afterwards
// and before the form is shown, so nothing here may depend on the mode.
TFB_BSCONFIG::TFB_BSCONFIG(QWidget* parent) : MasterForm(parent)
{
    setObjectName(QStringLiteral("FB_BSCONFIG"));
    setWindowTitle(QStringLiteral("환경설정"));
    CallProgCd.clear();
    CallItemCd = 0;
    buildUi();
}

// Runs before the QWidget base destroys the child widgets, so the grid and its editors still exist
// when they are released.
TFB_BSCONFIG::~TFB_BSCONFIG()
{
    releaseEditors(a_gr);
}

// Creates the widgets and their connections. setupGrid comes last because it connects signals of
// the grid and of the editors, which must exist by then.
void TFB_BSCONFIG::buildUi()
{
    resize(1000, 640);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    outer->setSpacing(0);

    auto* tools = new QWidget(this);
    tools->setObjectName(QStringLiteral("Panel1"));
    tools->setAutoFillBackground(true);
    QPalette pal = tools->palette();
    pal.setColor(QPalette::Window, QColor(236, 232, 216));
    tools->setPalette(pal);
    auto* tl = new QHBoxLayout(tools);
    tl->setContentsMargins(4, 2, 4, 2);
    Btn_Save = flat(toolButton(tools, "Btn_Save", "저장"));
    Btn_Sub = flat(toolButton(tools, "Btn_Sub", "자재별설정"));
    // Hidden until FormShow meets a material-group option in ordinary mode.
    Btn_Sub->setVisible(false);
    SpeedButton7 = flat(toolButton(tools, "SpeedButton7", "닫기"));
    Lbl_ItemName = new QLabel(tools);
    Lbl_ItemName->setObjectName(QStringLiteral("Lbl_ItemName"));
    tl->addWidget(Btn_Save);
    tl->addWidget(Btn_Sub);
    tl->addWidget(SpeedButton7);
    tl->addSpacing(20);
    tl->addWidget(Lbl_ItemName);
    tl->addStretch(1);
    outer->addWidget(tools);

    auto* body = new QHBoxLayout;
    body->setSpacing(0);
    outer->addLayout(body, 1);
    a_gr = new QcGrid(QStringLiteral("a_gr"), this);
    body->addWidget(a_gr, 1);

    PageControl1 = new QStackedWidget(this);
    PageControl1->setObjectName(QStringLiteral("PageControl1"));
    PageControl1->setFixedWidth(420);
    // The side panel stays closed until Btn_SubClick opens the folder browser; moving to another
    // row closes it again.
    PageControl1->setVisible(false);
    TabSheet2 = new QWidget;
    TabSheet2->setObjectName(QStringLiteral("TabSheet2"));
    auto* fl = new QVBoxLayout(TabSheet2);
    fl->setContentsMargins(2, 2, 2, 2);
    auto* dirRow = new QHBoxLayout;
    CurrentDirEdit = new QLineEdit(TabSheet2);
    CurrentDirEdit->setObjectName(QStringLiteral("CurrentDirEdit"));
    Button1 = new QPushButton(QStringLiteral("저장"), TabSheet2);
    Button1->setObjectName(QStringLiteral("Button1"));
    dirRow->addWidget(CurrentDirEdit, 1);
    dirRow->addWidget(Button1);
    fl->addLayout(dirRow);
    HeaderControl1 = new QHeaderView(Qt::Horizontal, TabSheet2);
    HeaderControl1->setObjectName(QStringLiteral("HeaderControl1"));
    // A QHeaderView has no sections without a model, so an empty model with seven columns gives it
    // its captions and widths.
    auto* headerModel = new QStandardItemModel(0, kDirColumns.size(), HeaderControl1);
    headerModel->setHorizontalHeaderLabels(kDirColumns);
    HeaderControl1->setModel(headerModel);
    HeaderControl1->setSectionResizeMode(QHeaderView::Interactive);
    const QList<int> sizes = {150, 100, 100, 100, 100, 100, 50};
    for (int i = 0; i < sizes.size(); ++i)
        HeaderControl1->resizeSection(i, sizes[i]);
    HeaderControl1->setFixedHeight(22);
    fl->addWidget(HeaderControl1);
    DirectoryListBox = new QListWidget(TabSheet2);
    DirectoryListBox->setObjectName(QStringLiteral("DirectoryListBox"));
    fl->addWidget(DirectoryListBox, 1);
    TabSheet3 = new QWidget;
    TabSheet3->setObjectName(QStringLiteral("TabSheet3"));
    c_gr = new QcGrid(QStringLiteral("c_gr"), TabSheet3);
    // Serves as the data store of the folder list: the delegate paints from it and the double
    // click reads the folder name from it.
    c_gr->setVisible(false);
    PageControl1->addWidget(TabSheet2);
    PageControl1->addWidget(TabSheet3);
    body->addWidget(PageControl1);
    DirectoryListBox->setItemDelegate(new DirectoryDelegate(c_gr->model(), HeaderControl1, DirectoryListBox));
    // The list knows nothing of the header's widths, so it is repainted by hand whenever a section
    // is resized.
    connect(HeaderControl1, &QHeaderView::sectionResized, this, [this] { DirectoryListBox->viewport()->update(); });
    connect(DirectoryListBox, &QListWidget::itemDoubleClicked, this, [this](QListWidgetItem* item) {
        if (!m_ftp.isConnected())
            return;
        // List line and grid row have the same number. The name is copied before ChageDir clears
        // both the grid and the list.
        const QString name = c_gr->model()->cellText(0, DirectoryListBox->row(item));
        guarded([&] { ChageDir(name); });
    });
    connect(Button1, &QPushButton::clicked, this, &TFB_BSCONFIG::Button1Click);

    PopupMenu1 = new QMenu(this);
    PopupMenu1->setObjectName(QStringLiteral("PopupMenu1"));
    Edit_MenuItem = PopupMenu1->addAction(QStringLiteral("관리자모드로 수정"));
    Edit_MenuItem->setObjectName(QStringLiteral("Edit_MenuItem"));
    Edit_MenuItem->setCheckable(true);
    connect(Edit_MenuItem, &QAction::triggered, this, [this] {
        // The tick follows the password, not the click.
        Edit_MenuItem->setChecked(m_admin);
        Edit_MenuItemClick();
    });
    a_gr->setContextMenuPolicy(Qt::DefaultContextMenu);

    // One editor of each sort serves the whole grid; the edit link loads it with the choices or
    // bounds of the row about to be edited.
    CCombo2 = hiddenEditor<MultiColumnCombo>(QStringLiteral("CCombo2"));
    CheckListEdit1 = hiddenEditor<CheckListEdit>(QStringLiteral("CheckListEdit1"));
    SpinEdit = hiddenEditor<QSpinBox>(QStringLiteral("SpinEdit"));

    connect(Btn_Save, &QToolButton::clicked, this, [this] { QSave(); });
    connect(Btn_Sub, &QToolButton::clicked, this, &TFB_BSCONFIG::Btn_SubClick);
    connect(SpeedButton7, &QToolButton::clicked, this, &QWidget::close);
    setupGrid();
}

// Wires the grid to the options. getEditorType chooses the sort of editor, editLink prepares the
// shared widget, cellValidate and the combo's text signal keep the trend rows in step, and
// cellChanged marks the row that QSave will pick up.
void TFB_BSCONFIG::setupGrid()
{
    QcGridModel& g = *a_gr->model();
    g.options().clickStartsEdit = true;
    g.options().enterMoves = GridEnterMove::Down;
    const auto col = [this](const QString& name) { return Grid_ColByName(*a_gr->model(), name); };

    // Which values are typed and what is grey are declared; the value's editor follows the option (below).
    const auto layout = std::make_shared<const GridLayout>(ConfigOptions_GridLayout([this] { return perMaterial(); }));
    // The mode is passed as a function, not as a value: this runs in the constructor, before
    // OpenFor has set CallItemCd.
    FieldBehaviour::install(a_gr, *layout, this, layout);
    a_gr->getEditorType.add([this, col](int, int row, GridEditor& kind, QStringList&) {
        QcGridModel& m = *a_gr->model();
        const QString edit = m.cellText(col("EDIT_KIND"), row).toUpper();
        // A material-group option in ordinary mode has no value of its own to edit, so its cell
        // offers the button that opens the per-material dialog.
        if (!(isProgramKind(row) || perMaterial())) {
            kind = GridEditor::Ellipsis;
            return;
        }
        // The edit kind is searched for a word, not compared whole. These three sorts need a
        // widget of the form, which editLink supplies.
        if (edit.contains("COMBO") || edit.contains("CHECK") || edit.contains("SPIN")) {
            kind = GridEditor::Custom;
        } else if (edit.contains("EDIT") && m.cellText(col("DIS_CFG_NM"), row) == kFolderOption &&
                   !valueOf(kFtpHost).trimmed().isEmpty() && !valueOf(kFtpPort).trimmed().isEmpty()) {
            kind = GridEditor::Ellipsis;
        } else {
            kind = GridEditor::Text;
        }
    });
    // Fills the shared editor from the row each time an edit begins, so it never carries the
    // choices of the row edited before. The tests run in the order COMBO, CHECK, SPIN, and the
    // first match wins.
    a_gr->editLink.add([this, col](int, int row) {
        QcGrid::EditLink link;
        QcGridModel& m = *a_gr->model();
        const QString edit = m.cellText(col("EDIT_KIND"), row).toUpper();
        const QString cfg = m.cellText(col("CFG_CD"), row);
        try {
            if (edit.contains("COMBO")) {
                // The stored choices of the ODBC name option are rebuilt from this workstation's
                // names before they are read below; the other order would show the old list. The
                // option is matched by either of its names, and the size test guards the index
                // into m_cfgNames.
                if (row < m_cfgNames.size() &&
                    (m_cfgNames[row] == QStringLiteral("출하데이타연동ODBC명") ||
                     m.cellText(col("DIS_CFG_NM"), row) == QStringLiteral("출하데이타연동ODBC명")))
                    ConfigOptions_RebuildOdbcChoices(db(), cfg, valueOf(QStringLiteral("출하데이타연동")) == "SQL",
                                                     dataSourceNames());
                const qcdb::RowSet rs = ConfigOptions_Choices(db(), cfg);
                QList<QStringList> rows;
                // Each choice is a row of three texts, matching the three numbers passed to
                // setChoices.
                for (int i = 0; i < rs.size(); ++i)
                    rows << QStringList{rs.text(i, "CB_F1"), rs.text(i, "CB_F2"), rs.text(i, "CB_F3")};
                CCombo2->setChoices(rows, {400, 100, 100});
                link.widget = CCombo2;
                link.setText = [this](const QString& t) { CCombo2->setValue(t); };
                link.text = [this] { return CCombo2->value(); };
            } else if (edit.contains("CHECK")) {
                CheckListEdit1->setChoices(ConfigOptions_ChoiceValues(db(), cfg));
                link = OptionEditor_Link(CheckListEdit1);
            } else if (edit.contains("SPIN")) {
                OptionEditor_SetBounds(SpinEdit, m.cellText(col("MAX_VAL"), row), m.cellText(col("MIN_VAL"), row),
                                       m.cellText(col("STEP"), row));
                link = OptionEditor_Link(SpinEdit);
            }
        } catch (const qcdb::DbError& e) {
            // A database error is reported here and goes no further into the grid; the link is
            // then returned as far as it was filled, without a widget if the choices could not be
            // read.
            MessageBox::info(this, e.text());
        }
        return link;
    });
    // Used for its side effect: when the trend option's value is accepted, its dependent rows
    // follow. It returns true for every value, so it refuses nothing.
    a_gr->cellValidate.add([this, col](int c, int row, QString& value) {
        if (c == col("CFG_VAL") && a_gr->model()->cellText(col("CFG_CD"), row) == "0000000260")
            setDependentFromValue(value);
        return true;
    });
    // The mark is what QSave goes by; a row without it is not written.
    connect(a_gr, &QcGrid::cellChanged, this, [this](int, int row) { a_gr->model()->setChangedMark(row, true); });
    // Taking a choice completes the edit at once.
    connect(CCombo2, QOverload<int>::of(&QComboBox::activated), this, [this] {
        // The commit is tied to an open edit, since the combo is shared and commitEdit has nothing
        // to complete otherwise.
        if (a_gr->isEditing())
            a_gr->commitEdit();
    });
    // Taking an entry would close the list, so it is opened again and several entries can be
    // ticked in one go.
    connect(CheckListEdit1, QOverload<int>::of(&QComboBox::activated), this, [this] { CheckListEdit1->showPopup(); });
    // Shows or hides the trend rows while the choice is still being made, before the value is
    // committed. The isEditing test keeps text changes outside an edit from touching the rows.
    connect(CCombo2, &QComboBox::currentTextChanged, this, [this, col](const QString& text) {
        QcGridModel& m = *a_gr->model();
        if (a_gr->isEditing() && m.cellText(col("CFG_CD"), m.currentRow()) == "0000000260")
            setTrendRows(!text.contains(QStringLiteral("추세선적용안함")));
    });
    // The whole current row is aqua, over the grey.
    gridHooks::currentRowMarked(*a_gr);
    connect(a_gr, &QcGrid::ellipsisClicked, this, [this] { Btn_SubClick(); });
    connect(a_gr->model(), &QcGridModel::currentCellChanged, this, [this](int, int row) {
        // Moving between columns of one row keeps the folder panel open; it closes only when the
        // row changes, because the panel belongs to the folder option's row.
        if (row != m_lastRow)
            PageControl1->setVisible(false);
        m_lastRow = row;
    });
}

bool TFB_BSCONFIG::isProgramKind(int row) const
{
    return a_gr->model()->cellText(Grid_ColByName(*a_gr->model(), "CFG_KIND"), row) == kProgram;
}

// Matches CFG_NM, kept in m_cfgNames outside the grid, or the displayed name, and returns the
// first row that fits. The search starts at 1 because row 0 holds the captions; -1 means no such
// option is listed.
int TFB_BSCONFIG::rowOf(const QString& optionName) const
{
    QcGridModel& m = *a_gr->model();
    const int dis = Grid_ColByName(m, "DIS_CFG_NM");
    for (int r = 1; r < m.rowCount(); ++r)
        if ((r < m_cfgNames.size() && m_cfgNames[r] == optionName) || m.cellText(dis, r) == optionName)
            return r;
    return -1;
}

// Finds by code instead of name, with the same start at row 1 and the same -1 when nothing fits.
int TFB_BSCONFIG::rowOfCode(const QString& cfgCd) const
{
    QcGridModel& m = *a_gr->model();
    const int c = Grid_ColByName(m, "CFG_CD");
    for (int r = 1; r < m.rowCount(); ++r)
        if (m.cellText(c, r) == cfgCd)
            return r;
    return -1;
}

// Reads the grid, not the database, so a value typed but not yet saved already counts. An option
// that is not listed and one with a blank value both give an empty text.
QString TFB_BSCONFIG::valueOf(const QString& optionName) const
{
    const int r = rowOf(optionName);
    return r < 0 ? QString() : a_gr->model()->cellText(Grid_ColByName(*a_gr->model(), "CFG_VAL"), r);
}

// Hides a row by giving it height 0, so it keeps its place, its value and its changed mark, and
// QSave still writes it if it was edited. Codes missing from the current list are skipped.
void TFB_BSCONFIG::setTrendRows(bool visible)
{
    for (const QString& cfg : kTrendRows) {
        const int r = rowOfCode(cfg);
        if (r > 0)
            a_gr->model()->setRowHeight(r, visible ? 21 : 0);
    }
}

// Any value other than the exact text for no trend line shows the rows, an empty one included.
void TFB_BSCONFIG::setDependentFromValue(const QString& value)
{
    setTrendRows(value != QStringLiteral("추세선적용안함"));
}

// Rebuilds the grid from the database, at opening, after entering administrator mode and as the
// reload of a save. Whatever was typed and not saved is dropped.
void TFB_BSCONFIG::FormShow()
{
    PageControl1->setVisible(false);
    QcGridModel& g = *a_gr->model();
    // An open editor belongs to a cell that is about to be cleared, so the edit is given up first.
    if (a_gr->isEditing())
        a_gr->cancelEdit();
    g.beginUpdate();
    g.clear();
    g.unhideAll();
    setCaptionRow(g, kColumns, kConfigCaptions);
    // One entry for the caption row and one for the first data row, which is there before any
    // option is added. The list must keep one entry per grid row, since rowOf uses the row number
    // as its index.
    m_cfgNames = QStringList{QString(), QString()};
    g.endUpdate();

    // Stamps of the previous load must not vouch for the values read now.
    m_stamps.clear();
    const qcdb::RowSet defs = ConfigOptions_List(db(), MyBuMunCode, MySubsiteCd, MyModuleCd, CallProgCd, m_admin);
    bool trend = false;
    g.beginUpdate();
    for (int i = 0; i < defs.size(); ++i) {
        // The first option takes the existing row 1 and later ones add a row. With three options
        // the rows are 1, 2 and 3, and m_cfgNames grows from two entries to four.
        int row = 1;
        if (i > 0) {
            g.addRow();
            m_cfgNames << QString();
            row = g.rowCount() - 1;
        }
        // This also copies the definition's own CFG_VAL; the value of the site or material
        // replaces it further down.
        for (int c = 0; c < kColumns.size(); ++c)
            g.setCellText(c, row, defs.text(i, kColumns[c]));
        m_cfgNames[row] = defs.text(i, "CFG_NM");
        const QString cfg = defs.text(i, "CFG_CD");
        const QString name = defs.text(i, "DIS_CFG_NM").trimmed();
        QString value;
        // What the value's row holds is taken before the value is read: a change stored in between is one the save
        // stops at.
        if (defs.text(i, "CFG_KIND") != QStringLiteral("자재그룹")) {
            // The stamp is filed under the option code, the key by which QSave lists its changed
            // rows.
            m_stamps.take(db(), cfg, name, ConfigOptions_SiteParts(MyBuMunCode, MySubsiteCd, cfg));
            value = ConfigOptions_SiteValue(db(), MyBuMunCode, MySubsiteCd, cfg);
        } else if (!perMaterial()) {
            // No stamp is taken here, as there is no single value to save; the button to the
            // per-material dialog appears as soon as one such option is listed.
            value = kPerMaterial;
            Btn_Sub->setVisible(true);
        } else {
            m_stamps.take(db(), cfg, name, ConfigOptions_ItemParts(MyBuMunCode, MySubsiteCd, cfg, CallItemCd));
            value = ConfigOptions_ItemValue(db(), MyBuMunCode, MySubsiteCd, cfg, CallItemCd);
        }
        g.setCellText(Grid_ColByName(g, "CFG_VAL"), row, value);
        if (cfg == "0000000260" && value == QStringLiteral("추세선적용"))
            trend = true;
    }
    // Columns fitted to their contents: the option name a little wider, the value wide, the rest hidden.
    const QFontMetrics fm(a_gr->font());
    int nameWidth = fm.horizontalAdvance(kConfigCaptions[1]) + 8;
    const int dis = Grid_ColByName(g, "DIS_CFG_NM");
    for (int r = 0; r < g.rowCount(); ++r)
        nameWidth = qMax(nameWidth, fm.horizontalAdvance(g.cellText(dis, r)) + 8);
    // Every column is set to width 0 and two are then widened. The hidden ones still hold the
    // code, kind and bounds that the editors and QSave read.
    for (int c = 0; c < g.colCount(); ++c)
        g.setColWidth(c, 0);
    // The widest name plus 8 pixels gets another five percent: 200 becomes 210.
    g.setColWidth(dis, int(nameWidth * 1.05));
    g.setColWidth(Grid_ColByName(g, "CFG_VAL"), 400);
    g.endUpdate();

    Lbl_ItemName->clear();
    if (perMaterial()) {
        Btn_Sub->setVisible(false);
        SpeedButton7->setText(QStringLiteral("돌아가기"));
        Lbl_ItemName->setText(QStringLiteral("규격명:") +
                              ConfigOptions_ItemName(db(), MyBuMunCode, MySubsiteCd, CallItemCd));
    }
    // Done after all rows are in, because the dependent rows are found by code and may come later
    // in the list than option 0000000260. A missing or blank trend option leaves them hidden as
    // well.
    if (!trend)
        setTrendRows(false);
    g.setCurrentCell(Grid_ColByName(g, "CFG_VAL"), 1);
}

// Sorts the marked rows into site values and material values and writes them through checkedSave,
// which gets the stamps, the changed codes, the write and the reload. saveChanges counts only the
// returned text "성공" as saved.
QString TFB_BSCONFIG::QSave()
{
    Hint.clear();
    a_gr->setFocus();
    // The value still in the editor has to reach the grid before the rows are gathered. If it is
    // refused, nothing is written and the empty result counts as not saved.
    if (a_gr->isEditing() && !a_gr->commitEdit())
        return QString();
    QcGridModel& g = *a_gr->model();
    const int cCd = Grid_ColByName(g, "CFG_CD"), cVal = Grid_ColByName(g, "CFG_VAL"),
              cKind = Grid_ColByName(g, "CFG_KIND");
    // addRow below gives its values in the order of these column names.
    SaveTable site({"부문코드", "SUBSITE_CD", "CFG_CD", "CFG_VAL"});
    SaveTable item({"부문코드", "SUBSITE_CD", "CFG_CD", "CFG_VAL", "ITEM_CD"});
    QStringList changed;
    for (int r = 1; r < g.rowCount(); ++r) {
        if (!g.changedMark(r) || g.cellText(cCd, r).isEmpty())
            continue;
        changed << g.cellText(cCd, r).trimmed();
        if (g.cellText(cKind, r) == kProgram)
            site.addRow({MyBuMunCode, MySubsiteCd, g.cellText(cCd, r), g.cellText(cVal, r)});
        else if (g.cellText(cKind, r) == QStringLiteral("자재그룹"))
            item.addRow(
                {MyBuMunCode, MySubsiteCd, g.cellText(cCd, r), g.cellText(cVal, r), QString::number(CallItemCd)});
    }
    // The site's values and the material's are one write.
    const std::optional<SaveOutcome> outcome = checkedSave(
        m_stamps, changed,
        [&] {
            SaveOutcome out = runSave(site, "QM_BSCONFIG_SITE_UDT_01", "QM_BSCONFIG_SITE");
            // The material's values follow only when the site's write ran and returned 0, so a
            // failure of the first is the outcome reported. In ordinary mode the second write is
            // left out.
            if (out.ran && out.returnValue == 0 && perMaterial())
                out = runSave(item, "QM_BSCONFIG_ITEMG_SITE_UDT_01", "QM_BSCONFIG_ITEMG_SITE");
            return out;
        },
        [this] { FormShow(); });
    return checkedSaveStatus(outcome, g);
}

// Serves both the tool button and the ellipsis in the cell, and acts on the current row: the
// folder option opens the FTP browser, a program option gets a message, and a material-group
// option opens the dialog with the values of all its materials.
void TFB_BSCONFIG::Btn_SubClick()
{
    QcGridModel& g = *a_gr->model();
    const int row = g.currentRow();
    if (row < 1)
        return;
    if (g.cellText(Grid_ColByName(g, "DIS_CFG_NM"), row) == kFolderOption) {
        // Host and port are the grid's present values, so they can be tried before they are saved.
        const QString host = valueOf(kFtpHost).trimmed(), port = valueOf(kFtpPort).trimmed();
        if (host.isEmpty() || port.isEmpty())
            return;
        bool okPort = false;
        const int portNo = port.toInt(&okPort);
        if (!okPort) {
            MessageBox::info(this,
                             QStringLiteral("'") + port + QStringLiteral("' 은(는) 올바른 포트 번호가 아닙니다."));
            return;
        }
        // Any earlier session is closed first, since the host, port or login may have changed
        // since the last browse.
        m_ftp.disconnect();
        QString error;
        if (!m_ftp.useStoredLogin(IniPath, &error)) {
            MessageBox::info(this, error);
            return;
        }
        PageControl1->setVisible(true);
        PageControl1->setCurrentWidget(TabSheet2);
        // Set after the stored login is loaded, so the connection goes to the server named in the
        // grid.
        m_ftp.host = host;
        m_ftp.port = portNo;
        if (!m_ftp.connectToHost(&error)) {
            MessageBox::info(this, error); // what outcome, in Korean, then the server's own text
            return;
        }
        // Browsing starts at the root folder.
        ChageDir(QStringLiteral("\\"));
        return;
    }
    if (isProgramKind(row)) {
        MessageBox::info(this, QStringLiteral("자재그룹만 수정가능 합니다."));
        return;
    }
    auto* sub = new TFB_BSCONFIG_ITEMG(this);
    // The dialog reads its context when it is shown, so every field is set before exec.
    sub->MyModuleCd = MyModuleCd;
    sub->MyBuMunCode = MyBuMunCode;
    sub->MySubsiteCd = MySubsiteCd;
    sub->MySubsiteNm = MySubsiteNm;
    sub->MyProductCd = MyProductCd;
    sub->MyTitle = QStringLiteral("자재별 옵션설정");
    sub->CallProgCd = CallProgCd;
    sub->CallCfgCd = g.cellText(Grid_ColByName(g, "CFG_CD"), row);
    // In ordinary mode this is 0 and the dialog selects no particular material.
    sub->CallItemCd = CallItemCd;
    sub->exec();
    delete sub;
}

// Changes the folder and fills grid and list in step, with folders only, as files cannot be
// chosen. The listing follows even when the change fails, and shows whatever folder the client is
// then in; the result tells whether the change worked.
bool TFB_BSCONFIG::ChageDir(const QString& folder)
{
    QcGridModel& c = *c_gr->model();
    c.clear();
    c.setColCount(kDirColumns.size());
    c.setRowCount(1);
    // Without caption rows the first folder sits in row 0, the same number as its line in the list
    // box.
    c.setFixedRows(0);
    c.setFixedCols(0);
    c.setColumnHeaders(kDirColumns);
    DirectoryListBox->clear();
    const bool changed = m_ftp.changeDir(folder);
    CurrentDirEdit->setText(m_ftp.currentDir());
    QString error;
    const QList<FtpEntry> entries = m_ftp.list(&error);
    int row = 0;
    for (const FtpEntry& e : entries) {
        if (!e.isDir)
            continue;
        // The grid starts with one row, which the first folder takes; each further folder adds
        // one. Counting rows separately from entries leaves no gaps for the files skipped.
        if (row >= c.rowCount())
            c.addRow();
        c.setCellText(0, row, e.name);
        c.setCellText(1, row, QString::number(e.size));
        c.setCellText(2, row, QStringLiteral("Directory"));
        c.setCellText(3, row, e.modified.toString(QStringLiteral("MM/dd/yyyy hh:mm")));
        c.setCellText(4, row, e.group);
        c.setCellText(5, row, e.owner);
        c.setCellText(6, row, e.permissions);
        DirectoryListBox->addItem(e.name);
        ++row;
    }
    return changed;
}

// Puts the chosen folder into the option's value cell and marks the row. Nothing is written to the
// database until QSave.
void TFB_BSCONFIG::Button1Click()
{
    const int r = rowOf(kFolderOption);
    if (r < 0)
        return;
    a_gr->model()->setCellText(Grid_ColByName(*a_gr->model(), "CFG_VAL"), r, CurrentDirEdit->text());
    a_gr->model()->setChangedMark(r, true);
}

void TFB_BSCONFIG::Edit_MenuItemClick()
{
    TFPW pw(this);
    pw.Hint.clear();
    if (pw.exec() != QDialog::Accepted)
        return;
    if (pw.Password->text() != QStringLiteral("qolbinxaz")) {
        MessageBox::info(this, QStringLiteral("암호가 일치하지 않습니다."));
        return;
    }
    // Set before the reload because FormShow passes it on when it asks for the list of options.
    m_admin = true;
    Edit_MenuItem->setChecked(true);
    guarded([this] { FormShow(); });
}

void TFB_BSCONFIG::contextMenuEvent(QContextMenuEvent* e)
{
    PopupMenu1->popup(e->globalPos());
}

void TFB_BSCONFIG::closeEvent(QCloseEvent* e)
{
    a_gr->setFocus();
    TFmProgram::closeEvent(e);
}

// The new form takes over the caller's context, and the caller's program id selects the options to
// list.
void TFB_BSCONFIG::OpenFor(TFmProgram* form, int itemCd)
{
    auto* cfg = new TFB_BSCONFIG(form);
    // Deletes the form however this function is left, by a normal return or by an exception from
    // the dialog.
    auto free = qScopeGuard([cfg] { delete cfg; });
    cfg->MyModuleCd = form->MyModuleCd;
    cfg->MyBuMunCode = form->MyBuMunCode;
    cfg->MySubsiteCd = form->MySubsiteCd;
    cfg->MySubsiteNm = form->MySubsiteNm;
    cfg->MyProductCd = form->MyProductCd;
    cfg->MyCallProgramId = form->MyProgramId;
    cfg->CallProgCd = form->MyProgramId;
    // Must be set before the dialog runs, since a value above 0 turns on the per-material mode
    // that FormShow loads by.
    cfg->CallItemCd = itemCd;
    ExecDialog(cfg);
}
