/*
 * Sends the mixes of one design to a batching controller or a transfer file and, for two
 * controller kinds, opens the controller's own table on a second page. The caller sets the
 * transfer type and the design number before showing the dialog; firstShown then lays out the
 * grids, loads rows and format, and brings the saved settings into the controls. From there the
 * controls are the working state: sendRows, sendFormat and sendSettings copy them into plain
 * values for sendMixes. Controller_Open fills the second page, whose model and connection belong
 * to ControllerPage. Closing goes through storeOnClose, which saves format and settings.
 */
#include "mixdesign/table/PAS_QCG_0002_01_JUNSONG.h"

#include "framework/DialogSave.h"
#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "mixdesign/table/core/MixSendController.h"
#include "mixdesign/table/core/MixSendFormat.h"
#include "mixdesign/table/core/MixSendSettings.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "widgets/QcGrid.h"

#include <QApplication>
#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QSqlError>
#include <QSqlRecord>
#include <QSqlTableModel>
#include <QStackedWidget>
#include <QStandardItemModel>
#include <QStyledItemDelegate>
#include <QTabBar>
#include <QTableView>
#include <QTimer>
#include <QVBoxLayout>

using namespace Qt::StringLiterals;
using namespace mixdesign;

namespace {

const QColor kChoiceColour(255, 255, 221);
const QString kError = u"오류"_s;

// The column order of the transfer grid, shared by layout, load and sendRows, which use the list
// index directly as grid column. The empty first name stands for the fixed column.
QStringList transferColumns()
{
    return QStringList{QString(), u"전송"_s} + sendColumns() + QStringList{u"SERKE_NO"_s};
}

// The controller grid's cells: setmixer's A1-A4 shown with two decimals; Enter posts the field and moves right.
class ControllerDelegate : public QStyledItemDelegate
{
public:
    ControllerDelegate(QTableView* view, std::function<bool(int col)> twoDecimals)
        : QStyledItemDelegate(view), m_view(view), m_twoDecimals(std::move(twoDecimals))
    {}
    void initStyleOption(QStyleOptionViewItem* option, const QModelIndex& index) const override
    {
        // The base class fills option->text, so it has to run first. Only the display changes: 1.5
        // is drawn as 1.50 while the model keeps its value, and text that is not a number stays as
        // it is.
        QStyledItemDelegate::initStyleOption(option, index);
        if (m_twoDecimals && m_twoDecimals(index.column())) {
            bool ok = false;
            const double v = index.data().toString().toDouble(&ok);
            if (ok)
                option->text = QString::asprintf("%.2f", v);
        }
    }

protected:
    // Enter posts the field and moves to the next column; the editor ends.
    bool eventFilter(QObject* object, QEvent* event) override
    {
        if (event->type() == QEvent::KeyPress) {
            const int key = static_cast<QKeyEvent*>(event)->key();
            if (key == Qt::Key_Return || key == Qt::Key_Enter) {
                auto* editor = qobject_cast<QWidget*>(object);
                emit commitData(editor);
                // NoHint keeps the view from choosing a next cell itself; the step to the right is
                // made below.
                emit closeEditor(editor, QAbstractItemDelegate::NoHint);
                // The step waits for the event loop, when the editor has closed and the posted
                // value is through. In the last column the current cell stays. With the view as
                // context, the call is dropped if the view is gone by then.
                QTimer::singleShot(0, m_view, [v = m_view] {
                    const QModelIndex i = v->currentIndex();
                    if (i.isValid() && i.column() + 1 < v->model()->columnCount())
                        v->setCurrentIndex(i.siblingAtColumn(i.column() + 1));
                });
                // The key counts as handled here, so neither the base class nor the dialog reacts
                // to Enter a second time.
                return true;
            }
        }
        return QStyledItemDelegate::eventFilter(object, event);
    }

private:
    QTableView* m_view;
    std::function<bool(int col)> m_twoDecimals;
};

} // namespace

namespace mixdesign {

// The controller's table shown on the second page: setmixer of the 새한디지탈 controller's MySQL database, or formula
// of a 무한4000 controller's SQLite file (both edited in place, each change written at once) or Access file (shown).
class ControllerPage
{
public:
    std::unique_ptr<qcdb::QcDatabase> ownDb; // the SQLite file's connection
    // Declared after ownDb and so destroyed before it: a model must not outlive the connection it
    // queries.
    std::unique_ptr<QAbstractItemModel> model;
    QString keyColumn;            // sno or code
    bool reopenAfterEdit = false; // setmixer: reread and reposition after every posted change
    // The order matters: the view lets go of the model, then the model goes, then the connection
    // under it. The empty keyColumn also makes the two-decimals test answer false before it
    // touches the view's model, which is now null.
    void clear(QTableView* view)
    {
        view->setModel(nullptr);
        model.reset();
        ownDb.reset();
        keyColumn.clear();
        reopenAfterEdit = false;
    }
    // Looks a column up by its header text regardless of case, and gives -1 when there is no model
    // or no such column.
    int columnOf(const QString& name) const
    {
        if (!model)
            return -1;
        for (int c = 0; c < model->columnCount(); ++c)
            if (model->headerData(c, Qt::Horizontal).toString().compare(name, Qt::CaseInsensitive) == 0)
                return c;
        return -1;
    }
    // Finds the first row whose key matches, ignoring case and outer blanks, so " a12 " finds A12.
    // It sees only rows already in the model, which is why Controller_Open fetches the whole
    // table.
    int rowOf(const QString& key) const
    {
        const int c = columnOf(keyColumn);
        if (c < 0)
            return -1;
        for (int r = 0; r < model->rowCount(); ++r)
            if (model->index(r, c).data().toString().trimmed().compare(key.trimmed(), Qt::CaseInsensitive) == 0)
                return r;
        return -1;
    }
};

} // namespace mixdesign

