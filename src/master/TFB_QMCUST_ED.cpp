/*
 * Builds the two-column record grids and read-only list grids on QcGrid, and the customer and
 * delivery-site dialogs that edit one record in such grids. Master_RecordGrid names the rows and
 * puts in defaults, then Master_RecordFields declares how the value column is typed; the dialogs
 * call them in that order. Neither dialog touches the database: the caller fills it with setValue
 * and reads it back with value. Rows are found by name, so the name lists below bind caller and
 * grid.
 */
#include "master/TFB_QMCUST_ED.h"

#include "framework/core/GridAccess.h"
#include "framework/records/FieldBehaviour.h"
#include "widgets/QcGrid.h"

#include <QDate>
#include <QDialogButtonBox>
#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// Names and captions are paired by position, here 13 of each. A row added or moved in one list
// needs the same change in the other.
const QStringList kCustRows = {"CUST_CD",   "CUST_NM",    "CUST_KIND", "KIND",         "CUST_TEL",
                               "CUST_FAX",  "CUST_EMAIL", "CUST_DAM",  "CUST_DAM_TEL", "CUST_ADDR",
                               "CUST_POST", "IN_DATE",    "UYN"};
const QStringList kCustRowCaptions = {"거래처코드", "거래처명", "거래구분",   "구분",       "전화번호",
                                      "FAX",        "E-MAIL",   "본사담당자", "담당연락처", "주소",
                                      "우편번호",   "등록일자", "사용유무"};
// The site dialog looks a name up in three grids, so the names here, in kOrdRows and in kChkRows
// must stay distinct: TEL here, ORD_TEL and CHK_TEL there.
const QStringList kFildRows = {"FILD_CD",  "FILD_NM",      "TEL",     "FAX",  "EMAIL",    "DAM",
                               "FILD_DAM", "FILD_DAM_TEL", "ADDR",    "POST", "FILD_BOS", "FILD_TEL",
                               "JOB_NM",   "REMARK",       "IN_DATE", "UYN"};
const QStringList kFildRowCaptions = {"납품처코드", "납품처명",   "전화번호", "FAX",      "E-Mail",   "영업담당자",
                                      "현장담당자", "담당연락처", "주소",     "우편번호", "현장소장", "현장연락처",
                                      "공사명",     "비고",       "등록일자", "사용유무"};
const QStringList kOrdRows = {"ORD_NM",  "ORD_TEL",     "ORD_FAX",  "ORD_EMAIL",
                              "ORD_DAM", "ORD_DAM_TEL", "ORD_ADDR", "ORD_POST"};
const QStringList kOrdCaptions = {"발주처명",   "전화번호",   "FAX",  "E-MAIL",
                                  "발주담당자", "담당연락처", "주소", "우편번호"};
const QStringList kChkRows = {"CHK_NM",  "CHK_TEL",     "CHK_FAX",  "CHK_EMAIL",
                              "CHK_DAM", "CHK_DAM_TEL", "CHK_ADDR", "CHK_POST"};
const QStringList kChkCaptions = {"감리처명",   "전화번호",   "FAX",  "E-MAIL",
                                  "감리담당자", "담당연락처", "주소", "우편번호"};

QDialogButtonBox* okCancel(QDialog* dialog)
{
    auto* box = new QDialogButtonBox(dialog);
    QPushButton* ok = box->addButton(QStringLiteral("등록"), QDialogButtonBox::AcceptRole);
    QPushButton* cancel = box->addButton(QStringLiteral("취소"), QDialogButtonBox::RejectRole);
    ok->setObjectName("BitBtn1");
    cancel->setObjectName("BitBtn2");
    QObject::connect(box, &QDialogButtonBox::accepted, dialog, &QDialog::accept);
    QObject::connect(box, &QDialogButtonBox::rejected, dialog, &QDialog::reject);
    return box;
}

} // namespace

QToolButton* Master_ToolButton(QWidget* parent, const QString& name, const QString& text)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumSize(72, 30);
    b->setAutoRaise(true);
    return b;
}

// Leading fixed columns get empty header names, so the name at index i belongs to column fixedCols
// + i: with fixedCols 1 the first name is column 1.
void Master_ListGrid(QcGrid* grid, const QStringList& names, const QStringList& captions, int fixedCols)
{
    QcGridModel& m = *grid->model();
    m.clear();
    m.setColCount(names.size() + fixedCols);
    m.setRowCount(2);
    m.setFixedRows(1);
    m.setFixedCols(fixedCols);
    QStringList headers;
    for (int c = 0; c < fixedCols; ++c)
        headers << QString();
    headers += names;
    m.setColumnHeaders(headers);
    for (int c = 0; c < captions.size(); ++c) {
        m.setCellText(c + fixedCols, 0, captions[c]);
        m.setAlignment(c + fixedCols, 0, Qt::AlignCenter);
    }
    m.options().editing = false; // only shown
    m.options().rowSelect = true;
}

