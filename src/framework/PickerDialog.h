#pragma once

#include <QDialog>

class QLabel;
class QPushButton;
class QcGrid;

// The shell of the grading and moisture pickers a weighing or a field mix copies from: one grid e_gr the user only
// looks at, and the bottom panel Panel1 with the five hidden labels that are the picker's inputs (department, site,
// date, time, plant) beside "확인" (the default button) and "취소". A caller sets the labels, then either shows the
// picker modally and reads e_gr after "확인", or lays it out and loads it without showing it.
class PickerDialog : public QDialog
{
    Q_OBJECT
public:
    QLabel* BUMUNCODE = nullptr;
    QLabel* SUBSITE_CD = nullptr;
    QLabel* Wdate = nullptr; // "yyyy-mm-dd"
    QLabel* Wtime = nullptr; // "HH:MM" as typed
    QLabel* BP = nullptr;    // batch plant; may be empty
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;
    QcGrid* e_gr = nullptr;

    // Sets the five labels in one call.
    void setInputs(const QString& buMunCode, const QString& subsiteCd, const QString& date, const QString& time,
                   const QString& bpDiv);

protected:
    explicit PickerDialog(QWidget* parent);
};
