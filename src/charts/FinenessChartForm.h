#pragma once

#include "charts/SourceChartForm.h"
#include "charts/core/FinenessSource.h"
#include "charts/core/FinenessSourcePrint.h"

class QTreeWidget;
class QTreeWidgetItem;

// "골재조립률 관리도": the fineness modulus of one aggregate over a period, one value a row, charted as individual
// values with moving ranges. One form over a source definition: the process grading tests (QCC_0015_01) and the
// acceptance inspections (QC0_0060_01) differ only in their FinenessSource. It saves nothing.
class FinenessChartForm : public SourceChartForm
{
    Q_OBJECT
public:
    FinenessChartForm(const charts::FinenessSource& source, QWidget* parent = nullptr);
    ~FinenessChartForm() override;

    QTreeWidget* TV1 = nullptr; // the material tree of 자재종류

    static ChartFormDef definition(const charts::FinenessSource& source);
    const charts::FinenessSource& source() const { return m_source; }
    // The tree's leaf chosen (double click or Enter): 규격명, 자재종류 and the material's codes.
    void TV1Choose(QTreeWidgetItem* leaf);
    // What the grids hold for a print.
    charts::PrintData printData() override;

protected:
    charts::ChartSettings settings() override;
    bool Data_Load() override;
    CalendarMarkSource markSource() override;
    void cellButton(const QString& name, int col, int row) override;
    void conditionEdited() override;
    void shownFirst() override;
    charts::PrintLook printLook() const override;

private:
    const charts::FinenessSource& m_source;
};

// QCC_0015_01: the fineness modulus of the process grading tests.
class TFQCC_0015_01 : public FinenessChartForm
{
    Q_OBJECT
public:
    explicit TFQCC_0015_01(QWidget* parent = nullptr);
};

// QC0_0060_01: the fineness modulus of the aggregate acceptance inspections.
class TFQC0_0060_01 : public FinenessChartForm
{
    Q_OBJECT
public:
    explicit TFQC0_0060_01(QWidget* parent = nullptr);
};
