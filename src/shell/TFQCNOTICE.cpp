/*
 * Shows the update notes in a dialog, one title at a time, and can record that the user wants no
 * more of them today. The constructor loads the notes and shows the first row; later choices in
 * the title box go through the same display method. The check box is acted on only while closing,
 * and a failed write can keep the dialog open.
 */
#include "shell/TFQCNOTICE.h"

#include "framework/DialogSave.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDate>
#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QTextBrowser>
#include <QVBoxLayout>

void Notice_LoadHtml(QTextBrowser* browser, const QString& text)
{
    browser->setHtml(text);
}

TFQCNOTICE::TFQCNOTICE(QWidget* parent) : QDialog(parent)
{
    setObjectName(QStringLiteral("FQCNOTICE"));
    setWindowTitle(QStringLiteral("알림"));
    Combo_Title = new QComboBox(this);
    Combo_Title->setObjectName(QStringLiteral("Combo_Title"));
    WebBrowser1 = new QTextBrowser(this);
    WebBrowser1->setObjectName(QStringLiteral("WebBrowser1"));
    // Without this a clicked link would make the text browser try to load the target itself.
    WebBrowser1->setOpenExternalLinks(true);
    Check_NoMore = new QCheckBox(QStringLiteral("오늘은 더이상  안봄"), this);
    Check_NoMore->setObjectName(QStringLiteral("Check_NoMore"));
    Btn_Close = new QPushButton(QStringLiteral("닫기"), this);
    Btn_Close->setObjectName(QStringLiteral("Btn_Close"));

    auto* titleRow = new QHBoxLayout;
    titleRow->addWidget(new QLabel(QStringLiteral("제목:"), this));
    titleRow->addWidget(Combo_Title, 1);
    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(Check_NoMore);
    bottom->addSpacing(10);
    bottom->addWidget(Btn_Close);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(titleRow);
    layout->addWidget(WebBrowser1, 1);
    layout->addLayout(bottom);
    resize(720, 560);

    if (UpdateNotes_Load(UpdateNotes_FileName(), &m_notes))
        Combo_Title->addItems(m_notes.titles);
    // Connected after the titles are added, because filling an empty combo box moves its index
    // from -1 to 0 and would run this handler. The first row is therefore shown by the direct call
    // below and keeps its own font size, while a title chosen later has that size replaced by 9
    // points.
    connect(Combo_Title, &QComboBox::currentIndexChanged, this, [this](int index) {
        ShowRow(index);
        // A chosen title is shown in the program's text face.
        WebBrowser1->document()->setDefaultFont(QFont(QStringLiteral("NanumGothicCoding"), 9));
    });
    connect(Btn_Close, &QPushButton::clicked, this, &QDialog::accept);
    if (!m_notes.rows.isEmpty())
        ShowRow(0);
}

void TFQCNOTICE::ShowRow(int index)
{
    // Titles and rows are separate lists, so an index without a row leaves the present text
    // standing.
    if (index < 0 || index >= m_notes.rows.size())
        return;
    const NoticeRow& row = m_notes.rows[index];
    QFont font = WebBrowser1->font();
    bool ok = false;
    const int size = row.fontSize.toInt(&ok);
    // The size is stored as text; anything that is not a number falls back to 10 points.
    font.setPointSize(ok ? size : 10);
    WebBrowser1->document()->setDefaultFont(font);
    // HTML folds a bare carriage return into a space, so each becomes a tag: "a", CR, "b" turns
    // into "a<br>b". The replacement works on a copy, leaving the loaded note as it was.
    Notice_LoadHtml(WebBrowser1, QString(row.text).replace(QChar(13), QStringLiteral("<br>")));
}

void TFQCNOTICE::done(int result)
{
    const bool mayClose = dialogSave::saveBeforeClose(this, [this] {
        // An empty result means nothing stands in the way of closing. With the box unchecked the
        // test stops at its first half, and nothing is written.
        if (!Check_NoMore->isChecked() ||
            Notice_Remember(Notice_IniFileName(), m_notes.titles.value(1), QDate::currentDate()))
            return QString();
        return dialogSave::fileNotSaved(Notice_IniFileName());
    });
    if (mayClose)
        QDialog::done(result);
}
