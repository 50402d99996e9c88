/*
 * Lets the user match the columns of an Excel sheet to the fields of the mix table, and runs the
 * import that uses this match. Two small grids hold the match as a title and a column number per
 * field; mapping() reads them into an ExcelMapping and setMapping() writes one back. loadFile
 * fills the sheet grid and the title choices, and saveClick closes with 1 only after its checks
 * pass. ExcelImport_Run drives the whole course: it shows the dialog, stores the mapping, merges
 * the rows and shows the dialog again with the reasons when rows were refused.
 */
#include "mixdesign/convert/ExcelConvertDialog.h"

#include "framework/DialogSave.h"
#include "framework/MessageBox.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "qcdb/core/DbError.h"
#include "widgets/QcGrid.h"

#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

using namespace mixdesign;

namespace {

constexpr int kRowTitle = 1; // "원본기호"
constexpr int kRowIndex = 2; // "컬럼순번"

// Field columns start at 2, after a hidden column and the caption column. They are named after
// their fields because mapping() and setMapping() find them by name, so a changed header name
// would cut the field off from its cells.
void layoutMapping(QcGrid* g, bool first)
{
    QcGridModel& m = *g->model();
    QStringList names{QString(), QStringLiteral("구분")};
    for (const ExcelField& f : ExcelConvert_Fields())
        if (f.inFirstGrid == first)
            names << f.field;
    m.setColCount(int(names.size()));
    m.setRowCount(3);
    m.setFixedRows(1);
    m.setFixedCols(2);
    m.setColumnHeaders(names);
    m.setRowHeaders({QStringLiteral("기호"), QStringLiteral("원본기호"), QStringLiteral("컬럼순번")});
    for (int c = 2; c < names.size(); ++c) {
        m.setCellText(c, 0, names[c]);
        m.setAlignment(c, 0, Qt::AlignCenter);
        const bool material =
            names[c] != u"일련번호" && names[c] != u"설계코드" && names[c] != u"배합비" && names[c] != u"특기사항";
        m.setColWidth(c, material ? 60 : 90);
    }
    m.setCellText(1, 0, QStringLiteral("기호"));
    m.setCellText(1, 1, QStringLiteral("엑셀기호"));
    m.setColWidth(0, 0);
    m.setColWidth(1, 60);
    // The number row is hidden but not spare: it holds the sheet column that mapping() returns,
    // written when a title is chosen or a mapping is set.
    m.setRowHeight(kRowIndex, 0);
}

} // namespace

TFQCG_0001_EXCELCONVERT::TFQCG_0001_EXCELCONVERT(qcdb::QcDatabase& db, QWidget* parent) : TFmProgram(parent), m_db(db)
{
    setObjectName(QStringLiteral("TFQCG_0001_EXCELCONVERT"));
    setWindowTitle(QStringLiteral("엑셀파일 시방배합변환"));
    auto* lay = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    SERKE_NO_lbl = new QLabel(this);
    FileNm_lbl = new QLabel(QStringLiteral("원본파일 :"), this);
    SpeedButton19 = new QPushButton(QStringLiteral("엑셀자료불러오기"), this);
    SpeedButton13 = new QPushButton(QStringLiteral("설계배합표저장"), this);
    CloseButton = new QPushButton(QStringLiteral("닫기"), this);
    SpeedButton19->setObjectName(QStringLiteral("SpeedButton19"));
    SpeedButton13->setObjectName(QStringLiteral("SpeedButton13"));
    top->addWidget(SERKE_NO_lbl);
    top->addSpacing(20);
    top->addWidget(FileNm_lbl, 1);
    top->addWidget(SpeedButton19);
    top->addWidget(SpeedButton13);
    top->addWidget(CloseButton);
    lay->addLayout(top);
    EXCEL_a_gr = new QcGrid(QStringLiteral("EXCEL_a_gr"), this);
    EXCEL_d_gr = new QcGrid(QStringLiteral("EXCEL_d_gr"), this);
    EXCEL_c_gr = new QcGrid(QStringLiteral("EXCEL_c_gr"), this);
    layoutMapping(EXCEL_a_gr, true);
    layoutMapping(EXCEL_d_gr, false);
    for (QcGrid* g : {EXCEL_a_gr, EXCEL_d_gr}) {
        g->setMaximumHeight(70);
        lay->addWidget(g);
        // Only the title row can be edited, and only once there are at least two choices, so
        // nothing can be picked before a sheet has supplied its titles.
        g->canEditCell.add([this](int, int row) { return row == kRowTitle && m_choices.size() >= 2; });
        g->getEditorType.add([this](int, int row, GridEditor& kind, QStringList& items) {
            if (row == kRowTitle) {
                kind = GridEditor::ComboList;
                items = m_choices;
            }
        });
        connect(g, &QcGrid::comboChanged, this, [g](int col, int row, int index, const QString& text) {
            if (row != kRowTitle)
                return;
            g->model()->setCellText(col, kRowTitle, text);
            // The position in the choice list is stored as the sheet column number, so the list
            // must keep the order of the sheet: picking entry 2 stores "2". An index of -1 becomes
            // 0, which setMapping() treats as no column.
            g->model()->setCellText(col, kRowIndex, QString::number(std::max(0, index)));
        });
    }
    EXCEL_c_gr->model()->options().editing = false; // the sheet is only shown
    lay->addWidget(EXCEL_c_gr, 1);
    connect(SpeedButton19, &QPushButton::clicked, this, [this] {
        // chooseFile is looked up at the moment of the click, so a caller can replace the file
        // dialog after construction. Without a function, or when the user cancels, the path is
        // empty and loadFile checks the sheet already held.
        const QString path = chooseFile ? chooseFile() : QString();
        loadFile(path);
    });
    connect(SpeedButton13, &QPushButton::clicked, this, &TFQCG_0001_EXCELCONVERT::saveClick);
    connect(CloseButton, &QPushButton::clicked, this, [this] { done(0); });
    chooseFile = [this] {
        return QFileDialog::getOpenFileName(this, QString(), QString(), QStringLiteral("Excel (*.xlsx *.xls)"));
    };
    // The error is handled here so that a failed read of the stored mapping still leaves a dialog
    // that opens, with its mapping cells unfilled.
    try {
        setMapping(ExcelConvert_Load(m_db));
    } catch (const qcdb::DbError& e) {
        MessageBox::info(this, e.text());
    }
    resize(1000, 600);
}

