/*
 * Builds three dialogs of the trial mix: a chooser of another design to send base data to or fetch
 * it from, a viewer of material amounts, and a page of strength and W/C formulas. The first two
 * start without data and rely on the opener calling setDesigns and setFetch, or setFrom. The
 * chooser copies nothing itself: it closes with result 1 and leaves the chosen design and the
 * ticks of its check boxes to be read. The viewer keeps its own copy of the cells, so a later
 * change in the source grids shows only after another setFrom.
 */
#include "mixdesign/design/TrialDialogs.h"

#include "framework/core/GridAccess.h"
#include "mixdesign/design/core/MixLayouts.h"
#include "widgets/QcGrid.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QVBoxLayout>

using namespace mixdesign;

TFQCG_0001_01_JUNSONG::TFQCG_0001_01_JUNSONG(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(QStringLiteral("TFQCG_0001_01_JUNSONG"));
    setWindowTitle(QStringLiteral("기본자료및 사용자재기준 전송"));
    auto* lay = new QVBoxLayout(this);
    auto* src = new QHBoxLayout;
    Source_Label = new QLabel(QStringLiteral("원본설계번호"), this);
    Source_Label->setObjectName(QStringLiteral("Source_Label"));
    Sorce_SerkenoEdit = new QLineEdit(this);
    Sorce_SerkenoEdit->setObjectName(QStringLiteral("Sorce_SerkenoEdit"));
    Sorce_SerkenoEdit->setReadOnly(true);
    src->addWidget(Source_Label);
    src->addWidget(Sorce_SerkenoEdit, 1);
    lay->addLayout(src);
    auto* dst = new QHBoxLayout;
    Target_Label = new QLabel(QStringLiteral("전송설계번호"), this);
    Target_Label->setObjectName(QStringLiteral("Target_Label"));
    KibonData_JunSong_Cbo = new QComboBox(this);
    KibonData_JunSong_Cbo->setObjectName(QStringLiteral("KibonData_JunSong_Cbo"));
    JunSong_Rebtn = new QPushButton(QStringLiteral("↻"), this);
    JunSong_Rebtn->setObjectName(QStringLiteral("JunSong_Rebtn"));
    JunSong_Rebtn->setToolTip(QStringLiteral("시방배합읽기"));
    dst->addWidget(Target_Label);
    dst->addWidget(KibonData_JunSong_Cbo, 1);
    dst->addWidget(JunSong_Rebtn);
    lay->addLayout(dst);
    CheckBox1 = new QCheckBox(QStringLiteral("기본자료기준"), this);
    CheckBox2 = new QCheckBox(QStringLiteral("사용자재기준"), this);
    CheckBox3 = new QCheckBox(QStringLiteral("설계옵션"), this);
    // The loop numbers the object names to match the members, so the order of the list must stay
    // CheckBox1, CheckBox2, CheckBox3. The boxes start ticked: a transfer takes every part unless
    // the user unticks one.
    int n = 1;
    for (QCheckBox* c : {CheckBox1, CheckBox2, CheckBox3}) {
        c->setObjectName(QStringLiteral("CheckBox%1").arg(n++));
        c->setChecked(true);
        lay->addWidget(c);
    }
    Button1 = new QPushButton(QStringLiteral("전송"), this);
    Button1->setObjectName(QStringLiteral("Button1"));
    lay->addWidget(Button1);
    // Closes with result 1 even while no design is picked, so the opener has to look at the key of
    // chosen() before it copies anything.
    connect(Button1, &QPushButton::clicked, this, [this] { done(1); });
    connect(JunSong_Rebtn, &QPushButton::clicked, this, [this] {
        // Calling an empty std::function throws, so without a reload callback the button does
        // nothing. The open design's number is handed back in because setDesigns rewrites that
        // field as well.
        if (reload)
            setDesigns(reload(), Sorce_SerkenoEdit->text());
    });
}

void TFQCG_0001_01_JUNSONG::setDesigns(const QList<DesignChoice>& designs, const QString& openNumber)
{
    // Has to be read before clear(), which also empties the current text.
    const QString kept = KibonData_JunSong_Cbo->currentText();
    m_designs = designs;
    KibonData_JunSong_Cbo->clear();
    for (const DesignChoice& d : designs)
        KibonData_JunSong_Cbo->addItem(d.serkeNoAll);
    // The choice is found again by its text, since a design may sit at another index after a
    // refill: one at index 1 moves to 2 when a new one is listed above it. If it is gone, findText
    // gives -1 and nothing is selected. On the first fill the explicit -1 undoes the combo box's
    // own selection of the first item added.
    KibonData_JunSong_Cbo->setCurrentIndex(kept.isEmpty() ? -1 : KibonData_JunSong_Cbo->findText(kept));
    Sorce_SerkenoEdit->setText(openNumber);
}

