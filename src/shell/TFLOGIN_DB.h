#pragma once

#include <QDialog>

class QTableWidget;

// The editor of the data-source list: at most ten names with their connection strings, passwords masked. The lists are
// saved when the editor is closed with 닫기; an embedded database registered at a new file is created then. A list
// refused or not saved brings the editor back as it was typed; closing it otherwise keeps the lists as they were.
class TFLOGIN_DB : public QDialog
{
    Q_OBJECT
public:
    explicit TFLOGIN_DB(QWidget* parent = nullptr);

    static constexpr int Rows = 10;
    QTableWidget* Grid = nullptr;

    // Runs the editor until its lists are saved or it is closed without them; true when they were saved.
    static bool edit(QWidget* parent);

    // Loads both lists into the grid (line 0 into the header).
    void FormShow();
    // The first row with a name but no connection string, or the reverse; -1 when every row is complete or empty.
    int UnpairedRow() const;
    // Saves both columns (header included as line 0); false when a file cannot be written.
    bool SaveLists(QString* error);
    // Makes the embedded database of every row whose file does not exist yet; false with the row and the reason in
    // *error when one cannot be made.
    bool CreateMissingFiles(QString* error);
    // Checks the rows, makes the missing embedded databases and saves the lists; false, after saying why once, when
    // the lists are refused or cannot be saved.
    bool Save();

protected:
    void done(int result) override;

private:
    void editConnection(int row);
};
