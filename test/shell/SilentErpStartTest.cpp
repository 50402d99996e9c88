// A plant's ERP server that takes the connection and never answers (hung, or behind a half-open firewall): the main
// window comes up at once and stays responsive, the user is told once that the ERP cannot be reached, and the first
// form that needs the ERP tries it again.
#include "ShellFixture.h"
#include "framework/MessageBox.h"
#include "framework/core/TERPSetData.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QFile>
#include <QTimer>
#include <gtest/gtest.h>

#include <netinet/in.h>
#include <sys/socket.h>
#include <unistd.h>

namespace shell_silent_erp_start_test {

namespace {

// A server that accepts connections (the system completes them) and never says a word.
class SilentServer
{
public:
    SilentServer()
    {
        m_fd = ::socket(AF_INET, SOCK_STREAM, 0);
        sockaddr_in a{};
        a.sin_family = AF_INET;
        a.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
        socklen_t len = sizeof a;
        if (m_fd >= 0 && ::bind(m_fd, reinterpret_cast<sockaddr*>(&a), sizeof a) == 0 && ::listen(m_fd, 16) == 0 &&
            ::getsockname(m_fd, reinterpret_cast<sockaddr*>(&a), &len) == 0)
            m_port = ntohs(a.sin_port);
    }
    ~SilentServer()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    int port() const { return m_port; }

private:
    int m_fd = -1;
    int m_port = 0;
};

void writeAliases(const QString& erpConnection)
{
    QFile f(TERPSetData::aliasFilePath());
    ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    f.write(("[TARVOERPPRO]\nConnection=" + erpConnection + "\n").toUtf8());
}

class SilentErpStartTest : public ShellFixture
{
protected:
    void beforeWindow() override
    {
        ASSERT_GT(silent.port(), 0);
        writeAliases(QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1,%1;Initial Catalog=erp;User ID=u;"
                                    "Password=p")
                         .arg(silent.port()));
        TERPSetData::instance()->setErp(nullptr);
        started.start();
    }
    void TearDown() override
    {
        ShellFixture::TearDown();
        QFile::remove(TERPSetData::aliasFilePath());
    }

    SilentServer silent;
    QElapsedTimer started;
};

TEST_P(SilentErpStartTest, TheWindowComesFirstAndTheUserIsToldOnce)
{
    // The window and its menu are up well before the connect time-out of the ERP, with nothing said yet.
    EXPECT_LT(started.elapsed(), qcdb::kConnectTimeoutSeconds * 1000 - 500);
    EXPECT_FALSE(win->MenuTree1->topLevelItemCount() == 0);
    EXPECT_TRUE(MessageBox::shownTexts().isEmpty());
    EXPECT_TRUE(TERPSetData::instance()->erpDeferred());

    // While the ERP is tried, the window answers: a queued event is handled at once.
    bool answered = false;
    QTimer::singleShot(0, win.get(), [&answered] { answered = true; });
    QElapsedTimer wait;
    wait.start();
    while (!answered && wait.elapsed() < 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    EXPECT_TRUE(answered);
    EXPECT_LT(wait.elapsed(), 500);

    // Told once, in Korean, naming the alias to check.
    while (MessageBox::shownTexts().isEmpty() && wait.elapsed() < 15000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const qint64 told = wait.elapsed();
    while (wait.elapsed() < told + 1000)
        QCoreApplication::processEvents(QEventLoop::AllEvents, 50);
    const QStringList shown = MessageBox::shownTexts();
    ASSERT_EQ(shown.size(), 1) << shown.join('|').toStdString();
    EXPECT_TRUE(shown[0].startsWith(
        QStringLiteral("ERP 데이타베이스에 접속할 수 없습니다. DBALIAS.ini의 TARVOERPPRO 설정을 확인하세요.\n")))
        << shown[0].toStdString();

    // The first use tries the ERP again (here a server that refuses at once) and says what failed.
    writeAliases(
        QStringLiteral("Provider=PostgreSQL;Data Source=127.0.0.1,1;Initial Catalog=erp;User ID=u;Password=p"));
    try {
        TERPSetData::erp();
        ADD_FAILURE() << "an ERP nobody serves was reached";
    } catch (const qcdb::DbError& e) {
        EXPECT_TRUE(e.text().startsWith(QStringLiteral("ERP 데이타베이스에 접속할 수 없습니다.")))
            << e.text().toStdString();
    }
    EXPECT_FALSE(TERPSetData::instance()->erpDeferred());
}

QC_INSTANTIATE_DB_SUITE(SilentErpStartTest);

} // namespace

} // namespace shell_silent_erp_start_test
