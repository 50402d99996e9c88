/*
 * Shows print layouts in a grid, lets the user change them singly or in bulk, and sends the
 * changed rows to a stored procedure as XML. The first show runs FormShow, which builds the
 * columns and loads the rows. Cell edits and the bulk change write to the grid model and mark the
 * row as changed; those marks decide what SpeedButton3Click sends. Column captions double as
 * lookup keys, so loading, bulk change and saving rely on the same strings. The stamp column,
 * combo entry and button appear only when printLayoutsHaveStamp says so.
 */
#include "lookups/TFB_PRINT_IN.h"

#include "framework/GridHooks.h"
#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/core/SaveXml.h"
#include "lookups/TFB_STAMP_IN.h"
#include "lookups/core/PrintLayouts.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "widgets/QcGrid.h"

#include <QComboBox>
#include <QFile>
#include <QFontMetrics>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

// The function-local static is built on first use, so the dialog can be installed at any point of
// start-up. It stays an empty function until setPrintSettingsDialog fills it.
std::function<void(TFmProgram*)>& printSettingsDialog()
{
    static std::function<void(TFmProgram*)> open;
    return open;
}

// These captions are also compared with the grid's column headers, so a changed text must stay the
// same in gridColumns(), the combo box and the save list.
const QString kDecideCount = QStringLiteral("결재칸수");
const QString kDateType = QStringLiteral("결재일인쇄유형");
const QString kStamp = QStringLiteral("외부도장");

// Captions of the grid columns and the QM_PR columns they show.
const QList<QPair<QString, QString>>& gridColumns()
{
    // The order here is the column order on screen. A caption finds its column again in
    // SpeedButton4Click and SpeedButton3Click, while the second string is the field read from the
    // row set.
    static const QList<QPair<QString, QString>> cols = {
        {QStringLiteral("양식명"), "DPRINT_NM"},
        {QStringLiteral("성적서제목"), "UPRINT_NM"},
        {kDecideCount, "DECIDE_COUNT"},
        {QStringLiteral("결재1"), "DECIDE1"},
        {QStringLiteral("결재2"), "DECIDE2"},
        {QStringLiteral("결재3"), "DECIDE3"},
        {QStringLiteral("결재4"), "DECIDE4"},
        {QStringLiteral("결재5"), "DECIDE5"},
        {QStringLiteral("양식번호"), "FORM_NO"},
        {QStringLiteral("양식Size"), "FORM_SIZE"},
        {kDateType, "DECIDE_DATE"},
        {kStamp, "FSTAMPYN"},
        {"PRINT_CD", "PRINT_CD"},
        {"PRINT_NM", "PRINT_NM"},
        {"ORDNO", "ORDNO"},
    };
    return cols;
}

// Returns nullptr when there is no TERPSetData instance or it holds no database, so callers test
// the result before use.
qcdb::QcDatabase* qcDb()
{
    TERPSetData* dm = TERPSetData::instance();
    return dm ? dm->QC_Database : nullptr;
}

void showDbError(QWidget* parent, const QString& text)
{
    MessageBox::show(parent, text, QStringLiteral("오류"), MessageBox::Buttons::Ok, 0, MessageBox::Icon::Critical);
}

} // namespace

// The function is shared by all instances of the form, and a second call replaces the first one.
void TFB_PRINT_IN::setPrintSettingsDialog(std::function<void(TFmProgram*)> open)
{
    printSettingsDialog() = std::move(open);
}

