#pragma once

#include "plant/checks/PlantCheckForm.h"

// The recovered-water sludge control record ("회수수 농도시험"): per lot two trials of the sludge concentration and of
// the sludge solids ratio by one of five kinds chosen in a radio strip, each trial judged against its management
// standard, and the lot decision where the site shows it. A member of the plant-check family; its readings may be
// pasted from another record (the source shown and printed).

class TFQCC_0002_01 : public PlantCheckForm
{
    Q_OBJECT
public:
    explicit TFQCC_0002_01(QWidget* parent = nullptr);

    // The test grid's cell of a column ("1회", "2회", "평균", "단위", "시험항목", "기호") and row name.
    QString testCell(const QString& column, const QString& row) const;
    // The kind chosen in the strip (-1 when none), and its choice as a click would make it.
    int kindChosen() const;
    void chooseKind(int index);

protected:
    void memberSetup() override;
    void memberClear() override;
    void recordShow(const qcdb::RowSet& record) override;
    void recordCalc() override;
    // The record is kept as typed; the user is told which reading keeps a trial without results.
    bool recordCanSave() override;
    // A reading as the user finds it: caption, symbol and trial ("회수수의질량 (W) 2회").
    QString readingName(const QString& row, const QString& trialColumn) const;
    QString reportFile() const override;
    void memberPrepare(Report& report) override;
    std::optional<QString> printedCell(const QString& grid, const QString& column, const QString& row) const override;

private:
    void kindApply();
    void showKind();
    bool averagesPrinted() const;
};
