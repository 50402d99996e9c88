#pragma once

#include "plant/weighing/WeighingCheckForm.h"

// The production mix check: the weighing-inspection form with its definition, and what only its batches have —
// the inspection cycle that follows the shipping date, a new batch's defaults on a click (work date, the set's design
// number), the inspector shown as "name/code" and the report filled page by page.
class TFQCC_0024_01 : public WeighingInspectionForm
{
    Q_OBJECT
public:
    explicit TFQCC_0024_01(QWidget* parent = nullptr);

    // d_grClickCell: a batch without a shipping date takes the work date (심사당일), one without a design number the
    // set's. Neither marks the record changed.
    void batchClicked(int row);

protected:
    void recordShow(const qcdb::RowSet& record) override;
    // The lot verdict is the user's choice; a passing one over a batch that fails its weighing error is asked about
    // before it is saved.
    bool recordCanSave() override;
    void reportPrepare(Report& report) override;
    void reportFill(Report& report) override;

private:
    // An external report of several pages gets the recipient lines on every page and no approval box on any (the
    // external print's own lines go on a report of one page).
    void pageRecipients(Report& report);
};
