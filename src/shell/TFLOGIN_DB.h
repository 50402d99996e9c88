#pragma once

#include <QDialog>

class QTableWidget;

// The editor of the data-source list: at most ten names with their connection strings. The lists are saved when
// the editor closes.
class TFLOGIN_DB : public QDialog
{
    Q_OBJECT
public:
    explicit TFLOGIN_DB(QWidget* parent = nullptr);

    static constexpr int Rows = 10;
    QTableWidget* Grid = nullptr;

    // Loads both lists into the grid (line 0 into the header).
    void FormShow();
    // The first row with a name but no connection string, or the reverse; -1 when every row is complete or empty.
    int UnpairedRow() const;
    // Saves both columns (header included as line 0); false when a file cannot be written.
    bool SaveLists(QString* error);

protected:
    void done(int result) override;

private:
    void editConnection(int row);
};
