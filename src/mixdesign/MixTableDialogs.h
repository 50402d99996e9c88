#pragma once

#include "framework/TFmProgram.h"
#include "mixdesign/table/core/MixTableTools.h"
#include "qcdb/core/RowSet.h"

class QcGrid;
class QcGridModel;
class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QPushButton;
class QWidget;
namespace qcdb {
class QcDatabase;
}

// The small modal dialogs of the mix-design form's mix table. Each is created by the form, shown through
// TFmProgram::ExecDialog (the seam tests answer dialogs through) and freed after its result is read.

// "배합비 자동등록": one mix-table row for every ticked strength and slump of one aggregate size.
class TFQCG_0001_01_AUTOINS : public TFmProgram
{
    Q_OBJECT
public:
    // The owner's mix table and base-data grids.
    TFQCG_0001_01_AUTOINS(QcGridModel& table, const QcGridModel& chisu, const QcGridModel& kangdo,
                          const QcGridModel& slump, QWidget* parent = nullptr);

    QComboBox* HochingCombo;
    QListWidget* KangdoMemo;
    QListWidget* SlumpMemo;
    QLineEdit* StartSunbunEdit;
    QLineEdit* StartBeahapNoEdit;
    QLabel* Convert_Label;
    QPushButton* AutoBtn;

    void AutoBtnClick();

private:
    QcGridModel& m_table;
};

// "설계코드변경": rewrites digit positions of the serial numbers and design codes of the calculation table.
class TFQCG_0001_01_SERKENOCHAIN : public TFmProgram
{
    Q_OBJECT
public:
    TFQCG_0001_01_SERKENOCHAIN(QcGridModel& kesanTable, const QcGridModel& mixTable, QWidget* parent = nullptr);

    QcGrid* StringGrid1; // captions 십 만 천 백 십 일; row 1 serial numbers, row 2 design codes
    QLabel* Convert_Label;
    QPushButton* ChangeBtn;

    void ChangeBtnClick();

private:
    QcGridModel& m_kesan;
    const QcGridModel& m_table;
};

// "배합표저장": renumbers the rows of a design being pasted and checks them for repeats before they are taken.
class TFQCG_0001_01_SERKENOCOPY : public TFmProgram
{
    Q_OBJECT
public:
    TFQCG_0001_01_SERKENOCOPY(qcdb::QcDatabase& db, QWidget* parent = nullptr);

    QcGrid* sb_table_in_gr_Source;
    QcGrid* sb_table_in_gr_Copy;
    QcGrid* StringGrid1;
    QLineEdit* Edit_no;
    QLabel* Convert_Label;
    // The target design (the open design's number) the stored rows are read for.
    QString Dept, Site, Product, SerkeNo;

    // Fills both grids with the rows to copy.
    void setRows(const QList<mixdesign::CopyRow>& rows);
    QList<mixdesign::CopyRow> copyRows() const;

    void Button1Click(); // "일련No변경"
    void Button2Click(); // "설계코드변경"
    void Button3Click(); // "다시복사"
    void Btn_AddClick(); // "저장"

private:
    qcdb::QcDatabase& m_db;
};

// "배합범위선택": a serial-number range and two action buttons; the opener captions and hides them.
class TFQCG_0001_01_TABLE_DEL : public TFmProgram
{
    Q_OBJECT
public:
    static constexpr int ResultAll = 8;
    explicit TFQCG_0001_01_TABLE_DEL(QWidget* parent = nullptr);

    QWidget* Panel_Bumyee;
    QLineEdit* Start_Edit;
    QLineEdit* End_Edit;
    QPushButton* BitBtn1; // result 1
    QPushButton* BitBtn2; // the "all" result
    QPushButton* BitBtn3; // cancel
};

// A pick list of mix rows (serial number, design code, mix code).
class TFQCG_0001_01_BEAHAP_LIST : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFQCG_0001_01_BEAHAP_LIST(QWidget* parent = nullptr);
    QcGrid* a_gr;
    void addRow(const QString& iNo, const QString& code, const QString& beahapbi);
    int selectedRow() const;
};

// The pick list of the mixes that carry the same mix as the current one (rows with I_NO, SERKE_CD, BEAHAPBI), or the
// message that there are none. The design code picked; empty when there was none or the list was closed.
QString MixTable_PickSameMix(QWidget* parent, const qcdb::RowSet& rows);
