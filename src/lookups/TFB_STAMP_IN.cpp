/*
 * Edits the stamp picture and its size, shared by the site, together with the stamp margins of one
 * layout. The caller puts the layout key into PRINT_CD before showing the dialog; each show runs
 * FormShow, which rebuilds both grids and reads the stored values. Picking a picture only previews
 * it and remembers the file name, and SpeedButton3Click then stores picture, size and margins in
 * one call. Deleting, in contrast, acts on the database at once. The picture is a label laid over
 * a grid cell, so placePicture has to follow changes of the grid.
 */
#include "lookups/TFB_STAMP_IN.h"

#include "framework/GridHooks.h"
#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/GridAccess.h"
#include "framework/core/TERPSetData.h"
#include "lookups/core/PrintLayouts.h"
#include "qcdb/core/DbError.h"
#include "widgets/QcGrid.h"

#include <QCheckBox>
#include <QFileDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>

namespace {

// Header name of the picture column; FormShow creates the column with it and placePicture finds it
// by it.
const QString kSiteCol = QStringLiteral("데이타");

QcGridModel& model(QcGrid* g)
{
    return *g->model();
}

// Returns nullptr without a TERPSetData instance or database; loading, saving and deleting then
// stop early.
qcdb::QcDatabase* stampQcDb()
{
    TERPSetData* dm = TERPSetData::instance();
    return dm ? dm->QC_Database : nullptr;
}

QPushButton* toolButton(QWidget* parent, QLayout* bar, const char* name, const QString& text)
{
    auto* b = new QPushButton(text, parent);
    b->setObjectName(QString::fromLatin1(name));
    bar->addWidget(b);
    return b;
}

QLabel* whiteLabel(QWidget* parent, const QString& text, const char* name)
{
    auto* l = new QLabel(text, parent);
    l->setObjectName(QString::fromLatin1(name));
    return l;
}

} // namespace

