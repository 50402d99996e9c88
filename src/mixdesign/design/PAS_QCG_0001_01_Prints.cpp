// The prints of the mix-design form's tabs and the tools of its mix table.
#include "mixdesign/design/PAS_QCG_0001_01.h"

#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "mixdesign/core/KesanReport.h"
#include "mixdesign/design/MixTableDialogs.h"
#include "mixdesign/table/core/MixTableTools.h"
#include "report/core/PrintSettings.h"
#include "report/core/Report.h"
#include "report/core/ReportServices.h"
#include "widgets/QcGrid.h"
#include "widgets/core/GridCsv.h"

#include <QAbstractButton>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QScopeGuard>
#include <QTabWidget>

using namespace mixdesign;

namespace {

// The resolver in wirePrints compares against this name before it searches the widgets, so no
// widget of the form may carry it as its object name.
const QString kPrnDataGrid = QStringLiteral("MyPrnDataGrid");

// The approval box of a blank form is shown only when the site asks for it.
void blankApprovalBox(Report& report, qcdb::QcDatabase& db, const QString& buMun, const QString& site)
{
    // Only the exact answer Y shows the box; any other answer hides it. A template without a
    // KulJea_Box object is left as it is.
    const QString box = SiteConfig_GetOn(db, buMun, site, QStringLiteral("0000000260"), QString(), QString());
    if (ReportComponent* k = report.findObject(QStringLiteral("KulJea_Box")))
        k->visible = box == u"Y";
}

} // namespace

// Connects buttons by object name, so it has to run after the widgets and frxReport1 exist. Each
// name in the table must belong to a button of the form, because the search result is used at
// once.
void TFQCG_0001_01::wirePrints()
{
    const std::pair<const char*, void (TFQCG_0001_01::*)()> handlers[] = {
        {"SpeedButton34", &TFQCG_0001_01::SpeedButton34Click},
        {"SpeedButton10", &TFQCG_0001_01::SpeedButton10Click},
        {"SpeedButton11", &TFQCG_0001_01::SpeedButton11Click},
        {"SpeedButton12", &TFQCG_0001_01::SpeedButton12Click},
        {"SpeedButton13", &TFQCG_0001_01::SpeedButton13Click},
        {"Button1", &TFQCG_0001_01::Button1Click},
        {"Button2", &TFQCG_0001_01::Button2Click},
        {"Button4", &TFQCG_0001_01::Button4Click}};
    for (const auto& [name, handler] : handlers) {
        auto* b = findChild<QAbstractButton*>(QString::fromLatin1(name));
        b->setEnabled(true);
        connect(b, &QAbstractButton::clicked, this, handler);
    }
    // The data set gets its grid by name at the time it asks. The temporary print rows come first,
    // then a QcGrid with that object name; an unknown name gives null. Because m_prnDataGrid is
    // read on each call, a print can swap its rows without building a new data set.
    frxUserDataSet1_QCG_0001 = std::make_shared<MixTableDataSet>([this](const QString& name) -> const QcGridModel* {
        if (name == kPrnDataGrid)
            return m_prnDataGrid;
        auto* g = findChild<QcGrid*>(name);
        return g ? g->model() : nullptr;
    });
    frxReport1->addDataSet(frxUserDataSet1_QCG_0001);
    // Kept as a replaceable function. SpeedButton13Click calls it and takes an empty path as a
    // cancelled choice.
    SaveDialog1 = [this] { return formDialogs::chooseCsvFile(this); };
}

// Empties the shared report and loads one template into it. On false the user has already been
// told the full path, so callers just return. Anything set on report objects has to come after
// this call, since the load brings new ones.
bool TFQCG_0001_01::printTemplate(const QString& file)
{
    Report& r = *frxReport1;
    r.clear();
    // Checked after the clear and before the load, so the template finds its data set and it is
    // not added twice.
    if (!r.dataSet(MixTableDataSet_Name()))
        r.addDataSet(frxUserDataSet1_QCG_0001);
    if (r.loadFromFile(ReportPath + file))
        return true;
    MessageBox::info(this, QStringLiteral("출력양식 파일이 없습니다.\n") + ReportPath + file);
    return false;
}