ExcelMapping TFQCG_0001_EXCELCONVERT::mapping() const
{
    ExcelMapping m;
    for (const ExcelField& f : ExcelConvert_Fields()) {
        const QcGridModel& g = *(f.inFirstGrid ? EXCEL_a_gr : EXCEL_d_gr)->model();
        const int c = Grid_ColByName(g, f.field);
        // An empty or unreadable number becomes 0, meaning no column. setMapping() writes 0 as an
        // empty cell, so the value survives the round trip.
        m.set(f.field, g.cellText(c, kRowTitle), g.cellText(c, kRowIndex).trimmed().toInt());
    }
    return m;
}

void TFQCG_0001_EXCELCONVERT::setMapping(const ExcelMapping& m)
{
    for (const ExcelField& f : ExcelConvert_Fields()) {
        QcGridModel& g = *(f.inFirstGrid ? EXCEL_a_gr : EXCEL_d_gr)->model();
        const int c = Grid_ColByName(g, f.field);
        g.setCellText(c, kRowTitle, m.title(f.field));
        g.setCellText(c, kRowIndex, m.column(f.field) > 0 ? QString::number(m.column(f.field)) : QString());
    }
}

void TFQCG_0001_EXCELCONVERT::fillSheetGrid()
{
    // Two columns in front: sheet column n is grid column n + 1; column 1 holds the reasons of refused rows.
    QcGridModel& g = *EXCEL_c_gr->model();
    const int cols = m_sheet.columnCount() + 2;
    g.setColCount(cols);
    // One row is kept even for an empty sheet because the first row is fixed. Sheet row r stays
    // grid row r, which showImportResult() relies on to put each reason beside its row.
    g.setRowCount(std::max(1, m_sheet.rowCount()));
    g.setFixedRows(1);
    g.setFixedCols(2);
    for (int r = 0; r < m_sheet.rowCount(); ++r)
        for (int c = 0; c < m_sheet.columnCount(); ++c)
            g.setCellText(c + 2, r, m_sheet.cell(r, c));
    g.setColWidth(0, 20);
    // The column of reasons stays hidden until showImportResult() widens it; loading another sheet
    // hides it again.
    g.setColWidth(1, 0);
    for (int c = 2; c < cols; ++c)
        g.setColWidth(c, 90);
    EXCEL_c_gr->viewport()->update();
}

void TFQCG_0001_EXCELCONVERT::layoutCheck()
{
    // The check works on this copy, and whatever it leaves there goes back into the grids after
    // the message, so the user sees the mapping as the check left it.
    ExcelMapping m = mapping();
    const QStringList differing = ExcelConvert_LayoutCheck(m_sheet, m);
    if (differing.isEmpty())
        return;
    MessageBox::info(this, ExcelConvert_LayoutMessage(differing));
    setMapping(m);
}

void TFQCG_0001_EXCELCONVERT::loadFile(const QString& path)
{
    if (!path.isEmpty()) {
        // The file is read into a local sheet first, so a failed read leaves the previous sheet,
        // its grid and the file name as they were.
        WorkbookSheet s;
        QString error;
        if (!Workbook_ReadActiveSheet(path, s, &error)) {
            MessageBox::info(this, error);
            return;
        }
        FileNm_lbl->setText(QStringLiteral("원본파일 :") + path);
        m_sheet = s;
        fillSheetGrid();
    }
    const QString titles = ExcelConvert_TitleCheck(m_sheet);
    if (!titles.isEmpty()) {
        MessageBox::info(this, titles);
        // A sheet with refused titles is dropped together with its choices, which also locks the
        // title row again. The mapping cells themselves are not touched.
        m_sheet = {};
        fillSheetGrid();
        m_choices.clear();
        return;
    }
    SpeedButton13->setEnabled(true);
    m_choices = ExcelConvert_TitleChoices(m_sheet);
    layoutCheck();
}