TFB_STAMP_IN::TFB_STAMP_IN(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(QStringLiteral("FB_STAMP_IN"));
    setWindowTitle(QStringLiteral("외부도장설정"));
    QFont f(QStringLiteral("굴림체"));
    f.setPixelSize(12);
    setFont(f);

    auto* layout = new QVBoxLayout(this);
    auto* bar = new QHBoxLayout;
    SpeedButton6 = toolButton(this, bar, "SpeedButton6", QStringLiteral("도장등록"));
    SpeedButton3 = toolButton(this, bar, "SpeedButton3", QStringLiteral("저장"));
    testbtn = toolButton(this, bar, "testbtn", QStringLiteral("도장삭제"));
    SpeedButton5 = toolButton(this, bar, "SpeedButton5", QStringLiteral("닫기"));
    bar->addStretch();
    layout->addLayout(bar);

    auto* note = whiteLabel(this, QStringLiteral("※ 날인과 세로,가로크기설정은  모든성적서에 동일하게 적용됩니다."),
                            "NoteLabel");
    QFont bold = f;
    bold.setBold(true);
    note->setFont(bold);
    note->setStyleSheet(QStringLiteral("background: white; padding: 6px;"));
    layout->addWidget(note);

    a_gr = new QcGrid(QStringLiteral("a_gr"), this);
    a_gr->setMinimumHeight(130);
    layout->addWidget(a_gr);
    // The label is a child of the viewport, not part of the cell, so its position is kept by
    // placePicture. It lets mouse events through, so clicks over the picture still reach the grid.
    StampImage = new QLabel(a_gr->viewport());
    StampImage->setObjectName(QStringLiteral("StampImage"));
    StampImage->setScaledContents(false);
    StampImage->setAlignment(Qt::AlignCenter);
    StampImage->setAttribute(Qt::WA_TranslucentBackground);
    StampImage->setAttribute(Qt::WA_TransparentForMouseEvents);

    auto* panel = new QWidget(this);
    panel->setObjectName(QStringLiteral("LayoutPanel"));
    panel->setStyleSheet(QStringLiteral("#LayoutPanel { background: white; }"));
    auto* pv = new QVBoxLayout(panel);
    auto* line1 = new QHBoxLayout;
    line1->setSpacing(0);
    Label1 = whiteLabel(panel, QStringLiteral("※ 아래설정은"), "Label1");
    PrintNmLabel = whiteLabel(panel, QString(), "PrintNmLabel");
    QFont red = bold;
    red.setUnderline(true);
    PrintNmLabel->setFont(red);
    PrintNmLabel->setStyleSheet(QStringLiteral("color: red;"));
    Label2 = whiteLabel(panel, QStringLiteral("양식에서만 적용됩니다"), "Label2");
    PRINT_CD = whiteLabel(panel, QString(), "PRINT_CD");
    // The label is never meant to be seen; it carries the layout key that FormShow and
    // SpeedButton3Click read from its text.
    PRINT_CD->hide();
    line1->addWidget(Label1);
    line1->addWidget(PrintNmLabel);
    line1->addWidget(Label2);
    line1->addStretch();
    pv->addLayout(line1);
    auto* line2 = new QHBoxLayout;
    line2->addWidget(
        whiteLabel(panel, QStringLiteral("   전체양식에 적용하실려면 옆에 체크박스에 체크해주세요!"), "Label3"));
    CheckBox1 = new QCheckBox(QStringLiteral("전체양식에적용"), panel);
    CheckBox1->setObjectName(QStringLiteral("CheckBox1"));
    line2->addWidget(CheckBox1);
    line2->addStretch();
    pv->addLayout(line2);
    layout->addWidget(panel);

    b_gr = new QcGrid(QStringLiteral("b_gr"), this);
    b_gr->setMinimumHeight(80);
    layout->addWidget(b_gr);
    resize(560, 420);

    // Only height and width can be typed in the upper grid; the picture cell changes through the
    // register and delete buttons.
    a_gr->canEditCell.add([this](int col, int) {
        const QString name = model(a_gr).columnHeaders().value(col);
        return name == QStringLiteral("높이") || name == QStringLiteral("넓이");
    });
    gridHooks::captionRowsCentred(*a_gr, 1);
    gridHooks::captionRowsCentred(*b_gr, 2);

    connect(SpeedButton6, &QPushButton::clicked, this, &TFB_STAMP_IN::SpeedButton6Click);
    connect(SpeedButton3, &QPushButton::clicked, this, [this] { SpeedButton3Click(); });
    connect(testbtn, &QPushButton::clicked, this, &TFB_STAMP_IN::testbtnClick);
    connect(SpeedButton5, &QPushButton::clicked, this, &QWidget::close);
    // A changed grid structure can move or resize the picture cell, so the label is placed again.
    connect(a_gr->model(), &QcGridModel::structureChanged, this, &TFB_STAMP_IN::placePicture);
}

// The name stands between Label1 and Label2, so the three labels read as one sentence.
void TFB_STAMP_IN::setLayoutName(const QString& name)
{
    PrintNmLabel->setText(name);
}

void TFB_STAMP_IN::showEvent(QShowEvent* event)
{
    TFmProgram::showEvent(event);
    FormShow();
}

void TFB_STAMP_IN::resizeEvent(QResizeEvent* event)
{
    TFmProgram::resizeEvent(event);
    placePicture();
}

