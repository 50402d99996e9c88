#include "shipping/register/PAS_KJ_QC_DATALOAD_SQL.h"

#include "framework/MessageBox.h"
#include "framework/core/FormConveniences.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "shipping/register/core/EmergencyCopy.h"

#include <QCheckBox>
#include <QDate>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>
#include <QTableWidget>
#include <QVBoxLayout>
#include <algorithm>

using namespace shipping;

namespace {

const QString kIniStem = QStringLiteral("레미콘품질시방배합표등록");
const QString kIniSection = QStringLiteral("시방배합표");
const QString kIniKey = QStringLiteral("검색순서");

// The work grid's columns: the mark, registered, product and design code, mix code, W/C, S/a, the slots, remark.
QStringList workHeaders()
{
    QStringList h{QStringLiteral("선택"),     QStringLiteral("등록유무"),   QStringLiteral("제품코드"),
                  QStringLiteral("설계코드"), QStringLiteral("설계코드QC"), QStringLiteral("규격명"),
                  QStringLiteral("W/C"),      QStringLiteral("S/a")};
    for (const QString& s : transferSlots())
        h << transferSymbolOfSlot(s);
    h << QStringLiteral("특기사항");
    return h;
}

QTableWidgetItem* cell(const QString& text)
{
    auto* item = new QTableWidgetItem(text);
    item->setFlags(item->flags() & ~Qt::ItemIsEditable);
    return item;
}

int warn(QWidget* parent, const QString& text, MessageBox::Buttons buttons = MessageBox::Buttons::Ok,
         const QString& caption = QStringLiteral("메세지"))
{
    return MessageBox::show(parent, text, caption, buttons, 0, MessageBox::Icon::Warning, true);
}

} // namespace

TKJ_QC_DATALOAD_SQL::TKJ_QC_DATALOAD_SQL(QWidget* parent) : TFmProgram(parent)
{
    setObjectName(QStringLiteral("TKJ_QC_DATALOAD_SQL"));
    setWindowTitle(QStringLiteral("기호설정 및 등록코드 선택"));
    resize(1100, 700);
    auto* layout = new QVBoxLayout(this);

    auto* top = new QHBoxLayout;
    top->addWidget(new QLabel(QStringLiteral(" 자재별 기호 설정")));
    top->addStretch();
    BitBtn6 = new QPushButton(QStringLiteral("돌아가기"));
    BitBtn6->setObjectName(QStringLiteral("BitBtn6"));
    top->addWidget(BitBtn6);
    layout->addLayout(top);

    StringGrid1 = new QTableWidget(2, kRegisterAmounts + 1);
    StringGrid1->setObjectName(QStringLiteral("StringGrid1"));
    StringGrid1->horizontalHeader()->hide();
    StringGrid1->verticalHeader()->hide();
    StringGrid1->setColumnWidth(0, 150);
    StringGrid1->setItem(0, 0, cell(QStringLiteral("납품서표시용")));
    StringGrid1->setItem(1, 0, cell(QStringLiteral("QC시방배합표표시")));
    StringGrid1->setFixedHeight(70);
    StringGrid1->installEventFilter(this);
    layout->addWidget(StringGrid1);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName(QStringLiteral("ListBox1"));
    ListBox1->addItems(transferSymbols());
    ListBox1->hide();
    ListBox1->installEventFilter(this);

    layout->addWidget(new QLabel(QStringLiteral(" 등록할 설계번호")));
    DBGrid2 = new QTableWidget(0, 2);
    DBGrid2->setObjectName(QStringLiteral("DBGrid2"));
    DBGrid2->setHorizontalHeaderLabels({QStringLiteral("설계번호"), QStringLiteral("등록유무")});
    DBGrid2->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid2->setMaximumHeight(110);
    layout->addWidget(DBGrid2);

    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("등록할 설계코드 선택")));
    All_Check = new QCheckBox(QStringLiteral("전체선택"));
    All_Check->setObjectName(QStringLiteral("All_Check"));
    bar->addWidget(All_Check);
    BitBtn4 = new QPushButton(QStringLiteral("시방배합표전송"));
    BitBtn4->setObjectName(QStringLiteral("BitBtn4"));
    bar->addWidget(BitBtn4);
    bar->addStretch();
    bar->addWidget(new QLabel(QStringLiteral("검 색 순 서")));
    Jepum_cd_Radio = new QRadioButton(QStringLiteral("제품코드"));
    Jepum_cd_Radio->setObjectName(QStringLiteral("Jepum_cd_Radio"));
    Scd_Radio = new QRadioButton(QStringLiteral("설계코드"));
    Scd_Radio->setObjectName(QStringLiteral("Scd_Radio"));
    Marknm_Radio = new QRadioButton(QStringLiteral("규격명"));
    Marknm_Radio->setObjectName(QStringLiteral("Marknm_Radio"));
    for (QRadioButton* r : {Jepum_cd_Radio, Scd_Radio, Marknm_Radio}) {
        bar->addWidget(r);
        connect(r, &QRadioButton::clicked, this, &TKJ_QC_DATALOAD_SQL::Jepum_cd_RadioClick);
    }
    layout->addLayout(bar);

    DBGrid1 = new QTableWidget(0, workHeaders().size());
    DBGrid1->setObjectName(QStringLiteral("DBGrid1"));
    DBGrid1->setHorizontalHeaderLabels(workHeaders());
    DBGrid1->setSelectionBehavior(QAbstractItemView::SelectRows);
    DBGrid1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    for (int c = 0; c < DBGrid1->columnCount(); ++c)
        DBGrid1->setColumnWidth(c, c == 5 ? 110 : 52);
    DBGrid1->installEventFilter(this);
    layout->addWidget(DBGrid1, 1);

    Label2 = new QLabel;
    Label2->setObjectName(QStringLiteral("Label2"));
    layout->addWidget(Label2);

    connect(BitBtn6, &QPushButton::clicked, this, &QDialog::reject);
    connect(BitBtn4, &QPushButton::clicked, this, &TKJ_QC_DATALOAD_SQL::BitBtn4Click);
    connect(All_Check, &QCheckBox::clicked, this, &TKJ_QC_DATALOAD_SQL::All_CheckClick);
    connect(DBGrid2, &QTableWidget::currentCellChanged, this, [this] { Query1AfterScroll(); });
}

