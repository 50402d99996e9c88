#pragma once

#include "framework/records/FieldBehaviour.h"
#include "framework/records/RecordForm.h"
#include "mixdesign/report/core/MixReportReads.h"
#include "mixdesign/report/core/MixReportStore.h"

#include <QHash>
#include <QPoint>
#include <QString>

class DateCalendar;
class QcGrid;
class QToolButton;
class Report;

// The mix report issued to a customer ("배합보고서 발행"): the recipient and delivery site, the mix design and the mix
// row it is based on, the material option set whose materials it prints, the nominal designation, the items the
// purchaser specified, the quantities per cubic metre and the ratios. The reports of a period (narrowed to one
// customer when the search names one) are listed on the right.
//
// A report is its header row and its three material rows (print symbols, design and report quantities), declared in
// mixdesign/report/core/MixReportLayout.h: the base reads, clears and shows them, and writes them together in one
// QM_QCG_0005_UDT01_SP call (saveMixReport). What it takes from the mix design is read by
// mixdesign/report/core/MixReportReads.h; the specified items are worked out by Jijung_Kesan of MixReport.h.
class TFQCG_0005_01 : public RecordForm
{
    Q_OBJECT
public:
    explicit TFQCG_0005_01(QWidget* parent = nullptr);
    ~TFQCG_0005_01() override;

    static RecordFormDef& formDef();

    // Components (object names as declared).
    QToolButton* Btn_Printall = nullptr; // "일괄출력"
    QToolButton* Btn_Del = nullptr;      // "삭제"
    QToolButton* Btn_Option = nullptr;   // "자재옵션"
    QToolButton* Btn_Jijung = nullptr;   // "지정사항 재계산" (hidden)
    QcGrid* in_a_gr = nullptr;           // header
    QcGrid* in_c_gr = nullptr;           // nominal designation
    QcGrid* in_d_gr = nullptr;           // specified items
    QcGrid* in_e_gr = nullptr;           // material rows
    QcGrid* in_f_gr = nullptr;           // ratios and remarks
    DateCalendar* PCalendar2 = nullptr;  // the issue date

    // What the report takes from its design (the design header, then its standards), the mix row chosen, the
    // nominal designation of the mix code, the shown material columns and the specified items.
    void Serke_Load();
    void ItemKijun_Load();
    void Beahap_Load();
    void Hoching_Fill();
    void Jaeryo_Columns();
    void Jijung_Kesan(const QString& item = QString(), const QString& value = QString());
    // "자재옵션": the material option sets as a tab, at the report's set.
    void Btn_OptionClick();

    // A named cell of the header grids, and a material cell by column and row.
    QString value(const QString& name) const;
    void setValue(const QString& name, const QString& text);
    QString material(const QString& column, int row) const;
    void setMaterial(const QString& column, int row, const QString& text);
    // The report as the form holds it (what a save writes).
    mixdesign::MixReportRecord report() const;
    const mixdesign::ReportDesign& design() const { return m_design; }
    // The search period and the customer filter cell.
    QString searchCell(const QString& name) const;
    void setSearchCustomer(const QString& text);

protected:
    void formSetup() override;
    QStringList savedGridNames() const override;
    void recordShow(const qcdb::RowSet& record) override;
    void commitEdits() override;
    bool recordInsert(const QString& previousCode, QString* code);
    // The first save's insert of a report 신규등록 showed.
    bool createReport(const QString& previousCode);
    bool recordPaste(const QString& sourceCode, const qcdb::RowSet& source) override;
    qcdb::RowSet recordFetch(const QString& inCd) override;
    // The report and its material rows, as its save writes them.
    recordStamp::Stored recordStored(const QString& inCd);
    void editEnable(bool on) override;
    bool closeQuery() override;
    // Prints: the blank form's plant texts, a stored report's objects.
    void reportPrepare(Report& report) override;
    void reportFill(Report& report) override;

private:
    void buildUi();
    void registerLookups();
    void searchSetup();
    void searchAgain();
    void showDerived(const qcdb::RowSet& record);
    mixdesign::MixKey mixKey(const QString& inCd) const;
    mixdesign::MixKey designKey() const;
    QcGridModel* gridOf(const QString& name) const;
    LookupAnswer designLookup(const LookupRequest& q);
    LookupAnswer mixLookup(const LookupRequest& q);
    LookupAnswer cementDisplayLookup(const LookupRequest& q);
    void searchCustomerLookup();

    QHash<QString, QPair<QcGridModel*, QPoint>> m_cells; // the named cells of the header grids
    QHash<QString, int> m_materialCols;                  // the material grid's columns by name
    mixdesign::ReportDesign m_design;
    QList<bool> m_shown;
    bool m_designReread = false; // a new report: its first load takes the design's header again
};
