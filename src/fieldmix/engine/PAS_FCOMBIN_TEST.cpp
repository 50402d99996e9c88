/*
 * Builds a test bench window for field mix calculation: input grids on top and on the first two
 * tabs, calculated worksheets drawn as pictures on the next three. The constructor only creates
 * widgets and connections; the first showing lays out the grids, fills in test values and then
 * loads saved grids over them. A calculation reads the seven input grids through their models and
 * stores one picture per worksheet and row, which the paint handlers of the picture grids then
 * draw. Saving and loading pair grids with files purely by position in two parallel lists.
 */
#include "fieldmix/engine/PAS_FCOMBIN_TEST.h"

#include "fieldmix/engine/core/FieldMixBench.h"
#include "fieldmix/engine/core/FieldMixSheetDraw.h"
#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "framework/records/core/RecordLayout.h"
#include "widgets/QcGrid.h"

#include <QDir>
#include <QFile>
#include <QHBoxLayout>
#include <QPainter>
#include <QSplitter>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// The object name is read as Latin-1 and so must stay plain ASCII, while the caption is decoded as
// UTF-8 because it holds Korean text.
QToolButton* button(QWidget* parent, const char* name, const char* caption)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(QString::fromLatin1(name));
    b->setText(QString::fromUtf8(caption));
    b->setMinimumWidth(90);
    return b;
}

} // namespace

TFCOMBIN_TEST::TFCOMBIN_TEST(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(QStringLiteral("TFCOMBIN_TEST"));
    setWindowTitle(QStringLiteral("현장배합테스트"));
    auto* v = new QVBoxLayout(this);
    auto* tools = new QHBoxLayout;
    Btn_Add = button(this, "Btn_Add", "신규등록");
    Btn_Print1 = button(this, "Btn_Print1", "현장배합계산");
    Btn_Save = button(this, "Btn_Save", "저장");
    Btn_Close = button(this, "Btn_Close", "닫기");
    for (QToolButton* b : {Btn_Add, Btn_Print1, Btn_Save, Btn_Close})
        tools->addWidget(b);
    tools->addStretch(1);
    v->addLayout(tools);
    auto* split = new QSplitter(Qt::Vertical, this);
    v->addWidget(split, 1);
    a_gr = new QcGrid(QStringLiteral("a_gr"), split);
    AdvPageControl1 = new QTabWidget(split);
    AdvPageControl1->setObjectName(QStringLiteral("AdvPageControl1"));
    split->setStretchFactor(1, 1);

    auto* grading = new QWidget(AdvPageControl1);
    auto* gv = new QVBoxLayout(grading);
    h_gr = new QcGrid(QStringLiteral("h_gr"), grading);
    f_GR = new QcGrid(QStringLiteral("f_GR"), grading);
    g_gr = new QcGrid(QStringLiteral("g_gr"), grading);
    gv->addWidget(h_gr);
    gv->addWidget(f_GR, 1);
    gv->addWidget(g_gr, 1);
    auto* options = new QWidget(AdvPageControl1);
    auto* ov = new QVBoxLayout(options);
    C_GR = new QcGrid(QStringLiteral("C_GR"), options);
    D_GR = new QcGrid(QStringLiteral("D_GR"), options);
    e_gr = new QcGrid(QStringLiteral("e_gr"), options);
    ov->addWidget(C_GR);
    ov->addWidget(D_GR);
    ov->addWidget(e_gr);
    ov->addStretch(1);
    ipdo1 = new QcGrid(QStringLiteral("ipdo1"), AdvPageControl1);
    ipdo2 = new QcGrid(QStringLiteral("ipdo2"), AdvPageControl1);
    ipdo3 = new QcGrid(QStringLiteral("ipdo3"), AdvPageControl1);
    AdvPageControl1->addTab(grading, QStringLiteral("통과율,남은율및표면수"));
    AdvPageControl1->addTab(options, QStringLiteral("옵션"));
    AdvPageControl1->addTab(ipdo1, QStringLiteral("입도보정계산과정"));
    AdvPageControl1->addTab(ipdo2, QStringLiteral("표면수보정계산과정"));
    AdvPageControl1->addTab(ipdo3, QStringLiteral("단위수량보정"));
    AdvPageControl1->addTab(new QWidget(AdvPageControl1), QString()); // a picture page nothing fills
    PageControl_Style1(AdvPageControl1);

    connect(Btn_Print1, &QToolButton::clicked, this, [this] { guarded([this] { Btn_Print1Click(); }); });
    connect(Btn_Save, &QToolButton::clicked, this, [this] { guarded([this] { Btn_SaveClick(); }); });
    connect(Btn_Close, &QToolButton::clicked, this, [this] { Btn_CloseClick(); });
    // Each paint handler captures its own copy of the number, so the increment at the end of the
    // loop leaves the handlers already added at 1, 2 or 3.
    int sheet = 1;
    for (QcGrid* g : {ipdo1, ipdo2, ipdo3}) {
        g->drawCell.add([this, sheet](QPainter& p, int col, int row, const QRect& r) {
            const QImage img = worksheet(sheet, row);
            // The caption column, and a row without a picture, keep the grid's normal drawing.
            if (col != 1 || img.isNull())
                return;
            p.save();
            // A worksheet may be larger than its cell; without the clip it would paint over the
            // neighbouring rows. The save and restore around it keep the clip from reaching the
            // cells painted next.
            p.setClipRect(r);
            p.fillRect(r, Qt::white);
            p.drawImage(r.topLeft(), img);
            p.restore();
        });
        ++sheet;
    }
}

// The bench lives on the stack and is destroyed when the dialog ends, so its pictures and any grid
// values not written by the save button go with it.
void TFCOMBIN_TEST::ShowModal(QWidget* owner)
{
    TFCOMBIN_TEST bench(owner);
    bench.setWindowState(bench.windowState() | Qt::WindowMaximized);
    ExecDialog(&bench);
}

