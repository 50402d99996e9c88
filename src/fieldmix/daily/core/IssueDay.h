#pragma once

#include "framework/core/CalendarMarks.h"
#include "qcdb/core/RowsFamily.h"

#include <functional>
#include <optional>

#include <QList>
#include <QString>
#include <QStringList>

class QcGridModel;
struct GridLayout;
namespace qcdb {
class QcDatabase;
} // namespace qcdb

// One shipping day of field-mix reports issued to customers, as both day editors keep it: the external page of the
// field-mix design form and the field mix per shipment plan. The day header Tj_gr, the issue list Tb_gr (one row per
// planned delivery), its load, the month's marks, the optional columns of option "0000000138", the save definition
// and the remarks and W/C tools are the same routines for both; what tells the two apart is an IssueDayKind.
namespace fieldmix {

// How a plan row finds its list row: by the whole cell (any case) or by the integer value ("0012" is 12).
enum class PlanNumberMatch { WholeCell, Integer };

struct IssueListColumn
{
    QString name;
    QString caption; // empty: row 0 shows the name
    int width = 0;
};

// What differs between the two day editors.
struct IssueDayKind
{
    QString marksWdiv;              // WDIV of the rows whose days are marked; empty: every row of the day table
    QList<IssueListColumn> columns; // the issue list in column order (with its CB1_, WC1 and SA columns)
    PlanNumberMatch planMatch = PlanNumberMatch::WholeCell;
    // The plan import writes the header's issue date into every row it touches; otherwise a saved row keeps its own.
    bool importRefreshesIssueDate = false;
    // A column the remarks' paste-all also writes, with its value (the design form's "특복" kind); empty: none.
    QString pasteAllColumn;
    QString pasteAllValue;
    const GridLayout* header = nullptr; // the day header Tj_gr
};

// The external page of the field-mix design form.
const IssueDayKind& designFormDay();
// The field mix per shipment plan (TFQCC_0006_02).
const IssueDayKind& planDay();

// An issued report: stored (its ISU_SQ) with an issue kind (ISU_DIV) or a print mark (PR_DIV). It went to a customer as
// it stands, so a plan import changes it only on the user's word and a delete leaves it; the one rule for a list row
// (by its cells) and a stored row (by its columns).
bool isIssuedReport(const std::function<QString(const QString& column)>& value);

// A list row whose issue kind (ISU_DIV) was emptied takes its issue back: its print mark (PR_DIV) goes too, so that the
// report is no longer issued once saved (and may then be deleted). True when a mark was taken off.
bool IssueDay_IssueTakenBack(QcGridModel& list, int row);

// What a delete of stored reports of a day is refused with (the day: 부문코드, SUBSITE_CD, PRODUCT_CD, IN_DT; the
// reports by ISU_SQ): every issued report among them named by its plan number, recipient and quantity, with how it
// was issued; none when no report named is issued. Throws qcdb::DbError.
std::optional<qcdb::RowsRefusal> issuedReportsDeleteRefusal(qcdb::QcDatabase& db, const QVariantList& day,
                                                            const QStringList& isuSqs);

// The choices of an issued report's kind (ISU_DIV) and of the way it is sent (ISU_RP), a blank first, wherever an
// issue list or a grading list takes them.
const QStringList& issueKindChoices();
const QStringList& issueSendChoices();

// The issue list laid out: 2 rows, one fixed row and column, the kind's columns by name, captions and widths.
void IssueDay_LayoutList(QcGridModel& list, const IssueDayKind& kind);
// The ten optional columns (CON_GB, B1-B3, AD1-AD3, INFILD_TEL, INFILD_NM, WC) hidden, then shown by the items of the
// site's own value of option "0000000138" ("결합재1", "혼화제2", "콘크리트구분", "현장명", "W/C"; others ignored).
void IssueDay_ApplyOptionalColumns(QcGridModel& list, const QString& option138);
// The site's own value of option "0000000138" (no default of the option's definition).
QString IssueDay_OptionalColumnsOption(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd);
// The days of a month the editor's calendar marks: those with a delivery row of the kind.
CalendarMarkSource IssueDay_MarkSource(const IssueDayKind& kind, const QString& buMunCode, const QString& subsiteCd);

struct IssueDayKey
{
    QString buMunCode, subsiteCd, productCd;
    QString day;      // the shipping date "yyyy-mm-dd"
    QString optionCd; // the day's process-option set, written into every row
};

// The day's header as stored: the manager and the process-option set; a day without its own set (or without a header)
// takes the site's active set (the first one).
struct IssueDayHeader
{
    QString merCd, merNm, optionCd;
};
IssueDayHeader IssueDay_ReadHeader(qcdb::QcDatabase& db, const IssueDayKey& key);

// The list emptied to its header and one empty row, then row i+1 filled from record i: unticked 삭제/출력 boxes, the
// stored texts, ISU_DIV twice (OLD_ISU_DIV), "W/C" for a stored WC that is blank or "WC", the joined "name/code"
// cells, the day's option set, WC1 and SA "#0.0", CON_GB and AIR_GM from the mix code when stored blank, and the
// design's specified mix in the CB1_ cells (one read per design; admixtures "#0.00", an empty one empty). Returns the
// number of rows filled.
int IssueDay_Fill(qcdb::QcDatabase& db, const IssueDayKey& key, const qcdb::RowSet& rows, QcGridModel& list);

// The save definition (WORK, NAME, PARAM, SIZE, VALUE) of a day save: the update procedure with Return_Value,
// @MYXML, @AS_PROG_CD "QCC_0008_01", @RS_ERROR and @RS_MSG, then the delete procedure with its parameters.
void IssueDay_SaveDefinition(QcGridModel& definition, const QString& updateProc, const QString& deleteProc);

// The remarks and W/C tools of the issue list. Each returns the rows it wrote (the caller marks them); none when it
// did nothing, and then the caller says why.
// Copy: false when the row's remarks are blank (the clipboard is left as it was).
bool IssueNotes_Copy(const QcGridModel& list, int row, QString& clipboard);
QList<int> IssueNotes_Paste(QcGridModel& list, int row, const QString& clipboard);
QList<int> IssueNotes_PasteAll(QcGridModel& list, const QString& clipboard, const IssueDayKind& kind);
// The W/C kind of the row written into every row; none when the current column is not WC.
QList<int> IssueWc_CopyToAll(QcGridModel& list, int row, int currentCol);

inline const QString kNothingToCopy = QStringLiteral("복사할 내용이 없습니다");
inline const QString kNotOnWcKind =
    QStringLiteral("커서가 W/C종류에 있지 않습니다!\n\rW/C종류를 마우스나 키보드로 선택해주세요!");

} // namespace fieldmix
