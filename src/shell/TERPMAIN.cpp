#include "shell/TERPMAIN.h"

#include "erpdb/core/ReaderProcess.h"
#include "framework/MessageBox.h"
#include "framework/core/RunState.h"
#include "framework/core/SiteConfig.h"
#include "framework/core/TERPSetData.h"
#include "master/SiteIdentityDialog.h"
#include "master/core/SiteIdentity.h"
#include "qcdb/core/DbAlias.h"
#include "qcdb/core/QcDatabase.h"
#include "shell/ProgramForms.h"
#include "shell/TFLOGIN.h"
#include "shell/TFQCNOTICE.h"
#include "shell/core/DataSourceList.h"
#include "shell/core/ProgramTable.h"
#include "shell/core/UpdateNotes.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QCloseEvent>
#include <QComboBox>
#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QLinearGradient>
#include <QMenu>
#include <QMouseEvent>
#include <QPainter>
#include <QPointer>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QSysInfo>
#include <QTimer>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <QWheelEvent>

namespace {

constexpr int MenuWidth = 300;

QFrame* roundedFrame(QWidget* parent, QWidget* content)
{
    auto* frame = new QFrame(parent);
    frame->setObjectName(QStringLiteral("roundFrame"));
    frame->setStyleSheet(QStringLiteral("QFrame#roundFrame { border: 1px solid #9fb3cf; border-radius: 6px; "
                                        "background: #f4f7fb; }"));
    auto* layout = new QHBoxLayout(frame);
    layout->setContentsMargins(4, 1, 4, 1);
    layout->addWidget(content);
    return frame;
}

} // namespace

MenuItem::MenuItem(const MenuEntry& entry) : node(entry.node)
{
    setText(0, entry.caption);
    setChildIndicatorPolicy(entry.expandable ? QTreeWidgetItem::ShowIndicator
                                             : QTreeWidgetItem::DontShowIndicatorWhenChildless);
}

namespace {

// The fonts of the panel's title and of the lines under it, made from the panel's font.
struct BackgroundFonts
{
    explicit BackgroundFonts(const QFont& base) : title(base), lines(base)
    {
        title.setPixelSize(34);
        title.setBold(true);
        lines.setPixelSize(14);
    }
    QFont title;
    QFont lines;
};

// The panel's background: the gradient, the product title and the lines under it, for a panel of size.
void drawBackground(QPainter& p, const QSize& size, const BackgroundFonts& fonts)
{
    const int width = size.width();
    const int height = size.height();
    QLinearGradient gradient(0, 0, 0, height);
    gradient.setColorAt(0, Qt::white);
    gradient.setColorAt(1, QColor(214, 226, 243));
    p.fillRect(QRect(QPoint(0, 0), size), gradient);
    p.setFont(fonts.title);
    p.setPen(QColor(40, 70, 120));
    const QRect top(0, height / 2 - 60, width, 50);
    p.drawText(top, Qt::AlignCenter, ProductTitle);
    p.setFont(fonts.lines);
    p.setPen(QColor(70, 80, 95));
    p.drawText(QRect(0, top.bottom() + 12, width, 22), Qt::AlignCenter,
               QStringLiteral("시험기록 · 인수검사 · 배합설계 · 현장배합 · 제품검사"));
    p.drawText(QRect(0, top.bottom() + 36, width, 22), Qt::AlignCenter,
               QStringLiteral("프로그램 문의: 품질관리 시스템 담당자"));
}

} // namespace

void HostPanel::prepareBackground()
{
    // Drawn into an image of the window's own format, so that the copy is the very pixels the panel would draw. The
    // fonts are made here, each a copy of its own that only the thread uses.
    const QSize size = this->size();
    const qreal ratio = devicePixelRatioF();
    m_prepared = std::async(std::launch::async, [size, ratio, fonts = BackgroundFonts(font())] {
        QImage image((QSizeF(size) * ratio).toSize(), QImage::Format_RGB32);
        image.setDevicePixelRatio(ratio);
        QPainter p(&image);
        drawBackground(p, size, fonts);
        return image;
    });
}

void HostPanel::paintEvent(QPaintEvent*)
{
    QPainter p(this);
    if (m_prepared.valid()) {
        // Used once: a later paint (after a resize, a form closed) draws as before, and the image is not kept.
        const QImage prepared = m_prepared.get();
        if (prepared.size() == (QSizeF(size()) * devicePixelRatioF()).toSize() &&
            prepared.devicePixelRatio() == devicePixelRatioF()) {
            p.drawImage(0, 0, prepared);
            return;
        }
    }
    drawBackground(p, size(), BackgroundFonts(font()));
}