void TKJ_QC_DATALOAD_SQL::setDesigns(const TransferScope& scope, const QStringList& designNos)
{
    m_scope = scope;
    QStringList sorted = designNos;
    sorted.sort();
    m_designs.clear();
    for (const QString& no : sorted)
        m_designs.append({no, false});
}

qcdb::QcDatabase& TKJ_QC_DATALOAD_SQL::erp() const
{
    TERPSetData* dm = TERPSetData::instance();
    if (!dm || !dm->Erp_DataBase)
        throw qcdb::DbError(QStringLiteral("ERP 데이타베이스에 접속되어 있지 않습니다."));
    return *dm->Erp_DataBase;
}

QString TKJ_QC_DATALOAD_SQL::currentDesign() const
{
    const int row = DBGrid2->currentRow();
    return row >= 0 && row < m_designs.size() ? m_designs[row].designNo : QString();
}

void TKJ_QC_DATALOAD_SQL::firstShown()
{
    guarded([this] {
        m_symbols = Bom_SymbolList2(erp(), m_scope.productKind == 3 ? QStringLiteral("레미콘") : QString(),
                                    QString::number(m_scope.productKind), m_scope.site,
                                    mixSlotOptions(db(), MyBuMunCode, MySubsiteCd, MySubsiteNm));
        for (QcDesignNumber& d : m_designs)
            d.registered = registerHoldsDesign(erp(), m_scope, d.designNo);
        // Every design's rows are loaded once, when the dialog opens; the list then only filters.
        for (const QcDesignNumber& d : m_designs)
            m_rows += transferWorkRows(db(), erp(), m_scope, d.designNo, d.registered);
        QStringList map(kRegisterAmounts, QString());
        if (!m_designs.isEmpty())
            map = openSymbolMap(erp(), m_scope, m_designs.first().designNo, m_designs.first().registered);
        for (int c = 1; c <= kRegisterAmounts; ++c) {
            const QString symbol = m_symbols.symbols.value(c - 1);
            const int n = m_symbols.columns.value(c - 1, c);
            StringGrid1->setItem(0, c, cell(symbol));
            auto* entry = new QTableWidgetItem(map.value(n - 1));
            entry->setData(Qt::UserRole, n);
            entry->setBackground(QColor(0xC0, 0xC0, 0xE0)); // $E0C0C0 (BGR)
            entry->setForeground(Qt::black);
            StringGrid1->setItem(1, c, entry);
            StringGrid1->setColumnWidth(c, symbol.trimmed().isEmpty() ? 0 : 55);
            StringGrid1->setColumnHidden(c, symbol.trimmed().isEmpty());
        }
        DBGrid2->setRowCount(m_designs.size());
        for (int i = 0; i < m_designs.size(); ++i) {
            DBGrid2->setItem(i, 0, cell(m_designs[i].designNo));
            DBGrid2->setItem(i, 1, cell(m_designs[i].registered ? QStringLiteral("있음") : QString()));
        }
        QString order;
        Ini_ReadWrite(kIniStem, kIniSection, kIniKey, QString(), QStringLiteral("불러오기"), order);
        applySearchOrder(order);
        if (!m_designs.isEmpty())
            DBGrid2->setCurrentCell(0, 0);
        fillWorkGrid();
    });
}