// Runs on each show and resets both grids, the chosen file and the check box, so unsaved input
// from an earlier show is dropped.
void TFB_STAMP_IN::FormShow()
{
    QcGridModel& a = model(a_gr);
    Grid_StdLook(a);
    a.setColCount(5);
    a.setRowCount(2);
    a.setFixedCols(2);
    a.setFixedRows(1);
    // The headers are the names used to look up columns, while the texts set in row 0 below are
    // the captions. Rewording a caption is harmless to the lookups; renaming a header also affects
    // loading and saving.
    a.setColumnHeaders({QString(), QStringLiteral("구분"), kSiteCol, QStringLiteral("높이"), QStringLiteral("넓이")});
    a.setRowHeaders({QString(), QStringLiteral("외부도장등록")});
    const int widths[] = {20, 100, 150, 100, 100};
    for (int c = 0; c < 5; ++c)
        a.setColWidth(c, widths[c]);
    // Row 1 holds the stamp picture, which needs far more height than a line of text.
    a.setRowHeight(1, 100);
    Grid_SetCellByCol(a, kSiteCol, 0, QStringLiteral("날인저장"));
    Grid_SetCellByCol(a, QStringLiteral("높이"), 0, QStringLiteral("세로크기(cm)"));
    Grid_SetCellByCol(a, QStringLiteral("넓이"), 0, QStringLiteral("가로크기(cm)"));
    Grid_SetCellByCol(a, QStringLiteral("구분"), 1, QStringLiteral(" 외부성적서\n\r\n\r 날인등록"));

    QcGridModel& b = model(b_gr);
    Grid_StdLook(b);
    b.setColCount(4);
    b.setRowCount(3);
    b.setFixedCols(1);
    // Rows 0 and 1 are a two-line caption, which leaves row 2, named "여백", as the only row with
    // values.
    b.setFixedRows(2);
    b.setColumnHeaders({QString(), QStringLiteral("도장위"), QStringLiteral("도장좌"), QStringLiteral("사업장관련")});
    b.setRowHeaders({QStringLiteral("타이틀1"), QStringLiteral("타이틀2"), QStringLiteral("여백")});
    b.setColWidth(0, 20);
    for (int c = 1; c < 4; ++c)
        b.setColWidth(c, 150);
    b.setCellText(1, 0, QStringLiteral("날인위치"));
    b.mergeCells(1, 0, 2, 1);
    b.setCellText(3, 0, QStringLiteral("사업장관련"));
    b.setCellText(1, 1, QStringLiteral("위쪽여백(cm)"));
    b.setCellText(2, 1, QStringLiteral("좌측여백(cm)"));
    b.setCellText(3, 1, QStringLiteral("(우측기준)(cm)"));
    for (int c = 1; c < 4; ++c)
        b.setEditor(c, 2, GridEditor::Text);

    // Forgets an earlier pick, as the next save would otherwise store that file again.
    m_chosenFile.clear();
    CheckBox1->setChecked(false);
    qcdb::QcDatabase* db = stampQcDb();
    // Without a database the grids still show their captions, with the value cells left unfilled.
    if (!db)
        return;
    try {
        const SiteStamp site = readSiteStamp(*db, MyBuMunCode, MySubsiteCd);
        showPicture(site.image);
        Grid_SetCellByCol(a, QStringLiteral("높이"), 1, site.height);
        Grid_SetCellByCol(a, QStringLiteral("넓이"), 1, site.width);
        // The site's values are already on screen at this point, so an error here leaves picture
        // and size shown and only the margins unfilled.
        const LayoutStamp l = readLayoutStamp(*db, MyBuMunCode, MySubsiteCd, PRINT_CD->text());
        Grid_SetCellByNames(b, QStringLiteral("도장위"), QStringLiteral("여백"), l.top);
        Grid_SetCellByNames(b, QStringLiteral("도장좌"), QStringLiteral("여백"), l.left);
        Grid_SetCellByNames(b, QStringLiteral("사업장관련"), QStringLiteral("여백"), l.siteShift);
    } catch (const qcdb::DbError& e) {
        MessageBox::show(this, e.text(), QStringLiteral("오류"), MessageBox::Buttons::Ok, 0,
                         MessageBox::Icon::Critical);
    }
}

void TFB_STAMP_IN::showPicture(const QByteArray& data)
{
    QPixmap pm;
    // Empty data and data that Qt cannot decode are treated alike: the old picture is removed and
    // the label hidden.
    if (data.isEmpty() || !pm.loadFromData(data)) {
        StampImage->clear();
        StampImage->hide();
        return;
    }
    StampImage->setPixmap(pm);
    // Must come before placePicture, which returns at once for a hidden label.
    StampImage->show();
    placePicture();
}

void TFB_STAMP_IN::placePicture()
{
    if (!StampImage || StampImage->isHidden())
        return;
    const QcGridModel& a = model(a_gr);
    const int col = Grid_ColByName(a, kSiteCol);
    // A missing column or data row gives an empty rectangle, and the label then keeps its place.
    // This can happen while the grid is still being set up.
    const QRect r = col < 0 || a.rowCount() < 2 ? QRect() : a_gr->cellRect(col, 1);
    if (r.isEmpty())
        return;
    // One pixel is left free on each side so the cell's grid lines stay visible: a cell of 150 x
    // 100 gives a label of 148 x 98.
    StampImage->setGeometry(r.adjusted(1, 1, -1, -1));
    const QPixmap pm = StampImage->pixmap();
    // Pictures are only shrunk, never enlarged. In a 150 x 100 cell a picture of 300 x 100 is too
    // wide and becomes 148 x 49, keeping its proportions; the next call finds that it fits and
    // leaves it alone.
    if (!pm.isNull() && (pm.width() > r.width() || pm.height() > r.height()))
        StampImage->setPixmap(pm.scaled(r.size() - QSize(2, 2), Qt::KeepAspectRatio, Qt::SmoothTransformation));
}

