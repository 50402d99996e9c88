#pragma once

#include "framework/PickerDialog.h"
#include "plant/weighing/core/WeighingPickers.h"

// The two pickers of a field mix's grading and surface-moisture data (plant::fieldMixPickLoad):
//   TFQCC_0006_LOAD    "골재 입도및 표면수 자료(현장배합에 등록되어 있는자료) ": a, b, c, d
//   TFQCC_0006_7_LOAD  the cross contents of the four-fine-aggregate correction with c and d
// A caller owns the picker and uses it in one of two ways:
//   dialog: set the title and the five labels (setInputs), run it through TFmProgram::ExecDialog (modal; its show
//           lays out and loads), read e_gr (or pick()) after "확인";
//   silent: set the labels, call Grid_Init and Data_Load, never show it, read e_gr (or pick()) when e_gr is enabled.
// Rows 1-8 of e_gr are S1-S4 and G1-G4 in this order; callers read the cells by column name.
class FieldMixPickDialog : public PickerDialog
{
    Q_OBJECT
public:
    ~FieldMixPickDialog() override;

    // Lays e_gr out (names, marks, merges, widths, captions) with every value cell empty.
    void Grid_Init();
    // Looks the newest field mix up and fills e_gr; disables e_gr when there is none. Database errors are thrown
    // (qcdb::DbError) to the caller.
    void Data_Load(const QString& buMunCode, const QString& subsiteCd, const QString& date, const QString& time,
                   const QString& bpDiv);

    // What the grid shows, as data.
    const plant::FieldMixPick& pick() const { return m_pick; }
    plant::FieldMixPickLayout layout() const { return m_layout; }

protected:
    FieldMixPickDialog(plant::FieldMixPickLayout layout, QWidget* parent);
    void showEvent(QShowEvent* event) override;
    virtual void FormShow();

private:
    plant::FieldMixPickLayout m_layout;
    plant::FieldMixPick m_pick;
};

class TFQCC_0006_LOAD : public FieldMixPickDialog
{
    Q_OBJECT
public:
    explicit TFQCC_0006_LOAD(QWidget* parent = nullptr);

protected:
    void FormShow() override;
};

class TFQCC_0006_7_LOAD : public FieldMixPickDialog
{
    Q_OBJECT
public:
    explicit TFQCC_0006_7_LOAD(QWidget* parent = nullptr);
};

namespace plant {

// The dialog use: the picker of the layout, owned by `owner`, run modally through TFmProgram::ExecDialog; true with
// what it showed in *pick when the user pressed "확인" (pick->found false when it found nothing), false on "취소".
bool fieldMixPickDialog(QWidget* owner, FieldMixPickLayout layout, const QString& dept, const QString& site,
                        const QString& date, const QString& time, const QString& bpDiv, FieldMixPick* pick);
// The silent use: laid out and loaded, never shown; found false when the picker's grid is disabled (nothing to copy).
// Database errors are thrown (qcdb::DbError).
FieldMixPick fieldMixPickSilent(QWidget* owner, FieldMixPickLayout layout, const QString& dept, const QString& site,
                                const QString& date, const QString& time, const QString& bpDiv);

} // namespace plant
