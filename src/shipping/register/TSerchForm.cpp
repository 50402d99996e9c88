/*
 * Shows a modal product list for one design number, lets the user mark rows and appends the marked
 * products to the detail rows handed in by the caller. On first show it restores the stored sort
 * order, loads the rows, binds them to the grid and sizes the window. The hidden ORDER_LBL holds
 * the current order as text and each load reads it back, so it has to be set before loading. The
 * window title yields the product kind and also keys the grid settings, so it must be set before
 * the form is shown.
 */
#include "shipping/register/TSerchForm.h"

#include "framework/core/FormConveniences.h"
#include "shipping/erpgrid/ErpGrid.h"
#include "shipping/erpgrid/FieldSettings.h"
#include "shipping/erpgrid/core/ErpRows.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFrame>
#include <QGuiApplication>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QVBoxLayout>

#include <algorithm>

using shipping::ProductSearchOrder;

namespace {
const QString kSection = QStringLiteral("시방배합표");
const QString kKey = QStringLiteral("검색순서");
} // namespace

// Builds widgets and connections only; no rows are read until firstShown. The scope is copied
// because Serch_Load may replace its product kind, while detail stays a plain pointer and may be
// null, in which case BitBtn1Click does nothing.
TSerchForm::TSerchForm(QWidget* parent, qcdb::QcDatabase& erp, erpgrid::ErpRows* detail,
                       const shipping::RegisterScope& scope, const QString& designNo)
    : TFmProgram(parent), m_erp(erp), m_detail(detail), m_scope(scope), m_designNo(designNo)
{
    setObjectName(QStringLiteral("SerchForm"));
    setModal(true);

    Panel1 = new QWidget(this);
    auto* top = new QHBoxLayout(Panel1);
    ORDER_LBL = new QLabel(QStringLiteral("제품코드"), Panel1);
    ORDER_LBL->setVisible(false);
    CheckBox1 = new QCheckBox(QStringLiteral("전체선택"), Panel1);
    Button1 = new QPushButton(QStringLiteral("전체선택"), Panel1);
    Edit1 = new QLineEdit(Panel1);
    Edit1->setFixedWidth(120);
    Button2 = new QPushButton(QStringLiteral("검색"), Panel1);
    Jepum_cd_Radio = new QRadioButton(QStringLiteral("제품코드"), Panel1);
    Gyuk_Radio = new QRadioButton(QStringLiteral("규격명"), Panel1);
    Jepum_cd_Radio->setChecked(true);
    top->addWidget(CheckBox1);
    top->addWidget(Button1);
    top->addSpacing(12);
    top->addWidget(Edit1);
    top->addWidget(Button2);
    top->addSpacing(12);
    top->addWidget(new QLabel(QStringLiteral("검 색 순 서"), Panel1));
    top->addWidget(Jepum_cd_Radio);
    top->addWidget(Gyuk_Radio);
    top->addWidget(ORDER_LBL);
    top->addStretch();

    Table1 = new erpgrid::ErpRows(this);
    Table1->setObjectName(QStringLiteral("Table1"));
    GreenFrame = new QFrame(this);
    // A plain frame does not paint its Window colour unless this is set; the 3 pixel margins below
    // then let the green show as a border around the grid.
    GreenFrame->setAutoFillBackground(true);
    QPalette green = GreenFrame->palette();
    green.setColor(QPalette::Window, QColor(0, 128, 0));
    GreenFrame->setPalette(green);
    DBGrid1 = new erpgrid::ErpGrid(QStringLiteral("DBGrid1"), GreenFrame);
    // The frame's green is its own: the grid keeps the usual ground beyond its last row and column.
    QPalette ground = DBGrid1->palette();
    ground.setColor(QPalette::Window, QApplication::palette().color(QPalette::Window));
    DBGrid1->setPalette(ground);
    DBGrid1->setReadOnly(true);
    DBGrid1->options().rowSelect = true;
    // The handler receives the key by reference so that it can clear it before the grid goes on
    // with it.
    DBGrid1->keyPressed.add([this](QChar& key) { DBGrid1KeyPress(key); });
    auto* frame = new QVBoxLayout(GreenFrame);
    frame->setContentsMargins(3, 3, 3, 3);
    frame->addWidget(DBGrid1);

    PopupMenu1 = new QMenu(this);
    N1 = PopupMenu1->addAction(QStringLiteral("항목선택"));
    N1->setShortcut(Qt::Key_F3);
    N1->setShortcutContext(Qt::WindowShortcut);
    // The action must also belong to the form: an action held only by a closed pop-up menu would
    // not answer F3.
    addAction(N1);
    connect(N1, &QAction::triggered, this, [this] { N1Click(); });
    OrderByCode = PopupMenu1->addAction(QStringLiteral("제품코드정렬"));
    OrderBySize = PopupMenu1->addAction(QStringLiteral("규격명정렬"));
    // These two only mirror the chosen order as tick marks; FormShow and Jepum_cd_RadioClick keep
    // them opposite to each other.
    for (QAction* a : {OrderByCode, OrderBySize}) {
        a->setCheckable(true);
        a->setVisible(false);
    }
    DBGrid1->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(DBGrid1, &QWidget::customContextMenuRequested, this,
            [this](const QPoint& p) { PopupMenu1->popup(DBGrid1->mapToGlobal(p)); });

    auto* bottom = new QHBoxLayout;
    BitBtn1 = new QPushButton(QStringLiteral("제품코드전송"), this);
    BitBtn2 = new QPushButton(QStringLiteral("돌아가기"), this);
    bottom->addStretch();
    bottom->addWidget(BitBtn1);
    bottom->addWidget(BitBtn2);

    connect(CheckBox1, &QCheckBox::clicked, this, [this] { CheckBox1Click(); });
    // setChecked does not emit clicked, so the handler has to be called by hand. For the same
    // reason FormShow can set the radio buttons without writing the order back.
    connect(Button1, &QPushButton::clicked, this, [this] {
        CheckBox1->setChecked(true);
        CheckBox1Click();
    });
    connect(Button2, &QPushButton::clicked, this, [this] { Button2Click(); });
    connect(Edit1, &QLineEdit::returnPressed, this, [this] { Button2Click(); });
    connect(Jepum_cd_Radio, &QRadioButton::clicked, this, [this] { Jepum_cd_RadioClick(Jepum_cd_Radio); });
    connect(Gyuk_Radio, &QRadioButton::clicked, this, [this] { Jepum_cd_RadioClick(Gyuk_Radio); });
    connect(BitBtn1, &QPushButton::clicked, this, [this] { BitBtn1Click(); });
    connect(BitBtn2, &QPushButton::clicked, this, &QDialog::reject);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(Panel1);
    layout->addWidget(GreenFrame, 1);
    layout->addLayout(bottom);
}

