#pragma once

#include "fieldmix/engine/core/FieldMixBench.h"
#include "framework/TFmProgram.h"

#include <QHash>
#include <QImage>

class QcGrid;
class QTabWidget;
class QToolButton;

// The field-mix engine's test bench: up to four specified mixes, the aggregates' 5 mm values and moistures, a set
// of options, and the engine's field mix under each mix with its three worksheets on their own tabs. Its seven grids
// are kept as files in the program's folder, so that the next opening starts from what was saved.
class TFCOMBIN_TEST : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFCOMBIN_TEST(QWidget* parent = nullptr);

    QcGrid* a_gr = nullptr;
    QcGrid* h_gr = nullptr;
    QcGrid* f_GR = nullptr;
    QcGrid* g_gr = nullptr;
    QcGrid* C_GR = nullptr;
    QcGrid* D_GR = nullptr;
    QcGrid* e_gr = nullptr;
    QcGrid* ipdo1 = nullptr;
    QcGrid* ipdo2 = nullptr;
    QcGrid* ipdo3 = nullptr;
    QTabWidget* AdvPageControl1 = nullptr;
    QToolButton* Btn_Print1 = nullptr; // "현장배합계산"
    QToolButton* Btn_Save = nullptr;   // "저장"
    QToolButton* Btn_Add = nullptr;    // "신규등록": no action
    QToolButton* Btn_Close = nullptr;  // "닫기"

    // How the field-mix forms open it: modal and maximised, freed when it closes.
    static void ShowModal(QWidget* owner);

    void FormShow();
    void Btn_Print1Click();
    void Btn_SaveClick();
    void Btn_CloseClick();

    // The files the grids are kept in, in load and save order.
    static QStringList gridFiles();
    // The worksheet picture of a row of ipdo1..3 (1-3); a null image when none.
    QImage worksheet(int sheet, int row) const { return m_pictures.value(sheet * 100 + row); }

protected:
    void firstShown() override;

private:
    FieldMixBenchGrids grids() const;
    QList<QcGrid*> savedGrids() const;
    QHash<int, QImage> m_pictures;
};
