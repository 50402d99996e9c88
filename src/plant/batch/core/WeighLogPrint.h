#pragma once

#include "plant/batch/core/WeighLog.h"

#include <QHash>
#include <QList>
#include <QString>
#include <QStringList>

class Report;

// The printed weighing log: which slots get a column (배합1 … 배합18), the columns the print creates in the three
// bands (widths in cm, alignment, where the sum sits), the lines and sums of its two data sets and the tag texts of
// the work grid PRC_GR. The form makes the report's memos from it.
namespace weighlog {

inline const QString kLineDataSet = QStringLiteral("재료계량공정일지");
inline const QString kSumDataSet = QStringLiteral("재료계량공정일지합계");
inline const QString kTitleBand = QStringLiteral("Child2");
inline const QString kLineBand = QStringLiteral("DetailData3");
inline const QString kSumBand = QStringLiteral("DetailData2");
constexpr int kMixColumns = 18;

// The fields of both data sets: 일자, BP_DIV, 출하량, 배합1 … 배합18.
const QStringList& printFields();

struct PrintColumn
{
    QString title; // the title memo's text
    QString field; // 일자, BP_DIV, 출하량 or 배합k
    double widthCm = 0;
    bool rightAligned = false;
    bool titleCentred = false;
    double sumTopCm = 0.1; // the sum memo's top in its band
};

struct PrintStaging
{
    QString error;        // a width that is no number: the message, and nothing else is staged
    QStringList mixSlot;  // per 배합k (18): the slot printed there, or empty
    QStringList mixTitle; // per 배합k: its title (the set's text, or the slot code)
    QList<PrintColumn> columns;
    QList<QHash<QString, QString>> lines; // per log row: 일자, BP_DIV, 출하량, 배합k
    QList<QHash<QString, QString>> sums;  // per subtotal and the total
    bool blank = false;                   // the empty form: one empty record in each data set

    // The text of a tagged memo of grid PRC_GR for a column other than 검색월: the column's title and two blanks.
    QString tagText(const QString& column) const;
};

// The period caption of tag "COL검색월…": "  검색기간:" start " ~ " end (or "  검색일:" and the day), "  B/P 구분 :"
// and the B/P when one was chosen, "  관리자:" and the writer when there is one.
QString printPeriodCaption(const QString& start, const QString& end, const QString& bp, const QString& merNm);

// What the print of the list shows. slotTexts: the set's texts per slot (empty ones included); blank: the empty form
// (the columns and one empty record each, no lines).
PrintStaging printStaging(const PeriodList& list, const LogOptions& options, const QHash<QString, QString>& slotTexts,
                          bool blank);

// Makes the printed log in a loaded template: per column a title memo in "Child2", a line memo in "DetailData3" and a
// sum memo in "DetailData2" (a band the template lacks gets none), the data sets "재료계량공정일지" and
// "재료계량공정일지합계" over the staged lines and sums (one empty record each on the blank form), the tagged memos of
// grid PRC_GR, and on the blank form "KulJea_Box" shown exactly when approvalOption is "Y".
void printReport_Fill(Report& report, const PrintStaging& staging, const QString& periodCaption,
                      const QString& approvalOption);

} // namespace weighlog