void TFQCG_0001_EXCELCONVERT::saveClick()
{
    // A title still open in an editor is not yet in the model, and mapping() reads only the model,
    // so pending edits must be committed before the checks.
    for (QcGrid* g : {EXCEL_a_gr, EXCEL_d_gr})
        g->commitEdit();
    const QString refusal = ExcelConvert_SaveCheck(mapping());
    if (!refusal.isEmpty()) {
        MessageBox::info(this, refusal);
        return;
    }
    ExcelMapping m = mapping();
    const QStringList differing = ExcelConvert_LayoutCheck(m_sheet, m);
    if (!differing.isEmpty()) {
        MessageBox::info(this, ExcelConvert_LayoutMessage(differing));
        // The dialog stays open after a difference, so that the changed mapping can be looked at
        // and saved with another click.
        setMapping(m);
        return;
    }
    done(1);
}

// Both buttons end up here, with 0 from closing and 1 from saving. The mapping is stored only
// while the database holds no titles; later changes are stored by ExcelImport_Run after
// acceptance. When mayClose is false the base class is not called and the dialog stays open.
void TFQCG_0001_EXCELCONVERT::done(int r)
{
    // A first use keeps what was chosen, whatever the result.
    const bool mayClose = dialogSave::saveBeforeClose(this, [this] {
        if (ExcelConvert_Load(m_db).titles.isEmpty())
            ExcelConvert_Store(m_db, mapping(), BuMunCode, SubsiteCd);
        return QString();
    });
    if (mayClose)
        TFmProgram::done(r);
}

void TFQCG_0001_EXCELCONVERT::showImportResult(const ExcelImportResult& r)
{
    QcGridModel& g = *EXCEL_c_gr->model();
    // Row 0 holds the sheet's titles, so results start at row 1. Merged rows are folded to height
    // 0, which leaves the rows that were not merged in view with their reasons.
    for (int row = 1; row < r.status.size() && row < g.rowCount(); ++row) {
        g.setCellText(1, row, r.status[row]);
        if (r.merged.value(row))
            g.setRowHeight(row, 0);
    }
    g.setColWidth(1, 200);
    EXCEL_c_gr->viewport()->update();
}

// Returns true when at least one row was merged into the table, even if others were refused; false
// when the dialog was not accepted or a database error ended the import.
bool ExcelImport_Run(TFmProgram* form, qcdb::QcDatabase& db, QcGridModel& table, const MixSaveContext& design,
                     const QString& designNumber, bool adInTotal,
                     const std::function<void(TFQCG_0001_EXCELCONVERT&)>& prepare)
{
    TFQCG_0001_EXCELCONVERT dlg(db, form);
    if (form)
        form->copyContextTo(&dlg);
    // Saving stays disabled until loadFile() has accepted a sheet's titles.
    dlg.SpeedButton13->setEnabled(false);
    dlg.SERKE_NO_lbl->setText(QStringLiteral("설계번호 : ") + designNumber);
    dlg.setWindowTitle(QStringLiteral("EXCEL자료 변환하기"));
    // The hook runs after the context and captions are set and before the dialog is shown, so it
    // can still override them or replace chooseFile.
    if (prepare)
        prepare(dlg);
    // The mapping taken is kept before anything is merged; a store that fails brings the dialog back with it.
    const bool taken = dialogSave::execUntilSaved(&dlg, [&] {
        ExcelConvert_Store(db, dlg.mapping(), design.dept, design.site);
        return true;
    });
    if (!taken)
        return false;
    try {
        const ExcelImportResult r =
            ExcelConvert_Import(db, table, dlg.sheet(), dlg.mapping(), design, adInTotal, [&](const QString& q) {
                const int a = MessageBox::askYesNoCancel(form, q, QStringLiteral("자료저장"));
                // An answer other than Yes or No counts as a cancel.
                return a == MessageBox::Yes  ? ImportAnswer::Yes
                       : a == MessageBox::No ? ImportAnswer::No
                                             : ImportAnswer::Cancel;
            });
        // After a cancel the reasons are not shown. The second showing is for reading them only:
        // its result is not used and nothing is imported again.
        if (r.refused && !r.cancelled) {
            dlg.showImportResult(r);
            TFmProgram::ExecDialog(&dlg);
        }
        return r.merged.contains(true);
    } catch (const qcdb::DbError& e) {
        MessageBox::info(form, e.text());
        return false;
    }
}