// The closing step of the prints: callers must have filled the report before this, because prepare
// builds the pages from what the objects hold at that moment.
void TFQCG_0001_01::printShow(const QString& title, bool wbLabels)
{
    Report& r = *frxReport1;
    Report_ApplyPrintSettings(r, MyBuMunCode, MySubsiteCd, title);
    if (wbLabels)
        Report_WBLabels(r, Grid_GetNamed(m(cfg_kibon_cfg_gr), QStringLiteral("WBWC표시")));
    // The report object is reused from print to print, so pages prepared earlier are dropped
    // first.
    r.clearPrepared();
    r.prepare();
    ShowPreview(r, this);
}

// Each option grid fills the report objects under its own prefix. The options print passes false,
// and the blank form passes true to get the labels alone.
void TFQCG_0001_01::optionsFill(bool labelsOnly)
{
    const std::tuple<const char*, QcGrid*, const char*> grids[] = {
        {"Option1", cfg_kibon_cfg_gr, "cfg_kibon_cfg_AdvTabSheet"},
        {"Option2", cfg_Chamgo_cfg_gr, "cfg_Chamgo_cfg_AdvTabSheet"},
        {"Option3", CFG_Sosu_cfg_gr, "CFG_Sosu_cfg_AdvTabSheet"}};
    for (const auto& [prefix, grid, sheetName] : grids) {
        // The caption of the grid's sheet is the text of its title bar.
        const auto* sheet = findChild<QWidget*>(QString::fromLatin1(sheetName));
        // The first label found under the sheet counts as its title, so a label placed ahead of it
        // would change the printed caption. A missing sheet or label prints no caption.
        const auto* label = sheet ? sheet->findChild<QLabel*>() : nullptr;
        OptionsPrint_Fill(*frxReport1, QString::fromLatin1(prefix), m(grid), label ? label->text() : QString(),
                          labelsOnly);
    }
}

// ---- prints

void TFQCG_0001_01::SpeedButton34Click()
{
    guarded([this] {
        commitEdits();
        const QcGridModel& table = m(sb_table_in_gr);
        TFQCG_0001_01_TABLE_DEL range(this);
        // The dialog opens with the table's whole serial range, so confirming it unchanged prints
        // the full table.
        const auto [first, last] = MixTable_SerialRange(table);
        range.Start_Edit->setText(first);
        range.End_Edit->setText(last);
        // Button4Click uses the same dialog with the other button, so each caller hides the one it
        // does not need.
        range.BitBtn1->hide();
        range.BitBtn2->setText(QStringLiteral("출력"));
        const int result = ExecDialog(&range);
        if (result == 2 || result == QDialog::Rejected)
            return;
        QcGridModel rows;
        rows.setObjectName(kPrnDataGrid);
        MixTable_PrintRows(table, StrToFloatSafe(range.Start_Edit->text()), StrToFloatSafe(range.End_Edit->text()),
                           rows);
        m_prnDataGrid = &rows;
        // The rows live only in this handler. The guard is declared after them and so runs before
        // they are destroyed, on the early return and on an exception too; without it the data set
        // could reach a dead model.
        auto release = qScopeGuard([this] { m_prnDataGrid = nullptr; });
        frxUserDataSet1_QCG_0001->description = kPrnDataGrid;
        // Name and row count are both set for each print, because BinPrintClick leaves its own
        // values in the same data set.
        frxUserDataSet1_QCG_0001->rangeEndCount = rows.rowCount();
        int used = 0;
        // The number of used columns comes back through the pointer and then helps to choose the
        // template file.
        const QList<ReportColumn> printed = MixTable_PrintedColumns(table, &used);
        if (!printTemplate(MixTablePrint_File(Kind, used)))
            return;
        MixPrint_Header(*frxReport1, m(sb_table_a_gr));
        MixTablePrint_Slots(*frxReport1, printed);
        printShow(MixTablePrint_Title(), true);
    });
}

