#pragma once

#include <QDialog>
#include <QStringList>

class QComboBox;
class QPushButton;

// The login: chooses a data source of the list and connects the QC database. Created (and connected) silently at
// start-up; shown as a dialog only for "DB접속".
class TFLOGIN : public QDialog
{
    Q_OBJECT
public:
    // programArgs: the command line without the program name (the second argument names the data source).
    TFLOGIN(const QStringList& programArgs, QWidget* parent = nullptr);

    QComboBox* Db_Combo = nullptr;
    QComboBox* Path_Combo = nullptr; // hidden: the connection strings at the names' positions
    QPushButton* Btn_DbReg = nullptr;
    QPushButton* Btn_Ok = nullptr;
    QPushButton* Btn_Cancel = nullptr;

    // The provider's text of the last failed connect; empty after a successful one.
    QString lastError() const { return m_lastError; }

    // Loads both lists, selects the data source and connects.
    void FormCreate();
    // Connects the QC database of the selected position; false (and lastError) when that fails.
    bool Connect();

private:
    void Db_ComboChange(int index);
    void Btn_DbRegClick();

    QStringList m_args;
    QString m_lastError;
    bool m_loading = false;
};