void Master_FillList(QcGrid* grid, const QList<QStringList>& rows, int firstCol)
{
    QcGridModel& m = *grid->model();
    m.beginUpdate();
    // Three data rows give 4 grid rows and none gives 2, so a data row remains below the caption.
    m.setRowCount(1 + std::max<qsizetype>(1, rows.size()));
    m.clearNormalCells();
    for (int r = 0; r < rows.size(); ++r)
        for (int c = 0; c < rows[r].size(); ++c)
            m.setCellText(firstCol + c, r + 1, rows[r][c]);
    m.endUpdate();
    Master_FitColumns(grid);
}

void Master_FitColumns(QcGrid* grid)
{
    QcGridModel& m = *grid->model();
    const QFontMetrics fm(grid->font());
    for (int c = 0; c < m.colCount(); ++c) {
        // Measuring a hidden column would bring it back with at least 24 pixels.
        if (m.colWidth(c) == 0)
            continue;
        int w = 24;
        for (int r = 0; r < m.rowCount(); ++r) {
            const QRect merged = m.mergedRect(c, r);
            // Text merged over several columns must not widen the first of them, and covered cells
            // are no measure either; the top cell of a merge within one column still counts.
            if (merged.width() > 1 || merged.topLeft() != QPoint(c, r))
                continue;
            for (const QString& line : m.cellText(c, r).split('\n'))
                w = std::max(w, fm.horizontalAdvance(line) + 12 + (m.hasCheckBox(c, r) ? 18 : 0));
        }
        m.setColWidth(c, std::min(w, 360));
    }
}

void Master_RecordGrid(QcGrid* grid, const QStringList& names, const QStringList& captions)
{
    QcGridModel& m = *grid->model();
    m.clear();
    m.setColCount(2);
    m.setRowCount(names.size());
    m.setFixedRows(0);
    m.setFixedCols(1);
    m.setRowHeaders(names);
    m.setColumnHeaders({"CAPTION", "VALUE"});
    for (int r = 0; r < names.size(); ++r)
        m.setCellText(0, r, captions.value(r));
    m.setColWidth(0, 120);
    m.setColWidth(1, 300);
    m.options().enterMoves = GridEnterMove::Down;
    const int uyn = names.indexOf("UYN");
    if (uyn >= 0) {
        m.addCheckBox(1, uyn, true);
        m.setCellText(1, uyn, "Y");
        // Readers take the cell text and not the tick, so a click has to be copied into the text.
        // The grid is also the context object, which ends the connection when the grid is
        // destroyed.
        QObject::connect(grid, &QcGrid::checkBoxClicked, grid, [grid, uyn](int col, int row, bool checked) {
            if (col == 1 && row == uyn)
                grid->model()->setCellText(col, row, checked ? "Y" : "N");
        });
    }
    const int date = names.indexOf("IN_DATE");
    if (date >= 0) {
        // A new record starts with today's date; a caller changing a stored record overwrites it
        // through Master_SetRecordValue.
        m.setCellText(1, date, QDate::currentDate().toString("yyyy-MM-dd"));
        m.setEditor(1, date, GridEditor::Date);
    }
    // The height follows the row count up to a ceiling: 13 rows ask for 316, 16 for 388, while 18
    // would need 436 and get 420.
    grid->setMinimumSize(426, std::min(24 * int(names.size()) + 4, 420));
}

// The first field covers the whole value column; the code row and the rows with choices are added
// as copies narrowed by onlyRow. An empty codeRow leaves out the code rule.
FieldBehaviour* Master_RecordFields(QcGrid* grid, TFmProgram* dialog, const QString& codeRow,
                                    const QList<QPair<QString, QStringList>>& choices)
{
    auto layout = std::make_shared<GridLayout>();
    layout->grid = grid->objectName();
    layout->kind = GridKind::Rows;
    layout->spaceOpensLookup = false;
    layout->markCurrent = false;
    const FieldLayout value = recordLayout::columnField(QStringLiteral("VALUE"), FieldStore::Saved);
    layout->fields << value;
    if (!codeRow.isEmpty()) {
        FieldLayout code = value;
        code.onlyRow = codeRow;
        // Hint is read when the condition is evaluated, so the caller can set it after
        // construction. The dialog is captured as a bare pointer and must outlive the grid's
        // fields.
        code.editableWhen = [dialog](const QcGridModel&, int, int) { return dialog->Hint != QStringLiteral("수정"); };
        code.greyWhen = [](const QcGridModel&, int, int) { return false; }; // kept, not greyed
        layout->fields << code;
    }
    for (const auto& [row, items] : choices) {
        FieldLayout choice = value;
        choice.onlyRow = row;
        choice.editor = FieldEditor::Choice;
        choice.items = items;
        choice.colour = FieldColour::Plain;
        layout->fields << choice;
    }
    return FieldBehaviour::install(grid, *layout, dialog, layout);
}

QString Master_RecordValue(QcGrid* grid, const QString& name)
{
    return Grid_GetCellByRow(*grid->model(), 1, name);
}

