/*
 * Builds ready-wired pieces of forms: each function makes the widgets, names them, connects their
 * behaviour and hands them back. Ownership goes through Qt parents, so callers delete nothing.
 * Keyboard and focus rules hang on onEvent, which puts an EventHook on the widget and passes its
 * events to functions of FormUtils such as MaterialTree_Event. messagePanel and messageFlash work
 * as a pair that meets through object names.
 */
#include "framework/FormParts.h"

#include "framework/FormUtils.h"

#include <QDialog>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTabBar>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QTreeWidget>
#include <QVBoxLayout>

namespace {

// An event filter that is a function, owned by the object it watches.
class EventHook : public QObject
{
public:
    // Being a child of the target, the hook is deleted with it, so a handler may capture the
    // target's pointer. Qt asks the filter installed last first: a second hook on one target runs
    // before the first and can keep events from it.
    EventHook(QObject* target, std::function<bool(QEvent*)> handler) : QObject(target), m_handler(std::move(handler))
    {
        target->installEventFilter(this);
    }

protected:
    bool eventFilter(QObject*, QEvent* e) override { return m_handler(e); }

private:
    std::function<bool(QEvent*)> m_handler;
};

} // namespace

namespace formParts {

// Each Page must point at a variable of the form, which is written here without a null check. The
// list in layouts is appended to, not cleared, so positions match the pages only when it comes in
// empty.
QTabWidget* pageControl(QWidget* parent, const QString& name, std::initializer_list<Page> pages,
                        QList<QVBoxLayout*>* layouts)
{
    auto* tabs = new QTabWidget(parent);
    tabs->setObjectName(name);
    for (const Page& p : pages) {
        auto [page, layout] = Tab_Page(tabs, p.name, p.caption);
        *p.page = page;
        if (layouts)
            *layouts << layout;
    }
    return tabs;
}

QPlainTextEdit* remarks(QVBoxLayout* page, const QString& memoName, const QString& caption, const QString& captionName,
                        const QList<QWidget*>& beside)
{
    // The page's layout must already be set on a widget, as Tab_Page does it; that widget becomes
    // the parent of the label and the memo.
    QWidget* parent = page->parentWidget();
    auto* label = new QLabel(caption, parent);
    if (!captionName.isEmpty())
        label->setObjectName(captionName);
    if (beside.isEmpty()) {
        page->addWidget(label);
    } else {
        auto* bar = new QHBoxLayout;
        bar->addWidget(label);
        for (QWidget* w : beside)
            bar->addWidget(w);
        // Takes up the spare width, so that the caption and its neighbours stay together at the
        // left.
        bar->addStretch(1);
        page->addLayout(bar);
    }
    auto* memo = new QPlainTextEdit(parent);
    memo->setObjectName(memoName);
    memo->setFixedWidth(558);
    // The stretch of 1 gives the memo the free height of the page, while its width stays fixed at
    // the left edge.
    page->addWidget(memo, 1, Qt::AlignLeft);
    onEvent(memo, [memo](QEvent* e) { return Remarks_RefuseFourthLine(memo, e); });
    return memo;
}

QTreeWidget* materialTree(QWidget* panel, const QString& name, std::function<void(QTreeWidgetItem*)> choose)
{
    auto* tree = new QTreeWidget(panel);
    tree->setObjectName(name);
    tree->setHeaderHidden(true);
    tree->setVisible(false);
    // A double click hands choose an item, but Enter hands it the tree's current item, which is
    // null in an empty tree; choose has to cope with both.
    onEvent(tree, [tree, choose](QEvent* e) { return MaterialTree_Event(tree, e, choose); });
    QObject::connect(tree, &QTreeWidget::itemDoubleClicked, tree, [choose](QTreeWidgetItem* it) { choose(it); });
    return tree;
}

void onEvent(QObject* target, std::function<bool(QEvent*)> handler)
{
    new EventHook(target, std::move(handler));
}

QWidget* messagePanel(QWidget* parent, QLabel** red, QLabel** plain)
{
    // The panel joins no layout of the parent, so it floats over the other controls and
    // messageFlash can move it freely.
    auto* panel = new QWidget(parent);
    panel->setObjectName(QStringLiteral("MessagePanel"));
    auto* layout = new QVBoxLayout(panel);
    auto* first = new QLabel(panel);
    first->setObjectName(QStringLiteral("MessageRedLabel"));
    first->setAlignment(Qt::AlignCenter);
    first->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    auto* second = new QLabel(panel);
    second->setObjectName(QStringLiteral("MessageLabel"));
    second->setAlignment(Qt::AlignCenter);
    layout->addWidget(first);
    layout->addWidget(second);
    panel->setAutoFillBackground(true);
    panel->setStyleSheet(QStringLiteral("background: #FFFFE1; border: 1px solid gray"));
    panel->hide();
    if (red)
        *red = first;
    if (plain)
        *plain = second;
    return panel;
}

void messageFlash(QWidget* panel, QWidget* area, const QString& first, const QString& second, int ms)
{
    if (!panel)
        return;
    // The labels are found by the object names messagePanel gave them; a name changed in one place
    // only would leave the old text showing.
    if (auto* l = panel->findChild<QLabel*>(QStringLiteral("MessageRedLabel")))
        l->setText(first);
    if (auto* l = panel->findChild<QLabel*>(QStringLiteral("MessageLabel")))
        l->setText(second);
    // The new texts decide the size, and the centring below uses the width, so this has to come
    // before the move.
    panel->adjustSize();
    // Goes through screen coordinates because area need not be the panel's parent. With an area of
    // 800 by 600 and a panel 200 wide, the panel's top left lands at 300, 200 of the area.
    if (area && panel->parentWidget())
        panel->move(panel->parentWidget()->mapFromGlobal(
            area->mapToGlobal(QPoint((area->width() - panel->width()) / 2, area->height() / 3))));
    panel->raise();
    panel->show();
    // With the panel as the timer's context, a panel deleted before the time is up gets no call.
    QTimer::singleShot(ms, panel, &QWidget::hide);
}

// The layout is built on m_bar, so m_bar must stay declared before m_layout in the class: members
// are initialised in the order of declaration.
ToolRow::ToolRow(QWidget* parent) : m_bar(new QWidget(parent)), m_layout(new QHBoxLayout(m_bar))
{
    m_layout->setContentsMargins(2, 2, 2, 2);
}

QPushButton* ToolRow::button(const char* name, const QString& caption)
{
    auto* b = new QPushButton(caption, m_bar);
    b->setObjectName(QString::fromLatin1(name));
    m_layout->addWidget(b);
    return b;
}

void ToolRow::label(const QString& caption)
{
    m_layout->addWidget(new QLabel(caption, m_bar));
}

void ToolRow::stretch()
{
    m_layout->addStretch(1);
}

void ToolRow::addWidget(QWidget* control)
{
    // Whatever parent the control was made with, from here on the row owns it and deletes it with
    // its bar.
    control->setParent(m_bar);
    m_layout->addWidget(control);
}

QMenu* contextMenu(QWidget* target, const QString& name, std::function<void()> beforeShown)
{
    auto* menu = new QMenu(target);
    menu->setObjectName(name);
    // Under this policy the widget sends customContextMenuRequested instead of showing a menu of
    // its own; without it the connection below would never fire.
    target->setContextMenuPolicy(Qt::CustomContextMenu);
    QObject::connect(target, &QWidget::customContextMenuRequested, menu,
                     [target, menu, beforeShown = std::move(beforeShown)](const QPoint& at) {
                         // Runs before popup, so that items enabled or renamed here already show
                         // right when the menu appears. popup returns at once and does not wait
                         // for a choice.
                         if (beforeShown)
                             beforeShown();
                         menu->popup(target->mapToGlobal(at));
                     });
    return menu;
}

QAction* menuItem(QMenu* menu, const char* name, const QString& caption)
{
    QAction* a = menu->addAction(caption);
    a->setObjectName(QString::fromUtf8(name));
    return a;
}

} // namespace formParts

