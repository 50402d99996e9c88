#pragma once

#include <QList>
#include <QString>
#include <functional>
#include <initializer_list>

class QAction;
class QDialog;
class QEvent;
class QHBoxLayout;
class QPushButton;
class QObject;
class QPlainTextEdit;
class QTabBar;
class QToolButton;
class QLabel;
class QMenu;
class QTabWidget;
class QTreeWidget;
class QTreeWidgetItem;
class QVBoxLayout;
class QWidget;

// Views that record forms build alike, made in one place: page controls with their pages, the remarks memo of a
// record and the material trees. Each view gets the object name of the form's member, so lookups by component name
// keep working.
namespace formParts {

// One page of a page control: where the form keeps it, its object name and caption.
struct Page
{
    QWidget** page;
    QString name;
    QString caption;
};

// The bottom panel of a choice dialog ("Panel1", 35 high): "확인" (Btn_Ok) accepts, "취소" (Btn_Cancel) rejects;
// neither is the default button, so Enter in the list does not close the dialog by itself.
QWidget* okCancelPanel(QDialog* dialog, QPushButton** ok, QPushButton** cancel);

// A page control under parent with its pages in order; layouts (when given) receives each page's column layout.
QTabWidget* pageControl(QWidget* parent, const QString& name, std::initializer_list<Page> pages,
                        QList<QVBoxLayout*>* layouts);

// The remarks of a record on a page: the caption telling how many lines print (its label named captionName when one is
// given, with the widgets of beside right of it), then the memo, 558 wide, that refuses a fourth line.
QPlainTextEdit* remarks(QVBoxLayout* page, const QString& memoName, const QString& caption,
                        const QString& captionName = QString(), const QList<QWidget*>& beside = {});

// A material tree over panel: hidden until a lookup shows it; a double click or Enter on a node chooses it, leaving it
// or Escape hides it.
QTreeWidget* materialTree(QWidget* panel, const QString& name, std::function<void(QTreeWidgetItem*)> choose);

// The message panel of a calculation (MessagePanel): two lines in a pale box, the upper (MessageRedLabel) red and bold,
// the lower (MessageLabel) plain; hidden until flashed. Made as a child of parent; the labels are returned through
// red and plain when asked for.
QWidget* messagePanel(QWidget* parent, QLabel** red = nullptr, QLabel** plain = nullptr);
// Shows the panel with the two lines, centred across area at a third of its height, for ms milliseconds. The work goes
// on meanwhile: no button is pressed and nothing waits for it.
void messageFlash(QWidget* panel, QWidget* area, const QString& first, const QString& second, int ms);

// Runs handler on every event of target before the target sees it; an answer of true takes the event. The handler
// lives as long as target.
void onEvent(QObject* target, std::function<bool(QEvent*)> handler);

// A form's own row of controls above its views (the tool bar of a form that asks the base for none): captions, inputs
// and buttons left to right; a button gets the object name of the form's member.
class ToolRow
{
public:
    explicit ToolRow(QWidget* parent);
    QWidget* widget() const { return m_bar; }
    QPushButton* button(const char* name, const QString& caption);
    void label(const QString& caption);
    template <typename W> W* add(W* control)
    {
        addWidget(control);
        return control;
    }
    void stretch();

private:
    void addWidget(QWidget* control);
    QWidget* m_bar;
    QHBoxLayout* m_layout;
};

// A text-only button of a form's own tool bar, at least 72 wide, added to bar under the member's object name.
QToolButton* textButton(const QString& name, const QString& text, QWidget* parent, QHBoxLayout* bar);

// A widget's context menu under the object name, brought up where the widget was clicked (beforeShown readies its
// items first), and an item of a menu under the member's object name.
QMenu* contextMenu(QWidget* target, const QString& name, std::function<void()> beforeShown = {});
QAction* menuItem(QMenu* menu, const char* name, const QString& caption);

// A section caption drawn as a tab of its own, over the grid or panel it names.
QTabBar* sectionTab(const QString& name, const QString& caption, QWidget* parent);

} // namespace formParts