DesignChoice TFQCG_0001_01_JUNSONG::chosen() const
{
    // The combo box index is used directly on m_designs, so both must be filled in the same order.
    // For -1, value() returns a default DesignChoice instead of reading outside the list.
    return m_designs.value(KibonData_JunSong_Cbo->currentIndex());
}

void TFQCG_0001_01_JUNSONG::setFetch(bool fetch, const QString& mode, const QString& otherMode)
{
    const QString word = fetch ? QStringLiteral("가져오기") : QStringLiteral("전송");
    // The particle follows the direction: "에서" (from) for a fetch, "으로" (to) for a send, both
    // after the other mode's name.
    setWindowTitle(otherMode + (fetch ? QStringLiteral("에서") : QStringLiteral("으로")) +
                   QStringLiteral(" 기본자료및 사용자재기준 ") + word);
    // In a fetch the data runs from the combo box to the open design, against the member names:
    // Source_Label then captions the open design and Target_Label the one fetched from. A send
    // leaves the captions as they are, on a new dialog those of the constructor.
    if (fetch) {
        Source_Label->setText(mode + QStringLiteral("설계"));
        Target_Label->setText(otherMode + QStringLiteral("설계"));
        Button1->setText(word);
    }
}

TFQCG_0001_01_BEACHI_LIST::TFQCG_0001_01_BEACHI_LIST(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(QStringLiteral("TFQCG_0001_01_BEACHI_LIST"));
    setWindowTitle(QStringLiteral("배치별 및 단계별  재료량"));
    auto* lay = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    BeachiYangLabel = new QLabel(QStringLiteral("시험배치량:20 리터"), this);
    BeahapNoLabel = new QLabel(this);
    BeahapBiLabel = new QLabel(this);
    top->addWidget(BeachiYangLabel);
    top->addSpacing(20);
    top->addWidget(new QLabel(QStringLiteral("설계코드:"), this));
    top->addWidget(BeahapNoLabel);
    top->addWidget(new QLabel(QStringLiteral("배합비:"), this));
    top->addWidget(BeahapBiLabel);
    top->addStretch();
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    top->addWidget(close);
    lay->addLayout(top);
    pages = new QTabWidget(this);
    const QStringList captions = {"제 1 배치별 재료량", "제 2 배치별 재료량", "제 3 배치별 재료량",
                                  "제 4 배치별 재료량", "제 5 배치별 재료량", "단계별 재료량",
                                  "시방배합표",         "슬럼프별 재료량"};
    // Names, captions and pages go together by index, so the captions must follow the order of
    // Jaeryo_GridNames() and be at least as many.
    for (int i = 0; i < Jaeryo_GridNames().size(); ++i) {
        auto* g = new QcGrid(Jaeryo_GridNames()[i], pages);
        Jaeryo_Layout(*g->model(), Jaeryo_GridNames()[i]);
        g->model()->options().editing = false; // only shown
        // Odd rows grey, so that the two rows of a batch or stage read as one.
        g->getCellColor.add([](int, int row, QcGrid::CellStyle& s) {
            if (row % 2 == 1)
                s.background = QColor(0xd2, 0xd5, 0xd8);
        });
        grids << g;
        pages->addTab(g, captions[i]);
    }
    lay->addWidget(pages, 1);
    resize(900, 320);
}

