#pragma once

#include "charts/ChartForm.h"
#include "charts/core/FinenessSourcePrint.h"

// A chart form printed through the chart, analysis-data and blank reports of FinenessSourcePrint: the
// fineness-modulus and the weighing-error charts. A form gives its look and what its grids hold; the three prints,
// their refusals and the preview are the same for both.
class SourceChartForm : public ChartForm
{
    Q_OBJECT

public:
    using ChartForm::ChartForm;

    // What the grids hold for a print.
    virtual charts::PrintData printData() = 0;

protected:
    // The cells of the analysis grid that name what is charted; the rest (period, analysis figures, limits, remarks,
    // the list's subgroups) every source chart prints alike.
    struct PrintCells
    {
        QString material, size, unitCell, unitText; // the unit from its cell, or unitText when there is none
        QString upper, lower;                       // the standard's limits
        bool valuesBySampleCount = false;           // the list prints the first 시료수 values of a row, else all
    };
    charts::PrintData printDataOf(const PrintCells& cells);

    virtual charts::PrintLook printLook() const = 0;
    void printChart() override;
    void printList() override;
    void printBlank() override;

private:
    void preview(Report& report, const QString& layout, const QStringList& notices);
};