ProductSearchOrder TSerchForm::order() const
{
    return shipping::productSearchOrderFromText(ORDER_LBL->text());
}

void TSerchForm::storeSettings()
{
    // The third argument gives the direction: true here stores the grid's settings, false in
    // applySettings loads them. The other arguments must match in both calls.
    erpgrid::DBGrid_LoadFieldSettings(windowTitle(), DBGrid1, true, QString(), true, true);
}

void TSerchForm::applySettings()
{
    erpgrid::DBGrid_LoadFieldSettings(windowTitle(), DBGrid1, false, QString(), true, true);
}

void TSerchForm::firstShown()
{
    FormShow();
}

void TSerchForm::FormShow()
{
    Button1->setVisible(false);
    const QString kindName = shipping::productKindNameOfCaption(windowTitle());
    QString stored;
    Ini_ReadWrite(shipping::productSearchIniStem(kindName), kSection, kKey, QString(), QStringLiteral("불러오기"),
                  stored);
    // Converting the text to an order and back leaves one of the known order texts in the label,
    // even when the stored value is empty or unknown.
    ORDER_LBL->setText(shipping::productSearchOrderText(shipping::productSearchOrderFromText(stored)));
    const bool bySize = order() == ProductSearchOrder::SizeName;
    OrderBySize->setChecked(bySize);
    OrderByCode->setChecked(!bySize);
    Gyuk_Radio->setChecked(bySize);
    Jepum_cd_Radio->setChecked(!bySize);

    Serch_Load();
    DBGrid1->setRows(Table1);
    BitBtn1->setText(QStringLiteral("제품코드전송"));
    // Has to run before the measuring below, which adds up the widths of the columns shown under
    // these settings.
    applySettings();

    // As wide as the shown columns need and as high as the rows, within the screen.
    int columns = 0;
    for (int i = 0; i < DBGrid1->columnCount(); ++i)
        if (DBGrid1->columnShown(i))
            columns += DBGrid1->columns()[i].width;
    const QScreen* screen = QGuiApplication::primaryScreen();
    const QRect area = screen ? screen->availableGeometry() : QRect(0, 0, 1280, 1024);
    // Columns adding up to 600 give 730; 300 would give 430 and is raised to 550. The inner min
    // keeps the lower bound from exceeding the upper one on a narrow screen, which std::clamp does
    // not allow.
    const int width = std::clamp(columns + 130, std::min(550, area.width()), area.width());
    // Every row and the title row at the grid's own row height (a fixed 13 pixels a row cut the list short).
    const int rowHeight = DBGrid1->options().defaultRowHeight;
    // The extra row is the title. With 20 rows of 20 pixels and a panel of 40 this is 21 * 20 + 40
    // + 100 = 560, capped at 100 below the available height.
    const int height =
        std::min((Table1->rowCount() + 1) * rowHeight + Panel1->sizeHint().height() + 100, area.height() - 100);
    setGeometry(x(), area.top() + 20, width, height);

    CheckBox1->setVisible(Table1->hasField(QStringLiteral("선택")));
}