void TKJ_QC_DATALOAD_SQL::applySearchOrder(const QString& order)
{
    if (order == QStringLiteral("제품코드"))
        Jepum_cd_Radio->setChecked(true);
    else if (order == QStringLiteral("설계코드"))
        Scd_Radio->setChecked(true);
    else if (order == QStringLiteral("규격명"))
        Marknm_Radio->setChecked(true);
    else
        return;
    m_order = order;
}

void TKJ_QC_DATALOAD_SQL::Jepum_cd_RadioClick()
{
    const QString order = Scd_Radio->isChecked()      ? QStringLiteral("설계코드")
                          : Marknm_Radio->isChecked() ? QStringLiteral("규격명")
                                                      : QStringLiteral("제품코드");
    QString unused;
    Ini_ReadWrite(kIniStem, kIniSection, kIniKey, order, QStringLiteral("저장"), unused);
    m_order = order;
    fillWorkGrid();
}

void TKJ_QC_DATALOAD_SQL::Query1AfterScroll()
{
    fillWorkGrid();
}

void TKJ_QC_DATALOAD_SQL::fillWorkGrid()
{
    const QString design = currentDesign();
    m_shown.clear();
    for (int i = 0; i < m_rows.size(); ++i)
        if (m_rows[i].qcDesignNo == design)
            m_shown << i;
    // The three search orders, each compared without case (the work table's indexes).
    auto key = [this](const TransferWorkRow& r) {
        const QString a = r.productCode.toUpper(), b = r.designCode.toUpper(), m = r.mixCode.toUpper();
        if (m_order == QStringLiteral("설계코드"))
            return QStringList{b, a, m};
        if (m_order == QStringLiteral("규격명"))
            return QStringList{r.sortKey.toUpper(), a, b};
        return QStringList{a, b, m};
    };
    std::stable_sort(m_shown.begin(), m_shown.end(), [&](int x, int y) { return key(m_rows[x]) < key(m_rows[y]); });
    DBGrid1->setRowCount(m_shown.size());
    const QStringList& slotNames = transferSlots();
    for (int r = 0; r < m_shown.size(); ++r) {
        const TransferWorkRow& w = m_rows[m_shown[r]];
        QStringList texts{w.selected ? QStringLiteral("*") : QString(),
                          w.registered ? QStringLiteral("등록") : QString(),
                          w.productCode,
                          w.designCode,
                          w.qcDesignCode,
                          w.mixCode,
                          QString::number(w.wc, 'f', 1),
                          QString::number(w.sa, 'f', 1)};
        for (const QString& s : slotNames)
            texts << QString::number(w.slotAmounts.value(s));
        texts << w.remark;
        for (int c = 0; c < texts.size(); ++c)
            DBGrid1->setItem(r, c, cell(texts[c]));
    }
}

void TKJ_QC_DATALOAD_SQL::toggleCurrentRow()
{
    const int r = DBGrid1->currentRow();
    if (r < 0 || r >= m_shown.size())
        return;
    TransferWorkRow& w = m_rows[m_shown[r]];
    if (markTransferRow(w, !w.selected))
        DBGrid1->item(r, 0)->setText(w.selected ? QStringLiteral("*") : QString());
}

void TKJ_QC_DATALOAD_SQL::All_CheckClick()
{
    for (int i : std::as_const(m_shown))
        markTransferRow(m_rows[i], All_Check->isChecked());
    fillWorkGrid();
}

