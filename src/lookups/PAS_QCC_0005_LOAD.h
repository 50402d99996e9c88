#pragma once

#include "lookups/core/GradingMoisturePick.h"

#include "framework/PickerDialog.h"

// The picker of the latest aggregate grading and surface-moisture test of a batch plant ("골재 입도및 표면수 자료").
// A plain modal dialog: the caller sets the five labels (department, site, date, time, plant), then either shows it
// and reads the grid after "확인", or calls Grid_Init and Data_Load and reads the grid without showing it. Rows 1-8
// of e_gr are the symbols S1 … S4, 25G, 40G, 20G, 13G; callers read 규격명, A (rows 1-4), B (rows 5-8), C and the
// item columns by name, or the same values from pick().
class TFQCC_0005_LOAD : public PickerDialog
{
    Q_OBJECT
public:
    explicit TFQCC_0005_LOAD(QWidget* parent = nullptr);
    ~TFQCC_0005_LOAD() override;

    // The inputs are PickerDialog's labels; an empty BP finds tests stored without a plant.

    // Lays the grid out and empties it.
    void Grid_Init();
    // Fills rows 1-8 from the latest test at or before the date and time. Database errors are thrown
    // (qcdb::DbError) to the caller.
    void Data_Load(const QString& buMunCode, const QString& subsiteCd, const QString& bpDiv, const QString& time,
                   const QString& date);

    // What the grid shows, as data.
    const GradingMoisturePick& pick() const { return m_pick; }

protected:
    void showEvent(QShowEvent* event) override;

private:
    void FormShow();
    GradingMoisturePick m_pick;
};
