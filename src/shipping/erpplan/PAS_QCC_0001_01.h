#pragma once

#include "framework/records/RecordForm.h"

#include <QHash>
#include <QStringList>

class DateCalendar;
class QComboBox;
class QLabel;
class QToolButton;
class QcGrid;
namespace qcdb {
class QcDatabase;
}

// The shipping program's day plan ("영업출하예정표") edited in place: one day of CHULHACR in the year file of that day,
// whose set number, blend materials, cement types, concrete class and air content the laboratory sets. The day is the
// form's one record and its grid b_gr the one page: the base compares the grid's editable cells with what was read and
// asks once about unsaved rows (leaving, closing, another day); the page's save writes the changed rows only.
class TFQCC_0001_01 : public RecordForm
{
    Q_OBJECT
public:
    explicit TFQCC_0001_01(QWidget* parent = nullptr);
    ~TFQCC_0001_01() override;

    QcGrid* a_gr = nullptr;
    // The day grid is b_gr and the calendar of the day PCalendar1, the base's members of those names.
    QComboBox* ComboBox1 = nullptr;       // the blend-material basis: "SetNo기준" or "규격No기준", shown only
    QLabel* Temp_SerkeDt_Label = nullptr; // the day handed over by the day plan, "YYYY-MM-DD"
    QToolButton* SpeedButton3 = nullptr;  // "배차현황"

    // Reads the day into b_gr from the year file of its year; false (after saying why) when the shipping program's
    // alias is missing or the year has no file: the day shown stays.
    bool ChulhacrDay_Load(const QString& day);
    void ChulhacrMonth_MarkDays(const QString& month);
    void SpeedButton3Click();
    void b_grEllipsClick(int col, int row);

    // The day shown, as ORD_DT holds it.
    QString orderDay() const;

protected:
    void formSetup() override;
    void recordClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    qcdb::RowSet recordFetch(const QString& day) override;
    QStringList recordState(int page) const override;
    void commitEdits() override;
    // The day an opener handed over that differs from the day shown (empty: none).
    QString dayHandedOver() const;
    void loadDay(const QString& day);

private:
    void HeaderGrid_Setup();
    void DayGrid_Setup();
    // The connection as it is (the calendar's marks), and switched to the year file of the rows shown (their save,
    // lookups and pickers); both throw qcdb::DbError when there is none.
    qcdb::QcDatabase& zemo() const;
    qcdb::QcDatabase& dayFile() const;
    QString honJeryoCfg() const;
    // The editable cells of a grid row, in column order.
    QStringList editedValues(int row) const;
    QList<int> changedDayRows() const;
    void setOrderDay(const QString& day);
    // The change marks: on every row that differs from what was read, and on the day (row 0 of a_gr).
    void markRows();
    void setConcreteClassShown(bool shown);
    void setCell(const char* column, int row, const QString& value);
    void b_grCellChanged(int col, int row);
    SaveResult savePlan();
    void planSaved();
    void restoreUnwritten();

    QString m_day;                           // the day the rows of b_gr were read for
    bool m_concreteClass = false;            // the year file's CHULHACR has CON_GB and AIR_GM
    QHash<QString, QStringList> m_read;      // editable cells by DISPLAYNO as read (or last written)
    QHash<QString, QStringList> m_unwritten; // rows whose key matched no row at the last save: their cells as read
};