QStringList TKJ_QC_DATALOAD_SQL::symbolMap() const
{
    QStringList map(kRegisterAmounts, QString());
    for (int c = 1; c <= kRegisterAmounts; ++c)
        if (const QTableWidgetItem* e = StringGrid1->item(1, c)) {
            const int n = e->data(Qt::UserRole).toInt();
            if (n >= 1 && n <= kRegisterAmounts)
                map[n - 1] = e->text();
        }
    return map;
}

void TKJ_QC_DATALOAD_SQL::BitBtn4Click()
{
    TransferRequest request{m_scope, currentDesign(), symbolMap(), m_rows,
                            QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))};
    const QString refusal = checkTransfer(request);
    if (refusal == QStringLiteral("선택된 자료가 없습니다!")) {
        MessageBox::info(this, refusal);
        return;
    }
    if (!refusal.isEmpty()) {
        warn(this, refusal);
        StringGrid1->setFocus();
        return;
    }
    if (warn(this,
             QStringLiteral("설계번호:") + request.designNo + QStringLiteral("에 해당되는 자료를 등록하시겠습니까"),
             MessageBox::Buttons::OkCancel, QStringLiteral("배합표자동등록")) != MessageBox::Ok)
        return;
    DBGrid1->setEnabled(false);
    Label2->setText(QStringLiteral("0/%1").arg(
        std::count_if(m_rows.cbegin(), m_rows.cend(), [](const TransferWorkRow& r) { return r.selected; })));
    const bool done = guarded([&] {
        transferToRegister(erp(), request);
        QCNEWSNO = request.designNo;
    });
    DBGrid1->setEnabled(true);
    if (!done)
        return;
    Label2->setText(QString());
    const EmergencyResult copy =
        Emergency_CopyDesignTransfer(erp(), {m_scope.department, m_scope.site, m_scope.productKind}, request.designNo,
                                     [this](const QString& status) { Label2->setText(status); });
    Label2->setText(copy.status);
    if (copy.failed())
        MessageBox::show(this, copy.message, emergencyCaption(), MessageBox::Buttons::Ok, 0, MessageBox::Icon::Warning,
                         true);
    for (TransferWorkRow& r : m_rows)
        r.registered = r.registered || r.selected;
    fillWorkGrid();
    MessageBox::info(this, QStringLiteral("등록되었습니다!"));
}

void TKJ_QC_DATALOAD_SQL::showSymbolList()
{
    const int c = StringGrid1->currentColumn();
    if (c < 1)
        return;
    const QRect r = StringGrid1->visualItemRect(StringGrid1->item(1, c));
    ListBox1->setGeometry(StringGrid1->mapTo(this, r.topLeft()).x(), StringGrid1->mapTo(this, r.bottomLeft()).y(), 80,
                          200);
    ListBox1->setCurrentRow(0);
    ListBox1->show();
    ListBox1->raise();
    ListBox1->setFocus();
}

void TKJ_QC_DATALOAD_SQL::chooseSymbol()
{
    const int c = StringGrid1->currentColumn();
    if (c >= 1 && ListBox1->currentItem())
        StringGrid1->item(1, c)->setText(ListBox1->currentItem()->text());
    ListBox1->hide();
    StringGrid1->setCurrentCell(1, c);
    StringGrid1->setFocus();
}

bool TKJ_QC_DATALOAD_SQL::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() != QEvent::KeyPress)
        return TFmProgram::eventFilter(watched, event);
    const int key = static_cast<QKeyEvent*>(event)->key();
    if (watched == DBGrid1) {
        if (key == Qt::Key_Space)
            toggleCurrentRow();
        // Every other key but moving about is discarded: the rows are not typed into.
        const bool moves = key == Qt::Key_Up || key == Qt::Key_Down || key == Qt::Key_Left || key == Qt::Key_Right ||
                           key == Qt::Key_PageUp || key == Qt::Key_PageDown || key == Qt::Key_Home ||
                           key == Qt::Key_End || key == Qt::Key_Tab;
        return !moves;
    }
    if (watched == StringGrid1 && key == Qt::Key_Space && StringGrid1->currentRow() == 1) {
        showSymbolList();
        return true;
    }
    if (watched == ListBox1 && (key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter)) {
        chooseSymbol();
        return true;
    }
    return TFmProgram::eventFilter(watched, event);
}