// The page object exists before buildUi because the delegate created there reads it while
// painting.
TFQCG_0002_01_JUNSONG::TFQCG_0002_01_JUNSONG(QWidget* parent)
    : TFmProgram(parent), m_controller(std::make_unique<ControllerPage>())
{
    setObjectName(u"TFQCG_0002_01_JUNSONG"_s);
    setWindowTitle(u"배합비전송"_s);
    buildUi();
}

// The model belongs to m_controller, which is destroyed before the base class deletes the child
// widgets. The view therefore gives the model up first.
TFQCG_0002_01_JUNSONG::~TFQCG_0002_01_JUNSONG()
{
    if (DBGrid2 != nullptr)
        DBGrid2->setModel(nullptr);
}

namespace {

template <typename W> W* named(W* w, const QString& name)
{
    w->setObjectName(name);
    return w;
}

// These labels are never shown to the user by this dialog; their text holds settings that
// settingsToControls or the layout writes and sendSettings reads.
QLabel* hiddenLabel(const QString& name, QWidget* parent)
{
    auto* l = named(new QLabel(parent), name);
    l->hide();
    return l;
}

} // namespace

void TFQCG_0002_01_JUNSONG::buildUi()
{
    resize(1180, 680);
    auto* lay = new QVBoxLayout(this);

    auto* tools = new QHBoxLayout;
    SpeedButton21 = named(new QPushButton(u"배합전송"_s, this), u"SpeedButton21"_s);
    SpeedButton1 = named(new QPushButton(u"경로설정"_s, this), u"SpeedButton1"_s);
    CloseButton = named(new QPushButton(u"닫기"_s, this), u"CloseButton"_s);
    // Without this, Enter in the search field could also press a button, as a dialog makes its
    // push buttons automatic defaults.
    SpeedButton21->setAutoDefault(false);
    SpeedButton1->setAutoDefault(false);
    CloseButton->setAutoDefault(false);
    tools->addWidget(SpeedButton21);
    tools->addWidget(SpeedButton1);
    tools->addWidget(CloseButton);

    Nubel_Panel = named(new QWidget(this), u"Nubel_Panel"_s);
    auto* nubel = new QHBoxLayout(Nubel_Panel);
    nubel->setContentsMargins(12, 0, 0, 0);
    BpNoCombo = named(new QComboBox(Nubel_Panel), u"BpNoCombo"_s);
    BpNoCombo->addItems({u"A"_s, u"B"_s, u"C"_s});
    BpGubunCombo = named(new QComboBox(Nubel_Panel), u"BpGubunCombo"_s);
    for (int i = 0; i <= 6; ++i)
        BpGubunCombo->addItem(QString::number(i));
    Plant_CodeCombo = named(new QComboBox(Nubel_Panel), u"Plant_CodeCombo"_s);
    // Editable, so that a saved company code stays in the box even when the list of known codes
    // lacks it.
    Plant_CodeCombo->setEditable(true);
    Plant_CodeCombo->setMinimumWidth(160);
    Label_Gubun = named(new QLabel(u"구분"_s, Nubel_Panel), u"Label_Gubun"_s);
    Label_PlantCode = named(new QLabel(u"회사코드"_s, Nubel_Panel), u"Label_PlantCode"_s);
    nubel->addWidget(new QLabel(u"BpNo"_s, Nubel_Panel));
    nubel->addWidget(BpNoCombo);
    nubel->addWidget(Label_Gubun);
    nubel->addWidget(BpGubunCombo);
    nubel->addWidget(Label_PlantCode);
    nubel->addWidget(Plant_CodeCombo);
    tools->addWidget(Nubel_Panel);
    tools->addStretch();
    lay->addLayout(tools);

    auto* path = new QHBoxLayout;
    auto* formatTab = new QLabel(u"전송포맷"_s, this);
    formatTab->setStyleSheet(u"font-weight: bold; padding: 2px 10px; border: 1px solid #a0a0a0;"_s);
    path->addWidget(formatTab);
    // Named because settingsToControls finds this caption by name to show or hide it with the
    // path.
    auto* pathCaption = named(new QLabel(u"전송경로:"_s, this), u"Label_JusongPath"_s);
    path->addWidget(pathCaption);
    JusongPathLabel = named(new QLabel(this), u"JusongPathLabel"_s);
    path->addWidget(JusongPathLabel, 1);
    JusongPathLabel2 = hiddenLabel(u"JusongPathLabel2"_s, this);
    DbAliasLabel = hiddenLabel(u"DbAliasLabel"_s, this);
    DbFileNameLabel = hiddenLabel(u"DbFileNameLabel"_s, this);
    JusongTypeLabel = hiddenLabel(u"JusongTypeLabel"_s, this);
    ChulhaDataTypeLabel = hiddenLabel(u"ChulhaDataTypeLabel"_s, this);
    lay->addLayout(path);

    item_kijun_gr = new QcGrid(u"item_kijun_gr"_s, this);
    lay->addWidget(item_kijun_gr);

    MsgPanel = named(new QWidget(this), u"MsgPanel"_s);
    auto* msg = new QHBoxLayout(MsgPanel);
    MsgLabel = named(new QLabel(MsgPanel), u"MsgLabel"_s);
    MsgLabel->setStyleSheet(u"font-weight: bold; color: #003399;"_s);
    msg->addWidget(MsgLabel);
    MsgPanel->hide();
    lay->addWidget(MsgPanel);

    auto* line = new QHBoxLayout;
    AdvTabSet1 = named(new QTabBar(this), u"AdvTabSet1"_s);
    // The tabs stand in the order of the pages below, since AdvTabSet1Change uses the tab index as
    // page index.
    AdvTabSet1->addTab(u"배 합 표"_s);
    AdvTabSet1->addTab(u"판넬배합표"_s);
    line->addWidget(AdvTabSet1);
    Tbl_JunSong_Chk = named(new QCheckBox(u"전체선택"_s, this), u"Tbl_JunSong_Chk"_s);
    line->addWidget(Tbl_JunSong_Chk);
    line->addWidget(new QLabel(u"설계코드찾기"_s, this));
    Edit1 = named(new QLineEdit(this), u"Edit1"_s);
    Edit1->setMaximumWidth(100);
    line->addWidget(Edit1);
    line->addWidget(new QLabel(u"강도전송기준"_s, this));
    KangdoKijunCombo = named(new QComboBox(this), u"KangdoKijunCombo"_s);
    // Settings and sending use the index of these items and of the slump items, not their text, so
    // their order must stay as it is.
    KangdoKijunCombo->addItems({u"변환안함"_s, u"180 로변환"_s, u"18.0 로변환"_s, u"018 로변환"_s});
    line->addWidget(KangdoKijunCombo);
    line->addWidget(new QLabel(u"슬럼프전송기준"_s, this));
    SlumpKijunCombo = named(new QComboBox(this), u"SlumpKijunCombo"_s);
    SlumpKijunCombo->addItems({u"변환안함"_s, u"08 로변환"_s, u"8 로변환"_s, u"080 로변환"_s});
    line->addWidget(SlumpKijunCombo);
    line->addStretch();
    lay->addLayout(line);

    PageControl1 = named(new QStackedWidget(this), u"PageControl1"_s);
    sb_table_in_gr = new QcGrid(u"sb_table_in_gr"_s, PageControl1);
    DBGrid2 = named(new QTableView(PageControl1), u"DBGrid2"_s);
    // A key column of sno marks the setmixer table. That test comes first because without an open
    // table the view has no model to ask for a header.
    DBGrid2->setItemDelegate(new ControllerDelegate(DBGrid2, [this](int col) {
        if (m_controller->keyColumn != u"sno")
            return false;
        const QString name = DBGrid2->model()->headerData(col, Qt::Horizontal).toString().toUpper();
        return name == u"A1" || name == u"A2" || name == u"A3" || name == u"A4";
    }));
    PageControl1->addWidget(sb_table_in_gr);
    PageControl1->addWidget(DBGrid2);
    lay->addWidget(PageControl1, 1);

    // The signals are connected after the boxes are filled. Adding the first item changes the
    // current index, and BpGubunComboChange would answer that by saving settings before they were
    // read.
    connect(SpeedButton21, &QPushButton::clicked, this, &TFQCG_0002_01_JUNSONG::SpeedButton21Click);
    connect(SpeedButton1, &QPushButton::clicked, this, &TFQCG_0002_01_JUNSONG::SpeedButton1Click);
    connect(CloseButton, &QPushButton::clicked, this, &QDialog::reject);
    connect(Tbl_JunSong_Chk, &QCheckBox::clicked, this, &TFQCG_0002_01_JUNSONG::Tbl_JunSong_ChkClick);
    connect(Edit1, &QLineEdit::returnPressed, this, &TFQCG_0002_01_JUNSONG::Edit1KeyDown);
    connect(AdvTabSet1, &QTabBar::currentChanged, this, &TFQCG_0002_01_JUNSONG::AdvTabSet1Change);
    connect(BpNoCombo, &QComboBox::currentIndexChanged, this, &TFQCG_0002_01_JUNSONG::BpNoComboChange);
    connect(BpGubunCombo, &QComboBox::currentIndexChanged, this, &TFQCG_0002_01_JUNSONG::BpGubunComboChange);
}