void TFCOMBIN_TEST::firstShown()
{
    FormShow();
}

// The order must match savedGrids(): the name at index k belongs to the grid at index k, starting
// with a_gr. Reordering one list alone would load a file into the wrong grid.
QStringList TFCOMBIN_TEST::gridFiles()
{
    return {QStringLiteral("현장배합테스트.txt"),
            QStringLiteral("H_GR.txt"),
            QStringLiteral("F_GR.txt"),
            QStringLiteral("G_GR.txt"),
            QStringLiteral("C_GR.txt"),
            QStringLiteral("D_GR.txt"),
            QStringLiteral("E_GR.txt")};
}

FieldMixBenchGrids TFCOMBIN_TEST::grids() const
{
    return {a_gr->model(), h_gr->model(), f_GR->model(), g_gr->model(), C_GR->model(), D_GR->model(), e_gr->model()};
}

QList<QcGrid*> TFCOMBIN_TEST::savedGrids() const
{
    return {a_gr, h_gr, f_GR, g_gr, C_GR, D_GR, e_gr};
}

// The layout comes first because the picture grids copy their row count and captions from a_gr,
// and because loading must come after the test values it replaces.
void TFCOMBIN_TEST::FormShow()
{
    FieldMixBench_Layout(grids());
    for (QcGrid* g : {ipdo1, ipdo2, ipdo3}) {
        QcGridModel& m = *g->model();
        m.setColCount(2);
        // One picture row per row of a_gr, so a result's row number addresses the same row in all
        // four grids.
        m.setRowCount(a_gr->model()->rowCount());
        m.setFixedCols(1);
        m.setFixedRows(1);
        m.setColWidth(1, 1400);
        for (int r = 1; r < m.rowCount(); ++r)
            m.setCellText(0, r, a_gr->model()->cellText(0, r));
    }
    // C_GR and D_GR: each named value cell offers its list; the labels are never edited.
    auto lists = [](QcGrid* g, const GridLayout& layout) {
        // The layout is captured by reference and read whenever a cell asks for its editor, so it
        // must outlive this function.
        g->getEditorType.add([g, &layout](int col, int row, GridEditor& kind, QStringList& list) {
            const FieldLayout* f = recordLayout::fieldAt(layout, *g->model(), col, row);
            if (!f) {
                kind = GridEditor::None;
            } else if (f->editor == FieldEditor::Choice) {
                kind = GridEditor::ComboList;
                list = f->items;
            }
        });
    };
    lists(C_GR, FieldMixBench_OptionGrid());
    lists(D_GR, FieldMixBench_RoundingGrid());
    // The saved grids replace the test values; a saved file that cannot be read is named and the grids after it keep
    // theirs. A bench never saved has no files, and starts from the test values without a word.
    const QList<QcGrid*> gs = savedGrids();
    const QStringList files = gridFiles();
    for (int k = 0; k < gs.size(); ++k) {
        const QString file = QDir(ExePath).filePath(files[k]);
        // The first missing file ends the loading, wherever it stands. With only G_GR.txt (k = 3)
        // missing, the first three grids are loaded and g_gr, C_GR, D_GR and e_gr keep the test
        // values.
        if (!QFile::exists(file))
            break;
        QString error;
        if (!GridFile_Load(*gs[k]->model(), file, &error)) {
            MessageBox::info(this, error);
            break;
        }
    }
}

void TFCOMBIN_TEST::Btn_Print1Click()
{
    // A value still being typed is not yet in the model; committing it first lets the calculation,
    // which reads only the models, see it.
    for (QcGrid* g : savedGrids())
        if (g->isEditing())
            g->commitEdit();
    QString error;
    const QList<FieldMixBenchSheets> sheets = FieldMixBench_Calc(grids(), &error);
    for (const FieldMixBenchSheets& s : sheets) {
        // The hundreds digit tells the worksheet and the rest the row: row 5 is stored under 105,
        // 205 and 305. The ranges stay apart only while row numbers are below 100.
        m_pictures.insert(100 + s.row, FieldMixSheet_Image(s.grading));
        m_pictures.insert(200 + s.row, FieldMixSheet_Image(s.surface, QSize(1024, 768)));
        m_pictures.insert(300 + s.row, FieldMixSheet_Image(s.water, QSize(1024, 768)));
        // This row grows to the full height of its worksheet, but never under 21 pixels. The other
        // two grids get a fixed 100, so their cells show the top strip of a 768 pixel high
        // picture.
        ipdo1->model()->setRowHeight(s.row, std::max(21, FieldMixSheet_Size(s.grading).height()));
        ipdo2->model()->setRowHeight(s.row, 100);
        ipdo3->model()->setRowHeight(s.row, 100);
    }
    for (QcGrid* g : {ipdo1, ipdo2, ipdo3})
        g->viewport()->update();
    // Shown last, so that worksheets returned along with an error are already stored and their
    // repaint requested.
    if (!error.isEmpty())
        MessageBox::info(this, error);
}

// Files are written one after another and the first failure stops the run. If k = 2 fails, the
// first two files already hold the new values and those from k = 3 on are untouched.
void TFCOMBIN_TEST::Btn_SaveClick()
{
    const QList<QcGrid*> gs = savedGrids();
    const QStringList files = gridFiles();
    for (int k = 0; k < gs.size(); ++k) {
        QString error;
        if (!GridFile_Save(*gs[k]->model(), QDir(ExePath).filePath(files[k]), &error)) {
            MessageBox::info(this, error);
            return;
        }
    }
}

void TFCOMBIN_TEST::Btn_CloseClick()
{
    close();
}
