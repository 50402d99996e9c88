#pragma once

#include "shell/core/UpdateNotes.h"

#include <QDialog>

class QCheckBox;
class QComboBox;
class QPushButton;
class QTextBrowser;

// The update notes shown at the first activation of the main window.
class TFQCNOTICE : public QDialog
{
    Q_OBJECT
public:
    explicit TFQCNOTICE(QWidget* parent = nullptr);

    QComboBox* Combo_Title = nullptr;
    QTextBrowser* WebBrowser1 = nullptr;
    QCheckBox* Check_NoMore = nullptr;
    QPushButton* Btn_Close = nullptr;

    const UpdateNotes& notes() const { return m_notes; }
    // Shows row i of the notes (0 = "전체").
    void ShowRow(int index);

protected:
    void done(int result) override;

private:
    UpdateNotes m_notes;
};

// Loads HTML text into the browser (line breaks already turned into <br>).
void Notice_LoadHtml(QTextBrowser* browser, const QString& text);
