/*
 * Builds a window of three pages: help topics as buttons, update notes chosen by title, and a
 * backup of the database files. The constructor lays out and connects the widgets, and the first
 * show fills them through FormShow. A topic's click carries its own hint and extension to
 * HelpClick, which sends the file to the desktop's viewer or to the video player. The titles in
 * ComboBox1 and the texts in m_noteTexts share one index, so they have to be filled together.
 * PathClick writes the archive's folder and name into two edit fields, and BackupClick reads them
 * from there, so typed changes count too.
 */
#include "master/TFB_PVXHELP.h"

#include "framework/FormUtils.h"
#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "master/core/Backup.h"
#include "qcdb/core/QcDatabase.h"

#include <QApplication>
#include <QComboBox>
#include <QDate>
#include <QDesktopServices>
#include <QDir>
#include <QFileDialog>
#include <QFileInfo>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollArea>
#include <QTabWidget>
#include <QTextBrowser>
#include <QUrl>
#include <QVBoxLayout>

// The hook is static, so a replacement holds for later windows too until it is put back.
// fromLocalFile makes a file URL of the path; read as plain URL text, "C:/a.htm" would have "c" as
// its scheme.
std::function<bool(const QString&)> TFB_PVXHELP::OpenFile = [](const QString& path) {
    return QDesktopServices::openUrl(QUrl::fromLocalFile(path));
};
// startDetached does not wait for the program to end, and the program keeps running after this one
// closes. The result tells only whether it could be started.
std::function<bool(const QString&, const QStringList&)> TFB_PVXHELP::StartProgram =
    [](const QString& program, const QStringList& args) { return QProcess::startDetached(program, args); };
// A cancelled file dialog gives an empty string, which PathClick takes as "keep the present
// target". A replacement has to keep to that.
std::function<QString(QWidget*, const QString&)> TFB_PVXHELP::ChooseArchive = [](QWidget* parent,
                                                                                 const QString& start) {
    return QFileDialog::getSaveFileName(parent, QStringLiteral("백업할경로와파일명"), start,
                                        QStringLiteral("zip 파일(*.zip)"));
};