// Reloads Table1 in the order held by ORDER_LBL. The kind found here stays in m_scope, where the
// search and the transfer to the detail rows use it too.
void TSerchForm::Serch_Load()
{
    const QString kindName = shipping::productKindNameOfCaption(windowTitle());
    // A kind name the ERP does not register keeps the editor's kind code.
    const int kind = shipping::productKindCode(m_erp, kindName);
    if (kind > 0)
        m_scope.productKind = kind;
    shipping::openProductSearchRows(m_erp, m_scope, m_designNo, order(), *Table1);
}

void TSerchForm::Jepum_cd_RadioClick(QRadioButton* clicked)
{
    if (!Table1->isOpen())
        return;
    // Saved before the reload so that applySettings can put the user's current column layout back
    // afterwards.
    storeSettings();
    const QString kindName = shipping::productKindNameOfCaption(windowTitle());
    const QString stem = shipping::productSearchIniStem(kindName);
    QString read;
    // The button's caption is itself the stored value, so changing a caption changes what
    // productSearchOrderFromText has to recognise. Reading it back makes the label follow the
    // stored setting.
    Ini_ReadWrite(stem, kSection, kKey, clicked->text(), QStringLiteral("저장"), read);
    Ini_ReadWrite(stem, kSection, kKey, QString(), QStringLiteral("불러오기"), read);
    ORDER_LBL->setText(read);
    const bool bySize = order() == ProductSearchOrder::SizeName;
    OrderBySize->setChecked(bySize);
    OrderByCode->setChecked(!bySize);
    guarded([this] { Serch_Load(); });
    applySettings();
}

void TSerchForm::Button2Click()
{
    if (!Table1->isOpen())
        return;
    // The search goes by the checked radio button. In code order an entry under 6 characters, even
    // an empty one, is first replaced by the code built from the kind: "12" is rewritten in the
    // box, a six-character entry is searched as typed.
    const ProductSearchOrder by =
        Jepum_cd_Radio->isChecked() ? ProductSearchOrder::ProductCode : ProductSearchOrder::SizeName;
    // The kind code as the list was loaded with it.
    if (by == ProductSearchOrder::ProductCode && Edit1->text().size() < 6)
        Edit1->setText(shipping::productSearchCode(m_scope.productKind, Edit1->text())); // shown as searched
    const int row = shipping::productSearchFind(*Table1, by, m_scope.productKind, Edit1->text());
    if (row < 0)
        return;
    Table1->setCurrentRow(row);
    // Grid row 0 is the title, so data row 0 sits at grid row 1. The current column is kept.
    DBGrid1->scrollToCell(DBGrid1->model()->currentCol(), row + 1);
}

void TSerchForm::DBGrid1KeyPress(QChar& key)
{
    // Only the mark is typed: the list is not edited.
    if (key == QLatin1Char(' '))
        shipping::productSearchToggle(*Table1, Table1->currentRow());
    // Cleared for every key, the space included, so no character reaches the grid.
    key = QChar();
}

void TSerchForm::CheckBox1Click()
{
    if (!Table1->isOpen())
        return;
    // Remembered so the user stays on the same row whatever the marking does to the current one;
    // repainting is held back until it is restored.
    const int current = Table1->currentRow();
    DBGrid1->setUpdatesEnabled(false);
    shipping::productSearchMarkAll(*Table1, CheckBox1->isChecked());
    Table1->setCurrentRow(current);
    DBGrid1->setUpdatesEnabled(true);
}

void TSerchForm::BitBtn1Click()
{
    if (!Table1->isOpen() || !m_detail)
        return;
    DBGrid1->setUpdatesEnabled(false);
    // The dialog closes only when the append went through; otherwise it stays open with its list.
    // Painting is switched on again in both cases.
    const bool ok = guarded(
        [this] { m_appended = shipping::appendMarkedProducts(m_erp, m_scope, m_designNo, *Table1, *m_detail); });
    DBGrid1->setUpdatesEnabled(true);
    if (ok)
        accept();
}

void TSerchForm::N1Click()
{
    erpgrid::PrintFields_Choose(windowTitle(), DBGrid1, true, QString());
}

// Both accept and reject end here, so the column layout is stored whichever way the dialog is
// left. Without open rows there is no layout worth keeping, and the stored one is left alone.
void TSerchForm::done(int result)
{
    if (Table1->isOpen())
        storeSettings();
    TFmProgram::done(result);
}