void HostPanel::place(QWidget* form)
{
    const QSize least = form->layout() ? form->minimumSizeHint().expandedTo(form->minimumSize()) : QSize();
    const QRect r(QPoint(0, 0), size().expandedTo(least));
    if (form->geometry() != r)
        form->setGeometry(r);
    form->removeEventFilter(this);
    form->installEventFilter(this);
}

bool HostPanel::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest && watched->parent() == this) {
        if (auto* form = qobject_cast<TFmProgram*>(watched))
            place(form);
    }
    return QWidget::eventFilter(watched, event);
}

void HostPanel::resizeEvent(QResizeEvent*)
{
    for (QObject* child : children()) {
        if (auto* form = qobject_cast<TFmProgram*>(child))
            place(form);
        else if (auto* w = qobject_cast<QWidget*>(child); w && w->objectName() == QStringLiteral("Panel_Menu"))
            w->setGeometry(0, 0, MenuWidth, height());
    }
}

void HostPanel::mousePressEvent(QMouseEvent* event)
{
    emit backgroundClicked();
    QWidget::mousePressEvent(event);
}

TERPMAIN::TERPMAIN(const QStringList& programArgs, QWidget* parent) : QMainWindow(parent), m_args(programArgs)
{
    setObjectName(QStringLiteral("ERPMAIN"));
    setWindowTitle(ProductTitle);
    QFont f(QStringLiteral("NanumGothic"));
    f.setPixelSize(12);
    setFont(f);

    auto* central = new QWidget(this);
    auto* layout = new QVBoxLayout(central);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->setSpacing(0);

    // Top strip: the site at the left, help and remote support at the right.
    auto* top = new QWidget(central);
    top->setFixedHeight(35);
    top->setAutoFillBackground(true);
    top->setPalette(QPalette(Qt::white));
    Label_Site = new QLabel(top);
    Label_Site->setObjectName(QStringLiteral("Label_Site"));
    QFont siteFont = f;
    siteFont.setBold(true);
    siteFont.setPixelSize(13);
    Label_Site->setFont(siteFont);
    Frame_Site = roundedFrame(top, Label_Site);
    // The site's name, address and telephone are changed where they are shown.
    Label_Site->setCursor(Qt::PointingHandCursor);
    Label_Site->setToolTip(QStringLiteral("사업장 정보(이름, 주소, 전화)를 바꿉니다"));
    Label_Site->installEventFilter(this);
    Label_Source = new QLabel(top);
    Label_Source->setObjectName(QStringLiteral("Label_Source"));
    Label_Source->setToolTip(QStringLiteral("접속한 데이타베이스 (DB접속에서 바꿉니다)"));
    Btn_Help = new QPushButton(QStringLiteral("도움말/업데이트,공지사항/데이타백업"), top);
    Btn_Help->setObjectName(QStringLiteral("Btn_Help"));
    Btn_Help->setFlat(true);
    Btn_AS = new QPushButton(QStringLiteral("TarvoA/S요청"), top);
    Btn_AS->setObjectName(QStringLiteral("Btn_AS"));
    Btn_AS->setFlat(true);
    dbConnectButton = new QPushButton(QStringLiteral("DB접속"), top);
    dbConnectButton->setObjectName(QStringLiteral("dbConnectButton"));
    dbConnectButton->setFlat(true);
    dbConnectButton->setToolTip(QStringLiteral("다른 데이타베이스에 접속합니다 (Ctrl+Shift+P)"));
    QFrame* dbFrame = roundedFrame(top, dbConnectButton);
    dbFrame->setFixedWidth(80);
    QFrame* helpFrame = roundedFrame(top, Btn_Help);
    helpFrame->setFixedWidth(250);
    QFrame* asFrame = roundedFrame(top, Btn_AS);
    asFrame->setFixedWidth(121);
    // A long read of a Paradox or Access file says how far it has come. The program waits for the read (only
    // repaints are done meanwhile), so the label keeps its place and size and only its text changes.
    auto* reading = new QLabel(top);
    reading->setObjectName(QStringLiteral("Label_Reading"));
    reading->setFixedWidth(360);
    erpdb::setReadProgress([label = QPointer<QLabel>(reading)](const QString& file, qint64 rows) {
        if (!label)
            return;
        label->setText(rows < 0 ? QString()
                                : label->fontMetrics().elidedText(
                                      QStringLiteral("%1 읽는 중… %2행").arg(QFileInfo(file).fileName()).arg(rows),
                                      Qt::ElideMiddle, label->width()));
        label->repaint();
    });
    auto* topRow = new QHBoxLayout(top);
    topRow->setContentsMargins(6, 3, 20, 3);
    topRow->addWidget(Frame_Site);
    topRow->addSpacing(10);
    topRow->addWidget(reading);
    topRow->addStretch();
    topRow->addWidget(Label_Source);
    topRow->addSpacing(6);
    topRow->addWidget(dbFrame);
    topRow->addSpacing(10);
    topRow->addWidget(helpFrame);
    topRow->addSpacing(10);
    topRow->addWidget(asFrame);

    // Second strip: the menu button and the visible tabs.
    auto* second = new QWidget(central);
    second->setFixedHeight(30);
    Btn_Menu = new QPushButton(QStringLiteral("메뉴"), second);
    Btn_Menu->setObjectName(QStringLiteral("Btn_Menu"));
    Btn_Menu->setFixedWidth(70);
    AdvTabSet1 = new TabSet(second);
    AdvTabSet1->setObjectName(QStringLiteral("AdvTabSet1"));
    AdvTabSet1->setTabsClosable(true);
    AdvTabSet1->setExpanding(false);
    AdvTabSet1->setDocumentMode(true);
    AdvTabSet1->setStyleSheet(
        QStringLiteral("QTabBar::tab { height: 26px; padding: 0 8px; } "
                       "QTabBar::tab:selected { background: rgb(236,236,0); font-weight: bold; }"));
    AdvTabSet2 = new TabSet(second);
    AdvTabSet2->setObjectName(QStringLiteral("AdvTabSet2"));
    AdvTabSet2->hide();
    auto* secondRow = new QHBoxLayout(second);
    secondRow->setContentsMargins(2, 2, 2, 0);
    secondRow->addWidget(Btn_Menu);
    secondRow->addWidget(AdvTabSet1, 1);

    Panel1 = new HostPanel(central);
    Panel1->setObjectName(QStringLiteral("Panel1"));

    // The slide-out menu panel lies over the client area.
    Panel_Menu = new QWidget(Panel1);
    Panel_Menu->setObjectName(QStringLiteral("Panel_Menu"));
    Panel_Menu->setAutoFillBackground(true);
    MenuTree1 = new QTreeWidget(Panel_Menu);
    MenuTree1->setObjectName(QStringLiteral("MenuTree1"));
    MenuTree1->setHeaderHidden(true);
    MenuTree1->setIndentation(21);
    MenuTree1->setEditTriggers(QAbstractItemView::NoEditTriggers);
    // The tree scrolls only when the user scrolls it: a current entry that moves (a click, the focus coming back after
    // a form closed) would otherwise pull the entries from under the pointer, and the second click of a double click
    // would open the neighbouring form.
    MenuTree1->setAutoScroll(false);
    MenuTree1->setStyleSheet(QStringLiteral("QTreeView { font-size: 9pt; } "
                                            "QTreeView::item { color: black; } "
                                            "QTreeView::item:selected { color: red; background: transparent; }"));
    auto* menuLayout = new QVBoxLayout(Panel_Menu);
    menuLayout->setContentsMargins(0, 0, 0, 0);
    menuLayout->addWidget(MenuTree1);
    Panel_Menu->hide();

    layout->addWidget(top);
    layout->addWidget(second);
    layout->addWidget(Panel1, 1);
    setCentralWidget(central);

    // The context menu shows only the help; "종료" acts through its shortcut, "DB접속" through its shortcut and the
    // button of the top strip.
    N1 = new QAction(QStringLiteral("종료"), this);
    N1->setShortcut(QKeySequence(Qt::ALT | Qt::Key_F4));
    db1 = new QAction(QStringLiteral("DB접속"), this);
    db1->setShortcut(QKeySequence(Qt::CTRL | Qt::SHIFT | Qt::Key_P));
    N2 = new QAction(QStringLiteral("도움말모음"), this);
    N2->setShortcut(QKeySequence(Qt::Key_F1));
    addActions({N1, db1, N2});
    setContextMenuPolicy(Qt::CustomContextMenu);
    connect(this, &QWidget::customContextMenuRequested, this, [this](const QPoint& pos) {
        QMenu menu(this);
        menu.addAction(N2);
        menu.exec(mapToGlobal(pos));
    });
    connect(N1, &QAction::triggered, this, &TERPMAIN::N1Click);
    connect(db1, &QAction::triggered, this, &TERPMAIN::db1Click);
    connect(N2, &QAction::triggered, this, &TERPMAIN::Btn_HelpClick);
    connect(Btn_Help, &QPushButton::clicked, this, &TERPMAIN::Btn_HelpClick);
    connect(dbConnectButton, &QPushButton::clicked, this, &TERPMAIN::db1Click);
    connect(Btn_AS, &QPushButton::clicked, this, &TERPMAIN::Btn_ASClick);
    connect(Btn_Menu, &QPushButton::clicked, this, &TERPMAIN::SlideOut);
    connect(Panel1, &HostPanel::backgroundClicked, this, &TERPMAIN::SlideIn);
    connect(MenuTree1, &QTreeWidget::itemExpanded, this, &TERPMAIN::MenuTree1Expanding);
    connect(MenuTree1, &QTreeWidget::itemDoubleClicked, this, &TERPMAIN::MenuTree1DblClick);
    connect(AdvTabSet1, &QTabBar::currentChanged, this, &TERPMAIN::AdvTabSet1Change);
    connect(AdvTabSet2, &QTabBar::currentChanged, this, &TERPMAIN::AdvTabSet2Change);
    connect(AdvTabSet1, &QTabBar::tabCloseRequested, this, &TERPMAIN::AdvTabSet1TabClose);
    Panel_Menu->installEventFilter(this);
    MenuTree1->installEventFilter(this);

    qApp->installEventFilter(this); // the mouse wheel over database grids
    m_noticeShown = false;
    ProgramHost_Set(this);
}