TFB_PVXHELP::TFB_PVXHELP(QWidget* parent) : TFmProgram(parent)
{
    setObjectName("FB_PVXHELP");
    setWindowTitle(QStringLiteral("도움말/업데이트,공지사항/데이타백업"));
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(2, 2, 2, 2);
    auto* bar = new QHBoxLayout;
    bar->addWidget(new QLabel(QStringLiteral("*  동영상 재생중 ESC 키를  누르시면 중지됩니다."), this));
    bar->addStretch(1);
    auto* close = new QPushButton(QStringLiteral("닫기"), this);
    close->setObjectName("BtnClose");
    bar->addWidget(close);
    layout->addLayout(bar);
    AdvPageControl1 = new QTabWidget(this);
    AdvPageControl1->setObjectName("AdvPageControl1");
    layout->addWidget(AdvPageControl1, 1);

    // Help topics in columns, headings in bold.
    auto* helpArea = new QScrollArea;
    auto* helpPage = new QWidget;
    auto* grid = new QGridLayout(helpPage);
    // row counts the entries placed in the current column, headings included. A column may grow
    // past nine entries, because only a capital-letter heading breaks it: "B." arriving at row 7
    // stays in the column, at row 9 it opens the next one at row 0.
    int col = 0, row = 0;
    const QList<HelpTopic>& topics = Help_Topics();
    for (int i = 0; i < topics.size(); ++i) {
        // A caption needs at least one character, and a second one when the first is a capital,
        // since at() must not be given an index past the end.
        const HelpTopic& t = topics[i];
        // A top-level heading (a capital letter) starts a new column once the current one is long.
        if (t.caption.at(0).isUpper() && t.caption.at(1) == '.' && row >= 9) {
            ++col;
            row = 0;
        }
        // An empty hint marks a heading: it takes a cell like a topic but has nothing to open, so
        // no button is made.
        if (t.hint.isEmpty()) {
            auto* heading = new QLabel("<b>" + t.caption + "</b>", helpPage);
            grid->addWidget(heading, row++, col);
            continue;
        }
        auto* b = new QPushButton(t.caption, helpPage);
        b->setToolTip(t.hint);
        b->setStyleSheet("text-align: left; padding: 3px 8px;");
        // The topic is captured by value, so the button's click does not depend on the list that t
        // refers to.
        connect(b, &QPushButton::clicked, this, [this, t] { HelpClick(t.hint, t.extension); });
        grid->addWidget(b, row++, col);
    }
    // rowCount() is the index just past the last row in use; the stretch there collects the spare
    // height below the topics instead of spreading them apart.
    grid->setRowStretch(grid->rowCount(), 1);
    helpArea->setWidget(helpPage);
    helpArea->setWidgetResizable(true);
    AdvPageControl1->addTab(helpArea, QStringLiteral("도움말모음"));

    // Update notes.
    auto* notes = new QWidget;
    auto* nv = new QVBoxLayout(notes);
    auto* nh = new QHBoxLayout;
    nh->addWidget(new QLabel(QStringLiteral("제목:"), notes));
    ComboBox1 = new QComboBox(notes);
    ComboBox1->setObjectName("ComboBox1");
    ComboBox1->setMinimumWidth(400);
    nh->addWidget(ComboBox1, 1);
    nv->addLayout(nh);
    WebBrowser1 = new QTextBrowser(notes);
    WebBrowser1->setObjectName("WebBrowser1");
    QFont font(QStringLiteral("굴림체"));
    // Where the named font is not installed, the hint asks for a fixed-width one in its place, so
    // text lined up with spaces keeps its columns.
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSize(9);
    WebBrowser1->setFont(font);
    nv->addWidget(WebBrowser1, 1);
    AdvPageControl1->addTab(notes, QStringLiteral("업데이트내용"));

    // Backup.
    auto* backup = new QWidget;
    auto* bv = new QVBoxLayout(backup);
    auto* advice =
        new QLabel(QStringLiteral("1. 백업하기 전에 모든 사용자의 작업을 마치세요.\n"
                                  "2. 백업할 디스크의 남은 공간을 확인하세요.\n"
                                  "3. 서버가 아닌 컴퓨터에서 백업할 때는 네트워크 연결과 폴더 권한을 확인하세요.\n"
                                  "4. 백업한 파일은 다른 매체(USB, 외장디스크 등)에도 복사해 보관하세요."),
                   backup);
    bv->addWidget(advice);
    auto* files = new QGroupBox(QStringLiteral("백업해야할 데이타정보"), backup);
    auto* fv = new QVBoxLayout(files);
    DbFiles = new QListWidget(files);
    DbFiles->setObjectName("DbFiles");
    DbFiles->setMaximumHeight(80);
    fv->addWidget(DbFiles);
    bv->addWidget(files);
    auto* target = new QGroupBox(QStringLiteral("백업할경로와파일명"), backup);
    auto* tg = new QGridLayout(target);
    B_PATH = new QLineEdit(target);
    B_PATH->setObjectName("B_PATH");
    B_FNAME = new QLineEdit(target);
    B_FNAME->setObjectName("B_FNAME");
    BtnPath = new QPushButton(QStringLiteral("경로및파일명변경"), target);
    BtnPath->setObjectName("BtnPath");
    tg->addWidget(new QLabel(QStringLiteral("경로"), target), 0, 0);
    tg->addWidget(B_PATH, 0, 1);
    tg->addWidget(new QLabel(QStringLiteral("파일명"), target), 1, 0);
    tg->addWidget(B_FNAME, 1, 1);
    tg->addWidget(BtnPath, 0, 2, 2, 1);
    bv->addWidget(target);
    BtnBackup = new QPushButton(QStringLiteral("데이타백업"), backup);
    BtnBackup->setObjectName("BtnBackup");
    BtnBackup->setMinimumHeight(34);
    bv->addWidget(BtnBackup);
    StatusLabel = new QLabel(backup);
    StatusLabel->setObjectName("StatusLabel");
    bv->addWidget(StatusLabel);
    ProgressBar1 = new QProgressBar(backup);
    ProgressBar1->setObjectName("ProgressBar1");
    // The range is in percent, to match the value BackupClick computes from the fraction done.
    ProgressBar1->setRange(0, 100);
    ProgressBar1->setValue(0);
    bv->addWidget(ProgressBar1);
    bv->addStretch(1);
    AdvPageControl1->addTab(backup, QStringLiteral("자료백업"));
    PageControl_Style1(AdvPageControl1);

    connect(close, &QPushButton::clicked, this, &QWidget::close);
    // The new index is ignored here because ComboBox1Change reads it from the box, which lets
    // FormShow call the same method directly.
    connect(ComboBox1, &QComboBox::currentIndexChanged, this, [this] { ComboBox1Change(); });
    connect(BtnPath, &QPushButton::clicked, this, &TFB_PVXHELP::PathClick);
    connect(BtnBackup, &QPushButton::clicked, this, &TFB_PVXHELP::BackupClick);
    resize(820, 560);
}

