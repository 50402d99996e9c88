#pragma once

#include "framework/TFmProgram.h"

class MaterialPages;
class QToolButton;
class QTreeWidgetItem;
class QcGrid;

namespace qcdb {
class QcDatabase;
}

// 자재규격 및 품질기준: the material tree of the form's product and, for the chosen node, the quality standard and
// tolerance of every inspection item of its specifications.
class TFB_QMITEM : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFB_QMITEM(QWidget* parent = nullptr);
    ~TFB_QMITEM() override;

    MaterialPages* pages = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QcGrid* a_gr = nullptr;

    void FormShow();
    void a_gr_Load(int itemCd, int itemgCd);
    // True when the standards were saved.
    bool SpeedButton3Click();
    // The grid rows of the specifications (between the description rows and the marker row).
    int firstSpecRow() const { return 7; }
    int lastSpecRow() const;

protected:
    bool closeQuery() override;
    void showEvent(QShowEvent* e) override;

private:
    qcdb::QcDatabase& db();
    bool askSaveChanges();
    void nodeChosen(QTreeWidgetItem* item);
    bool m_shown = false;
    bool m_loading = false;
    QTreeWidgetItem* m_node = nullptr;
};