// The hidden label is where the type is kept, and firstShown takes its choice of controls from it.
void TFQCG_0002_01_JUNSONG::setTransferType(const QString& type)
{
    JusongTypeLabel->setText(type);
}

QString TFQCG_0002_01_JUNSONG::transferType() const
{
    return JusongTypeLabel->text();
}

void TFQCG_0002_01_JUNSONG::setDesignNumber(const QString& serkeNo)
{
    m_serkeNo = serkeNo;
}

QString TFQCG_0002_01_JUNSONG::programFolder() const
{
    return ExePath;
}

// ---- FormShow

void TFQCG_0002_01_JUNSONG::firstShown()
{
    // Format_Layout writes the defaults that Format_Load then overlays with the stored format, and
    // Transfer_Layout builds the columns that Transfer_Load fills by name. The settings follow, as
    // they decide whether the dialog can be used.
    const QString type = transferType();
    Format_Layout();
    Transfer_Layout();
    Transfer_Load();
    Format_Load();
    PageControl1->setCurrentIndex(0);
    AdvTabSet1->setCurrentIndex(0);
    const bool reachable = JunSong_Setting(u"불러오기"_s);
    // Queued, so that the dialog closes after this first showing has finished and not in the
    // middle of it.
    if (!reachable)
        QMetaObject::invokeMethod(this, &QDialog::reject, Qt::QueuedConnection);
    Nubel_Panel->setVisible(junSongIsController(type));
    Label_PlantCode->setVisible(junSongIsNubel(type));
    Plant_CodeCombo->setVisible(junSongIsNubel(type));
    Label_Gubun->setVisible(!junSongIsMuhan(type));
    BpGubunCombo->setVisible(!junSongIsMuhan(type));
    // Without its database the dialog closes: its message is the one the user reads (the company list of a missing
    // alias would only fail a second time).
    if (reachable && junSongIsNubel(type)) {
        QStringList codes;
        QString error;
        if (Nubel_PlantCodes(TERPSetData::aliasFilePath(), DbAliasLabel->text(), &codes, &error)) {
            // clear() also empties the edit field, so the code loaded from the settings is noted
            // and put back after the list is filled.
            const QString keep = Plant_CodeCombo->currentText();
            Plant_CodeCombo->clear();
            Plant_CodeCombo->addItems(codes);
            Plant_CodeCombo->setCurrentText(keep);
        } else {
            MessageBox::show(this, error, kError, MessageBox::Buttons::Ok, 0, MessageBox::Icon::Warning);
        }
    }
    const bool panel = junSongIsSehan(type) || junSongIsMuhan(type);
    AdvTabSet1->setTabVisible(1, panel);
    // Called directly, as the box may not have changed: it reads the settings of the selected BpNo
    // and opens the controller's table.
    if (panel && reachable)
        BpNoComboChange();
}

