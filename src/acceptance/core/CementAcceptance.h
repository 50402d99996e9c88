#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

class QcGridModel;
struct AcceptanceDef;
namespace qcdb {
struct RowSet;
}

// The item grid of a cement acceptance lot (Portland, slag and fly-ash cement): one row per quality item with three
// typed trials, their mean and the item's judgement. What tells the three members apart is data (CementMember); the
// row routine, the item load and the date rule are one for all three.

// Which built-in standards a member carries for inspections dated before 2009.
enum class BuiltinTable { None, Portland, Slag };

// How a group of item rows prints: the rows whose user code holds `key` share one band with a title cell on the left
// and a sub-label per row. Labelled groups are data; the soundness and Gillmore/Vicat setting blocks of the cement
// lots keep their own drawing.
enum class CertGroupKind { Labelled, Soundness, SettingBlocks };
enum class CertUnitCell { None, Appended, RightAligned }; // where a sub-label shows its row's unit

struct CertGroup
{
    QString key;
    CertGroupKind kind = CertGroupKind::Labelled;
    QString title; // "%1" stands for the trimmed unit of the group's first row
    double labelWidth = 2.0;
    // Sub-labels: the first (word in the user code, text) pair that matches; none leaves the label empty.
    QList<QPair<QString, QString>> labels;
    CertUnitCell unit = CertUnitCell::None;
};

// A plain row whose user code holds every word prints under another name.
struct CertRename
{
    QStringList words;
    QString name;
};

// The value cells of a row, in cm: standard, each trial, mean, decision.
struct CertValueWidths
{
    double standard = 3.5;
    double trial = 1.5;
    int trials = 3;
    double mean = 1.5;
    double decision = 1.2;
};

// How a member prints its certificate (the layout core reads it).
struct CertificateRules
{
    bool areaFromTemplate = true; // A is the width of "Memo44"; else A = areaDefault and W = 16.7
    double areaDefault = 6.0;     // A when it is not read, or the template has no "Memo44"
    double wideAbove = 6.5;       // W is 17.7 when A read from the template exceeds this, else 16.7
    bool colonAlways = false;     // the caption colon is appended whatever the template holds
    bool titleRowsApart = false;  // rows of INSPT_DIV "T" are passed over
    bool otherItems = false;      // the other-items block (포조란, 석회석) and compressive strengths printed ÷10
    bool soundnessGroup = true;   // "안정도" rows print as one group
    bool settingOneLine = false;  // setting-time title "응결시간" on one line, labels at 2.0, unit on every member
    bool captionLabels = true;    // "PLBL_" labels follow the header captions (else only the material labels are set)
    bool blankKeepsHeader = false; // the blank form leaves the tagged header memos as the template holds them
    bool meanOnlyWhenBoth = false; // mean cells printed only when some row holds both trials
    CertValueWidths values;
    // Group kinds in the order they are tested; empty: the cement lots' compressive, soundness and setting groups.
    QList<CertGroup> groups;
    QString tallKey;  // a plain row whose user code holds it is two rows high
    QString tallLine; // ... with this second line under its name
    QList<CertRename> renames;
};

struct CementMember
{
    int trials = 3; // typed trials per item: 3, or 2 (no TEST_VAL3 column)
    BuiltinTable builtin = BuiltinTable::None;
    bool timeTrials = false;   // trials written h:mm are averaged as times of day
    bool commitRecalc = false; // a committed trial recomputes its row (else the cursor leaving the cell does)
    bool otherItems = false;   // 1010/1014 block, strengths ÷10 for the mean, ㎈/g units, PR_YN from the standard
    bool reloadOnHeaderEdit = false; // a committed header cell other than the date reloads on an empty 803 standard
    bool dateFromSource = false;     // the new-record document carries the inspection date of its source
    int nameWidth = 200;
    int unitWidth = 40;
    QString printName;
    CertificateRules certificate;
};

// Lays the item grid out: 26 named columns with captions and widths, two header rows, seven fixed columns and one
// empty data row.
void CementItemGrid_Layout(QcGridModel& d_gr, const CementMember& member);