void TFQCG_0001_01_BEACHI_LIST::setFrom(const QList<QcGridModel*>& from, double batchLitres, const QString& designCode,
                                        const QString& mixCode)
{
    // Grids are paired by position, so the caller must pass them in the order of the tabs. The
    // loop ends with the shorter list; pages beyond it keep what they showed.
    for (int i = 0; i < grids.size() && i < from.size(); ++i) {
        QcGridModel& to = *grids[i]->model();
        const QcGridModel& src = *from[i];
        // The size is set before headers, widths and texts, so that each copied cell has its place
        // and rows left from a larger earlier record go away.
        to.setRowCount(src.rowCount());
        to.setColCount(src.colCount());
        to.setColumnHeaders(src.columnHeaders());
        for (int c = 0; c < src.colCount(); ++c) {
            to.setColWidth(c, src.colWidth(c));
            for (int r = 0; r < src.rowCount(); ++r)
                to.setCellText(c, r, src.cellText(c, r));
        }
    }
    // Shown in whole litres and padded to two places: 20.0 gives "20", 5.0 gives " 5".
    BeachiYangLabel->setText(QStringLiteral("시험배치량은 ") + QString::asprintf("%2.0f", batchLitres) +
                             QStringLiteral("ℓ"));
    BeahapNoLabel->setText(designCode);
    BeahapBiLabel->setText(mixCode);
}

TFQCG_0001_01_CHAMGO_01::TFQCG_0001_01_CHAMGO_01(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(QStringLiteral("TFQCG_0001_01_CHAMGO_01"));
    setWindowTitle(QStringLiteral("시방배합등록 참고자료"));
    auto* lay = new QVBoxLayout(this);
    // Each entry is a heading with its formula lines; an entry with an empty list is a section
    // title for the entries after it.
    const QList<QPair<QString, QStringList>> blocks = {
        {" 1.배합강도(fcr)계산구분", {}},
        {"1).KSF 4009 규격",
         {"배합강도(fcr) = α1,α2중 큰값 x 설계기준강도(Fc) + 계절보정값(T)", "α1 = 0.85 / (1 - 3 x 변동계수(V) / 100)",
          "α2 = 1 / (1 - √3 x 변동계수(V) / 100)"}},
        {"2).표준편차",
         {"배합강도(fcr) = fcr1,fcr2중에서 큰값", "fcr1 = 설계기준강도(Fc) + 계정배합보정값(T) + 1.64 x 표준편차(σ)",
          "fcr2 = 0.85 x (설계기준강도(Fc) + 계정배합보정값(T)) + 3 x 표준편차(σ)"}},
        {"3).ACI(콘크리트 시방서)",
         {"배합강도(fcr) = fcr1,fcr2중에서 큰값", "fcr1 =  설계기준강도(Fc) + 계정배합보정값(T) + 1.34 x 표준편차(σ)",
          "fcr2 = (설계기준강도(Fc) + 계정배합보정값(T) - 3.5) + 2.33 x 표준편차(σ)"}},
        {"4).건축학회",
         {"배합강도(fcr) = fcr1,fcr2중에서 큰값",
          "fcr1 = 설계기준강도(Fc) + 계정배합보정값(T) + √계수(k) x 표준편차(σ)",
          "fcr2 = 0.85 x (설계기준강도(Fc) + 계정배합보정값(T)) + 계수(k) x 표준편차(σ)"}},
        {"5).할증계수", {"배합강도(fcr) = (설계기준강도(Fc) + 계정배합보정값(T)) x 할증계수(α)"}},
        {"6).포장콘크리트의 배합강도", {"배합강도(fcr) = 배합강도(fcr) x 휨계수(Hk)"}},
        {"7).표준편차모름", {"배합강도(fcr) = (설계기준강도(Fc) + 계정배합보정값(T)) + 보정값"}},
        {"2.W/C계산구분", {}},
        {"1).W/C관계식", {"W/C(%) = A / ((fcr / K)+B), K:시멘트K강도"}},
        {"2).C/W관계식", {"fcr = A + B x C/W 관계식에서 W/C(%) = B / (fcr - A) x 100"}},
    };
    // The label shows rich text, so headings and lines are escaped before they are joined; a "<"
    // or "&" in a formula would otherwise be read as markup.
    QString html = QStringLiteral("<div style='background:white'>");
    for (const auto& [head, lines] : blocks) {
        html += QStringLiteral("<p><b>") + head.toHtmlEscaped() + QStringLiteral("</b>");
        for (const QString& l : lines)
            html += QStringLiteral("<br>&nbsp;&nbsp;&nbsp;") + l.toHtmlEscaped();
        html += QStringLiteral("</p>");
    }
    text = new QLabel(html + QStringLiteral("</div>"), this);
    text->setObjectName(QStringLiteral("Memo"));
    text->setStyleSheet(QStringLiteral("background: white; padding: 8px;"));
    lay->addWidget(text, 1);
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    connect(close, &QPushButton::clicked, this, &QDialog::reject);
    lay->addWidget(close);
}
