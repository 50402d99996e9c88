// Start-up time of the whole program, of its first database open and of its first form, as a user sees them on an X
// display: a child process runs the real start (lock, token, data module, first-start database, login, site, menu tree,
// main window shown) on an X server of the bench's own (Xvfb), and, for the form cases, then opens the fine-aggregate
// density test from the menu tree as a user does (a double click on its menu item). The clock stops at the first
// complete frame: the X server's damage events (the DAMAGE extension, on the root window, so every window of the child
// counts) are followed until the screen has been still for kSettleMs, and the figure ends at the last change before
// that stillness. Start: from spawn to that frame. Form: from the double click (the child's monotonic clock, which the
// bench shares) to that frame; the form painted in the child's own events (its first Paint handled) is kept beside it
// as the counter inprocess_ms. The first-open case times `QcDatabase::open` of the QC database as the first one of a
// fresh process (SQLite; on PostgreSQL too when QC_TEST_PG names a server).
//
// Why damage and not a grab of the screen until it is stable: the server reports each drawing as it does it, so the
// time of the last change is the server's, not that of the next grab, and nothing of the bench competes with the child
// for the server. A change of the screen after kSettleMs of stillness would not be counted; the program draws nothing
// on its own once shown (no caret blinks in the main window), and a start's stages are tens of milliseconds apart.
// QC_BENCH_TRACE set: the screen's changes and the child's events of a frame written to stderr as they come.
#include "BenchRun.h"
#include "framework/TFmProgram.h"
#include "qcdb/core/QcDatabase.h"
#include "shell/ShellMain.h"
#include "shell/TERPMAIN.h"

#include <QApplication>
#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QSocketNotifier>
#include <QTemporaryDir>
#include <QTreeWidget>
#include <benchmark/benchmark.h>
#include <xcb/damage.h>
#include <xcb/xcb.h>

#include <algorithm>
#include <chrono>
#include <csignal>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <memory>
#include <optional>
#include <poll.h>
#include <string>
#include <sys/resource.h>
#include <sys/wait.h>
#include <unistd.h>
#include <vector>

namespace {

std::string g_self;

constexpr const char* kFormProgram = "QCA_0002_01";
constexpr int kRepeatOpens = 5;
// The stillness after which the screen counts as settled.
constexpr int kSettleMs = 300;
// The longest a start or an open may take before the case fails.
constexpr int kGiveUpMs = 20000;
// The child's command and answer pipes, at these descriptors in the child.
constexpr int kCommandFd = 3;
constexpr int kAnswerFd = 4;

using Clock = std::chrono::steady_clock;

double msBetween(Clock::time_point a, Clock::time_point b)
{
    return std::chrono::duration<double, std::milli>(b - a).count();
}

// The bench's own X server (Xvfb on a display it chose itself) and a connection watching every change of its screen.
class XScreen
{
public:
    static XScreen* instance(std::string* error)
    {
        static std::unique_ptr<XScreen> screen;
        static std::string failed;
        if (!screen && failed.empty()) {
            auto s = std::make_unique<XScreen>();
            if (s->start(&failed))
                screen = std::move(s);
        }
        *error = failed;
        return screen.get();
    }

    ~XScreen()
    {
        if (m_conn)
            xcb_disconnect(m_conn);
        if (m_server > 0) {
            ::kill(m_server, SIGTERM);
            ::waitpid(m_server, nullptr, 0);
        }
    }

    const std::string& display() const { return m_display; }

