#pragma once

// Pictures of forms and PDFs of prints for a look by eye. They are written only when QC_SCREENSHOT_DIR names a folder
// (made when missing) and never decide a test: a test that keeps one asserts what the picture is meant to show.
// This header is the one place that reads the variable; framework/core/TestPicturesRuleTest keeps it so.

#include "common/TestDb.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QSize>
#include <QString>
#include <gtest/gtest.h>

namespace qctest {

// The folder the pictures go to, or an empty string when none are asked for.
inline QString shotDir()
{
    const QString dir = qEnvironmentVariable("QC_SCREENSHOT_DIR");
    if (!dir.isEmpty())
        QDir().mkpath(dir);
    return dir;
}

// The path of the file in that folder, or an empty string when no pictures are asked for.
inline QString shotPath(const QString& fileName)
{
    const QString dir = shotDir();
    if (dir.isEmpty())
        return {};
    const QString path = dir + u'/' + fileName;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

// The folder of the files a test writes in any case (and may read back): the picture folder when asked, else the test
// program's own folder.
inline QString keptDir()
{
    const QString dir = shotDir();
    return dir.isEmpty() ? tempDir() : dir;
}

// The path of such a file; a folder it names is made.
inline QString keptPath(const QString& fileName)
{
    const QString path = keptDir() + u'/' + fileName;
    QDir().mkpath(QFileInfo(path).absolutePath());
    return path;
}

// A picture already taken (a QImage or QPixmap), kept as <name>.png when asked.
template <class Picture> void keepShot(const Picture& picture, const QString& name)
{
    const QString path = shotPath(name + QStringLiteral(".png"));
    if (!path.isEmpty()) {
        EXPECT_TRUE(picture.save(path)) << path.toStdString();
    }
}

// The widget as it stands, kept as <name>.png when asked (nothing is drawn otherwise); a size given is the size it is
// drawn at, set only when the picture is taken.
template <class Widget> void grab(Widget* widget, const QString& name, QSize size = {})
{
    if (shotDir().isEmpty())
        return;
    if (size.isValid())
        widget->resize(size);
    QCoreApplication::processEvents(); // layouts and paints still pending
    keepShot(widget->grab(), name);
}

// A prepared report, kept as <name>.pdf when asked (exportReportPdf of report/core/ReportExport.h, which the caller
// includes).
template <class AReport> void keepPdf(const AReport& report, const QString& name)
{
    const QString path = shotPath(name + QStringLiteral(".pdf"));
    if (!path.isEmpty()) {
        EXPECT_TRUE(exportReportPdf(report, path)) << path.toStdString();
    }
}

} // namespace qctest
