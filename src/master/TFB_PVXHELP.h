#pragma once

#include "framework/TFmProgram.h"

#include <functional>

class QComboBox;
class QLabel;
class QLineEdit;
class QListWidget;
class QProgressBar;
class QPushButton;
class QTabWidget;
class QTextBrowser;
namespace qcdb {
class QcDatabase;
}

// Help topics, update notes and the backup of the QC database, on three pages.
class TFB_PVXHELP : public TFmProgram
{
    Q_OBJECT
public:
    explicit TFB_PVXHELP(QWidget* parent = nullptr);

    // Opens a file with the desktop's viewer, and starts a program; tests replace them.
    static std::function<bool(const QString& path)> OpenFile;
    static std::function<bool(const QString& program, const QStringList& args)> StartProgram;
    // Chooses the archive file; tests replace it.
    static std::function<QString(QWidget*, const QString& startFolder)> ChooseArchive;

    QTabWidget* AdvPageControl1 = nullptr;
    QComboBox* ComboBox1 = nullptr;
    QTextBrowser* WebBrowser1 = nullptr;
    QListWidget* DbFiles = nullptr;
    QLineEdit* B_PATH = nullptr;
    QLineEdit* B_FNAME = nullptr;
    QPushButton* BtnPath = nullptr;
    QPushButton* BtnBackup = nullptr;
    QLabel* StatusLabel = nullptr;
    QProgressBar* ProgressBar1 = nullptr;

    void FormShow();
    void HelpClick(const QString& hint, const QString& extension);
    void ComboBox1Change();
    void PathClick();
    void BackupClick();

protected:
    void showEvent(QShowEvent* e) override;

private:
    QStringList m_noteTexts;
    bool m_shown = false;
};
