#pragma once

#include <QString>
#include <QStringList>

class QcGridModel;
class Report;
struct AcceptanceDef;
struct AcceptanceKey;

namespace qcdb {
class QcDatabase;
}

// The single acceptance report: the lot's header, its quality items with standards, results and verdicts, the
// grading verdict, the sieve table and the grading chart, filled into the member's template.

struct AcceptancePrint
{
    bool blank = false;             // the blank form: labels, chart frame, nothing of the record
    bool approvalOnBlank = false;   // site option "0000000260" = "Y"
    bool fixedOrder = false;        // the site's fixed item order by material kind
    QString massOption = QString(); // site option "0000000001" of the material: "0" prints masses whole
    QString remarks = QString();
    QString copyReference = QString(); // where pasted sieve masses came from
};

// The sieve table of the report: columns 체크기, 남은량, 남은량누계, 남은율, 통과율, one row per sieve that has a
// range or a mass, rows named NO1, NO2 …
void Sieve_ReportTable(QcGridModel& table, const QcGridModel& c_gr, const AcceptanceDef& def,
                       const QString& massOption);

// Fills the loaded template from the record's grids (labels, items, grading verdict, sieve table, bound memos,
// chart, remarks). The external lines and the print settings are the caller's.
void AcceptanceReport_Fill(Report& report, const AcceptanceDef& def, QcGridModel& a_gr, const QcGridModel& c_gr,
                           QcGridModel& d_gr, const AcceptancePrint& print);

// Prints the records of the codes, in the order given, into the collecting report: each record is opened from the
// database, its template loaded from the report folder, filled, given the site's print settings and appended.
// Returns the number of records printed. Database errors are thrown as qcdb::DbError.
int AcceptanceReport_Batch(qcdb::QcDatabase& db, const AcceptanceDef& def, const AcceptanceKey& key,
                           const QStringList& codes, const QString& reportFolder, const QString& prIniFile,
                           Report& collect);
