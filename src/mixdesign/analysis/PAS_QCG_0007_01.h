#pragma once

#include "framework/records/FieldBehaviour.h"
#include "framework/records/RecordForm.h"

#include <memory>

class ExternalReportOptions;
class QLabel;
class QPlainTextEdit;
class QToolButton;
namespace deviation {
struct DeviationFormula;
}

// The compressive-strength standard deviation of one mix of a specified-mix design: the design and its mix with the
// reference values the design keeps for its strength, the basis and digit rules, up to 30 sets of up to nine
// specimens, the standard deviation and mean worked out from them, and remarks. The records of a period are listed
// on the right; the sets are kept in a table of their own, saved with the record in one write.
class TFQCG_0007_01 : public RecordForm
{
    Q_OBJECT
public:
    explicit TFQCG_0007_01(QWidget* parent = nullptr);
    ~TFQCG_0007_01() override;

    static RecordFormDef& formDef();

    // Components (object names as declared).
    QcGrid* Serke_Data_gr = nullptr;
    QcGrid* in_a_gr = nullptr;
    QcGrid* Kangdo_gr = nullptr;
    QPlainTextEdit* Remark_Sp_Memo = nullptr;
    QLabel* NoCountLabel = nullptr;
    QLabel* PchaCigmaLabel = nullptr;
    QLabel* NCount2Label = nullptr;
    QToolButton* SpeedButton38 = nullptr; // "설계자료가져오기"

    // Operations.
    void Serke_Load();
    void Chamgo_Load();
    // Numbers the sets and hides the specimens after K; false (after saying why) when NCOUNT or KANGDOSU is out of
    // range.
    bool NCount_Apply();
    // The standard deviation around the mean shown.
    void Pcha_Kesan();
    // The recalculation of the averages, the mean and the standard deviation from the strengths typed.
    void Pcha_YeokKesan();
    void Grids_Enable(bool on);
    void SpeedButton38Click();

protected:
    void formSetup() override;
    void formActivated() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    void commitEdits() override;
    void editEnable(bool on) override { Grids_Enable(on); }
    QStringList savedGridNames() const override;
    void newRecordShown() override;
    // Prints: the blank form's headings, a record's report.
    void reportPrepare(Report& report) override;
    void reportFill(Report& report) override;

private:
    void buildUi();
    void showFormula(const deviation::DeviationFormula& formula);
    LookupAnswer serkeNoLookup(const LookupRequest& request);
    LookupAnswer chamgoLookup(const LookupRequest& request);
    QString header(const QString& name) const;
    void setHeader(const QString& name, const QString& text);
    QString design(const QString& name) const;
    void setDesign(const QString& name, const QString& text);

    std::unique_ptr<ExternalReportOptions> m_external;
    bool m_designReread = false; // the tab became current: the shown record takes the design's data again
};