// The panel is returned without being placed, so the caller adds it to the dialog's layout. Both
// ok and cancel must be valid pointers, since they are written unchecked.
QWidget* formParts::okCancelPanel(QDialog* dialog, QPushButton** ok, QPushButton** cancel)
{
    auto* panel = new QWidget(dialog);
    panel->setObjectName(QStringLiteral("Panel1"));
    panel->setFixedHeight(35);
    auto button = [panel](const char* name, const char* text) {
        auto* b = new QPushButton(QString::fromUtf8(text), panel);
        b->setObjectName(QString::fromLatin1(name));
        // Push buttons inside a QDialog are auto-default unless told otherwise, and Enter would
        // then press one of them.
        b->setAutoDefault(false);
        return b;
    };
    *ok = button("Btn_Ok", "확인");
    *cancel = button("Btn_Cancel", "취소");
    auto* bar = new QHBoxLayout(panel);
    bar->setContentsMargins(4, 2, 4, 2);
    bar->addStretch();
    bar->addWidget(*ok);
    bar->addWidget(*cancel);
    QObject::connect(*ok, &QPushButton::clicked, dialog, &QDialog::accept);
    QObject::connect(*cancel, &QPushButton::clicked, dialog, &QDialog::reject);
    return panel;
}

QToolButton* formParts::textButton(const QString& name, const QString& text, QWidget* parent, QHBoxLayout* bar)
{
    auto* b = new QToolButton(parent);
    b->setObjectName(name);
    b->setText(text);
    b->setToolButtonStyle(Qt::ToolButtonTextOnly);
    b->setMinimumWidth(72);
    bar->addWidget(b);
    return b;
}

// The bar holds a single tab, so clicking it switches nothing. Without the base line and the
// expanding it stays as wide as its caption needs.
QTabBar* formParts::sectionTab(const QString& name, const QString& caption, QWidget* parent)
{
    auto* t = new QTabBar(parent);
    t->setObjectName(name);
    t->addTab(caption);
    t->setDrawBase(false);
    t->setExpanding(false);
    return t;
}
