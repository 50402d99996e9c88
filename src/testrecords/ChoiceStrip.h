#pragma once

#include <QStringList>
#include <QWidget>

class QButtonGroup;

// A one-row choice beside its caption: radios side by side, none chosen at first.
class ChoiceStrip : public QWidget
{
    Q_OBJECT
public:
    ChoiceStrip(const QString& name, const QString& title, const QStringList& captions, QWidget* parent = nullptr);
    int index() const;
    // Chooses without reporting a click; -1 chooses none.
    void setIndex(int index);
    void click(int index); // as the user clicks a radio
    // Keyboard focus on the chosen radio, or on the first when none is chosen.
    void focusChoice();

signals:
    void radioClicked(int index);

private:
    QButtonGroup* m_group;
};
