// Pictures and PDFs for a look by eye are kept through test/common/Shots.h alone, checked over the test tree: no other
// test file reads an environment variable that names where files go (only those that name a database to test against,
// QC_TEST_*, hand a child process its part, QC_KILL_*, ask for a fuzz corpus or expected files to be written anew,
// QC_WRITE_*_CORPUS and QC_*_GOLDEN_WRITE, or are Qt's own, QT_*), saves what a widget's grab() drew, or writes into
// a folder of its own beside the build.
#include "common/SourceScan.h"
#include "common/TestDb.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>
#include <gtest/gtest.h>

namespace framework_test_pictures_rule_test {

namespace {

// The text with its // and /* */ comments blanked (line breaks kept); string literals stay, as the variable names do.
QString withoutComments(const QString& text)
{
    return qctest::scanSource(text).code;
}

// "line: what" for every picture or PDF kept past the shared helper.
QStringList ownPictureCode(const QString& text)
{
    static const QRegularExpression env(
        QStringLiteral("\\b(qEnvironmentVariable\\w*|qgetenv|getenv)\\s*\\(\\s*(u8|u|L)?\"(\\w+)\""));
    static const QRegularExpression allowed(
        QStringLiteral("^(QC_TEST_\\w+|QC_KILL_\\w+|QC_WRITE_\\w+_CORPUS|QC_\\w+_GOLDEN_WRITE|QT_\\w+|PATH)$"));
    static const QRegularExpression grabSave(QStringLiteral(
        "\\bgrab\\s*\\(([^()]|\\([^()]*\\))*\\)\\s*(\\.\\s*toImage\\s*\\(\\s*\\)\\s*)?\\.\\s*save\\s*\\("));
    static const QRegularExpression ownFolder(QStringLiteral("\"[^\"\\n]*report-out"));
    QStringList found;
    const QStringList lines = withoutComments(text).split(u'\n');
    for (int i = 0; i < lines.size(); ++i) {
        const QString at = QString::number(i + 1) + QStringLiteral(": ");
        QRegularExpressionMatchIterator it = env.globalMatch(lines[i]);
        while (it.hasNext()) {
            const QString name = it.next().captured(3);
            if (!allowed.match(name).hasMatch())
                found << at + name;
        }
        if (grabSave.match(lines[i]).hasMatch())
            found << at + QStringLiteral("grab().save");
        if (ownFolder.match(lines[i]).hasMatch())
            found << at + QStringLiteral("report-out");
    }
    return found;
}

TEST(TestPicturesRule, TheCheckFindsWhatItLooksFor)
{
    const struct
    {
        const char* text;
        int found;
    } cases[] = {
        {"const QString dir = qEnvironmentVariable(\"QC_SHOTS\");\n", 1},
        {"if (qEnvironmentVariableIsSet(\"QC_REPORT_OUT\")) x = qgetenv(\"QC_LOOK_DIR\");\n", 2},
        {"auto pg = qEnvironmentVariable(\"QC_TEST_PG\"); auto k = qEnvironmentVariable(\"QC_KILL_DB\");\n", 0},
        {"qEnvironmentVariableIsEmpty(\"QT_QPA_PLATFORM\"); qEnvironmentVariable(\"QC_WRITE_READER_CORPUS\");\n", 0},
        // A stand-in program found first on the search path: where programs are looked up, not where files go.
        {"const QByteArray path = qgetenv(\"PATH\");\n", 0},
        {"f->grab().save(dir + \"/a.png\");\nw->grab(QRect(0, 0, 9, 9)).toImage().save(p);\n", 2},
        {"const QImage shot = f->grab().toImage();\nqctest::grab(f, \"form\");\n", 0},
        {"const QString dir = QCoreApplication::applicationDirPath() + \"/../report-out\";\n", 1},
        {"// qEnvironmentVariable(\"QC_SHOTS\") and f->grab().save(p) of old\n/* \"/../report-out\" */\n", 0},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ownPictureCode(QString::fromUtf8(c.text)).size(), c.found) << c.text;
    EXPECT_EQ(ownPictureCode(QStringLiteral("/* a\nb */\nx = 1;\nqEnvironmentVariable(\"QC_PICS\");\n")),
              QStringList{QStringLiteral("4: QC_PICS")});
}

TEST(TestPicturesRule, PicturesAreKeptOnlyThroughTheSharedHelper)
{
    const QString root = QC_SOURCE_DIR + QStringLiteral("/test");
    // The helper itself, and this file, whose cases name what the check looks for.
    const QStringList exempt{QStringLiteral("common/Shots.h"),
                             QStringLiteral("framework/core/TestPicturesRuleTest.cpp")};
    QStringList findings;
    int files = 0;
    QDirIterator it(root, QDir::Files, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (!path.endsWith(QStringLiteral(".cpp")) && !path.endsWith(QStringLiteral(".h")))
            continue;
        const QString rel = QDir(root).relativeFilePath(path);
        if (exempt.contains(rel))
            continue;
        ++files;
        QFile f(path);
        ASSERT_TRUE(f.open(QIODevice::ReadOnly)) << rel.toStdString();
        for (const QString& found : ownPictureCode(QString::fromUtf8(f.readAll())))
            findings << rel + u':' + found;
    }
    ASSERT_GT(files, 300) << root.toStdString();
    findings.sort();
    EXPECT_TRUE(findings.isEmpty()) << findings.join(u'\n').toStdString();
}

} // namespace

} // namespace framework_test_pictures_rule_test