TERPMAIN::~TERPMAIN()
{
    erpdb::setReadProgress({});
    // The probe of the ERP ends within the connect time-out; its answer is dropped with the window.
    if (m_erpProbe.joinable())
        m_erpProbe.join();
    qApp->removeEventFilter(this);
    if (ProgramHost_Get() == this)
        ProgramHost_Set(nullptr);
    // Program forms live in the host panel; they go with the window.
    for (TFmProgram* form : TFmProgram::openForms())
        form->setHosted(false);
}

void TERPMAIN::showEvent(QShowEvent* event)
{
    QMainWindow::showEvent(event);
    if (!m_started) {
        m_started = true;
        Panel1->prepareBackground();
        StartupSequence(false);
    }
}

void TERPMAIN::StartupSequence(bool showLogin)
{
    LocalComputerName = QSysInfo::machineHostName().left(15);
    // Another login keeps the running session (its connections, department and site) until it has succeeded:
    // cancelling it, and then cancelling the program's close, leaves the program working as before.
    TERPSetData* dm = TERPSetData::instance();
    TERPSetData::Session previous;
    if (showLogin)
        previous = dm->takeSession();
    QString loginError;
    QString source;
    {
        // Another login offers the data source of the session first, not the first of the list.
        QStringList args = m_args;
        if (!m_source.isEmpty())
            args = {m_args.value(0), m_source};
        TFLOGIN login(args, this);
        if (showLogin && login.exec() != QDialog::Accepted) {
            dm->restoreSession(std::move(previous));
            QTimer::singleShot(0, this, &QWidget::close);
            return;
        }
        loginError = login.lastError();
        source = login.Db_Combo->currentText();
    }
    if (showLogin && !dm->ADOConnection1) {
        dm->restoreSession(std::move(previous));
        MessageBox::info(this,
                         loginError.isEmpty() ? QStringLiteral("데이타베이스에 연결되지 않았습니다.") : loginError);
        return;
    }
    if (dm->ADOConnection1) {
        m_source = source;
        CurrentDataSource = source;
        // The next start opens this data source (a second program argument still chooses another).
        if (!DataSource_SetLastUsed(source))
            qWarning().noquote() << "마지막 데이타베이스를 기억할 수 없습니다:" << IniPath;
    }
    BuMunCode.clear();
    SubsiteCd.clear();
    SubsiteNm.clear();
    qcdb::QcDatabase* db = dm->ADOConnection1;
    try {
        if (!db)
            throw qcdb::DbError(loginError.isEmpty() ? QStringLiteral("데이타베이스에 연결되지 않았습니다.")
                                                     : loginError);
        Site_Load(*db);
        showSite();
        // A database of a site's own learns who the site is when it is first opened.
        if (master::siteIdentityMissing(*db, BuMunCode, SubsiteCd))
            EditSiteIdentity(true);
        MenuTree1->clear();
        addMenuItems(nullptr, Menu_ModuleRoots(*db));
        addMenuItems(nullptr, Menu_Roots(*db));
    } catch (const qcdb::DbError& e) {
        MessageBox::info(this, e.text());
        return;
    }
    SlideOut();
    if (QTreeWidgetItem* first = MenuTree1->topLevelItem(0))
        first->setExpanded(true);
    WorkFolders_Create(QString());
    probeErp();
}