void TFQCG_0002_01_JUNSONG::Format_Layout()
{
    // Read first, because the default format further down depends on both this option and the
    // transfer type.
    ChulhaDataTypeLabel->setText(JunSong_SiteOption(db(), MyBuMunCode, MySubsiteCd, u"출하데이타연동"_s).trimmed());
    QcGridModel& g = *item_kijun_gr->model();
    Grid_StdLook(g);
    const QStringList cols = sendColumns();
    // Two columns stand before the send columns, the fixed edge and the row label, so send column
    // i sits at i + 2. Row 1 holds the symbols and row 2 the widths.
    g.setColCount(int(cols.size()) + 2);
    g.setRowCount(3);
    g.setFixedRows(1);
    g.setFixedCols(2);
    g.setColumnHeaders(QStringList{QString(), u"GUBUN"_s} + cols);
    g.setRowHeaders({QString(), kSendSymbolRow, kSendWidthRow});
    g.setColWidth(0, 18);
    g.setColWidth(1, 60);
    g.setCellText(1, 0, u"구분"_s);
    g.setCellText(1, 1, kSendSymbolRow);
    g.setCellText(1, 2, kSendWidthRow);
    for (int i = 0; i < cols.size(); ++i) {
        const int c = i + 2;
        g.setCellText(c, 0, sendColumnCaption(cols[i]));
        // A slot column or TOTAL is 50 wide, BEAHAPBI 100 and the others 62.
        g.setColWidth(c, sendIsSlotColumn(cols[i]) || cols[i] == u"TOTAL" ? 50 : cols[i] == u"BEAHAPBI" ? 100 : 62);
    }
    for (int c = 0; c < g.colCount(); ++c)
        for (int r = 0; r < g.rowCount(); ++r) {
            g.setAlignment(c, r, Qt::AlignCenter);
            g.setCellTag(c, r, 100);
        }
    const QString type = transferType();
    for (int i = 0; i < cols.size(); ++i) {
        const int c = i + 2;
        // A slot's symbol is picked from the choices for this transfer type, while the other
        // columns take free text.
        if (sendIsSlotColumn(cols[i])) {
            g.setEditor(c, 1, GridEditor::ComboList, Format_SymbolChoices(type, cols[i]));
            g.setCellColor(c, 1, kChoiceColour);
        } else {
            g.setEditor(c, 1, GridEditor::Text);
        }
        g.setEditor(c, 2, GridEditor::Float);
    }
    g.options().editing = true;
    g.options().enterMoves = GridEnterMove::Right;
    // The space key opens a symbol's list.
    item_kijun_gr->keyDown.add([this](int& key, Qt::KeyboardModifiers) {
        // The key arrives by reference: turning space into F4 makes the grid open the list instead
        // of starting to type. It applies to slot columns in the symbol row; elsewhere space stays
        // a space.
        const QcGridModel& m = *item_kijun_gr->model();
        if (key == Qt::Key_Space && m.currentRow() == 1 && m.currentCol() >= 2 &&
            sendIsSlotColumn(sendColumns().value(m.currentCol() - 2)))
            key = Qt::Key_F4;
    });
    const SendFormat f = Format_Defaults(type, ChulhaDataTypeLabel->text());
    for (const QString& col : cols) {
        Grid_SetCellByCol(g, col, 1, f.symbol.value(col));
        Grid_SetCellByCol(g, col, 2, f.width.value(col));
    }
    Grid_SaveColWidths(g);
    // As high as its three rows, with the scroll bar that reaches the columns right of the window.
    item_kijun_gr->fitHeightToRows();
    item_kijun_gr->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    item_kijun_gr->setFixedHeight(item_kijun_gr->height() + item_kijun_gr->horizontalScrollBar()->sizeHint().height());
}

void TFQCG_0002_01_JUNSONG::Format_Load()
{
    QcGridModel& g = *item_kijun_gr->model();
    // Starts from what the grid holds, the defaults on first load, and lets Format_Apply work the
    // stored format into it. Run before Format_Layout it would find no columns.
    SendFormat f = sendFormat();
    Format_Apply(f, Format_Read(db(), MyBuMunCode, MySubsiteCd, MyProductCd));
    for (const QString& col : sendColumns()) {
        Grid_SetCellByCol(g, col, 1, f.symbol.value(col));
        Grid_SetCellByCol(g, col, 2, f.width.value(col));
    }
    for (int c = 2; c < g.colCount(); ++c)
        Grid_ShowColumn(g, c, true);
}