// A window gets a show event again after being hidden, and a second FormShow would overwrite the
// chosen target and go back to the first page. The flag is set before the call because FormShow
// can open a message box, during which further events arrive.
void TFB_PVXHELP::showEvent(QShowEvent* e)
{
    TFmProgram::showEvent(e);
    if (!m_shown) {
        m_shown = true;
        FormShow();
    }
}

void TFB_PVXHELP::FormShow()
{
    StatusLabel->clear();
    AdvPageControl1->setCurrentIndex(0);
    DbFiles->clear();
    TERPSetData* dm = TERPSetData::instance();
    if (dm && dm->ADOConnection1) {
        try {
            // When the file list cannot be read, the message is shown and the list stays empty,
            // but the target fields and the notes are still filled.
            DbFiles->addItems(Backup_DatabaseFiles(*dm->ADOConnection1));
        } catch (const qcdb::DbError& e) {
            MessageBox::info(this, e.what());
        }
    }
    B_PATH->setText(Backup_DefaultFolder(ExePath));
    B_FNAME->setText(Backup_DefaultFileName(QDate::currentDate(), CurrentDataSource));
    // Notes that cannot be read leave the page empty.
    HelpNotes notes;
    // Filling an empty combo box selects its first entry and signals it, at a moment when
    // m_noteTexts is still empty. The signals are held back until the method ends, and the direct
    // call of ComboBox1Change at the end draws the page once.
    const QSignalBlocker block(ComboBox1);
    ComboBox1->clear();
    m_noteTexts.clear();
    // ExePath is joined to the file name as it is, so it has to end with a separator.
    if (HelpNotes_Load(ExePath + QStringLiteral("UPDATE.TXT"), &notes)) {
        ComboBox1->addItems(notes.titles);
        m_noteTexts = notes.texts;
        ComboBox1->setCurrentIndex(0);
    }
    ComboBox1Change();
}

// The file is looked for first, so a missing topic is reported as such and not as a missing viewer
// or player. The extension then decides the route: ".htm" goes to the desktop, anything else to
// the player.
void TFB_PVXHELP::HelpClick(const QString& hint, const QString& extension)
{
    const QString path = Help_FilePath(ExePath, hint, extension);
    if (!QFileInfo::exists(path)) {
        MessageBox::info(this, QDir::toNativeSeparators(path) + QStringLiteral(" 도움말 파일이 없습니다."));
        return;
    }
    if (extension == QStringLiteral(".htm")) {
        if (!OpenFile(path))
            MessageBox::info(this,
                             QStringLiteral("도움말을 열 프로그램이 없습니다: ") + QDir::toNativeSeparators(path));
        return;
    }
    // The recorded help videos need their own player, which exists only where it was installed.
    const QString player = Help_PlayerPath(ExePath);
    // The player is started only if its file exists; a missing player and a failed start give the
    // same message. The path is passed as a list element, so blanks in it need no quoting.
    if (!QFileInfo::exists(player) || !StartProgram(player, {path}))
        MessageBox::info(this, QStringLiteral("동영상 도움말을 재생할 프로그램(EduBoardPlayer.exe)이 없습니다.\n") +
                                   QDir::toNativeSeparators(player));
}