// The built-in standard of a cement kind (ITEMG_CD) and inspection item (INSPTITEM_CD), both whole numbers as text.
// Portland: empty when the kind or item is not in the table. Slag: empty for an item without an entry, the standard
// passed in for a kind outside 474-476. Either: empty for a code that is not a non-negative whole number.
QString BuiltinStandard_Lookup(BuiltinTable table, const QString& kindCode, const QString& itemCode,
                               const QString& standard = QString());

// A trial as every number cell reads it (blanks around it, a sign, digits with one point; "1e3", "1,2" and "1a5" are
// not numbers), so that a stored text the cell would have refused counts for nothing in a mean.
bool CementTrial_Number(const QString& text, double* value);

// Whether a row's trials may be times of day ("3:25"): the setting-time items of a member that averages times. Every
// other trial is a number cell.
bool CementTrial_TakesTime(const QcGridModel& d_gr, const CementMember& member, int row);

// Why a text typed into a trial cell is refused, or empty when it may stand: a trial takes a number as the row
// routine reads it (a time of day too, in a member that averages times) or stays empty, and the message names the item
// and the trial ("숫자가 아닌 시험값이 있습니다: 전알칼리 3회"); a number longer than any reading
// (cellValue::kNumberLength) is refused by its length. Cells other than trials are never refused.
QString CementTrial_Refusal(const QcGridModel& d_gr, const CementMember& member, int col, int row, const QString& text);

// Recomputes the mean and judgement of one data row, or of every data row (row <= 0). Returns the message that
// stopped the walk (a DECIMALSIZE that is not a whole number, a time trial that is not a valid time); empty when
// every row was walked.
QString CementAcc_CalcRows(QcGridModel& d_gr, int row, const CementMember& member);

// What the item load needs of the header.
struct CementLoadContext
{
    QString inspectionDate;                              // INSPT_DT of the header
    QString kindCode;                                    // ITEMG_CD of the header
    QString buMunCode, subsiteCd, productCd, recordCode; // the keys every item row carries
    // The item master's digit rule of an item's user code (used when the procedure gives no DECIMALSIZE).
    std::function<QString(const QString& userCode)> decimalRule;
};

// Fills the item grid (laid out anew) from the rows of the item procedure, with the member's built-in standards for
// inspections before 2009 and the Portland member's other-items block.
void CementItems_Fill(QcGridModel& d_gr, const qcdb::RowSet& rows, const CementMember& member,
                      const CementLoadContext& context);

// The entries a user typed into the item rows, by item code: trials, remarks and hand-made decisions.
struct CementTypedEntries
{
    struct Entry
    {
        QString itemCode;
        QString trial1, trial2, trial3, remark, decision;
        bool manual = false;
    };
    QList<Entry> entries;
};
CementTypedEntries CementItems_Typed(const QcGridModel& d_gr);
// Writes typed entries back into the rows of the same item code (after a reload of standards and units).
void CementItems_Restore(QcGridModel& d_gr, const CementTypedEntries& typed);
// True when a row of item 803 has an empty standard: the item rows are then loaded again.
bool CementItems_Need803Reload(const QcGridModel& d_gr);

enum class CementDateAction { Nothing, Rewritten, Reload };
// The date rule of the members with built-in standards, run when the header's inspection date is committed:
// moving a stored date after 2008 to 2008 or earlier rewrites every row's standard from the built-in table
// (Rewritten: the caller recomputes); otherwise the Portland member asks for a reload when an 803 row has an empty
// standard (Reload). storedDate is the date of the record as listed.
CementDateAction CementDate_Rule(QcGridModel& d_gr, const CementMember& member, const QString& storedDate,
                                 const QString& newDate, const QString& kindCode);

// The inspection date of a new record made from one dated sourceDate: today when that date lies before 2009.
QString CementNewRecord_Date(const QString& sourceDate, const QDate& today = QDate::currentDate());

// The open record as the unsaved-changes comparison sees it: every named header cell and every item cell.
QStringList CementRecord_State(const AcceptanceDef& def, const QcGridModel& a_gr, const QcGridModel& d_gr,
                               const QString& remarks);
