#pragma once

#include "framework/records/RecordForm.h"
#include "mixdesign/analysis/core/RelationRecord.h"
#include "mixdesign/analysis/core/StrengthRelation.h"

#include <QString>

class QLabel;
class QcGrid;
class RelationGraphPanel;
class Report;

// The strength relation of one mix of a mix design ("배합설계 관계식 산출"): the design, the mix with its reference
// values, the tester and test date, the batch quantities and specimen strengths of the three W/C stages, and the
// relation fitted on them with the optimum W/C and its graph.
//
// A record is its row (the design grid's saved columns, the header's saved cells, the results) and its two tables of
// three stage rows (materials, strengths), read, cleared, shown, compared and saved by the record-form base from the
// layout of mixdesign/analysis/core/RelationRecord.h (the three go together in one save, its writer). What the record
// takes from the mix design (the design, its settings and material standards, the trial data of the mix) is read by
// the loads of mixdesign/analysis/core/RelationRecord.h; the relation itself is Kwan_Kesan of StrengthRelation.h.
class TFQCG_0004_01 : public RecordForm
{
    Q_OBJECT
public:
    explicit TFQCG_0004_01(QWidget* parent = nullptr);
    ~TFQCG_0004_01() override;

    // Components (object names as declared).
    QToolButton* SpeedButton2 = nullptr;  // "설계자료가져오기"
    QToolButton* SpeedButton22 = nullptr; // "삭제"
    QcGrid* Serke_Data_gr = nullptr;
    QcGrid* in_a_gr = nullptr;
    QcGrid* ChoiJuk_Wc_Gr = nullptr;
    QcGrid* Wc_Danke_Jeryo_gr = nullptr;
    QcGrid* Wc_Danke_KangdoData_Gr = nullptr;
    QcGrid* item_kijun_gr = nullptr;
    RelationGraphPanel* KwanKesikGraph = nullptr;

    // The loads of the mix design's data into the shown record.
    void Serke_Load();
    void Sihum_Load();
    // The relation on the form's grids: result cells, captions and graph (a message flashed when it stops).
    void Kwan_Kesan();
    // "설계자료가져오기".
    void SpeedButton2Click();
    // An accepted edit of the stage grid.
    void Wc_Danke_KangdoData_GrCellValidate(int col, int row);

    mixdesign::RelationGrids grids() const;
    const mixdesign::RelationDigits& digits() const { return m_digits; }
    // The last message flashed (the panel hides itself again).
    QString lastMessage() const { return m_lastMessage; }

protected:
    void formActivated() override;
    // The graph goes with the record's grids, which the base clears.
    void recordClear() override;
    void recordCalc() override;
    void commitEdits() override;
    void editEnable(bool on) override;
    void reportFill(Report& report) override;

private:
    static RecordFormDef& formDef();
    void buildUi();
    void layOutRows();
    void registerLookups();
    void lookupDesign(QcGrid* grid, int col, int row);
    void lookupMix(int col, int row);
    void digitsLoad(const QString& designCode);
    mixdesign::RelationInput relationInput() const;
    mixdesign::MixKey designKey(const QString& inCd) const;
    void flash(const QString& text);
    QString designCell(const QString& column) const;

    mixdesign::RelationDigits m_digits;
    QString m_unit;             // the design's strength unit
    bool m_trialOnShow = false; // a tab return: the record is shown with its mix's trial data again
    QString m_lastMessage;
    QWidget* MessagePanel = nullptr;
};