void TERPMAIN::probeErp()
{
    TERPSetData* dm = TERPSetData::instance();
    if (!dm || !dm->erpDeferred())
        return;
    QString alias;
    try {
        alias = dm->erpAliasChoice(BuMunCode, SubsiteCd);
    } catch (const qcdb::DbError&) {
        return; // the QC database could not be read: the first form that needs the ERP says what failed
    }
    if (m_erpProbe.joinable())
        m_erpProbe.join(); // the probe of an earlier login, bounded by the connect time-out
    const QString aliasFile = TERPSetData::aliasFilePath();
    m_erpProbe = std::thread([this, alias, aliasFile] {
        QString error;
        // A connection of this thread's own, closed here: the session's ERP is opened by the first form that needs it.
        if (qcdb::openAlias(qcdb::DbAliasFile(aliasFile), alias, &error))
            return;
        QMetaObject::invokeMethod(
            this, [this, alias, error] { erpProbeFailed(alias, error); }, Qt::QueuedConnection);
    });
}

void TERPMAIN::erpProbeFailed(const QString& alias, const QString& error)
{
    TERPSetData* dm = TERPSetData::instance();
    if (!dm || !dm->erpDeferred())
        return;
    QString text =
        QStringLiteral("ERP 데이타베이스에 접속할 수 없습니다. DBALIAS.ini의 %1 설정을 확인하세요.").arg(alias);
    if (!error.trimmed().isEmpty())
        text += u'\n' + error.trimmed();
    MessageBox::info(this, text);
}

