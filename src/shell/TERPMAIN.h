#pragma once

#include "framework/TFmProgram.h"
#include "shell/core/MenuTree.h"

#include <QImage>
#include <QMainWindow>
#include <QStringList>
#include <QTabBar>
#include <QTreeWidgetItem>

#include <future>
#include <thread>

class QAction;
class QFrame;
class QLabel;
class QPushButton;
class QTreeWidget;

// The product title: the main window's caption and the title on its background.
inline const QString ProductTitle = QStringLiteral("레미콘 품질관리 시스템");

// A tab set with the marker the tab protocol uses (100 while a tab pair is added, 1 while a tab is closed).
class TabSet : public QTabBar
{
    Q_OBJECT
public:
    using QTabBar::QTabBar;
    int Tag = 0;
};

// A node of the menu tree; it owns its record.
class MenuItem : public QTreeWidgetItem
{
public:
    MenuItem(const MenuEntry& entry);
    TNodeMenu node;
};

// The client area that hosts the program forms; its background shows the product title.
class HostPanel : public QWidget
{
    Q_OBJECT
public:
    using QWidget::QWidget;
    // A hosted form fills the panel, but never below its own minimum size: squeezed below it, its layouts would draw
    // its widgets over one another (labels under a grid, the record list under its tab). What does not fit is cut at
    // the panel's edge. The form is placed again whenever its layout asks for another size (the list slid out).
    void place(QWidget* form);
    // The background of the panel's present size drawn on a thread of its own, while the start logs in; the first
    // paint copies it instead of drawing it (a third of the first frame's work, with the title's fonts).
    void prepareBackground();

signals:
    void backgroundClicked();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;
    void paintEvent(QPaintEvent* event) override;
    void resizeEvent(QResizeEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;

private:
    std::future<QImage> m_prepared;
};

// The main window: site, menu tree and the program forms hosted as tab pairs.
class TERPMAIN : public QMainWindow, public ProgramHost
{
    Q_OBJECT
public:
    // programArgs: the command line without the program name.
    explicit TERPMAIN(const QStringList& programArgs, QWidget* parent = nullptr);
    ~TERPMAIN() override;

    QFrame* Frame_Site = nullptr;
    QLabel* Label_Site = nullptr;
    QLabel* Label_Source = nullptr; // the data source of the session, always in sight
    QPushButton* Btn_Help = nullptr;
    QPushButton* Btn_AS = nullptr;
    QPushButton* Btn_Menu = nullptr;
    QPushButton* dbConnectButton = nullptr; // "DB접속" where a user finds it; the shortcut stays
    TabSet* AdvTabSet1 = nullptr;           // visible tabs with close buttons
    TabSet* AdvTabSet2 = nullptr;           // hidden key tabs: MyProgramId + "<" + MyModuleCd + ">"
    QWidget* Panel_Menu = nullptr;
    QTreeWidget* MenuTree1 = nullptr;
    HostPanel* Panel1 = nullptr;
    QAction* N1 = nullptr;  // 종료
    QAction* db1 = nullptr; // DB접속
    QAction* N2 = nullptr;  // 도움말모음

    // Login, department and site, menu tree. With showLogin the login dialog is shown ("DB접속").
    void StartupSequence(bool showLogin);
    void MenuTree1Expanding(QTreeWidgetItem* item);
    void MenuTree1DblClick(QTreeWidgetItem* item);
    // Opens (or brings forward) the program form of a menu node; true when a form is current afterwards.
    bool OpenProgram(const TNodeMenu& node, const QString& nodeCaption);
    void ProgramForm_Embed(TFmProgram* form, const TNodeMenu& node, const QString& nodeCaption);
    TFmProgram* ProgramForm_Find(const QString& programId, const QString& moduleCd);
    bool MenuNode_IsExit(const TNodeMenu& node);

    void AdvTabSet1Change(int index);
    void AdvTabSet2Change(int index);
    void AdvTabSet1TabClose(int index);

    void N1Click();
    void db1Click();
    void Btn_HelpClick();
    void Btn_ASClick();

    // Asks for the site's name, address and telephone (firstOpen: a new database's first open) and shows what was
    // saved.
    void EditSiteIdentity(bool firstOpen);

    void SlideOut();
    void SlideIn();
    bool isMenuOut() const;

    // The open program form behind the key tab at index; nullptr when none.
    TFmProgram* formOfKeyTab(int index) const;
    TFmProgram* currentForm() const;

    // ProgramHost
    void removeFormTabs(TFmProgram* form) override;
    void activateForm(TFmProgram* form) override;
    bool hostForm(TFmProgram* form, const QString& caption) override;
    TFmProgram* createForm(const QString& className) override;

protected:
    void showEvent(QShowEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void changeEvent(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void FormActivate();
    // Closes every open program form, each with its own unsaved-changes question; false when one stays open.
    bool closeAllForms();
    void addTabPair(const QString& key, const QString& caption);
    void embed(TFmProgram* form);
    // Shows the form in the host panel and hides every other hosted form.
    void showAlone(TFmProgram* form);
    int keyTabIndex(const QString& key) const;
    void addMenuItems(QTreeWidgetItem* parent, const QList<MenuEntry>& entries);
    bool erpLinkIsSql();
    // An ERP left for its first use is tried on a thread of its own once the window is up; the user is told once when
    // it cannot be reached (unless a form has tried it since and said so itself).
    void probeErp();
    void erpProbeFailed(const QString& alias, const QString& error);
    // The site strip and the data source label from the run-time state.
    void showSite();

    QStringList m_args;
    QString m_source; // the data source of the session, as its list names it (empty before the first login)
    bool m_started = false;
    bool m_noticeShown = false;
    bool m_reverting = false;
    bool m_closing = false;
    std::thread m_erpProbe;
};
