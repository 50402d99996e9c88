/*
 * Offers a short fixed list and hands back the item picked. FormShow fills the list by the
 * window's caption, so the caption must be set before it runs. After the dialog closes, hasChoice
 * tells a picked empty item from no pick, which chosenItem alone cannot, since it returns an empty
 * string for both.
 */
#include "shipping/erpgrid/TLISTPOPUP.h"

#include "framework/FormParts.h"

#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

TLISTPOPUP::TLISTPOPUP(QWidget* parent) : TFmProgram(parent)
{
    setObjectName("LISTPOPUP");
    setFont(QFont(QStringLiteral("굴림")));

    Panel2 = new QWidget(this);
    Panel2->setObjectName("Panel2");
    Panel2->setFixedHeight(10);
    Panel2->setAutoFillBackground(true);
    QPalette white = Panel2->palette();
    white.setColor(QPalette::Window, Qt::white);
    Panel2->setPalette(white);

    ListBox1 = new QListWidget(this);
    ListBox1->setObjectName("ListBox1");
    ListBox1->setFrameShape(QFrame::NoFrame);
    // Activating an item, by double click or Enter depending on the platform, counts as OK.
    connect(ListBox1, &QListWidget::itemActivated, this, [this] { accept(); });

    Panel1 = formParts::okCancelPanel(this, &BitBtn1, &BitBtn2);
    BitBtn1->setObjectName("BitBtn1");
    BitBtn2->setObjectName("BitBtn2");

    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);
    layout->addWidget(Panel2);
    layout->addWidget(ListBox1, 1);
    layout->addWidget(Panel1);
    resize(265, 251);
}

void TLISTPOPUP::FormShow()
{
    // Clearing first keeps a second showing from doubling the items and drops the earlier pick.
    ListBox1->clear();
    if (windowTitle() == QStringLiteral("사용유무"))
        ListBox1->addItems({QString(), QStringLiteral("N")});
}

QStringList TLISTPOPUP::items() const
{
    QStringList out;
    for (int i = 0; i < ListBox1->count(); ++i)
        out << ListBox1->item(i)->text();
    return out;
}

bool TLISTPOPUP::hasChoice() const
{
    return ListBox1->currentRow() >= 0;
}

QString TLISTPOPUP::chosenItem() const
{
    return hasChoice() ? ListBox1->currentItem()->text() : QString();
}