void TERPMAIN::addMenuItems(QTreeWidgetItem* parent, const QList<MenuEntry>& entries)
{
    for (const MenuEntry& entry : entries) {
        auto* item = new MenuItem(entry);
        if (parent)
            parent->addChild(item);
        else
            MenuTree1->addTopLevelItem(item);
    }
}

void TERPMAIN::MenuTree1Expanding(QTreeWidgetItem* item)
{
    auto* menuItem = dynamic_cast<MenuItem*>(item);
    qcdb::QcDatabase* db = TERPSetData::instance()->ADOConnection1;
    if (!menuItem || !db)
        return;
    MenuTree1->setCurrentItem(item);
    qDeleteAll(item->takeChildren());
    try {
        addMenuItems(item, Menu_Children(*db, menuItem->node));
    } catch (const qcdb::DbError& e) {
        MessageBox::info(this, e.text());
    }
}

void TERPMAIN::MenuTree1DblClick(QTreeWidgetItem* item)
{
    if (auto* menuItem = dynamic_cast<MenuItem*>(item))
        OpenProgram(menuItem->node, item->text(0));
}

bool TERPMAIN::MenuNode_IsExit(const TNodeMenu& node)
{
    if (node.EXEID.trimmed() != QStringLiteral("EXIT"))
        return false;
    QTimer::singleShot(0, this, &QWidget::close);
    return true;
}

bool TERPMAIN::erpLinkIsSql()
{
    qcdb::QcDatabase* db = TERPSetData::instance()->ADOConnection1;
    try {
        return db && SiteConfig_GetOn(*db, BuMunCode, SubsiteCd, QString(), QStringLiteral("출하데이타연동"),
                                      QString()) == QStringLiteral("SQL");
    } catch (const qcdb::DbError&) {
        return false;
    }
}

