#pragma once

#include <QString>
#include <QStringList>

class QcGridModel;
class Report;

namespace mixdesign {

// The header texts a printed row carries (from the design's header grid).
struct KesanReportHeader
{
    QString serkeNo; // the composed design number
    QString beahapGb, serkeDt, serkejaNm, bItemNm, remark, bkangdoGb, wcGb, kkangdo, conGb;
};
KesanReportHeader KesanReport_Header(QcGridModel& header);

// Fills the one-page report of a calculated row of the calculation table: the texts, the worksheet spread over its
// memo, the material columns (those in use with a value, filled up to 13) sharing the room of the hidden ones, and
// the total.
void SB_Report_Fill(Report& page, const KesanReportHeader& h, const QcGridModel& table, int row,
                    const QStringList& worksheet);

// The file name of the template and the print layout it is printed with.
inline QString KesanReport_File()
{
    return QStringLiteral("레미콘시방배합설계.fr3");
}
inline QString KesanReport_Layout()
{
    return QStringLiteral("레미콘시방배합설계");
}

} // namespace mixdesign

#include <functional>
#include <memory>

namespace mixdesign {

// The print of a "자동출력" run: the template loaded once, then one filled copy of its page per calculated row.
class KesanPrint
{
public:
    KesanPrint();
    ~KesanPrint();
    // Loads the template (its unfilled page comes first until finish). False when the file is missing.
    bool begin(const QString& templatePath);
    void addRow(const KesanReportHeader& h, const QcGridModel& table, int row, const QStringList& worksheet);
    int rows() const { return m_rows; }
    // Applies the print settings, drops the unfilled page, turns the W/C wording into W/B when the option says so
    // and prepares the pages.
    bool finish(const std::function<void(Report&)>& applyPrintSettings, const QString& wbOption);
    Report& report() { return *m_report; }

private:
    QString m_template;
    std::unique_ptr<Report> m_report;
    int m_rows = 0;
};

} // namespace mixdesign
