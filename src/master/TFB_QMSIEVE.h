#pragma once

#include "master/MaterialTreeForm.h"

class QLineEdit;

// 자재별 입도기준: for each grade of the chosen node, which sieves are required and the range of the
// percentage passing.
class TFB_QMSIEVE : public MaterialTreeForm
{
    Q_OBJECT
public:
    explicit TFB_QMSIEVE(QWidget* parent = nullptr);
    ~TFB_QMSIEVE() override;

    QWidget* Panel2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;

    void FormShow() override;
    void a_gr_Load(int itemCd, int itemgCd) override;
    // True when saved or when nothing was to be saved.
    bool SpeedButton3Click() override;

protected:
    bool eventFilter(QObject* obj, QEvent* e) override;
    // A grade's sieve rows (which apply, their limits, the grade's in-use flag).
    GridStamps::Parts gradeParts(const QString& itemCd) const override;
};