// The open cell is committed first because sendFormat reads the model. An empty text means
// success. A database error can also leave as an exception, which storeOnClose catches.
QString TFQCG_0002_01_JUNSONG::Format_Save()
{
    Grid_CommitEdit(*item_kijun_gr->model());
    return saveResult::text(Format_Store(db(), MyBuMunCode, MySubsiteCd, MyProductCd, sendFormat(), XmlPath));
}

void TFQCG_0002_01_JUNSONG::Transfer_Layout()
{
    QcGridModel& g = *sb_table_in_gr->model();
    Grid_StdLook(g);
    const QStringList cols = transferColumns();
    g.setColCount(int(cols.size()));
    g.setRowCount(2);
    g.setFixedRows(1);
    g.setFixedCols(1);
    g.setColumnHeaders(cols);
    for (int c = 0; c < cols.size(); ++c) {
        const QString& name = cols[c];
        QString caption = sendColumnCaption(name);
        if (name == u"전송")
            caption = u" 전송 "_s;
        else if (name == u"SERKE_NO")
            caption = u"     설계번호     "_s;
        else if (name.isEmpty())
            caption.clear();
        g.setCellText(c, 0, caption);
        g.setAlignment(c, 0, Qt::AlignCenter);
        // Everything but the slot columns counts as wide. The tick column is neither SERKE_NO nor
        // BEAHAPBI and so gets 62, the fixed column gets 18 and a slot 50.
        const bool wide = name.isEmpty() || name == u"전송" || name == u"SERKE_NO" || !sendIsSlotColumn(name);
        g.setColWidth(c, name.isEmpty() ? 18
                         : wide         ? (name == u"SERKE_NO"   ? 130
                                           : name == u"BEAHAPBI" ? 100
                                                                 : 62)
                                        : 50);
    }
    g.options().editing = true;
    g.options().enterMoves = GridEnterMove::Right;
    Grid_SaveColWidths(g);
}

void TFQCG_0002_01_JUNSONG::Transfer_Load()
{
    QcGridModel& g = *sb_table_in_gr->model();
    const qcdb::RowSet rows = Transfer_Read(db(), MyBuMunCode, MySubsiteCd, MyProductCd, m_serkeNo);
    g.beginUpdate();
    // One row more than the data for the header, and at least two: no designs still gives a blank
    // row, five designs give 6 rows.
    g.setRowCount(std::max(2, rows.size() + 1));
    g.clearNormalCells();
    const QStringList cols = transferColumns();
    const int check = Grid_ColByName(g, u"전송"_s);
    for (int r = 0; r < rows.size(); ++r) {
        const int row = r + 1;
        g.addCheckBox(check, row, false);
        for (int c = 0; c < cols.size(); ++c) {
            // Columns the query did not return stay blank instead of being asked for.
            if (cols[c].isEmpty() || cols[c] == u"전송" || rows.indexOf(cols[c]) < 0)
                continue;
            g.setCellText(c, row, rows.text(r, cols[c]));
        }
        // Replaces the plain number with both parts, so 12 and 3 read "12 - 3". sendRows takes the
        // cell text, so this joined form is also what goes into the send rows.
        Grid_SetCellByCol(g, u"SERKE_NO"_s, row, rows.text(r, u"SERKE_NO"_s) + u" - "_s + rows.text(r, u"SERKE_NO2"_s));
    }
    // The blank row of an empty table loses its check box, by which sendRows and the select-all
    // box recognise that it is no design.
    if (rows.isEmpty())
        g.removeCheckBox(check, 1);
    for (int c = 0; c < g.colCount(); ++c)
        for (int r = 1; r < g.rowCount(); ++r)
            g.setAlignment(c, r, Qt::AlignCenter);
    for (const QString& s : sendSlotColumns())
        Grid_ShowColumn(g, Grid_ColByName(g, s), true);
    g.endUpdate();
}

// ---- settings

QString TFQCG_0002_01_JUNSONG::settingsSave()
{
    // Collects the settings from the controls and writes them for the current type and BpNo. The
    // database alias is not among the values collected. An empty result means they were written;
    // otherwise it is the message for the user.
    const QString bp = BpNoCombo->currentText();
    JunSongSettings s;
    s.folder = JusongPathLabel->text();
    s.folder2 = JusongPathLabel2->text();
    s.plantCode = Plant_CodeCombo->currentText();
    s.bpNo = bp;
    s.bpGubun = BpGubunCombo->currentText();
    s.slumpIndex = SlumpKijunCombo->currentIndex();
    s.kangdoIndex = KangdoKijunCombo->currentIndex();
    s.dbFileName = DbFileNameLabel->text();
    if (JunSong_Write(transferType(), bp, s))
        return QString();
    return dialogSave::fileNotSaved(IniPath + junSongIniStem() + u".ini"_s);
}