    // The changes of the screen until it has been still for kSettleMs: the time of the last one, or nullopt when
    // nothing changed within kGiveUpMs or the child (pid, when given) ended first. mapped takes the time of the first
    // window mapped, when asked.
    std::optional<Clock::time_point> settled(pid_t child, Clock::time_point* mapped = nullptr)
    {
        std::optional<Clock::time_point> last;
        const Clock::time_point begun = Clock::now();
        for (;;) {
            while (xcb_generic_event_t* event = xcb_poll_for_event(m_conn)) {
                const uint8_t type = event->response_type & 0x7f;
                const Clock::time_point at = Clock::now();
                if (type == m_damageEvent + XCB_DAMAGE_NOTIFY) {
                    last = at;
                    if (m_trace) {
                        const auto* d = reinterpret_cast<const xcb_damage_notify_event_t*>(event);
                        fprintf(stderr, "damage %.1f ms %dx%d+%d+%d\n", msBetween(Clock::time_point{}, at),
                                d->area.width, d->area.height, d->area.x, d->area.y);
                    }
                } else if (type == XCB_MAP_NOTIFY) {
                    if (m_trace)
                        fprintf(stderr, "map %.1f ms\n", msBetween(Clock::time_point{}, at));
                    if (mapped && !m_seenMap)
                        *mapped = at;
                    m_seenMap = true;
                }
                free(event);
            }
            if (xcb_connection_has_error(m_conn))
                return std::nullopt;
            const Clock::time_point now = Clock::now();
            if (last && msBetween(*last, now) >= kSettleMs)
                return last;
            if (msBetween(begun, now) > kGiveUpMs)
                return std::nullopt;
            if (child > 0 && ::waitpid(child, nullptr, WNOHANG) == child)
                return std::nullopt;
            pollfd fd{xcb_get_file_descriptor(m_conn), POLLIN, 0};
            const int wait = last ? std::max(1, kSettleMs - int(msBetween(*last, now))) : 50;
            ::poll(&fd, 1, wait);
        }
    }

    // Forgets the changes so far (those of a child that ended) and watches for the next window mapped.
    void drain()
    {
        xcb_aux_sync();
        while (xcb_generic_event_t* event = xcb_poll_for_event(m_conn))
            free(event);
        m_seenMap = false;
    }

private:
    void xcb_aux_sync() { free(xcb_get_input_focus_reply(m_conn, xcb_get_input_focus(m_conn), nullptr)); }

    bool start(std::string* error)
    {
        int fds[2];
        if (::pipe(fds) != 0) {
            *error = "no pipe for the X server";
            return false;
        }
        m_server = ::fork();
        if (m_server == 0) {
            ::close(fds[0]);
            const std::string displayFd = std::to_string(fds[1]);
            // The size of a plant's office screen; no access control, no listening on the network.
            ::execlp("Xvfb", "Xvfb", "-displayfd", displayFd.c_str(), "-screen", "0", "1920x1080x24", "-nolisten",
                     "tcp", "-ac", "-noreset", static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(fds[1]);
        std::string number;
        char c = 0;
        pollfd pfd{fds[0], POLLIN, 0};
        while (::poll(&pfd, 1, 10000) > 0 && ::read(fds[0], &c, 1) == 1 && c != '\n')
            number += c;
        ::close(fds[0]);
        if (number.empty()) {
            *error = "Xvfb did not start (package xvfb)";
            return false;
        }
        m_display = ":" + number;
        m_conn = xcb_connect(m_display.c_str(), nullptr);
        if (xcb_connection_has_error(m_conn)) {
            *error = "no connection to Xvfb on " + m_display;
            return false;
        }
        const xcb_query_extension_reply_t* damage = xcb_get_extension_data(m_conn, &xcb_damage_id);
        if (!damage || !damage->present) {
            *error = "the X server has no DAMAGE extension";
            return false;
        }
        m_damageEvent = damage->first_event;
        free(xcb_damage_query_version_reply(m_conn, xcb_damage_query_version(m_conn, 1, 1), nullptr));
        const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(m_conn)).data->root;
        const uint32_t mask = XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY;
        xcb_change_window_attributes(m_conn, root, XCB_CW_EVENT_MASK, &mask);
        // Every drawing on the screen, a rectangle at a time.
        xcb_damage_create(m_conn, xcb_generate_id(m_conn), root, XCB_DAMAGE_REPORT_LEVEL_RAW_RECTANGLES);
        xcb_aux_sync();
        return true;
    }

    pid_t m_server = -1;
    std::string m_display;
    xcb_connection_t* m_conn = nullptr;
    uint8_t m_damageEvent = 0;
    bool m_seenMap = false;
    const bool m_trace = std::getenv("QC_BENCH_TRACE") != nullptr;
};

// A child running the program on the bench's X server, told what to do through a pipe and answering through another.
class Child
{
public:
    Child(XScreen& screen, const std::string& home, bool forms) : m_screen(screen)
    {
        int command[2], answer[2];
        if (::pipe(command) != 0 || ::pipe(answer) != 0)
            return;
        m_screen.drain();
        m_spawned = Clock::now();
        m_pid = ::fork();
        if (m_pid == 0) {
            ::dup2(command[0], kCommandFd);
            ::dup2(answer[1], kAnswerFd);
            for (const int fd : {command[0], command[1], answer[0], answer[1]})
                if (fd != kCommandFd && fd != kAnswerFd)
                    ::close(fd);
            ::setenv("QC_HOME", home.c_str(), 1);
            ::setenv("QT_QPA_PLATFORM", "xcb", 1);
            ::setenv("DISPLAY", screen.display().c_str(), 1);
            const std::string lock = "bench-startup-" + std::to_string(::getppid());
            ::execl(g_self.c_str(), g_self.c_str(), forms ? "--child-form" : "--child", lock.c_str(),
                    static_cast<char*>(nullptr));
            ::_exit(127);
        }
        ::close(command[0]);
        ::close(answer[1]);
        m_command = command[1];
        m_answer = answer[0];
    }

