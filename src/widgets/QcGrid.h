#pragma once

#include "widgets/core/GridHook.h"
#include "widgets/core/QcGridModel.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QPointer>
#include <functional>

class QLineEdit;
class QPainter;

// The string grid every record form is built on: a view of a QcGridModel, painted by hand so that the fixed rows
// and columns stay in view while the data scrolls cell by cell. Cells open their in-place editor at once on a
// keystroke or a click; Enter completes the edit and moves on (down or right, by the options). The hooks below
// stand for the forms' per-cell handlers; a hook left empty keeps the grid's default. objectName() is the component
// name and is copied to the model.
class QcGrid : public QAbstractScrollArea
{
    Q_OBJECT
public:
    // A small grid shown whole (a record's header): as high as its rows, without scroll bars. It stays so: rows
    // added or made higher later (a form filling its header after the first show) grow the grid with them.
    void fitHeightToRows();
    // Shown columns at least as wide as their caption in the fixed rows (a caption over several columns widens
    // the first), so that no header is clipped at the grid's font.
    void widenToHeaders();
    // A shown column as wide as the widest text of its single cells (the option fitText runs it on every change).
    void fitColumnToText(int col);
    // A figure (a number, a date, a code of numbers) is never cut: the column grows to the widest figure of the rows
    // given. Every grid runs it on every change; text, hidden columns, check boxes and spanning cells are left alone.
    void fitColumnToFigures(int col, int fromRow, int toRow);
    // The face cells are drawn in, regular or bold.
    QFont cellFont(bool bold) const;
    explicit QcGrid(QWidget* parent = nullptr);
    explicit QcGrid(const QString& name, QWidget* parent = nullptr);
    ~QcGrid() override;

    QcGridModel* model() const { return m_model; }
    operator QcGridModel&() const { return *m_model; }
    GridOptions& options() { return m_model->options(); }

    // What a drawn cell looks like; getCellColor may change any of it.
    struct CellStyle
    {
        QColor background;
        QColor foreground;
        bool bold = false;
    };
    // A form's own control used as a cell editor ("edit link").
    struct EditLink
    {
        QWidget* widget = nullptr;
        std::function<void(const QString&)> setText;
        std::function<QString()> text;
        bool takesEnter = false; // Enter goes to the control (memo) instead of ending the edit
    };

    // Hooks. Each takes handlers from several parties (a form's base and its members) and none replaces another:
    // see GridHook for how their answers combine.
    GridHook<bool(int col, int row), HookAnswer::AnyTrue> isFixedCell; // drawn as fixed; never focused or edited
    GridHook<bool(int col, int row), HookAnswer::AllTrue> canEditCell;
    GridHook<void(int col, int row, GridEditor& kind, QStringList& items)> getEditorType;
    GridHook<QString(int col, int row), HookAnswer::LastAnswer> getEditMask;
    GridHook<void(int col, int row, CellStyle& style)> getCellColor;
    GridHook<int(int col, int row), HookAnswer::LastAnswer> getAlignment; // Qt::Alignment; 0 = the cell's own
    // What a cell shows, not what it holds (a quantity kept as read, shown with two decimals): drawing and the
    // figure widths use it, the editor and every reader of the model see the held text.
    GridHook<void(int col, int row, QString& text)> getDisplayText;
    // How many characters a cell's text may hold (the column it is saved to); 0: any. A longer text is refused
    // with a message naming the cell, and the editor keeps it open for shortening.
    GridHook<int(int col, int row), HookAnswer::LastAnswer> maxLength;
    // The column of the grid's table (its model's hint) a cell is saved to, where a form puts its save documents
    // together itself and that column is neither the cell's tag nor its column's name (a grid of options, each option a
    // row of the table with its value in one column); empty: its tag or its column's name.
    GridHook<QString(int col, int row), HookAnswer::LastAnswer> savedColumn;
    // Runs when an edited text is about to be written; may change it; false refuses it (the editor stays open).
    GridHook<bool(int col, int row, QString& value), HookAnswer::AllTrue> cellValidate;
    // How a message names a cell ("V 1회"); unanswered: its row's caption and its column's caption.
    GridHook<QString(int col, int row), HookAnswer::LastAnswer> cellCaption;
    // Where the grid says why it refused a typed text (a number cell given letters, a date cell an impossible day);
    // the framework points it at its message box. The refused text is never written: the cell keeps its value.
    static std::function<void(QWidget* parent, const QString& text)>& refusalNotice();
    // Why a text may not stand in a cell, by the cell's editor (a number editor takes a number, a date editor or
    // a "####-##-##" mask a date that exists); empty when it may. *shown is the text the cell keeps.
    QString refusal(int col, int row, const QString& text, QString* shown = nullptr) const;
    // The name of a cell in a message: the cellCaption hook's, else its row's and its column's captions.
    QString captionOf(int col, int row) const;
    // Keys on the grid and on its in-place editor: key may be replaced (Space -> F4) or set to 0 (dropped).
    GridHook<void(int& key, Qt::KeyboardModifiers mods)> keyDown;
    // Typed characters: ch may be set to 0 (dropped).
    GridHook<void(QChar& ch)> keyPress;
    GridHook<EditLink(int col, int row), HookAnswer::LastAnswer> editLink;
    // Paints over a drawn cell (its merged block's rectangle r): a picture the form keeps in a cell.
    GridHook<void(QPainter& painter, int col, int row, const QRect& r)> drawCell;
    // Where Enter goes from the current cell (after a completed edit): the grid's own move by its options, unless a
    // handler names the next cell (a form's own path through its inputs) or keeps the cursor where it is (the form
    // moves the focus on by itself).
    struct Advance
    {
        enum class Kind { Own, ToCell, Stay };
        Kind kind = Kind::Own;
        int col = -1;
        int row = -1;
    };
    GridHook<void(int col, int row, Advance& next)> autoAdvance;