// The mode 불러오기 loads and any other text saves. Loading answers false when the type needs a
// database alias that is not known; saving answers true even after it had to report a failure, so
// its result says nothing about the file.
bool TFQCG_0002_01_JUNSONG::JunSong_Setting(const QString& mode)
{
    const QString type = transferType();
    const QString bp = BpNoCombo->currentText();
    if (mode != u"불러오기") {
        if (const QString failure = settingsSave(); !failure.isEmpty())
            MessageBox::show(this, failure, kError, MessageBox::Buttons::Ok, 0, MessageBox::Icon::Warning);
        return true;
    }
    settingsToControls(bp);
    if ((junSongIsNubel(type) || junSongIsSehan(type)) &&
        !JunSong_AliasKnown(TERPSetData::aliasFilePath(), DbAliasLabel->text())) {
        MessageBox::show(this, u"배합비를 전송할 데이터베이스가 없습니다. 관리자에게 문의 하세요!"_s, kError,
                         MessageBox::Buttons::Ok, 0, MessageBox::Icon::Warning);
        return false;
    }
    return true;
}

void TFQCG_0002_01_JUNSONG::settingsToControls(const QString& bpNo)
{
    const QString type = transferType();
    const JunSongSettings s =
        JunSong_Read(type, bpNo, programFolder(), SlumpKijunCombo->currentIndex(), KangdoKijunCombo->currentIndex());
    // Setting the combo boxes fires their change handlers, which would save half-filled settings
    // or start another load. m_loading holds them off until the last control is set.
    m_loading = true;
    // The path is shown for plain file transfers and for 무한 types, whose table is a file in that
    // folder. Other controllers are reached through a database, so path and caption are hidden.
    const bool pathShown = !junSongIsController(type) || (junSongIsMuhan(type) && !junSongIsSehan(type));
    JusongPathLabel->setVisible(pathShown);
    if (QWidget* caption = findChild<QWidget*>(u"Label_JusongPath"_s))
        caption->setVisible(pathShown);
    if (junSongIsController(type))
        Nubel_Panel->show();
    JusongPathLabel->setText(s.folder);
    JusongPathLabel2->setText(s.folder2);
    Plant_CodeCombo->setCurrentText(s.plantCode);
    // Settings without a BpNo leave the selected one in place.
    if (!s.bpNo.isEmpty())
        BpNoCombo->setCurrentText(s.bpNo);
    BpGubunCombo->setCurrentText(s.bpGubun);
    // The box is not editable, so setting an empty text would leave the former choice standing;
    // the index is cleared explicitly.
    if (s.bpGubun.isEmpty())
        BpGubunCombo->setCurrentIndex(-1);
    DbAliasLabel->setText(s.dbAlias);
    SlumpKijunCombo->setCurrentIndex(s.slumpIndex);
    KangdoKijunCombo->setCurrentIndex(s.kangdoIndex);
    DbFileNameLabel->setText(s.dbFileName);
    m_loading = false;
}

// ---- sending

SendFormat TFQCG_0002_01_JUNSONG::sendFormat() const
{
    // Reads the model only, so callers must commit an open editor first, as Format_Save and the
    // send button do.
    const QcGridModel& g = *item_kijun_gr->model();
    SendFormat f;
    for (const QString& col : sendColumns()) {
        f.symbol[col] = Grid_GetCellByCol(g, col, 1);
        f.width[col] = Grid_GetCellByCol(g, col, 2);
    }
    return f;
}

// Returns unticked rows too, with checked false, and leaves the choice to sendMixes. Rows without
// a check box are skipped, which drops the blank row of an empty table.
QList<SendRow> TFQCG_0002_01_JUNSONG::sendRows() const
{
    const QcGridModel& g = *sb_table_in_gr->model();
    const QStringList cols = transferColumns();
    const int check = Grid_ColByName(g, u"전송"_s);
    QList<SendRow> rows;
    for (int r = g.fixedRows(); r < g.rowCount(); ++r) {
        if (!g.hasCheckBox(check, r))
            continue;
        SendRow row;
        row.checked = g.isChecked(check, r);
        for (int c = 0; c < cols.size(); ++c)
            if (!cols[c].isEmpty() && cols[c] != u"전송")
                row.cells[cols[c]] = g.cellText(c, r);
        rows << row;
    }
    return rows;
}

// Takes the values from the controls, not from the settings file, so a change that has not been
// saved yet already counts for this sending.
SendSettings TFQCG_0002_01_JUNSONG::sendSettings() const
{
    SendSettings s;
    s.transferType = transferType();
    s.link = ChulhaDataTypeLabel->text();
    s.folder = JusongPathLabel->text();
    s.folder2 = JusongPathLabel2->text();
    s.companyCode = Plant_CodeCombo->currentText();
    s.bpNo = BpNoCombo->currentText();
    s.bpKind = BpGubunCombo->currentText();
    s.dbAlias = DbAliasLabel->text();
    s.dbFileName = DbFileNameLabel->text();
    s.strengthIndex = KangdoKijunCombo->currentIndex();
    s.slumpIndex = SlumpKijunCombo->currentIndex();
    s.department = MyBuMunCode;
    s.site = MySubsiteCd;
    s.product = MyProductCd;
    return s;
}

void TFQCG_0002_01_JUNSONG::SpeedButton21Click()
{
    // Ticks and format cells still in an editor must be in the models before they are copied
    // below.
    Grid_CommitEdit(*sb_table_in_gr->model());
    Grid_CommitEdit(*item_kijun_gr->model());
    const QList<SendRow> rows = sendRows();
    SendSettings settings = sendSettings();
    // With nothing ticked the type is not read again, but sendMixes is still called and its result
    // gives the message. If the reading fails, nothing is sent.
    const bool anyChecked = std::any_of(rows.begin(), rows.end(), [](const SendRow& r) { return r.checked; });
    // The type is read again: the site may have changed it while the dialog was open.
    if (anyChecked && !guarded([&] {
            // Changes this one sending; the label, and with it the layout and the settings key,
            // keeps the type the dialog was opened with.
            settings.transferType = JunSong_SiteOption(db(), MyBuMunCode, MySubsiteCd, u"배합비전송처리"_s).trimmed();
        }))
        return;
    SendTargets targets = SendTargets::fromDataModule();
    targets.progress = [this](int row, int count) {
        MsgPanel->show();
        MsgLabel->setText(u"전송중입니다. %1/%2"_s.arg(row).arg(count));
        // repaint draws at once. Sending keeps the event loop busy, so an ordinary update would
        // not appear until the end.
        MsgPanel->repaint();
    };
    const SendResult result = sendMixes(settings, sendFormat(), rows, targets);
    MsgPanel->hide();
    MessageBox::show(this, result.message, result.caption.isEmpty() ? u"알림"_s : result.caption,
                     MessageBox::Buttons::Ok, 0, result.warning ? MessageBox::Icon::Warning : MessageBox::Icon::None);
}