bool TERPMAIN::OpenProgram(const TNodeMenu& node, const QString& nodeCaption)
{
    if (MenuNode_IsExit(node))
        return false;
    const QString progCd = node.PROG_CD.trimmed();
    if (progCd.isEmpty())
        return false;
    if (BuMunCode.trimmed().isEmpty()) {
        MessageBox::info(this, QStringLiteral("부문 미등록!"));
        return false;
    }
    if (SubsiteCd.trimmed().isEmpty()) {
        MessageBox::info(this, QStringLiteral("사업장 미등록!"));
        return false;
    }
    if (AdvTabSet1->Tag != 1) {
        bool mayLeave = true;
        if (TFmProgram* current = currentForm())
            current->guarded([&] { mayLeave = current->MyFormCanClose(); });
        if (!mayLeave)
            return false;
    }
    if (ProgramForm_Find(node.PROG_CD, node.MODULE_CD)) {
        SlideIn();
        return true;
    }
    if (Program_NeedsErpLink(progCd) && !erpLinkIsSql()) {
        MessageBox::info(this, QStringLiteral("Tarvo ERP 시스템만 지원됩니다. 관리자에게 문의 바랍니다."));
        return false;
    }
    // The form is created before its tabs, so that an id without a form leaves no empty tab pair behind.
    const QString className = Program_FormClass(progCd);
    TFmProgram* form = nullptr;
    try {
        form = className.isEmpty() ? nullptr : ProgramForms_Create(className);
    } catch (const qcdb::DbError& e) {
        MessageBox::info(this, e.text());
        return false;
    }
    if (!form) {
        MessageBox::info(this, QStringLiteral("아직 사용할 수 없는 프로그램입니다.\n(프로그램: %1)").arg(progCd));
        return false;
    }
    const QString caption =
        (node.PRODUCT_NM + " " + (node.TABMENU_NM.isEmpty() ? nodeCaption : node.TABMENU_NM)).trimmed();
    AdvTabSet2->Tag = 100;
    addTabPair(node.PROG_CD + "<" + node.MODULE_CD + ">", caption);
    ProgramForm_Embed(form, node, nodeCaption);
    AdvTabSet2->Tag = 0;
    SlideIn();
    return true;
}

void TERPMAIN::addTabPair(const QString& key, const QString& caption)
{
    AdvTabSet2->setCurrentIndex(AdvTabSet2->addTab(key));
    AdvTabSet1->setCurrentIndex(AdvTabSet1->addTab(caption));
}

void TERPMAIN::ProgramForm_Embed(TFmProgram* form, const TNodeMenu& node, const QString& nodeCaption)
{
    form->MyBuMunCode = BuMunCode;
    form->MyProgramId = node.PROG_CD;
    form->MyProgCd = node.PROG_CD;
    form->MyTitle = node.PRODUCT_NM + " " + nodeCaption;
    form->MyModuleCd = node.MODULE_CD;
    form->MySubsiteCd = SubsiteCd;
    form->MySubsiteNm = SubsiteNm;
    form->MyProductCd = node.PRODUCT_CD;
    form->MyCallProgramId.clear();
    form->MyExeId = node.EXEID;
    embed(form);
}

void TERPMAIN::embed(TFmProgram* form)
{
    form->setParent(Panel1, Qt::Widget);
    Panel1->place(form);
    form->setHosted(true);
    showAlone(form);
    form->setFocus();
}

void TERPMAIN::showAlone(TFmProgram* form)
{
    // Only the current tab's form is shown: a form left visible below would show through every gap of the one above.
    form->show();
    form->raise();
    for (TFmProgram* other : TFmProgram::openForms())
        if (other != form && other->isHosted())
            other->hide();
    if (Panel_Menu->isVisible())
        Panel_Menu->raise();
}

bool TERPMAIN::hostForm(TFmProgram* form, const QString& caption)
{
    AdvTabSet2->Tag = 100;
    addTabPair(form->key(), caption);
    embed(form);
    AdvTabSet2->Tag = 0;
    return true;
}

TFmProgram* TERPMAIN::createForm(const QString& className)
{
    return ProgramForms_Create(className);
}

int TERPMAIN::keyTabIndex(const QString& key) const
{
    for (int i = 0; i < AdvTabSet2->count(); ++i)
        if (AdvTabSet2->tabText(i) == key)
            return i;
    return -1;
}

TFmProgram* TERPMAIN::formOfKeyTab(int index) const
{
    if (index < 0 || index >= AdvTabSet2->count())
        return nullptr;
    const QString key = AdvTabSet2->tabText(index);
    for (TFmProgram* form : TFmProgram::openForms())
        if (form->key() == key)
            return form;
    return nullptr;
}

TFmProgram* TERPMAIN::currentForm() const
{
    return formOfKeyTab(AdvTabSet2->currentIndex());
}

TFmProgram* TERPMAIN::ProgramForm_Find(const QString& programId, const QString& moduleCd)
{
    TFmProgram* form = TFmProgram::findOpen(programId, moduleCd);
    if (form)
        activateForm(form);
    return form;
}

void TERPMAIN::activateForm(TFmProgram* form)
{
    showAlone(form);
    const int index = keyTabIndex(form->key());
    if (index < 0)
        return;
    AdvTabSet2->setCurrentIndex(index);
    // The key tab is current already: the visible tab only follows it.
    const int tag = AdvTabSet1->Tag;
    AdvTabSet1->Tag = 1;
    AdvTabSet1->setCurrentIndex(index);
    AdvTabSet1->Tag = tag;
}

