#pragma once

#include "framework/TFmProgram.h"
#include "master/core/MasterSave.h"

#include <functional>
#include <optional>

class GridStamps;
class QcGrid;
class QcGridModel;
class QToolButton;

namespace qcdb {
class QcDatabase;
}

// What the master-data forms share: the data module's database, loading the form when it is first shown, the
// unsaved-changes question and running a save procedure.
class MasterForm : public TFmProgram
{
    Q_OBJECT
public:
    explicit MasterForm(QWidget* parent = nullptr);

    // Loads the form; run when it is first shown.
    virtual void FormShow() = 0;

protected:
    // The grid whose changed rows are unsaved, and its save (true when saved).
    virtual QcGrid* changesGrid() const = 0;
    virtual bool saveChanges() = 0;

    bool closeQuery() override;
    void firstShown() override { FormShow(); }

    // Asks whether to save the changed rows first. True when the form may go on: nothing changed, the answer was no,
    // or the save succeeded. A failed save sets Hint to "종료못함".
    bool askSaveChanges();
    // Runs the save procedure; a database error becomes the outcome's message.
    SaveOutcome runSave(const SaveTable& rows, const SaveCall& how);
    // The same with the procedure's document named by its root (written to root.xml), no site parameters.
    SaveOutcome runSave(const SaveTable& rows, const QString& procName, const QString& root);
    // A save of a register's changed rows (named by their keys in stamps) compared first with what the grid read of
    // them (gridWrite): the procedures' outcome when it ran; none when another user's change stopped it (asked and
    // answered, reload run on Yes) or a database error was shown.
    std::optional<SaveOutcome> checkedSave(GridStamps& stamps, const QStringList& rows,
                                           const std::function<SaveOutcome()>& write,
                                           const std::function<void()>& reload);
    // A save's failure shown as the option forms show it, and its status: "-1" when the procedure did not run, else
    // its return value; empty when it saved.
    QString failureShown(const SaveOutcome& out);
    // The status of an option register's checked save, shown: empty when it was stopped, the failure's status, or
    // "성공" (said, and the grid's rows no longer unsaved).
    QString checkedSaveStatus(const std::optional<SaveOutcome>& out, QcGridModel& grid);
    // Runs the save procedure of the option forms: a failure is shown and its status returned ("-1" when the
    // procedure did not run, else its return value); "0000" when saved.
    QString saveOrShowError(const SaveTable& rows, const SaveCall& how);

    // A custom editor of the form's grid, hidden until the grid shows it in a cell.
    template <typename Editor> Editor* hiddenEditor(const QString& name)
    {
        auto* editor = new Editor(this);
        editor->setObjectName(name);
        editor->hide();
        return editor;
    }

    // Lays the grid out as the named columns with one fixed row of captions above one empty row.
    static void setCaptionRow(QcGridModel& grid, const QStringList& names, const QStringList& captions);

    static QToolButton* toolButton(QWidget* parent, const QString& name, const QString& text);
    // The grid lets go of the form's custom editors before they are destroyed with the form.
    static void releaseEditors(QcGrid* grid);
};
