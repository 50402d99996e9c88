#pragma once

// The printed mix report "레미콘배합보고서WB.fr3": what one page shows, read from the database by the report's keys,
// and its writing into a loaded template. The report form fills its single print, its batch print (one page per
// ticked report, each through the same fill) and its blank form through these functions.

#include "mixdesign/report/core/MixReport.h"

#include <QList>
#include <QString>
#include <QStringList>

class Report;
class ReportComponent;
class ReportMemo;
namespace qcdb {
class QcDatabase;
}

namespace mixdesign {

// The template's file name in the report folder, and the print settings' layout name.
inline QString MixReportPrint_File()
{
    return QStringLiteral("레미콘배합보고서WB.fr3");
}
inline QString MixReportPrint_Layout()
{
    return QStringLiteral("레미콘배합보고서");
}

// The plant texts of the page head (BSSUBSITE of the department and site).
struct MixReportPlant
{
    QString name, address, phone;
};

// Everything one printed report shows.
struct MixReportPrintData
{
    MixReportPlant plant;
    bool found = false; // the report exists (false: only the plant texts are known)
    ReportCells header; // the report's row (QM_QCG_0005 columns: SUSIN_NM, PRN_DT, FILD_NM, specified items …)
    ReportCells print;  // material row "2" (print symbols)
    ReportCells report; // material row "4" (the reported quantities)
    QList<bool> shown;  // the shown slots (Jaeryo_Columns of the design's material standards), slot order
    QList<ReportItemRow> itemRows; // the design's material standards with the option set's rows written over them
    ReportCells optionSet;         // the set's header (W_GB, W_PH, W3_UYN, W3_YUL); empty when the set is missing
    // The ratio display ("W/B" or "W/C"): the report's own, else the design's option, else "W/C".
    QString wbwcPyosi = QStringLiteral("W/C");
};

// The plant texts of a department and site (empty texts when the site has no row).
MixReportPlant MixReport_Plant(qcdb::QcDatabase& db, const QString& dept, const QString& site);

// The print data of one report: its row and material rows, the design's material standards and ratio display, the
// option set's rows and header, the plant texts. A report that does not exist gives the plant texts only.
MixReportPrintData MixReport_PrintData(qcdb::QcDatabase& db, const QString& dept, const QString& site,
                                       const QString& product, const QString& inCd);

// Report-engine helpers: the first object of that name (without regard to case), the first memo whose tag text is
// `tag`, and hiding an object by name (nothing happens when it is missing).
ReportComponent* Report_Find(const Report& report, const QString& name);
ReportMemo* Report_FindByTag(const Report& report, const QString& tag);
void Report_Hide(const Report& report, const QString& name);

// The blank form: the three plant texts and the approval box hidden. A tagged text the template lacks adds the
// notice tag + " 항목이 리포트에 없습니다." to `notices` (when given).
void Report_FillBlank(Report& report, const MixReportPlant& plant, QStringList* notices);

// The filled report: the plant texts, recipient and sending date, the approval box hidden, the header, designation
// and specified items with their captions, the option set's materials and water texts, the mix table J1-J20 and the
// ratio objects. Objects the template lacks are skipped; a missing tagged text adds its notice. A report whose
// template could not be loaded gets one notice naming the file and nothing else.
void Report_Fill(Report& report, const MixReportPrintData& data, QStringList* notices);

// What the report form's print does with the loaded template of one report, for the single print and for every page
// of the batch alike: the report read and filled, then the print settings of the layout "레미콘배합보고서" (PR.INI
// at prIniFile; scope as Report_ApplyPrintSettings takes it).
void MixReport_PrintFill(Report& report, qcdb::QcDatabase& db, const QString& prIniFile, const QString& dept,
                         const QString& site, const QString& product, const QString& inCd, const QString& scope,
                         QStringList* notices);

} // namespace mixdesign