TFB_PRINT_IN::TFB_PRINT_IN(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(QStringLiteral("FB_PRINT_IN"));
    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("변 경 항 목"), this));
    ComboBox1 = new QComboBox(this);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    ComboBox1->addItems({kDecideCount, QStringLiteral("결재1"), QStringLiteral("결재2"), QStringLiteral("결재3"),
                         QStringLiteral("결재4"), QStringLiteral("결재5"), QStringLiteral("양식번호"),
                         QStringLiteral("양식Size"), QStringLiteral("결재일없음"), QStringLiteral("결재일위"),
                         QStringLiteral("결재일아래")});
    // Starts with no choice, so the bulk change asks for an item instead of silently using the
    // first one. It runs before the signal is connected, so ComboBox1Change does not react to it.
    ComboBox1->setCurrentIndex(-1);
    bar->addWidget(ComboBox1);
    Edit1 = new QLineEdit(this);
    Edit1->setObjectName(QStringLiteral("Edit1"));
    bar->addWidget(Edit1);
    auto button = [&](const char* name, const QString& text) {
        auto* b = new QPushButton(text, this);
        b->setObjectName(QString::fromLatin1(name));
        bar->addWidget(b);
        return b;
    };
    SpeedButton4 = button("SpeedButton4", QStringLiteral("일괄변경"));
    SpeedButton3 = button("SpeedButton3", QStringLiteral("저장"));
    SpeedButton2 = button("SpeedButton2", QStringLiteral("여백설정"));
    SpeedButton5 = button("SpeedButton5", QStringLiteral("닫기"));
    stampBtn = button("stampBtn", QStringLiteral("외부도장설정"));
    // Stays hidden until FormShow has found out that the layouts have a stamp column.
    stampBtn->hide();
    bar->addStretch();
    layout->addLayout(bar);

    a_gr = new QcGrid(QStringLiteral("a_gr"), this);
    layout->addWidget(a_gr, 1);

    // Refuses the caption row, columns of width 0 (the hidden keys) and the layout name, which
    // SpeedButton3Click does not send.
    a_gr->canEditCell.add([this](int col, int row) {
        const QcGridModel& m = *a_gr->model();
        return row > 0 && m.colWidth(col) > 0 && m.columnHeaders().value(col) != QStringLiteral("양식명");
    });
    gridHooks::hiddenCellsFixed(*a_gr);
    a_gr->getEditorType.add([this](int col, int, GridEditor& kind, QStringList&) {
        kind = a_gr->model()->columnHeaders().value(col) == kDecideCount ? GridEditor::Float : GridEditor::Text;
    });
    // Only the approval-box count is checked; other columns pass unchanged. The same
    // decideCountValid rule is applied again in the bulk change and before saving.
    a_gr->cellValidate.add([this](int col, int, QString& value) {
        if (a_gr->model()->columnHeaders().value(col) != kDecideCount || decideCountValid(value))
            return true;
        MessageBox::info(this, QString::fromUtf8(kDecideCountMessage));
        return false;
    });
    // The mark is what puts a row into the next save; an edit that left it unset would not reach
    // the database.
    connect(a_gr, &QcGrid::cellChanged, this, [this](int, int row) { a_gr->model()->setChangedMark(row, true); });
    connect(ComboBox1, &QComboBox::currentTextChanged, this, [this] { ComboBox1Change(); });
    connect(SpeedButton4, &QPushButton::clicked, this, &TFB_PRINT_IN::SpeedButton4Click);
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(SpeedButton2, &QPushButton::clicked, this, &TFB_PRINT_IN::SpeedButton2Click);
    connect(SpeedButton5, &QPushButton::clicked, this, &QWidget::close);
    connect(stampBtn, &QPushButton::clicked, this, &TFB_PRINT_IN::stampBtnClick);
}

