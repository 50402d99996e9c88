#pragma once

#include "framework/TFmProgram.h"
#include "mixdesign/convert/core/ExcelConvert.h"

#include <functional>

class QcGrid;
class QLabel;
class QPushButton;
namespace qcdb {
class QcDatabase;
}

// "엑셀파일 시방배합변환": loads the active sheet of a workbook, lets the user say which sheet column holds which
// field of the mix table, checks the titles against the remembered mapping and closes with result 1 when the
// mapping is usable. A first use stores the mapping on close; a store that fails keeps the dialog open.
class TFQCG_0001_EXCELCONVERT : public TFmProgram
{
    Q_OBJECT
public:
    TFQCG_0001_EXCELCONVERT(qcdb::QcDatabase& db, QWidget* parent = nullptr);

    // The file chooser; tests replace it. An empty path keeps the sheet already loaded.
    std::function<QString()> chooseFile;

    // "엑셀자료불러오기" with a path (the chooser's answer).
    void loadFile(const QString& path);
    // "설계배합표저장".
    void saveClick();
    // The mapping as the two grids hold it.
    mixdesign::ExcelMapping mapping() const;
    void setMapping(const mixdesign::ExcelMapping& m);
    const WorkbookSheet& sheet() const { return m_sheet; }
    // After an import: merged rows hidden, refused rows with their reasons.
    void showImportResult(const mixdesign::ExcelImportResult& r);

    QcGrid* EXCEL_a_gr;
    QcGrid* EXCEL_d_gr;
    QcGrid* EXCEL_c_gr;
    QLabel* SERKE_NO_lbl;
    QLabel* FileNm_lbl;
    QPushButton* SpeedButton13; // 설계배합표저장
    QPushButton* SpeedButton19; // 엑셀자료불러오기
    QPushButton* CloseButton;

protected:
    void done(int r) override;

private:
    void fillSheetGrid();
    void layoutCheck();

    qcdb::QcDatabase& m_db;
    WorkbookSheet m_sheet;
    QStringList m_choices;
};

// The import behind "엑셀자료불러오기" of the mix table: the dialog, the stored mapping, the merge with its questions
// and, when rows were refused, the dialog again with their reasons. Returns true when rows were merged.
bool ExcelImport_Run(TFmProgram* form, qcdb::QcDatabase& db, QcGridModel& mixTable,
                     const mixdesign::MixSaveContext& design, const QString& designNumber, bool adInTotal,
                     const std::function<void(TFQCG_0001_EXCELCONVERT&)>& prepare = {});