void TFB_STAMP_IN::SpeedButton6Click()
{
    const QString file =
        QFileDialog::getOpenFileName(this, QStringLiteral("도장등록"), QString(),
                                     QStringLiteral("그림 파일 (*.jpg *.jpeg *.bmp *.png *.gif);;모든 파일 (*.*)"));
    // An empty name means the file dialog was cancelled, so the current picture stays.
    if (!file.isEmpty())
        loadPicture(file);
}

bool TFB_STAMP_IN::loadPicture(const QString& fileName)
{
    QString error;
    const QByteArray jpeg = pictureFileToJpeg(fileName, &error);
    // An empty result means the file could not be turned into a JPEG. The method returns before
    // touching m_chosenFile or the preview, so an earlier choice remains in force.
    if (jpeg.isEmpty()) {
        MessageBox::show(this, error, QStringLiteral("오류"), MessageBox::Buttons::Ok, 0, MessageBox::Icon::Critical);
        return false;
    }
    // Only the name is kept. The database is not touched until SpeedButton3Click, which converts
    // the file again.
    m_chosenFile = fileName;
    showPicture(jpeg);
    return true;
}

bool TFB_STAMP_IN::SpeedButton3Click()
{
    qcdb::QcDatabase* db = stampQcDb();
    if (!db)
        return false;
    StampSave save;
    // The file is read anew, so what is stored is its content at saving time, and a file that has
    // since disappeared stops the save. Without a new choice storeImage is not set here and only
    // sizes and margins are taken from the dialog.
    if (!m_chosenFile.isEmpty()) {
        QString error;
        save.jpeg = pictureFileToJpeg(m_chosenFile, &error);
        if (save.jpeg.isEmpty()) {
            MessageBox::show(this, error, QStringLiteral("오류"), MessageBox::Buttons::Ok, 0,
                             MessageBox::Icon::Critical);
            return false;
        }
        save.storeImage = true;
    }
    // Puts values from editors that are still open into the models before the cells are read
    // below.
    a_gr->commitEdit();
    b_gr->commitEdit();
    const QcGridModel& a = model(a_gr);
    const QcGridModel& b = model(b_gr);
    save.height = Grid_GetCellByCol(a, QStringLiteral("높이"), 1);
    save.width = Grid_GetCellByCol(a, QStringLiteral("넓이"), 1);
    // The value row is found by its row header, so this name must match the one given in FormShow.
    const int margin = Grid_RowByName(b, QStringLiteral("여백"));
    save.top = Grid_GetCellByCol(b, QStringLiteral("도장위"), margin);
    save.left = Grid_GetCellByCol(b, QStringLiteral("도장좌"), margin);
    save.siteShift = Grid_GetCellByCol(b, QStringLiteral("사업장관련"), margin);
    save.allLayouts = CheckBox1->isChecked();
    // An empty message means success; any other text is shown to the user and the method reports
    // false.
    const QString message = saveStampSettings(*db, MyBuMunCode, MySubsiteCd, PRINT_CD->text(), save);
    if (!message.isEmpty()) {
        MessageBox::info(this, message);
        return false;
    }
    return true;
}

void TFB_STAMP_IN::testbtnClick()
{
    if (MessageBox::askYesNo(this, QStringLiteral("등록된 날인을 지우시겠습니까?"), QStringLiteral("날인삭제"),
                             MessageBox::No) != MessageBox::Yes)
        return;
    qcdb::QcDatabase* db = stampQcDb();
    if (!db)
        return;
    try {
        // The database comes first: if the deletion throws, the handler returns and the picture
        // stays on screen, matching what is still stored.
        deleteSiteStamp(*db, MyBuMunCode, MySubsiteCd);
    } catch (const qcdb::DbError& e) {
        MessageBox::show(this, e.text(), QStringLiteral("오류"), MessageBox::Buttons::Ok, 0,
                         MessageBox::Icon::Critical);
        return;
    }
    showPicture(QByteArray());
    // Also drops a picture that was chosen but not saved; otherwise the next save would store it
    // again right after the deletion.
    m_chosenFile.clear();
}
