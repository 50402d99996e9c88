#pragma once

#include "mixdesign/design/core/MixSaveDocs.h"
#include "report/core/WorkbookReader.h"

#include <QHash>
#include <QList>
#include <QString>
#include <functional>

class QcGridModel;
namespace qcdb {
class QcDatabase;
}

namespace mixdesign {

// Import of mix rows from a spreadsheet: which sheet column holds which field of the mix table, remembered in
// QM_QCG_0001_EXCELCONVERT, and the merge of the sheet rows into the mix table.

// A field of the mapping: its name in the mapping grids, the stored columns of its title and position, and the
// mix-table column it fills.
struct ExcelField
{
    QString field, titleColumn, indexColumn, tableColumn;
    bool inFirstGrid = true; // EXCEL_a_gr, else EXCEL_d_gr
};
const QList<ExcelField>& ExcelConvert_Fields();

// The chosen sheet column per field: its title ("원본기호") and number ("컬럼순번", 0 = none).
struct ExcelMapping
{
    QHash<QString, QString> titles;
    QHash<QString, int> columns;
    QString title(const QString& field) const { return titles.value(field); }
    int column(const QString& field) const { return columns.value(field); }
    void set(const QString& field, const QString& title, int column)
    {
        titles[field] = title;
        columns[field] = column;
    }
};

// The remembered mapping (the first stored row, whatever its site); empty when none.
ExcelMapping ExcelConvert_Load(qcdb::QcDatabase& db);
// Stores the mapping: edits the first row, or appends one when the table is empty.
void ExcelConvert_Store(qcdb::QcDatabase& db, const ExcelMapping& m, const QString& dept, const QString& site);

// The title row must name every column: the message for blank or numeric titles, empty when all are named.
QString ExcelConvert_TitleCheck(const WorkbookSheet& sheet);
// Every chosen column (설계코드 … 특기사항; 일련번호 is not checked) must still carry its title. The differing
// titles are returned; when there are any, the choices of all checked fields are cleared.
QStringList ExcelConvert_LayoutCheck(const WorkbookSheet& sheet, ExcelMapping& m);
QString ExcelConvert_LayoutMessage(const QStringList& differing);
// What "설계배합표저장" refuses before the layout check: the message, empty when the mapping is usable.
QString ExcelConvert_SaveCheck(const ExcelMapping& m);
// The choice list of a mapping cell: an empty item, then the trimmed sheet titles.
QStringList ExcelConvert_TitleChoices(const WorkbookSheet& sheet);

// The merge of the sheet rows (from row 1) into the mix table of the open design.
enum class ImportAnswer { Yes, No, Cancel };
struct ExcelImportResult
{
    QStringList status; // per sheet row: the reason a row was refused (index = sheet row)
    QList<bool> merged; // per sheet row: merged into the table
    bool refused = false;
    bool cancelled = false;
};
ExcelImportResult ExcelConvert_Import(qcdb::QcDatabase& db, QcGridModel& table, const WorkbookSheet& sheet,
                                      const ExcelMapping& m, const MixSaveContext& design, bool adInTotal,
                                      const std::function<ImportAnswer(const QString& question)>& ask);

} // namespace mixdesign