    ~Child()
    {
        if (m_pid > 0 && !m_ended) {
            tell('q');
            const Clock::time_point asked = Clock::now();
            // Ended, or already reaped while the screen was watched (waitpid then finds no such child).
            for (pid_t r = 0; (r = ::waitpid(m_pid, nullptr, WNOHANG)) == 0;) {
                if (msBetween(asked, Clock::now()) > 10000) {
                    ::kill(m_pid, SIGKILL);
                    ::waitpid(m_pid, nullptr, 0);
                    break;
                }
                ::usleep(5000);
            }
        }
        for (const int fd : {m_command, m_answer})
            if (fd >= 0)
                ::close(fd);
    }

    // The start to its first complete frame in milliseconds; -1 when it did not come.
    double startMs(double* mappedMs = nullptr)
    {
        Clock::time_point mapped = m_spawned;
        const auto frame = m_screen.settled(m_pid, &mapped);
        if (!frame)
            return -1;
        if (mappedMs)
            *mappedMs = msBetween(m_spawned, mapped);
        return msBetween(m_spawned, *frame);
    }

    // The form opened from the menu: from the double click to the first complete frame, and the child's own time to
    // its first paint; false when it did not open.
    bool openForm(double* screenMs, double* inProcessMs)
    {
        tell('o');
        const std::string answer = read();
        long long clickNs = 0;
        double painted = 0;
        if (std::sscanf(answer.c_str(), "opened %lld %lf", &clickNs, &painted) != 2)
            return false;
        const auto frame = m_screen.settled(m_pid);
        if (!frame)
            return false;
        const Clock::time_point click{std::chrono::nanoseconds(clickNs)};
        *screenMs = msBetween(click, *frame);
        *inProcessMs = painted;
        return true;
    }

    // The form's tab closed, the screen settled again.
    bool closeForm()
    {
        tell('c');
        return read() == "closed" && m_screen.settled(m_pid).has_value();
    }

private:
    void tell(char c)
    {
        if (m_command >= 0 && ::write(m_command, &c, 1) != 1)
            m_ended = true;
    }

    // One line of the child's answer; empty when it ended or said nothing within kGiveUpMs.
    std::string read()
    {
        std::string line;
        char c = 0;
        pollfd fd{m_answer, POLLIN, 0};
        while (::poll(&fd, 1, kGiveUpMs) > 0 && ::read(m_answer, &c, 1) == 1 && c != '\n')
            line += c;
        return line;
    }