// ---- handlers

void TFQCG_0002_01_JUNSONG::SpeedButton1Click()
{
    // A save dialog serves to choose a folder: the file name offered is a placeholder and is
    // thrown away, so D:/mix/전송배합표.txt gives D:/mix/. Nothing is written to that file, hence no
    // question about overwriting.
    QFileDialog dialog(this, u"전송경로"_s, JusongPathLabel->text());
    dialog.setAcceptMode(QFileDialog::AcceptSave);
    dialog.setOption(QFileDialog::DontConfirmOverwrite);
    dialog.selectFile(u"전송배합표.txt"_s);
    if (ExecDialog(&dialog) != QDialog::Accepted || dialog.selectedFiles().isEmpty())
        return;
    QString folder = QFileInfo(dialog.selectedFiles().first()).absolutePath();
    // A drive root such as D:/ already ends in a slash and must not get a second one.
    if (!folder.endsWith(u'/'))
        folder += u'/';
    // The label comes first because saving reads the folder from it; the table is then opened
    // again, as its file may lie in the new folder.
    JusongPathLabel->setText(folder);
    JunSong_Setting(u"저장"_s);
    Controller_Open();
}

// Ticks or clears rows that have both a check box and a design code, then changes the caption to
// what the next click will do.
void TFQCG_0002_01_JUNSONG::Tbl_JunSong_ChkClick()
{
    QcGridModel& g = *sb_table_in_gr->model();
    const bool on = Tbl_JunSong_Chk->isChecked();
    const int check = Grid_ColByName(g, u"전송"_s);
    for (int r = g.fixedRows(); r < g.rowCount(); ++r)
        if (g.hasCheckBox(check, r) && !Grid_GetCellByCol(g, u"SERKE_CD"_s, r).isEmpty())
            g.setChecked(check, r, on);
    Tbl_JunSong_Chk->setText(on ? u"전체취소"_s : u"전체선택"_s);
}

void TFQCG_0002_01_JUNSONG::Edit1KeyDown()
{
    const QString text = Edit1->text();
    if (PageControl1->currentIndex() == 0) {
        QcGridModel& g = *sb_table_in_gr->model();
        const int row = Grid_FindRow(g, u"SERKE_CD"_s, text, u"일치"_s);
        // Row 0 is the header, so a hit there is no design, and a negative result means no match.
        if (row > 0)
            g.setCurrentRow(row);
        return;
    }
    const int row = m_controller->rowOf(text);
    if (row < 0)
        return;
    // Without a current cell the column is -1 and becomes 0. The view has a model here, since a
    // row was found in it.
    const int col = std::max(0, DBGrid2->currentIndex().column());
    DBGrid2->setCurrentIndex(DBGrid2->model()->index(row, col));
    DBGrid2->setFocus();
}

void TFQCG_0002_01_JUNSONG::AdvTabSet1Change(int index)
{
    if (index >= 0 && index < PageControl1->count())
        PageControl1->setCurrentIndex(index);
}

void TFQCG_0002_01_JUNSONG::BpNoComboChange()
{
    const QString type = transferType();
    // While settings are being loaded the box is changed by the program, and for types without a
    // controller page there is no table to change to.
    if (m_loading || !(junSongIsSehan(type) || junSongIsMuhan(type)))
        return;
    settingsToControls(BpNoCombo->currentText());
    Controller_Open();
}

void TFQCG_0002_01_JUNSONG::BpGubunComboChange()
{
    // A choice by the user is saved at once; one made by settingsToControls is not written back.
    if (!m_loading)
        JunSong_Setting(u"저장"_s);
}

// ---- the controller page