void TFB_PVXHELP::ComboBox1Change()
{
    // An empty box has index -1, and the check against the number of texts covers a title without
    // a text; both clear the page.
    const int i = ComboBox1->currentIndex();
    WebBrowser1->setHtml(i >= 0 && i < m_noteTexts.size() ? HelpNotes_Html(m_noteTexts[i]) : QString());
}

void TFB_PVXHELP::PathClick()
{
    const QString start =
        QDir(ExePath + QStringLiteral("NAVQC_DBBACK/")).exists() ? ExePath + "NAVQC_DBBACK" : ExePath + "NAVQC_DB";
    // An invalid name brings the file dialog back, until a valid name is chosen or the dialog is
    // cancelled.
    for (;;) {
        const QString chosen = ChooseArchive(this, start);
        if (chosen.isEmpty())
            return; // what was chosen last stays
        const QFileInfo fi(chosen);
        if (!Backup_FileNameValid(fi.fileName())) {
            MessageBox::info(this, QStringLiteral("파일이름이 올바르지 않습니다!."));
            continue;
        }
        // absolutePath() leaves the file name out: on Windows "D:/back/a.zip" is shown as
        // "D:\back" and "a.zip", and BackupClick turns the separators round again.
        B_PATH->setText(QDir::toNativeSeparators(fi.absolutePath()));
        B_FNAME->setText(fi.fileName());
        return;
    }
}

void TFB_PVXHELP::BackupClick()
{
    TERPSetData* dm = TERPSetData::instance();
    if (!dm || !dm->ADOConnection1) {
        MessageBox::info(this, QStringLiteral("데이타베이스에 접속되어 있지 않습니다."));
        return;
    }
    // An archive already there may be another database's backup: it is replaced only when the user says so.
    const QString target = QDir(QDir::fromNativeSeparators(B_PATH->text())).filePath(B_FNAME->text());
    // Any answer but Yes ends here, before the status, the bar or the old archive is touched.
    if (QFileInfo::exists(target) &&
        MessageBox::askYesNo(this,
                             QStringLiteral("같은 이름의 백업 파일이 있습니다.\n%1\n\n이 파일을 지우고 새로 "
                                            "백업하시겠습니까?")
                                 .arg(QDir::toNativeSeparators(target)),
                             QStringLiteral("데이타백업")) != MessageBox::Yes)
        return;
    StatusLabel->setText(QStringLiteral("준비중입니다 잠시기다리세요!"));
    ProgressBar1->setValue(0);
    // The backup runs inside this click, so without handling events here the "preparing" text
    // would not be painted before the work starts.
    QApplication::processEvents();
    QString error;
    const bool ok = Backup_Run(*dm->ADOConnection1, QDir::fromNativeSeparators(B_PATH->text()), B_FNAME->text(), &error,
                               [this](double fraction) {
                                   StatusLabel->clear();
                                   // The conversion cuts off decimals: 0.379 shows as 37, and 100
                                   // appears only once the fraction reaches 1.
                                   ProgressBar1->setValue(int(fraction * 100));
                                   QApplication::processEvents();
                               });
    if (!ok) {
        ProgressBar1->setValue(0);
        StatusLabel->clear();
        MessageBox::info(this, error);
        return;
    }
    // A finished backup shows a full bar beside its message; an empty one would contradict it.
    ProgressBar1->setValue(ProgressBar1->maximum());
    StatusLabel->setText(QStringLiteral("백업이 완료되었습니다"));
}