    XScreen& m_screen;
    pid_t m_pid = -1;
    int m_command = -1;
    int m_answer = -1;
    bool m_ended = false;
    Clock::time_point m_spawned;
};

XScreen* screenOr(benchmark::State& state)
{
    std::string error;
    XScreen* screen = XScreen::instance(&error);
    if (!screen)
        state.SkipWithError(error.c_str());
    return screen;
}

// Runs one child on the offscreen platform for the first database open: the time of the open alone in milliseconds,
// -1 when it failed.
double runOpenChild(const std::string& home, const std::string& connection)
{
    const std::string report = home + "-open-time.txt";
    std::remove(report.c_str());
    const pid_t pid = ::fork();
    if (pid == 0) {
        ::setenv("QC_HOME", home.c_str(), 1);
        ::setenv("QT_QPA_PLATFORM", "offscreen", 1);
        ::execl(g_self.c_str(), g_self.c_str(), "--child-open", connection.c_str(), report.c_str(),
                static_cast<char*>(nullptr));
        ::_exit(127);
    }
    int status = 0;
    ::waitpid(pid, &status, 0);
    if (!WIFEXITED(status) || WEXITSTATUS(status) != 0)
        return -1;
    QFile f(QString::fromStdString(report));
    bool ok = false;
    const double ms = f.open(QIODevice::ReadOnly) ? f.readAll().trimmed().toDouble(&ok) : 0;
    return ok ? ms : -1;
}

// The program started once in home (its first start makes the database there); false when it did not show.
bool startOnce(XScreen& screen, const std::string& home)
{
    Child child(screen, home, false);
    return child.startMs() >= 0;
}

void timeStarts(benchmark::State& state, bool firstStart)
{
    XScreen* screen = screenOr(state);
    if (!screen)
        return;
    QTemporaryDir base;
    int serial = 0;
    const std::string warmHome = base.path().toStdString() + "/warm";
    if (!firstStart && !startOnce(*screen, warmHome)) { // creates the database once
        state.SkipWithError("the program did not start");
        return;
    }
    double mapped = 0;
    for (auto _ : state) {
        const std::string home =
            firstStart ? base.path().toStdString() + "/first" + std::to_string(++serial) : warmHome;
        Child child(*screen, home, false);
        double mappedMs = 0;
        const double ms = child.startMs(&mappedMs);
        if (ms < 0) {
            state.SkipWithError("the program's window did not settle");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
        mapped += mappedMs;
    }
    state.counters["mapped_ms"] = mapped / double(state.iterations());
}

// first: the first open of a child; otherwise the median of kRepeatOpens opens after it, each after the form was
// closed.
void timeFormOpens(benchmark::State& state, bool first)
{
    XScreen* screen = screenOr(state);
    if (!screen)
        return;
    QTemporaryDir base;
    const std::string home = base.path().toStdString() + "/warm";
    if (!startOnce(*screen, home)) {
        state.SkipWithError("the program did not start");
        return;
    }
    double inProcess = 0;
    for (auto _ : state) {
        Child child(*screen, home, true);
        if (child.startMs() < 0) {
            state.SkipWithError("the program's window did not settle");
            return;
        }
        std::vector<double> seen, painted;
        for (int n = 0; n < (first ? 1 : 1 + kRepeatOpens); ++n) {
            double screenMs = 0, inProcessMs = 0;
            if (!child.openForm(&screenMs, &inProcessMs) || !child.closeForm()) {
                state.SkipWithError("the form did not open and close");
                return;
            }
            seen.push_back(screenMs);
            painted.push_back(inProcessMs);
        }
        if (!first) { // the repeats only
            seen.erase(seen.begin());
            painted.erase(painted.begin());
        }
        const auto median = [](std::vector<double> v) {
            std::nth_element(v.begin(), v.begin() + v.size() / 2, v.end());
            return v[v.size() / 2];
        };
        state.SetIterationTime(median(seen) / 1000.0);
        inProcess += median(painted);
    }
    state.counters["inprocess_ms"] = inProcess / double(state.iterations());
}

// The first open of a process of the QC database the program's first start made (SQLite), or of the test server's.
void timeFirstOpens(benchmark::State& state, const std::string& backend)
{
    XScreen* screen = screenOr(state);
    if (!screen)
        return;
    QTemporaryDir base;
    const std::string home = base.path().toStdString() + "/warm";
    if (!startOnce(*screen, home)) {
        state.SkipWithError("the program did not start");
        return;
    }
    const char* pg = std::getenv("QC_TEST_PG");
    const std::string connection =
        backend == "PostgreSQL" ? std::string(pg ? pg : "") : "Provider=SQLite;Data Source=" + home + "/DATA/QC.db";
    // A PostgreSQL server starts a backend process of its own for every connection (about 24 ms on an idle machine,
    // measured call by call); the client's own part is held to SQLite's 20 ms beside it.
    benchmain::setGoalMs(state, backend == "PostgreSQL" ? 30 : 20);
    for (auto _ : state) {
        const double ms = runOpenChild(home, connection);
        if (ms < 0) {
            state.SkipWithError("the database did not open");
            return;
        }
        state.SetIterationTime(ms / 1000.0);
    }
}

void BM_StartToMainWindow_ExistingDatabase(benchmark::State& state)
{
    benchmain::setGoalMs(state, 200);
    timeStarts(state, false);
}

void BM_StartToMainWindow_FirstStartCreatesDatabase(benchmark::State& state)
{
    timeStarts(state, true);
}

void BM_FirstFormOpenPainted(benchmark::State& state)
{
    benchmain::setGoalMs(state, 100);
    timeFormOpens(state, true);
}

void BM_RepeatFormOpenPainted(benchmark::State& state)
{
    benchmain::setGoalMs(state, 100);
    timeFormOpens(state, false);
}

// Every case is judged by the median of single runs, each a child of its own: on a shared machine one start in ten
// that waits for another process's time slice moves a mean of ten by 5-7 %, and the goal is what a user's start takes.
// Each start case makes its own database first (untimed), so every timed start is the first after a fresh one's.
BENCHMARK(BM_StartToMainWindow_ExistingDatabase)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(benchmain::timedRuns(15))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_StartToMainWindow_FirstStartCreatesDatabase)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(benchmain::timedRuns(5))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_FirstFormOpenPainted)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(benchmain::timedRuns(10))
    ->ReportAggregatesOnly(true);
BENCHMARK(BM_RepeatFormOpenPainted)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(benchmain::timedRuns(5))
    ->ReportAggregatesOnly(true);

void registerFirstOpens()
{
    std::vector<std::string> backends = {"SQLite"};
    if (const char* pg = std::getenv("QC_TEST_PG"); pg && *pg)
        backends.push_back("PostgreSQL");
    for (const std::string& b : backends)
        benchmark::RegisterBenchmark(("BM_FirstDatabaseOpen/" + b).c_str(), timeFirstOpens, b)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond)
            ->Iterations(1)
            ->Repetitions(benchmain::timedRuns(15))
            ->ReportAggregatesOnly(true);
}

