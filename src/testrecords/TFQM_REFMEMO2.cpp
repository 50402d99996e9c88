/*
 * Shows a fixed reference text in a dialog, one grid row for each entry of kRows. The constructor
 * builds the close button, the single tab and the grid, then calls FormShow itself to fill the
 * grid, so the text is ready before the dialog is shown.
 */
#include "testrecords/TFQM_REFMEMO2.h"

#include "widgets/QcGrid.h"

#include <QFontMetrics>
#include <QHBoxLayout>
#include <QTabWidget>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

// FormShow addresses these nine entries by index: the row count, the bold headings and the special
// heights of rows 2 and 8 must change along with them. The five preparation steps have no commas
// between them and so form one entry, row 2.
const char* const kRows[] = {
    "잔골재 밀도 및 흡수율 시험",
    "1. 시료의 준비",
    "   1). 대표 시료 약 1 kg을 4분법 또는 시료 분취기로 채취하여 105 ± 5 ℃에서 일정 질량이 될 때까지 건조시킨다.\n"
    "   2). 시료를 20 ± 5 ℃의 물에 24 ± 4 시간 동안 담가 둔다.\n"
    "   3). 시료를 평평한 면에 얇게 펴고 따뜻한 공기를 보내면서 천천히 골고루 건조시킨다.\n"
    "   4). 원뿔형 몰드에 시료를 느슨하게 채우고 다짐봉으로 가볍게 25회 다진다.\n"
    "   5). 몰드를 들어 올렸을 때 시료가 처음으로 흘러내리는 상태를 표면건조 포화상태로 한다.",
    "2. 시료의 량",
    "   표면건조 포화상태의 시료 500 g 이상을 0.1 g까지 단다.",
    "3. 시험회수 및 정밀도",
    "   시험은 2회 실시하며, 두 결과의 차는 밀도 0.01 g/㎤ 이하, 흡수율 0.05 % 이하이어야 한다.",
    "4. 관련규격",
    "KSF 2504 (잔골재의 밀도 및 흡수율 시험방법)",
};

} // namespace

TFQM_REFMEMO2::TFQM_REFMEMO2(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("TFQM_REFMEMO2"));
    setWindowTitle(QStringLiteral("참고자료"));
    resize(870, 640);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    auto* bar = new QWidget(this);
    auto* tools = new QHBoxLayout(bar);
    tools->setContentsMargins(0, 0, 0, 0);
    SpeedButton5 = new QToolButton(bar);
    SpeedButton5->setObjectName(QStringLiteral("SpeedButton5"));
    SpeedButton5->setText(QStringLiteral("닫기"));
    SpeedButton5->setFixedSize(60, 40);
    tools->addWidget(SpeedButton5);
    tools->addStretch(1);
    layout->addWidget(bar);
    Pages = new QTabWidget(this);
    auto* sheet = new QWidget;
    auto* sheetLayout = new QVBoxLayout(sheet);
    sheetLayout->setContentsMargins(0, 0, 0, 0);
    c_gr = new QcGrid(QStringLiteral("c_gr"), sheet);
    sheetLayout->addWidget(c_gr);
    // The tab widget takes ownership of the sheet, which was created without a parent.
    Pages->addTab(sheet, QString());
    layout->addWidget(Pages, 1);
    connect(SpeedButton5, &QToolButton::clicked, this, &QDialog::accept);
    FormShow();
}

void TFQM_REFMEMO2::FormShow()
{
    QcGridModel& g = *c_gr->model();
    g.beginUpdate();
    g.setFixedRows(0);
    g.setFixedCols(0);
    g.setColCount(2);
    g.setRowCount(9);
    g.options().editing = false;
    g.setColWidth(0, 10);
    g.setColWidth(1, 700);
    const QFontMetrics fm(c_gr->font());
    for (int r = 0; r < 9; ++r) {
        const QString text = QString::fromUtf8(kRows[r]);
        g.setCellText(1, r, text);
        // One line at a font height of 14 gives 1 * 16 + 6 = 22 pixels; each newline adds another
        // 16.
        g.setRowHeight(r, (text.count('\n') + 1) * (fm.height() + 2) + 6);
        if (r == 0 || r == 1 || r == 3 || r == 5 || r == 7)
            g.setCellBold(1, r, true);
    }
    // Replaces the height computed in the loop, which counts newlines and knows nothing of the
    // line widths.
    g.setRowHeight(2, 200);
    g.setRowHeight(8, g.rowHeight(8) + 10);
    g.setFontColor(1, 8, QColor(0, 0, 255));
    g.endUpdate();
}
