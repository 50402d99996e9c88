#pragma once

#include "framework/TFmProgram.h"

class MaterialPages;
class QLineEdit;
class QToolButton;
class QTreeWidgetItem;
class QcGrid;

namespace qcdb {
class QcDatabase;
}

// 자재별 입도기준: for each specification of the chosen node, which sieves are required and the range of the
// percentage passing.
class TFB_QMSIEVE : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFB_QMSIEVE(QWidget* parent = nullptr);
    ~TFB_QMSIEVE() override;

    MaterialPages* pages = nullptr;
    QToolButton* SpeedButton3 = nullptr;
    QToolButton* SpeedButton5 = nullptr;
    QcGrid* a_gr = nullptr;
    QWidget* Panel2 = nullptr;
    QLineEdit* Edit3 = nullptr;
    QLineEdit* Edit4 = nullptr;

    void FormShow();
    void a_gr_Load(int itemCd, int itemgCd);
    // True when saved or when nothing was to be saved.
    bool SpeedButton3Click();

protected:
    bool closeQuery() override;
    bool eventFilter(QObject* obj, QEvent* e) override;
    void showEvent(QShowEvent* e) override;

private:
    qcdb::QcDatabase& db();
    bool askSaveChanges();
    void nodeChosen(QTreeWidgetItem* item);
    bool m_shown = false;
    bool m_loading = false;
    QTreeWidgetItem* m_node = nullptr;
};
