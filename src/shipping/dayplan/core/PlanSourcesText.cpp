// The adapters that read the files a vendor's shipping program leaves for a day (fixed-width, ";"-ended and delimited
// text) or a workbook the user picks, and the readers of those four kinds.
#include "erpdb/core/TextSources.h"
#include "framework/core/GridAccess.h"
#include "report/core/WorkbookReader.h"
#include "shipping/dayplan/core/PlanAdapters.h"
#include "widgets/core/QcGridModel.h"

#include <tuple>

namespace shipping {

namespace {

const QString kPath = QStringLiteral("경로");

// The day's rows are replaced only with the site's access code, and only once the file was read whole: a file that
// cannot be read never costs the day its stored rows.
bool replaceDay(PlanImport& imp, const erpdb::SourceTable&, QString* message)
{
    // A plan that holds rows still counts as empty when CHK_STR is blank in the first row below
    // the fixed ones.
    const int first = imp.plan.fixedRows();
    if (imp.plan.rowCount() <= first ||
        Grid_GetCellByCol(imp.plan, QStringLiteral("CHK_STR"), first).trimmed().isEmpty())
        return true; // an empty plan takes the file at once
    // The answers are the Windows message box codes: 6 is Yes, 7 No and 2 Cancel. Without a hook
    // the 2 stands, so a day that has rows is left alone rather than added to unasked.
    const int answer =
        imp.hooks.askYesNoCancel
            ? imp.hooks.askYesNoCancel(QStringLiteral("이전자료를 삭제후에 가져오시겠습니까?"), QStringLiteral("경고"))
            : 2;
    if (answer == 7)
        return true; // appended after the rows already there
    if (answer != 6)
        return false;
    // A dismissed entry and an absent hook both give nullopt and return false with *message
    // untouched; only a wrong code sets a text.
    const std::optional<QString> typed = imp.hooks.askPassword ? imp.hooks.askPassword() : std::nullopt;
    if (!typed)
        return false;
    const QString code = imp.settings.value(QStringLiteral("삭제암호"));
    // No code set up matches nothing, not even an empty entry.
    if (code.isEmpty() || *typed != code) {
        *message = QStringLiteral("암호가 틀립니다.");
        return false;
    }
    // True only when the hook reports the day deleted; an absent hook counts as a failure, as the
    // old rows would still be there.
    return imp.hooks.deleteDay && imp.hooks.deleteDay();
}

// Passed steps replace the default instead of adding to it, which is why the DesignCode columns
// below name Trim again.
PlanField col(const char* column, unsigned steps = Trim)
{
    return {QString::fromUtf8(column), steps};
}

const QString kFolderGone = QStringLiteral("{folder} 경로를 찾을수가 없습니다.");
const QString kFileGone = QStringLiteral("{file} 파일을 찾을수가 없습니다.");
const QString kNoFolderRoute = QStringLiteral("출하자료를 {folder} 경로로 가져올수 없습니다.");

} // namespace

// Files without titles have their columns numbered from 1: with a layout, "3" is its third entry.
// Kind, layout, titled and the column names depend on each other and have to be changed together.
QList<PlanAdapter> planAdaptersText()
{
    QList<PlanAdapter> list;
    {
        PlanAdapter a;
        a.optionValue = QStringLiteral("토벤시멘트");
        a.handler = QStringLiteral("Tobenciment_BtnClick");
        a.kind = PlanSourceKind::FixedWidth;
        a.settings = {{kPath, QStringLiteral("z:\\tship\\qc\\")}, {QStringLiteral("삭제암호"), QString()}};
        a.folder = QStringLiteral("{경로}");
        a.folderMissing = QStringLiteral("{folder} 폴더가 존재하지 않습니다.");
        a.file = QStringLiteral("{경로}{YYYYMMDD}.dat");
        // Each pair is a start, counted from 1, and a width. These fields touch: {81, 5} covers 81
        // to 85 and the next begins at 86.
        a.layout = {{1, 40}, {41, 40}, {81, 5}, {86, 10}, {96, 6}, {102, 6}};
        a.columnsOptional = true;
        a.customer = col("1", BeforeBlank | Fit);
        a.site = col("2", AfterBlank | Fit);
        a.designCode = col("3", Trim | DesignCode);
        a.planned = col("5");
        a.shipped = col("6");
        a.match = false;
        a.readHook = replaceDay;
        list << a;
    }
    {
        PlanAdapter a;
        a.optionValue = QStringLiteral("KIT");
        a.handler = QStringLiteral("Kit_BtnClick");
        a.kind = PlanSourceKind::FixedWidth;
        a.settings = {{kPath, QStringLiteral("c:\\icms\\yjdata\\")}};
        a.folder = QStringLiteral("{경로}{YYYYMM}\\");
        a.file = QStringLiteral("{경로}{YYYYMM}\\{DD}.dat");
        // One position is left out between neighbouring fields: {1, 8} ends at 8 and the next
        // starts at 10.
        a.layout = {{1, 8}, {10, 3}, {14, 20}, {35, 20}, {56, 4}, {61, 9}, {71, 10}, {82, 10}, {93, 5}};
        a.columnsOptional = true;
        a.customer = col("3");
        a.site = col("4");
        a.designCode = col("5", Trim | DesignCode);
        a.planned = col("7");
        a.shipped = col("8");
        list << a;
    }
    {
        PlanAdapter a;
        a.optionValue = QStringLiteral("세론");
        a.handler = QStringLiteral("SeronCon_BtnClick");
        a.kind = PlanSourceKind::CutFields;
        a.settings = {{kPath, QStringLiteral("c:\\Program Files\\Srcs\\Data\\")}};
        a.folder = QStringLiteral("{경로}");
        a.folderMissing = kNoFolderRoute;
        a.file = QStringLiteral("{경로}{YYYY-MM-DD}.dat");
        a.columnsOptional = true;
        a.designCode = col("1", Trim | DesignCode);
        a.customer = col("2");
        a.site = col("3");
        // No column is named for the planned amount or the plan number, so those two keep
        // PlanField's default.
        a.shipped = col("5");
        list << a;
    }
    {
        PlanAdapter a;
        a.optionValue = QStringLiteral("피엘시멘트");
        a.handler = QStringLiteral("PielCiment_BtnClick");
        a.kind = PlanSourceKind::Workbook;
        a.fileMissing = kFileGone; // a cancelled choice: no file name before the text
        a.columnsOptional = true;
        a.customer = col("거래처명");
        a.site = col("현장명");
        a.designCode = col("규격", Trim | DesignCode);
        a.mixCode = col("품목명");
        a.planned = col("지시수량");
        a.shipped = col("출하수량");
        list << a;
    }
    // Both vendors share one file shape; only the folder and the quantity columns differ, 6 and 7
    // against 7 and 8.
    for (const auto& [value, handler, folder, planned, shipped] :
         {std::tuple{"라벤산업", "RabenSanup_BtnClick", "c:\\출하예정\\", "6", "7"},
          std::tuple{"기맥", "Kimac_BtnClick", "c:\\GimaekToTarvo\\", "7", "8"}}) {
        PlanAdapter a;
        a.optionValue = QString::fromUtf8(value);
        a.handler = QString::fromUtf8(handler);
        a.kind = PlanSourceKind::Delimited;
        a.settings = {{kPath, QString::fromUtf8(folder)}};
        a.folder = QStringLiteral("{경로}");
        a.folderMissing = kFolderGone;
        a.file = QStringLiteral("{경로}{YYYYMMDD}.txt");
        a.fileMissing = kFileGone;
        a.columnsOptional = true;
        a.planNo = col("1", Last4);
        a.customer = col("2");
        a.site = col("3");
        a.designCode = col("4", Trim | DesignCode);
        a.planned = col(planned);
        a.shipped = col(shipped);
        list << a;
    }
    {
        PlanAdapter a;
        a.optionValue = QStringLiteral("지벨레미콘");
        a.handler = QStringLiteral("Jibel_Daekwang_BtnClick");
        a.kind = PlanSourceKind::FixedWidth;
        a.settings = {{kPath, QStringLiteral("z:\\Data\\")}};
        a.folder = QStringLiteral("{경로}");
        a.folderMissing = kFolderGone;
        // The year and month directories stand in the file pattern only: 5 March 2024 gives
        // Year2024\Month03\Sche05.txt, while the folder stays 경로 itself.
        a.file = QStringLiteral("{경로}Year{YYYY}\\Month{MM}\\Sche{DD}.txt");
        a.fileMissing = kFileGone;
        // Field 5 is cut but not used. It has to stay in the layout, or "6" would no longer mean
        // {79, 7}, the shipped amount.
        a.layout = {{1, 3}, {4, 30}, {34, 30}, {64, 4}, {69, 9}, {79, 7}};
        a.columnsOptional = true;
        a.planNo = col("1");
        a.customer = col("2", BeforeBlank | First24);
        a.site = col("3", AfterBlank | First24);
        a.designCode = col("4", Trim | DesignCode);
        a.shipped = col("6");
        list << a;
    }
    {
        PlanAdapter a;
        a.optionValue = QStringLiteral("코렌레미콘(데본)");
        a.handler = QStringLiteral("Koren_BtnClick");
        a.kind = PlanSourceKind::Delimited;
        a.settings = {{kPath, QStringLiteral("d:\\출하현황\\")}};
        a.folder = QStringLiteral("{경로}");
        a.folderMissing = kNoFolderRoute;
        a.file = QStringLiteral("{경로}{YYYYMMDD}.txt");
        // The columns below are therefore named by title, where the other delimited adapters give
        // numbers.
        a.titled = true;
        a.skipBlankFirst = true;
        a.columnsOptional = true; // a title the file lacks leaves its argument empty
        a.planNo = col("순번");
        a.customer = col("거래처");
        a.site = col("현장");
        a.designCode = col("코드", Trim | DesignCode);
        a.planned = col("예정량");
        a.shipped = col("출하량");
        list << a;
    }
    return list;
}

// The fields keep the layout's order, on which the column numbers depend. localFile() is the path
// to open, imp.file the name handed along with it.
erpdb::SourceRead planReadFixedWidth(PlanImport& imp)
{
    QList<QPair<int, int>> fields;
    for (const PlanFixedField& f : imp.adapter.layout)
        fields.append({f.from, f.width});
    return erpdb::readFixedWidthFile(imp.localFile(), imp.file, fields);
}

erpdb::SourceRead planReadCutFields(PlanImport& imp)
{
    return erpdb::readCutFieldFile(imp.localFile(), imp.file);
}

erpdb::SourceRead planReadDelimited(PlanImport& imp)
{
    return erpdb::readDelimitedFile(imp.localFile(), imp.file, imp.adapter.titled);
}

// The first row gives the titles, trimmed so that they can match the adapter's column names; data
// cells are passed on as read and left to the columns' own steps.
erpdb::SourceRead planReadWorkbook(PlanImport& imp)
{
    erpdb::SourceRead out;
    out.table.source = imp.file;
    WorkbookSheet sheet;
    QString error;
    if (!Workbook_ReadActiveSheet(imp.localFile(), sheet, &error)) {
        out.message = imp.file + QStringLiteral(" 자료를 가져올수 없습니다.\n") + error;
        return out;
    }
    // An empty sheet has no row 0 to take titles from; it gives a table without columns or rows,
    // and no message.
    if (sheet.rowCount() == 0)
        return out;
    for (const QString& title : sheet.row(0))
        out.table.columns << title.trimmed();
    for (int r = 1; r < sheet.rowCount(); ++r)
        out.table.rows << sheet.row(r);
    return out;
}

} // namespace shipping