    // Cells.
    bool cellFixed(int col, int row) const;
    QString shownText(int col, int row) const;
    bool cellEditable(int col, int row) const;
    GridEditor editorKind(int col, int row, QStringList* items = nullptr) const;
    QRect cellRect(int col, int row) const; // viewport coordinates of the cell (its merged block); empty when hidden
    QPoint cellAt(const QPoint& viewportPos) const; // (-1, -1) when none
    // Screen position of the cell's bottom-left corner (popups open there).
    QPoint cellScreenBottomLeft(int col, int row) const;
    // The grids' face: Latin letters and digits first (point and comma clearly apart), then Hangul.
    static QStringList gridFontFamilies();
    void scrollToCell(int col, int row);
    int topRow() const { return m_topRow; }
    int leftCol() const { return m_leftCol; }
    void setTopRow(int row);
    void setLeftCol(int col);

    // Editing.
    bool isEditing() const { return m_editor != nullptr; }
    QWidget* editorWidget() const { return m_editor; }
    // Opens the editor on the current cell; text replaces the cell's text when given.
    void showEditor(const QString* initialText = nullptr);
    // Completes the edit in progress; false when the validation refused it (the editor stays open).
    bool commitEdit();
    void cancelEdit();
    // Chooses an item of a radio group as a click would (validation hook, radioClicked, cellChanged); nothing when
    // the cell is not editable or the index is out of range.
    void chooseRadioItem(int col, int row, int index) { chooseRadio(col, row, index); }
    // Focuses the grid at a cell and opens its editor there.
    void editCell(int col, int row);
    // True while the grid or its in-place editor has the focus.
    bool gridHasFocus() const;

    QSize sizeHint() const override;

signals:
    void cellChanged(int col, int row); // a validated edit was written
    void cellClicked(int col, int row);
    void cellDoubleClicked(int col, int row);
    void checkBoxClicked(int col, int row, bool checked);
    void radioClicked(int col, int row, int index); // a radio group's choice was changed by click or key
    void ellipsisClicked(int col, int row);
    void comboChanged(int col, int row, int index, const QString& text);
    void editorShown(int col, int row);
    void entered(); // the focus came into the grid (or its editor) from elsewhere
    void exited();  // the focus left the grid and its editor

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;
    void mousePressEvent(QMouseEvent* e) override;
    void mouseDoubleClickEvent(QMouseEvent* e) override;
    void wheelEvent(QWheelEvent* e) override;
    void focusInEvent(QFocusEvent* e) override;
    void focusOutEvent(QFocusEvent* e) override;
    bool eventFilter(QObject* obj, QEvent* e) override;
    void scrollContentsBy(int dx, int dy) override;
    bool event(QEvent* e) override;
    bool viewportEvent(QEvent* e) override;

private:
    void fitColumn(int col, int fromRow, int toRow, bool figuresOnly);
    void fitPendingFigures();
    void init();
    void updateScrollBars();
    int fixedWidth() const;
    int fixedHeight() const;
    int colX(int col) const;
    int rowY(int row) const;
    void paintCell(QPainter& p, int col, int row, const QRect& r);
    QRect checkBoxRect(const QRect& cell, bool textEmpty) const;
    // The indicator-and-caption rectangles of a radio group's items inside its cell.
    QList<QRect> radioItemRects(int col, int row, const QRect& cell) const;
    void paintRadioGroup(QPainter& p, int col, int row, const QRect& r, const QColor& fg, bool bold);
    void chooseRadio(int col, int row, int index);
    bool moveNext(GridEnterMove how);
    bool advanceOnEnter();
    bool moveNextWhere(GridEnterMove how, const std::function<bool(int col, int row)>& accept);
    bool moveBy(int dCol, int dRow);
    bool selectable(int col, int row) const;
    void toggleCheck(int col, int row);
    void placeEditor();
    void closeEditor();
    QString editorText() const;
    bool handleEditorKey(QKeyEvent* e);
    void openDropDownOrEllipsis();
    bool ownsWidget(const QWidget* w) const;
    void dropStaleEdit();
    // Why a text is too long for its cell (the maxLength hook); empty when it fits. A number typed into a number cell
    // is held to cellValue::kNumberLength besides, counted without its blanks.
    QString tooLong(int col, int row, const QString& text, bool typed = false) const;
    void applyFitHeight();

    QcGridModel* m_model = nullptr;
    int m_topRow = 0;
    int m_leftCol = 0;
    int m_seenFixedRows = 0;
    int m_seenFixedCols = 0;
    QPointer<QWidget> m_editor;
    QWidget* m_editorFocus = nullptr; // the control inside the editor that takes the keys
    GridEditor m_editorKind = GridEditor::Default;
    EditLink m_link;
    int m_editCol = -1;
    int m_editRow = -1;
    QString m_editOriginal;
    bool m_committing = false;
    bool m_figuresPending = false; // a bulk change whose figures are not looked at yet
    bool m_fittingText = false;    // the columns are being fitted to their texts
    bool m_fitRows = false;        // fitHeightToRows: the grid follows its rows' height
    bool m_relayingOut = false;    // the scroll bars are being shown or hidden after a change of their ranges
    bool m_refusing = false;       // a refused text is being told: the focus leaving for the message commits nothing
};

// A cell editor link answers when it names a control.
inline bool hookAnswered(const QcGrid::EditLink& link)
{
    return link.widget != nullptr;
}