void Master_SetRecordValue(QcGrid* grid, const QString& name, const QString& value)
{
    QcGridModel& m = *grid->model();
    const int row = Grid_RowByName(m, name);
    if (row < 0)
        return;
    if (name == "UYN") {
        // Anything other than "Y", an empty text included, counts as not in use. Tick and text are
        // set together because reading back takes the text.
        const bool yes = value == "Y";
        m.setChecked(1, row, yes);
        m.setCellText(1, row, yes ? "Y" : "N");
        return;
    }
    m.setCellText(1, row, value);
}

TFB_QMCUST_ED::TFB_QMCUST_ED(QWidget* parent) : TFmProgram(parent)
{
    setObjectName("FB_QMCUST_ED");
    setWindowTitle(QStringLiteral("거래처등록"));
    auto* layout = new QVBoxLayout(this);
    c_gr = new QcGrid("c_gr", this);
    Master_RecordGrid(c_gr, kCustRows, kCustRowCaptions);
    // The kinds are fixed; the classes follow the kind chosen, so their list is made when it opens.
    Master_RecordFields(c_gr, this, "CUST_CD", {{"CUST_KIND", {"자재", "영업", "기타"}}, {"KIND", {}}});
    // With CUST_KIND "자재" the list is a blank and four fixed classes, otherwise a blank and
    // KindChoices. KindChoices is read at that moment, so the caller may set it after
    // construction.
    c_gr->getEditorType.add([this](int col, int row, GridEditor&, QStringList& items) {
        if (col == 1 && c_gr->model()->rowHeaders().value(row) == "KIND")
            items = QStringList{""} + (value("CUST_KIND") == QStringLiteral("자재")
                                           ? QStringList{"원자재", "부자재", "기타1", "기타2"}
                                           : KindChoices);
    });
    layout->addWidget(c_gr, 1);
    layout->addWidget(new QLabel(QStringLiteral("* 코드가 빈칸이면 자동부여 됩니다."), this));
    layout->addWidget(okCancel(this));
}

QString TFB_QMCUST_ED::value(const QString& name) const
{
    return Master_RecordValue(c_gr, name);
}

void TFB_QMCUST_ED::setValue(const QString& name, const QString& text)
{
    Master_SetRecordValue(c_gr, name, text);
}

// The cursor starts on the name because the code above it may stay blank.
void TFB_QMCUST_ED::showEvent(QShowEvent* e)
{
    TFmProgram::showEvent(e);
    c_gr->model()->setCurrentCell(1, Grid_RowByName(*c_gr->model(), "CUST_NM"));
    c_gr->setFocus();
}

TFB_QMCUST_FILD_ED::TFB_QMCUST_FILD_ED(QWidget* parent) : TFmProgram(parent)
{
    setObjectName("FB_QMCUST_FILD_ED");
    setWindowTitle(QStringLiteral("납품처등록"));
    auto* layout = new QVBoxLayout(this);
    AdvPageControl1 = new QTabWidget(this);
    AdvPageControl1->setObjectName("AdvPageControl1");
    f_gr = new QcGrid("f_gr", this);
    d_gr = new QcGrid("d_gr", this);
    e_gr = new QcGrid("e_gr", this);
    Master_RecordGrid(f_gr, kFildRows, kFildRowCaptions);
    Master_RecordGrid(d_gr, kOrdRows, kOrdCaptions);
    Master_RecordGrid(e_gr, kChkRows, kChkCaptions);
    Master_RecordFields(f_gr, this, "FILD_CD");
    for (QcGrid* g : {d_gr, e_gr})
        Master_RecordFields(g, this, QString());
    AdvPageControl1->addTab(f_gr, QStringLiteral("납품처등록"));
    AdvPageControl1->addTab(d_gr, QStringLiteral("발주처등록"));
    AdvPageControl1->addTab(e_gr, QStringLiteral("감리처등록"));
    layout->addWidget(new QLabel(QStringLiteral("* 코드가 빈칸이면 자동할당 됩니다."), this));
    layout->addWidget(AdvPageControl1, 1);
    layout->addWidget(okCancel(this));
}

// The first grid with a row of that name answers; a name found in none gives an empty string,
// which the caller cannot tell from an empty cell.
QString TFB_QMCUST_FILD_ED::value(const QString& name) const
{
    for (QcGrid* g : {f_gr, d_gr, e_gr})
        if (Grid_RowByName(*g->model(), name) >= 0)
            return Master_RecordValue(g, name);
    return {};
}

void TFB_QMCUST_FILD_ED::setValue(const QString& name, const QString& text)
{
    for (QcGrid* g : {f_gr, d_gr, e_gr})
        if (Grid_RowByName(*g->model(), name) >= 0)
            Master_SetRecordValue(g, name, text);
}

void TFB_QMCUST_FILD_ED::showEvent(QShowEvent* e)
{
    TFmProgram::showEvent(e);
    AdvPageControl1->setCurrentIndex(0);
    f_gr->model()->setCurrentCell(1, Grid_RowByName(*f_gr->model(), "FILD_NM"));
    f_gr->setFocus();
}
