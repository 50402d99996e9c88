/*
 * Extends the list dialog with a panel for the blend-material basis and fits its width to the
 * columns. The base constructor has already built the grid, button bar and layout, which this one
 * rearranges. showList must run before the dialog is shown, because the width is taken from the
 * columns it sizes.
 */
#include "shipping/erpplan/TFPOPUP_GDB.h"

#include "widgets/QcGrid.h"

#include <QComboBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QVBoxLayout>

TFPOPUP_GDB::TFPOPUP_GDB(QWidget* parent) : TFPOPUP_ERP(parent)
{
    setObjectName(QStringLiteral("FPOPUP_GDB"));
    // The list dialog's button bar keeps its place at the bottom under a name of its own; Panel1 is the top panel here.
    if (auto* buttons = findChild<QWidget*>(QStringLiteral("Panel1")))
        buttons->setObjectName(QStringLiteral("Panel2"));
    Panel1 = new QWidget(this);
    // The button bar is renamed first; otherwise two children would share this name and findChild
    // could return the wrong one.
    Panel1->setObjectName(QStringLiteral("Panel1"));
    Panel1->setFixedHeight(30);
    auto* bar = new QHBoxLayout(Panel1);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addWidget(new QLabel(QStringLiteral("적용기준"), Panel1));
    ComboBox1 = new QComboBox(Panel1);
    ComboBox1->setObjectName(QStringLiteral("ComboBox1"));
    // The order matters: positions 0 and 1 are the numbers kept in HonJeryo.cfg.
    ComboBox1->addItems({QStringLiteral("SetNo기준"), QStringLiteral("규격No기준")});
    bar->addWidget(ComboBox1);
    bar->addStretch();
    if (auto* box = qobject_cast<QVBoxLayout*>(layout()))
        box->insertWidget(0, Panel1);
}

void TFPOPUP_GDB::showEvent(QShowEvent* e)
{
    int width = 0;
    const QcGridModel& g = *pop_gr->model();
    // The hidden first column adds 0; columns of 80 and 120 give 200, so the dialog becomes 250
    // wide.
    for (int c = 0; c < g.colCount(); ++c)
        width += g.colWidth(c);
    resize(width + 50, height());
    TFPOPUP_ERP::showEvent(e);
}
