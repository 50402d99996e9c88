#pragma once

#include "master/MaterialTreeForm.h"

// 자재규격 및 품질기준: the material tree of the form's product and, for the chosen node, the quality standard and
// tolerance of every inspection item of its grades.
class TFB_QMITEM : public MaterialTreeForm
{
    Q_OBJECT
public:
    explicit TFB_QMITEM(QWidget* parent = nullptr);
    ~TFB_QMITEM() override;

    void FormShow() override;
    void a_gr_Load(int itemCd, int itemgCd) override;
    // True when the standards were saved.
    bool SpeedButton3Click() override;
    // The grid rows of the grades (between the description rows and the marker row).
    int firstGradeRow() const { return 7; }
    int lastGradeRow() const;

protected:
    // A grade's in-use flag (of the grade and of its sieve rows) and its standards.
    GridStamps::Parts gradeParts(const QString& itemCd) const override;
};