// In the child: the database opened as the first thing the process does after the application object, as the
// program's login does; the time of the open goes to the report file. Exit code 1 when it did not open.
int openDatabaseTime(const char* connection, const char* report)
{
    int argc = 1;
    char name[] = "bench_startup";
    char* argv[] = {name, nullptr};
    QCoreApplication app(argc, argv);
    QElapsedTimer clock;
    clock.start();
    QString error;
    auto db = qcdb::QcDatabase::open(QString::fromUtf8(connection), &error);
    const double ms = clock.nsecsElapsed() / 1e6;
    if (!db) {
        fprintf(stderr, "%s\n", qPrintable(error));
        return 1;
    }
    QFile f(QString::fromLocal8Bit(report));
    if (!f.open(QIODevice::WriteOnly))
        return 1;
    f.write(QByteArray::number(ms, 'f', 2));
    return 0;
}

// Notes the first paint of the current form of the main window or of any widget in it, wherever the events are
// handled (the form may be painted within the double click's own handling).
class PaintWatch : public QObject
{
public:
    explicit PaintWatch(TERPMAIN* main) : m_main(main) { qApp->installEventFilter(this); }
    ~PaintWatch() override { qApp->removeEventFilter(this); }
    bool painted = false;

protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        if (!painted && event->type() == QEvent::Paint && watched->isWidgetType())
            if (QWidget* form = m_main->currentForm())
                painted = form == watched || form->isAncestorOf(static_cast<QWidget*>(watched));
        return false;
    }

private:
    TERPMAIN* m_main;
};

// The menu item of a program, its folders expanded on the way as a user expands them; nullptr when the menu has none.
QTreeWidgetItem* menuItemOf(QTreeWidget* tree, const QString& program)
{
    std::vector<QTreeWidgetItem*> pending;
    for (int i = 0; i < tree->topLevelItemCount(); ++i)
        pending.push_back(tree->topLevelItem(i));
    while (!pending.empty()) {
        QTreeWidgetItem* item = pending.front();
        pending.erase(pending.begin());
        if (const auto* menu = dynamic_cast<MenuItem*>(item); menu && menu->node.PROG_CD.trimmed() == program)
            return item;
        if (item->childIndicatorPolicy() == QTreeWidgetItem::ShowIndicator || item->childCount() > 0) {
            item->setExpanded(true);
            for (int i = 0; i < item->childCount(); ++i)
                pending.push_back(item->child(i));
        }
    }
    return nullptr;
}