// The common course of the three tab prints. The fill step is a callback because it must run
// between loading the template and preparing the pages.
void TFQCG_0001_01::tabPrint(const QString& file, QcGrid* summary, const std::function<void()>& fill,
                             const QString& title, bool wbLabels)
{
    guarded([&] {
        commitEdits();
        if (!printTemplate(file))
            return;
        MixPrint_Header(*frxReport1, m(summary));
        fill();
        printShow(title, wbLabels);
    });
}

void TFQCG_0001_01::SpeedButton10Click()
{
    tabPrint(
        BaseDataPrint_File(), st_kijun_a_gr,
        [this] {
            // The grids are told apart by their position here, so their order must match what
            // BaseDataPrint_Fill expects.
            BaseDataPrint_Fill(*frxReport1, {m(st_kijun_ilban_gr), m(st_kijun_sa_w_b_gr), m(st_kijun_slump_gr),
                                             m(st_kijun_chisu_gr), m(st_kijun_Kejur_gr), m(st_kijun_kangdo_gr)});
        },
        TabPrint_Title(Kind, QStringLiteral("기본자료")), true);
}

void TFQCG_0001_01::SpeedButton11Click()
{
    tabPrint(
        ItemKijunPrint_File(), item_kijun_a_gr, [this] { ItemKijunPrint_Fill(*frxReport1, m(item_kijun_gr)); },
        TabPrint_Title(Kind, QStringLiteral("사용자재기준")), true);
}

void TFQCG_0001_01::SpeedButton12Click()
{
    // The options print without the W/B wording.
    tabPrint(
        OptionsPrint_File(), cfg_a_gr, [this] { optionsFill(false); }, TabPrint_Title(Kind, QStringLiteral("설계옵션")),
        false);
}

// Prints the empty form of the tab in front: the sheet chooses file and title, and no measured or
// entered values are filled in. A sheet not named here prints nothing.
void TFQCG_0001_01::BinPrintClick()
{
    guarded([this] {
        QWidget* sheet = Menu_AdvPageControl->currentWidget();
        QString file, title;
        if (sheet == in_AdvTabSheet) {
            file = KesanReport_File();
            title = KesanReport_Layout();
        } else if (sheet == st_kijun_AdvTabSheet) {
            file = BaseDataPrint_File();
            title = TabPrint_Title(Kind, QStringLiteral("기본자료"));
        } else if (sheet == item_kijun_AdvTabSheet) {
            file = ItemKijunPrint_File();
            title = TabPrint_Title(Kind, QStringLiteral("사용자재기준"));
        } else if (sheet == Chamgo_AdvTabSheet) {
            file = QStringLiteral("레미콘시험배합설계.fr3");
            title = QStringLiteral("레미콘시험배합설계");
        } else if (sheet == sb_table_AdvTabSheet) {
            // A blank table has no printed columns to count, so the file is chosen with zero.
            file = MixTablePrint_File(Kind, 0);
            title = TabPrint_Title(Kind, QStringLiteral("배합표"));
        } else if (sheet == cfg_AdvTabSheet) {
            file = OptionsPrint_File();
            title = TabPrint_Title(Kind, QStringLiteral("설계옵션"));
        } else {
            return;
        }
        if (!printTemplate(file))
            return;
        Report& r = *frxReport1;
        if (sheet == sb_table_AdvTabSheet) {
            // A landscape first page is turned upright. Size and flag change together: a page of
            // 297 by 210 becomes 210 by 297.
            if (r.pageCount() > 0 && r.page(0)->landscape) {
                ReportPage* p = r.page(0);
                std::swap(p->paperWidth, p->paperHeight);
                p->landscape = false;
            }
            // The data set is pointed at the grid on screen with a count of zero, in place of the
            // row copy that a filled print uses.
            frxUserDataSet1_QCG_0001->description = QStringLiteral("sb_table_in_gr");
            frxUserDataSet1_QCG_0001->rangeEndCount = 0;
        } else if (sheet == cfg_AdvTabSheet) {
            optionsFill(true);
        }
        // Has to stand between the load and printShow, which prepares the pages with the
        // visibility set here.
        blankApprovalBox(r, db(), MyBuMunCode, MySubsiteCd);
        printShow(title, false);
    });
}