void TERPMAIN::AdvTabSet1Change(int index)
{
    if (m_reverting || AdvTabSet1->Tag == 1)
        return;
    bool mayLeave = true;
    if (TFmProgram* current = currentForm())
        current->guarded([&] { mayLeave = current->MyFormCanClose(); });
    if (!mayLeave) {
        // Refused: the visible tab stays where the key tab is.
        m_reverting = true;
        AdvTabSet1->setCurrentIndex(AdvTabSet2->currentIndex());
        m_reverting = false;
        return;
    }
    AdvTabSet2->setCurrentIndex(index);
}

void TERPMAIN::AdvTabSet2Change(int index)
{
    for (TFmProgram* form : TFmProgram::openForms())
        form->guarded([form] { form->MyFormNotvisible(); });
    if (AdvTabSet2->Tag == 100)
        return;
    if (TFmProgram* form = formOfKeyTab(index)) {
        showAlone(form);
        form->setFocus();
        form->guarded([form] { form->MyFormCurrenDataLoad(); });
    }
}

void TERPMAIN::AdvTabSet1TabClose(int index)
{
    AdvTabSet1->Tag = 1;
    QPointer<TFmProgram> form = formOfKeyTab(index);
    if (!form) {
        const QSignalBlocker b1(AdvTabSet1), b2(AdvTabSet2);
        AdvTabSet1->removeTab(index);
        AdvTabSet2->removeTab(index);
        AdvTabSet1->Tag = 0;
        return;
    }
    if (!form->close() && form && form->Hint == QStringLiteral("종료못함")) {
        showAlone(form);
        const int at = keyTabIndex(form->key());
        const QSignalBlocker b2(AdvTabSet2);
        AdvTabSet2->setCurrentIndex(at);
        AdvTabSet1->setCurrentIndex(at);
    }
    AdvTabSet1->Tag = 0;
}

void TERPMAIN::removeFormTabs(TFmProgram* form)
{
    // The menu stays where the user left it while the forms' tabs change below it.
    const int menuScroll = MenuTree1->verticalScrollBar()->value();
    const auto keepMenu = qScopeGuard([this, menuScroll] { MenuTree1->verticalScrollBar()->setValue(menuScroll); });
    AdvTabSet1->Tag = 1;
    const int index = keyTabIndex(form->key());
    if (index >= 0) {
        const QSignalBlocker b1(AdvTabSet1), b2(AdvTabSet2);
        AdvTabSet1->removeTab(index);
        AdvTabSet2->removeTab(index);
    }
    AdvTabSet1->Tag = 0;
    // One tab back and forward again, so that the tab now current is shown through the tab-change handling.
    const int count = AdvTabSet1->count();
    if (count >= 2 && !m_closing) {
        const int current = AdvTabSet1->currentIndex();
        AdvTabSet1->setCurrentIndex((current + count - 1) % count);
        AdvTabSet1->setCurrentIndex(current);
    }
    // A single tab left has no neighbour to pass through: its form is shown here.
    if (TFmProgram* next = currentForm(); next && next != form && !m_closing)
        showAlone(next);
}

void TERPMAIN::N1Click()
{
    if (AdvTabSet1->currentIndex() >= 0)
        AdvTabSet1TabClose(AdvTabSet1->currentIndex());
    else
        close();
}

void TERPMAIN::db1Click()
{
    // A form left open would go on showing, and saving into, the database it was opened on while the window shows
    // another: every form closes first, each asking about its unsaved changes, and a form kept open keeps the login
    // from being shown.
    if (!closeAllForms())
        return;
    StartupSequence(true);
}

bool TERPMAIN::closeAllForms()
{
    QList<QPointer<TFmProgram>> forms;
    for (TFmProgram* form : TFmProgram::openForms())
        forms << form;
    m_closing = true; // no tab switching (and no reloads) between the forms' closes
    for (const QPointer<TFmProgram>& form : forms) {
        if (form && !form->close()) {
            m_closing = false;
            if (form && form->isHosted())
                activateForm(form);
            return false;
        }
    }
    m_closing = false;
    return true;
}

void TERPMAIN::Btn_HelpClick()
{
    TFmProgram* help = ProgramForms_Create(QStringLiteral("TFB_PVXHELP"));
    if (!help) {
        MessageBox::info(this, QStringLiteral("아직 사용할 수 없는 프로그램입니다.\n(프로그램: QB_PVXHELP)"));
        return;
    }
    help->setParent(this, Qt::Dialog);
    help->exec();
    delete help;
}