void TFB_PRINT_IN::showEvent(QShowEvent* event)
{
    TFmProgram::showEvent(event);
    // FormShow reloads the grid and would overwrite unsaved edits, so hiding and showing the form
    // again must not repeat it.
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFB_PRINT_IN::FormShow()
{
    qcdb::QcDatabase* db = qcDb();
    QcGridModel& g = *a_gr->model();
    // Must be known before the captions are collected, as it decides whether the stamp column
    // exists. Without a database it is false.
    m_hasStamp = db && printLayoutsHaveStamp(*db);

    QStringList captions;
    QStringList columns;
    for (const auto& [caption, column] : gridColumns()) {
        // Captions and columns are skipped together, so index c means the same column in both
        // lists. Without the stamp 14 of the 15 columns remain.
        if (caption == kStamp && !m_hasStamp)
            continue;
        captions << caption;
        columns << column;
    }
    Grid_StdLook(g);
    g.setColCount(captions.size());
    // One caption row and one empty row; this is what stays on screen when there is no database or
    // the read throws.
    g.setRowCount(2);
    g.setFixedCols(0);
    g.setFixedRows(1);
    g.setColumnHeaders(captions);
    for (int c = 0; c < captions.size(); ++c)
        g.setCellText(c, 0, captions[c]);

    if (db) {
        try {
            const qcdb::RowSet rs = readEditorLayouts(*db, MyBuMunCode, MySubsiteCd);
            // Row 0 holds the captions, so record r lands in grid row r + 1: three records give
            // four rows. An empty result leaves the caption row alone.
            g.setRowCount(rs.size() + 1);
            for (int r = 0; r < rs.size(); ++r)
                for (int c = 0; c < columns.size(); ++c)
                    g.setCellText(c, r + 1, rs.text(r, columns[c]));
        } catch (const qcdb::DbError& e) {
            showDbError(this, e.text());
        }
    }

    // Widths fitted to the contents.
    const QFontMetrics fm(a_gr->font());
    // Each column gets its widest text plus 12 pixels, but at least 30. A widest text of 80 gives
    // 92, while one of 10 would give 22 and stays at 30. Row 0 takes part, so captions fit too.
    for (int c = 0; c < g.colCount(); ++c) {
        int w = 30;
        for (int r = 0; r < g.rowCount(); ++r)
            w = std::max(w, fm.horizontalAdvance(g.cellText(c, r)) + 12);
        g.setColWidth(c, w);
    }
    // These fixed widths come after the fitting loop, which would otherwise overwrite them. Width
    // 0 hides the key columns but leaves their cells in the model, where the save and the stamp
    // dialog read PRINT_CD.
    Grid_SetColWidthByName(g, QStringLiteral("양식번호"), 200, 0);
    Grid_SetColWidthByName(g, QStringLiteral("양식Size"), 200, 0);
    for (const char* hidden : {"PRINT_CD", "PRINT_NM", "ORDNO"})
        Grid_SetColWidthByName(g, QString::fromLatin1(hidden), 0, 0);

    if (m_hasStamp) {
        stampBtn->show();
        // FormShow is public and may run more than once; the search keeps the entry from being
        // added twice.
        if (ComboBox1->findText(kStamp) < 0)
            ComboBox1->addItem(kStamp);
    }
    if (layout())
        layout()->activate();
}

void TFB_PRINT_IN::ComboBox1Change()
{
    // The three date-line choices are themselves the values to store, so the chosen text is copied
    // into the edit field. Other items name a column and leave the field for the user to fill.
    if (ComboBox1->currentText().contains(QStringLiteral("결재일")))
        Edit1->setText(ComboBox1->currentText());
}

void TFB_PRINT_IN::SpeedButton4Click()
{
    QcGridModel& g = *a_gr->model();
    const QString item = ComboBox1->currentText();
    // The date-line items are values of one column, not captions: "결재일위" leads to the column
    // "결재일인쇄유형", whereas "결재1" is looked up as it stands. With nothing chosen the result is -1 and
    // the message below appears.
    const int col = item.contains(QStringLiteral("결재일")) ? Grid_ColByName(g, kDateType)
                    : item.isEmpty()                        ? -1
                                                            : Grid_ColByName(g, item);
    if (col < 0) {
        MessageBox::info(this, QStringLiteral("유형을 먼저 선택하고 작업하세요!"));
        return;
    }
    const QString value = Edit1->text();
    // One value goes to all rows, so a single check before the loop is enough, and a refused value
    // leaves the grid untouched.
    if (g.columnHeaders().value(col) == kDecideCount && !decideCountValid(value)) {
        MessageBox::info(this, QString::fromUtf8(kDecideCountMessage));
        return;
    }
    g.beginUpdate();
    // Starts below the caption row and marks each layout row, even one that already held the
    // value, so the next save sends them all. Nothing reaches the database until then.
    for (int r = 1; r < g.rowCount(); ++r) {
        g.setCellText(col, r, value);
        g.setChangedMark(r, true);
    }
    g.endUpdate();
    a_gr->viewport()->update();
}

bool TFB_PRINT_IN::SpeedButton3Click()
{
    qcdb::QcDatabase* db = qcDb();
    if (!db)
        return false;
    // A value still being typed has to be in the model before the rows are collected. If the
    // editor does not accept it, the save stops here.
    if (!a_gr->commitEdit())
        return false;
    QcGridModel& g = *a_gr->model();

    // names and sources are parallel: names[c] is the field in the XML and sources[c] the grid
    // caption it is filled from. A new field needs an entry at the same position in both. The
    // first two sources are empty because those values come from the form, not the grid.
    QStringList names = {QStringLiteral("부문코드"),
                         "SUBSITE_CD",
                         "PRINT_CD",
                         "UPRINT_NM",
                         "DECIDE_COUNT",
                         "DECIDE1",
                         "DECIDE2",
                         "DECIDE3",
                         "DECIDE4",
                         "DECIDE5",
                         "FORM_NO",
                         "FORM_SIZE",
                         "DECIDE_DATE"};
    QStringList sources = {QString(),
                           QString(),
                           "PRINT_CD",
                           QStringLiteral("성적서제목"),
                           kDecideCount,
                           QStringLiteral("결재1"),
                           QStringLiteral("결재2"),
                           QStringLiteral("결재3"),
                           QStringLiteral("결재4"),
                           QStringLiteral("결재5"),
                           QStringLiteral("양식번호"),
                           QStringLiteral("양식Size"),
                           kDateType};
    if (m_hasStamp) {
        names << "FSTAMPYN";
        sources << kStamp;
    }
    const QList<int> marked = g.changedRows();
    // All marked rows are checked before anything is written, so one bad count stops the whole
    // save rather than part of it.
    for (int r : marked)
        if (!decideCountValid(Grid_GetCellByCol(g, kDecideCount, r))) {
            MessageBox::info(this, QString::fromUtf8(kDecideCountMessage));
            return false;
        }

    // The document grid has no caption row: every row of it is written, so a caption row would go out as an extra,
    // empty record. Without a marked row it keeps one empty row (one empty "ROW").
    QcGridModel doc;
    doc.setColCount(names.size());
    doc.setFixedCols(0);
    doc.setFixedRows(0);
    doc.setRowCount(std::max<int>(1, marked.size()));
    doc.setColumnHeaders(names);
    // Counts the document rows separately because marked rows need not be adjacent: marked rows 3
    // and 7 become document rows 0 and 1.
    int out = 0;
    for (int r : marked) {
        if (r < 1)
            continue;
        doc.setCellText(0, out, MyBuMunCode);
        doc.setCellText(1, out, MySubsiteCd);
        // Begins at 2, since columns 0 and 1 were just filled from MyBuMunCode and MySubsiteCd and
        // have no source caption.
        for (int c = 2; c < names.size(); ++c)
            doc.setCellText(c, out, Grid_GetCellByCol(g, sources[c], r));
        ++out;
    }

    const QString file = XmlPath + QStringLiteral("QM_PR.xml");
    QString error;
    if (!Grid_SaveXml(doc, file, QStringLiteral("QM_PR"), QStringLiteral("ROW"), &names, QString(), &error)) {
        showDbError(this, error);
        return false;
    }
    // The document is read back from disk, so the procedure receives the bytes of the file just
    // written. A failure to write or to open it ends the save before the database is called.
    QFile f(file);
    if (!f.open(QIODevice::ReadOnly)) {
        showDbError(this, f.errorString());
        return false;
    }
    const QByteArray bytes = f.readAll();

    qcdb::ProcCall call(*db, QStringLiteral("QM_PR_UDT_01"));
    call.addReturnValue();
    call.addParam(QStringLiteral("@MYXML"), qcdb::ParamType::Memo, qcdb::ParamDir::Input, bytes.size(), bytes);
    if (!call.execute()) {
        showDbError(this, call.error());
        return false;
    }
    return true;
}

void TFB_PRINT_IN::SpeedButton2Click()
{
    // Calling an empty std::function throws, so the button does nothing while no dialog is
    // installed.
    if (printSettingsDialog())
        printSettingsDialog()(this);
}

void TFB_PRINT_IN::stampBtnClick()
{
    const QcGridModel& g = *a_gr->model();
    const int row = g.currentRow();
    if (row < 1 || row >= g.rowCount())
        return; // no layout listed yet
    // The texts, PRINT_CD above all, must be set before exec(): showing the dialog runs its
    // FormShow, which reads the margins for that key. The dialog is modal and is deleted as soon
    // as exec() returns.
    auto* dlg = new TFB_STAMP_IN(this);
    copyContextTo(dlg);
    dlg->setWindowTitle(QStringLiteral("외부도장설정"));
    dlg->Label1->setText(QStringLiteral("※ 아래설정은"));
    dlg->setLayoutName(Grid_GetCellByCol(g, QStringLiteral("양식명"), row));
    dlg->Label2->setText(QStringLiteral("양식에서만 적용됩니다"));
    dlg->PRINT_CD->setText(Grid_GetCellByCol(g, "PRINT_CD", row));
    dlg->exec();
    delete dlg;
}