void answer(const QByteArray& line)
{
    const QByteArray text = line + '\n';
    if (::write(kAnswerFd, text.constData(), size_t(text.size())) != text.size())
        QCoreApplication::exit(1);
}

// In the child, once the main window is shown: the bench's commands, one a byte. 'o' opens the form from its menu item
// (a double click) and answers "opened <monotonic ns of the click> <ms to its first paint>"; 'c' closes its tab and
// answers "closed"; 'q', or the bench gone, ends the program. A form that does not open ends it with exit code 1.
// With QC_BENCH_TRACE set, the child writes to stderr the events of its windows that make a frame (expose, layout,
// update, paint, activation, focus, timers), on the monotonic clock the bench writes the screen's changes with: what
// runs between the map and the first complete frame.
class TraceEvents : public QObject
{
protected:
    bool eventFilter(QObject* watched, QEvent* event) override
    {
        static const QList<QEvent::Type> traced{
            QEvent::Expose, QEvent::Resize,   QEvent::LayoutRequest,  QEvent::UpdateRequest,
            QEvent::Paint,  QEvent::FocusIn,  QEvent::WindowActivate, QEvent::ActivationChange,
            QEvent::Timer,  QEvent::MetaCall, QEvent::PlatformSurface};
        if (traced.contains(event->type()))
            fprintf(stderr, "  event %.1f ms %d %s %s\n", msBetween(Clock::time_point{}, Clock::now()),
                    int(event->type()), watched->metaObject()->className(), qPrintable(watched->objectName()));
        return false;
    }
};

void obeyBench(TERPMAIN* main)
{
    if (std::getenv("QC_BENCH_TRACE")) {
        qApp->installEventFilter(new TraceEvents);
        fprintf(stderr, "  window %dx%d at %.2f device pixels a pixel\n", main->width(), main->height(),
                main->devicePixelRatioF());
    }
    auto* commands = new QSocketNotifier(kCommandFd, QSocketNotifier::Read, main);
    QObject::connect(commands, &QSocketNotifier::activated, main, [main, commands] {
        char c = 'q';
        if (::read(kCommandFd, &c, 1) != 1 || c == 'q') {
            commands->setEnabled(false);
            QCoreApplication::exit(0);
        } else if (c == 'o') {
            QTreeWidgetItem* item = menuItemOf(main->MenuTree1, QString::fromLatin1(kFormProgram));
            if (!item) {
                QCoreApplication::exit(1);
                return;
            }
            PaintWatch watch(main);
            const auto click = Clock::now();
            QElapsedTimer clock;
            clock.start();
            main->MenuTree1DblClick(item);
            TFmProgram* form = main->currentForm();
            if (!form || form->MyProgramId != QString::fromLatin1(kFormProgram) || !form->isVisible()) {
                QCoreApplication::exit(1);
                return;
            }
            while (!watch.painted && clock.elapsed() < kGiveUpMs)
                QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
            answer("opened " + QByteArray::number(qint64(std::chrono::nanoseconds(click.time_since_epoch()).count())) +
                   ' ' + QByteArray::number(clock.nsecsElapsed() / 1e6, 'f', 2));
        } else if (c == 'c') {
            main->AdvTabSet1TabClose(main->AdvTabSet1->currentIndex());
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            answer("closed");
        }
    });
}

} // namespace

int main(int argc, char** argv)
{
    if (argc == 4 && std::strcmp(argv[1], "--child-open") == 0)
        return openDatabaseTime(argv[2], argv[3]);
    if (argc == 3 && (std::strcmp(argv[1], "--child") == 0 || std::strcmp(argv[1], "--child-form") == 0)) {
        char token[] = "KMR4918";
        char* childArgv[] = {argv[0], token, argv[2], nullptr};
        return Shell_Main(3, childArgv, obeyBench);
    }
    // A child that ended leaves its command pipe without a reader: a write to it fails instead of ending the bench.
    std::signal(SIGPIPE, SIG_IGN);
    g_self = argv[0][0] == '/' ? argv[0] : QDir::currentPath().toStdString() + "/" + argv[0];
    registerFirstOpens();
    return benchmain::runSelected(&argc, argv);
}
