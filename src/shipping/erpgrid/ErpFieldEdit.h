#pragma once

#include "shipping/erpgrid/ErpGrid.h"

#include <QLineEdit>
#include <QPointer>

namespace erpgrid {

// Colour values of edits the Enter key reads (besides kLookupColor): white and the system window colour mark a
// database edit that only shows its field.
inline constexpr int kWhiteColor = 16777215;
inline constexpr int kWindowColor = int(0x80000005);

// What the grid tools read of any control, kept in its dynamic properties so that a plain QLineEdit carries them
// too: its "Hint" (the column a look-up edit stands for; a grid's is its model's hint) and its "Color" (a Windows
// colour value; an edit without one reads as its base colour).
QString controlHint(const QWidget* control);
void setControlHint(QWidget* control, const QString& hint);
int controlColor(const QWidget* control);
void setControlColor(QWidget* control, int winColor);

// A database edit: a line edit bound to one field of an ErpRows. It shows the field of the current row and follows
// row changes and values written from elsewhere (a look-up); what is typed goes into the field when the edit is left,
// on Enter, or when the rows post (a number field takes only a number). Its colour (setColor, a Windows value; white
// by default, as a display-only edit) and hint are what the Enter key and the look-ups read.
class ErpFieldEdit : public QLineEdit
{
    Q_OBJECT
public:
    explicit ErpFieldEdit(const QString& name, QWidget* parent = nullptr);

    void setRows(ErpRows* rows);
    ErpRows* rows() const { return m_rows; }
    void setField(const QString& fieldName);
    QString field() const { return m_field; }
    void setColor(int winColor) { setControlColor(this, winColor); }
    int color() const { return controlColor(this); }
    void setHint(const QString& hint) { setControlHint(this, hint); }
    QString hint() const { return controlHint(this); }

    // Writes the typed text into the current row's field; false when the field refused it (the text stays).
    bool commit();

    // Every key typed, as a character (Enter '\r', Space ' ', Backspace 8); a handler sets it to 0 to swallow it.
    GridHook<void(QChar& key)> keyPressed;
    // This edit's own look-up (empty: the one installed for every control).
    ColumnLookupHook columnLookup;

protected:
    void keyPressEvent(QKeyEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;

private:
    void refresh();

    QPointer<ErpRows> m_rows;
    QString m_field;
    bool m_dirty = false;
    bool m_writing = false;
    QList<QMetaObject::Connection> m_links;
};

} // namespace erpgrid