// ---- tools of the mix table

void TFQCG_0001_01::SpeedButton13Click()
{
    const QString file = SaveDialog1 ? SaveDialog1() : QString();
    if (file.isEmpty())
        return;
    commitEdits();
    const QcGridModel& table = m(sb_table_in_gr);
    // The row numbers and the check boxes are the screen's, not the table's.
    QList<int> leaveOut{0};
    // A column the table does not have gives a negative index and is passed over. Column 0 is
    // already in the list.
    for (const char* box : {"삭제", "전송"})
        if (const int c = Grid_ColByName(table, QString::fromUtf8(box)); c >= 0)
            leaveOut << c;
    QString error;
    if (!Grid_SaveToCsv(table, file, leaveOut, &error))
        MessageBox::info(this, error);
}

void TFQCG_0001_01::Button1Click()
{
    QcGridModel& table = m(sb_table_in_gr);
    // A number that is not found gives a message and leaves the current row where it was.
    const int row = Grid_FindRow(table, QStringLiteral("I_NO"), Serch_Edt->text(), QStringLiteral("일치"));
    if (row < 0) {
        MessageBox::info(this, QStringLiteral("찾으려면 일련No가 없습니다."));
        return;
    }
    table.setCurrentRow(row);
}

void TFQCG_0001_01::Button2Click()
{
    guarded([this] {
        const QString code = MixTable_PickSameMix(
            this, MixTable_Duplicates(db(), MyBuMunCode, MySubsiteCd, MyProductCd, currentKey()));
        if (code.isEmpty())
            return;
        QcGridModel& table = m(sb_table_in_gr);
        const int c = Grid_ColByName(table, QStringLiteral("SERKE_CD"));
        // The search starts below the fixed rows and stops at the first row with the chosen code;
        // without a match the current row stays.
        for (int r = table.fixedRows(); r < table.rowCount(); ++r)
            if (table.cellText(c, r) == code) {
                table.setCurrentRow(r);
                return;
            }
    });
}

// Ticks the delete box of the rows in a serial range; it removes nothing itself and leaves ticks
// outside the range as they are.
void TFQCG_0001_01::Button4Click()
{
    QcGridModel& table = m(sb_table_in_gr);
    const int cNo = Grid_ColByName(table, QStringLiteral("I_NO"));
    TFQCG_0001_01_TABLE_DEL range(this);
    // Both ends start at the current row's number, so confirming at once ticks that number alone.
    const QString current = table.cellText(cNo, table.currentRow());
    range.Start_Edit->setText(current);
    range.End_Edit->setText(current);
    range.BitBtn1->setText(QStringLiteral("선택"));
    range.BitBtn2->hide();
    if (ExecDialog(&range) != 1)
        return;
    const double start = StrToFloatSafe(range.Start_Edit->text()), end = StrToFloatSafe(range.End_Edit->text());
    const int cDel = Grid_ColByName(table, QStringLiteral("삭제"));
    for (int r = table.fixedRows(); r < table.rowCount(); ++r) {
        const QString no = table.cellText(cNo, r).trimmed();
        // A row without a serial number has nothing to compare and must not be ticked by a range
        // that includes zero.
        if (no.isEmpty())
            continue;
        const double v = StrToFloatSafe(no);
        // Both ends count: 3 to 5 ticks 3, 4 and 5. A start above the end ticks nothing.
        if (v >= start && v <= end)
            table.setChecked(cDel, r, true);
    }
}
