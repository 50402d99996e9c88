#include "shipping/register/pas_QCTOERP_SerlKeaBunho_load_Sql.h"

#include "framework/MessageBox.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/DbError.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

using namespace shipping;

TQCTOERP_SerlKeaBunho_load_Sql::TQCTOERP_SerlKeaBunho_load_Sql(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(QStringLiteral("TQCTOERP_SerlKeaBunho_load_Sql"));
    setWindowTitle(QStringLiteral("품질관리의 설계번호 등록현황"));
    resize(600, 600);
    auto* layout = new QVBoxLayout(this);
    auto* top = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("시방배합표확인"));
    BitBtn1->setObjectName(QStringLiteral("BitBtn1"));
    BitBtn2 = new QPushButton(QStringLiteral("돌아가기"));
    BitBtn2->setObjectName(QStringLiteral("BitBtn2"));
    top->addWidget(BitBtn1);
    top->addWidget(BitBtn2);
    top->addStretch();
    layout->addLayout(top);
    DBGrid1 = new QTableWidget(0, 3);
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels(
        {QStringLiteral("설계번호"), QStringLiteral("비고"), QStringLiteral("등록유무")});
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    DBGrid1->installEventFilter(this);
    layout->addWidget(DBGrid1, 1);
    connect(BitBtn1, &QPushButton::clicked, this, &TQCTOERP_SerlKeaBunho_load_Sql::BitBtn1Click);
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);
    connect(DBGrid1, &QTableWidget::cellDoubleClicked, this, [this] { toggleMark(); });
}

void TQCTOERP_SerlKeaBunho_load_Sql::firstShown()
{
    guarded([this] {
        TERPSetData* dm = TERPSetData::instance();
        if (!dm || !dm->Erp_DataBase)
            throw qcdb::DbError(QStringLiteral("ERP 데이타베이스에 접속되어 있지 않습니다."));
        m_designs = qcDesignNumbers(db(), *dm->Erp_DataBase, {key.department, key.site, key.productKind});
    });
    m_marks = QList<bool>(m_designs.size(), false);
    DBGrid1->setRowCount(m_designs.size());
    int current = 0;
    for (int i = 0; i < m_designs.size(); ++i) {
        DBGrid1->setVerticalHeaderItem(i, new QTableWidgetItem(QString()));
        DBGrid1->setItem(i, 0, new QTableWidgetItem(m_designs[i].designNo));
        DBGrid1->setItem(i, 1, new QTableWidgetItem(QString()));
        DBGrid1->setItem(i, 2, new QTableWidgetItem(m_designs[i].registered ? QStringLiteral("있음") : QString()));
        if (m_designs[i].designNo.compare(key.designNo, Qt::CaseInsensitive) == 0 && !key.designNo.isEmpty())
            current = i;
    }
    if (!m_designs.isEmpty())
        DBGrid1->setCurrentCell(current, 0);
}

void TQCTOERP_SerlKeaBunho_load_Sql::toggleMark()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= m_marks.size())
        return;
    m_marks[r] = !m_marks[r];
    DBGrid1->verticalHeaderItem(r)->setText(m_marks[r] ? QStringLiteral("*") : QString());
}

void TQCTOERP_SerlKeaBunho_load_Sql::BitBtn1Click()
{
    const DesignChoice choice = chooseTransferDesigns(m_designs, m_marks, DBGrid1->currentRow());
    if (!choice.refusal.isEmpty()) {
        MessageBox::show(this, choice.refusal, QStringLiteral("메세지"), MessageBox::Buttons::Ok, 0,
                         MessageBox::Icon::Warning, true);
        return;
    }
    QCNEWSNO = register_OpenTransfer(this, key, choice.designNos);
    accept();
}

bool TQCTOERP_SerlKeaBunho_load_Sql::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == DBGrid1 && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Space) {
        if (DBGrid1->currentColumn() == 0)
            toggleMark();
        return true;
    }
    return TFmProgram::eventFilter(watched, event);
}