void TFQCG_0002_01_JUNSONG::Controller_Open()
{
    // Shows the controller's table for the current type and BpNo; other types leave the page as it
    // is. The page is cleared before opening, so a failure leaves an empty view and not the former
    // controller's rows.
    const QString type = transferType();
    ControllerPage& page = *m_controller;
    const auto fail = [this](const QString& message) {
        MessageBox::show(this, message, kError, MessageBox::Buttons::Ok, 0, MessageBox::Icon::Warning);
    };
    const auto showTable = [&](qcdb::QcDatabase& database, const QString& table, const QString& key) {
        auto* model = new QSqlTableModel(nullptr, database.sql());
        model->setTable(table);
        // A finished cell is written to the controller's table at once, so there is no save step
        // and closing the dialog does not take edits back.
        model->setEditStrategy(QSqlTableModel::OnFieldChange);
        const int keyCol = model->record().indexOf(key);
        if (keyCol >= 0)
            model->setSort(keyCol, Qt::AscendingOrder);
        if (!model->select()) {
            // The model has not been handed to the page yet, so it is deleted here and the page
            // stays empty.
            fail(model->lastError().text());
            delete model;
            return;
        }
        // A Qt table model loads rows in portions. The rest is fetched now because rowOf searches
        // loaded rows only.
        while (model->canFetchMore())
            model->fetchMore();
        page.model.reset(model);
        page.keyColumn = key;
        DBGrid2->setModel(model);
        QObject::connect(model, &QSqlTableModel::dataChanged, DBGrid2, [this, model](const QModelIndex& at) {
            if (!m_controller->reopenAfterEdit)
                return;
            // The row is reread as the database holds it now, positioned on its key again.
            const int keyCol = m_controller->columnOf(m_controller->keyColumn);
            // Read after the change, so when the key itself was edited the row is looked up under
            // its new value.
            const QString key = keyCol >= 0 ? model->index(at.row(), keyCol).data().toString() : QString();
            const int column = at.column();
            // Rereading inside the signal would reset the model while it is still handling the
            // edit. By the time the call runs the page may have another model; the pointer
            // comparison stops it from touching a deleted one.
            QTimer::singleShot(0, DBGrid2, [this, model, key, column] {
                if (m_controller->model.get() != model)
                    return;
                model->select();
                const int row = m_controller->rowOf(key);
                if (row >= 0)
                    DBGrid2->setCurrentIndex(model->index(row, column));
            });
        });
    };
    if (junSongIsSehan(type)) {
        page.clear(DBGrid2);
        TERPSetData* dm = TERPSetData::instance();
        QString error;
        if (dm == nullptr || !dm->SetSehanDgt_Database(BpNoCombo->currentText(), &error)) {
            fail(error.isEmpty() ? u"데이타베이스에 접속되어 있지 않습니다."_s : error);
            return;
        }
        // This connection belongs to the data module, so ownDb stays empty and clearing the page
        // does not close it.
        showTable(dm->SehanDatabase.db(), u"setmixer"_s, u"sno"_s);
        page.reopenAfterEdit = true;
        return;
    }
    if (!junSongIsMuhan(type))
        return;
    page.clear(DBGrid2);
    QString refused;
    const QString file = Muhan_File(JusongPathLabel->text(), DbFileNameLabel->text(), &refused);
    if (file.isEmpty()) {
        fail(refused);
        return;
    }
    if (Muhan_IsSqlite(DbFileNameLabel->text())) {
        // Checked first, because SQLite normally creates a missing file on opening, and the user
        // would get an empty database instead of this message.
        if (!QFileInfo::exists(file)) {
            fail(u"%1 파일이 없습니다."_s.arg(QDir::toNativeSeparators(file)));
            return;
        }
        QString error;
        // The connection is kept in the page because the model goes on reading and writing through
        // it.
        page.ownDb = qcdb::QcDatabase::open(u"Provider=SQLite;Data Source="_s + file, &error);
        if (!page.ownDb) {
            fail(error);
            return;
        }
        showTable(*page.ownDb, u"Formula"_s, u"code"_s);
        const QFontMetrics fm(DBGrid2->font());
        // A failed showTable leaves the view without a model. Otherwise columns get room for ten
        // digits and 8 pixels: 78 for digits 7 pixels wide.
        if (DBGrid2->model() != nullptr)
            for (int c = 0; c < DBGrid2->model()->columnCount(); ++c)
                DBGrid2->setColumnWidth(c, fm.horizontalAdvance(u'0') * 10 + 8);
        return;
    }
    const erpdb::SourceRead read = Muhan_ReadAccess(file);
    if (!read.ok()) {
        fail(read.message);
        return;
    }
    auto* model = new QStandardItemModel(int(read.table.rows.size()), int(read.table.columns.size()));
    model->setHorizontalHeaderLabels(read.table.columns);
    for (int r = 0; r < read.table.rows.size(); ++r)
        for (int c = 0; c < read.table.columns.size(); ++c) {
            auto* item = new QStandardItem(read.table.value(r, c));
            // An Access file is read into memory in one go, and an edit would have no way back
            // into it, so the cells are locked.
            item->setEditable(false);
            model->setItem(r, c, item);
        }
    page.model.reset(model);
    page.keyColumn = u"code"_s;
    DBGrid2->setModel(model);
}

// ---- closing

bool TFQCG_0002_01_JUNSONG::storeOnClose()
{
    // One closing can come through both closeEvent and done; once saved, the second pass neither
    // writes nor asks again.
    if (m_stored)
        return true;
    // The format (in the database) and the settings (in a file) are kept apart: one that fails does not stop the other.
    m_stored = dialogSave::saveBeforeClose(this, [this] {
        QStringList failures;
        // The exception is turned into a line of text here, so that the settings below are still
        // saved. Empty entries are successes and are removed: with both saved the joined text is
        // empty.
        try {
            failures << Format_Save();
        } catch (const qcdb::DbError& e) {
            failures << e.text();
        }
        failures << settingsSave();
        failures.removeAll(QString());
        return failures.join(u'\n');
    });
    return m_stored;
}

// Accepting and rejecting both end here, including the queued reject of firstShown. When storing
// does not allow closing, the base class is not called and the dialog stays open.
void TFQCG_0002_01_JUNSONG::done(int result)
{
    if (storeOnClose())
        TFmProgram::done(result);
}

void TFQCG_0002_01_JUNSONG::closeEvent(QCloseEvent* event)
{
    // Closing by the window frame arrives here; an ignored event keeps the window and its unsaved
    // format on screen.
    if (!storeOnClose()) {
        event->ignore();
        return;
    }
    TFmProgram::closeEvent(event);
}