void TERPMAIN::Btn_ASClick()
{
    // The remote-support tool is a Windows program beside the executable; say so when it cannot be started.
    const QString tool = QCoreApplication::applicationDirPath() + QStringLiteral("/NAVREMOTE.EXE");
    if (!QFileInfo::exists(tool) || !QProcess::startDetached(tool, {}))
        MessageBox::info(this, QStringLiteral("원격지원 프로그램(NAVREMOTE.EXE)이 설치되어 있지 않습니다.\n") +
                                   QDir::toNativeSeparators(tool));
}

void TERPMAIN::SlideOut()
{
    Panel_Menu->setGeometry(0, 0, MenuWidth, Panel1->height());
    Panel_Menu->show();
    Panel_Menu->raise();
}

void TERPMAIN::SlideIn()
{
    Panel_Menu->hide();
}

bool TERPMAIN::isMenuOut() const
{
    return !Panel_Menu->isHidden();
}

void TERPMAIN::changeEvent(QEvent* event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::ActivationChange && isActiveWindow() && !m_noticeShown)
        QTimer::singleShot(0, this, &TERPMAIN::FormActivate);
}

void TERPMAIN::FormActivate()
{
    if (m_noticeShown || !isActiveWindow())
        return;
    if (!Notice_ShouldShow(Notice_IniFileName(), UpdateNotes_FileName(), QDate::currentDate()))
        return;
    m_noticeShown = true;
    TFQCNOTICE notice(this);
    notice.exec();
}

void TERPMAIN::closeEvent(QCloseEvent* event)
{
    // Each open form gets its chance to save or to refuse, so that closing the program loses no unsaved record.
    if (!closeAllForms()) {
        event->ignore();
        return;
    }
    m_closing = true;
    Exit_Cleanup();
    event->accept();
}

void TERPMAIN::showSite()
{
    Label_Site->setText(SubsiteNm.isEmpty() ? QStringLiteral("사업장 정보 없음 (눌러서 입력)")
                                            : SubsiteNm + " (TEL:" + SubsiteTel + ")");
    Frame_Site->setFixedWidth(Label_Site->sizeHint().width() + 30);
    Label_Source->setText(m_source.isEmpty() ? QString() : QStringLiteral("데이타: ") + m_source);
    setWindowTitle(m_source.isEmpty() ? ProductTitle : ProductTitle + QStringLiteral(" - ") + m_source);
}

void TERPMAIN::EditSiteIdentity(bool firstOpen)
{
    qcdb::QcDatabase* db = TERPSetData::instance()->ADOConnection1;
    if (!db || BuMunCode.isEmpty()) {
        MessageBox::info(this, QStringLiteral("데이타베이스에 접속되어 있지 않습니다."));
        return;
    }
    if (!SiteIdentityDialog::ask(*db, BuMunCode, SubsiteCd, firstOpen, this))
        return;
    try {
        Site_Load(*db);
    } catch (const qcdb::DbError& e) {
        MessageBox::info(this, e.text());
    }
    showSite();
}

bool TERPMAIN::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == Label_Site && event->type() == QEvent::MouseButtonRelease &&
        static_cast<QMouseEvent*>(event)->button() == Qt::LeftButton) {
        EditSiteIdentity(false);
        return true;
    }
    if (event->type() == QEvent::Wheel) {
        // A database grid answers the wheel by moving its current row as the arrow keys do.
        auto* view = watched->parent() ? qobject_cast<QAbstractItemView*>(watched->parent()) : nullptr;
        if (view && view->viewport() == watched && view->property("dbGrid").toBool()) {
            const int delta = static_cast<QWheelEvent*>(event)->angleDelta().y();
            if (delta != 0) {
                const Qt::Key key = delta > 0 ? Qt::Key_Up : Qt::Key_Down;
                QApplication::postEvent(view, new QKeyEvent(QEvent::KeyPress, key, Qt::NoModifier));
                QApplication::postEvent(view, new QKeyEvent(QEvent::KeyRelease, key, Qt::NoModifier));
                view->viewport()->update();
            }
        }
    } else if (event->type() == QEvent::Leave && (watched == Panel_Menu || watched == MenuTree1)) {
        if (!Panel_Menu->rect().contains(Panel_Menu->mapFromGlobal(QCursor::pos())))
            SlideIn();
    }
    return QMainWindow::eventFilter(watched, event);
}
