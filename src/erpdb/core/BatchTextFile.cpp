// The fixed-width batch files of a day (one line of 130 bytes in code page 949 per batch), apart from the other batch
// sources so that the fuzz target of the text readers builds from the reading code alone.
#include "erpdb/core/BatchSource.h"
#include "erpdb/core/TextSources.h"
#include "qcdb/core/SafeFileName.h"

#include <QDir>
#include <QFile>
#include <QStringDecoder>

#include <cmath>

namespace erpdb {

QByteArray Text_CutFront(QByteArray& line, int n)
{
    const QByteArray front = line.left(n);
    line.remove(0, front.size());
    return front;
}

namespace {

QString cp949(const QByteArray& bytes)
{
    QStringDecoder decode("CP949");
    QString text = decode(bytes);
    // A double-byte character cut by the field's edge leaves a replacement character: dropped.
    text.remove(QChar(0xFFFD));
    return text;
}

struct TextField
{
    int width;
    const char* name; // nullptr: not read
};

// The 130 bytes of a line, left to right.
const QList<TextField>& textLayout()
{
    static const QList<TextField> layout = {
        {3, nullptr}, {1, nullptr}, {4, nullptr},  {6, "P_TIME"}, {4, nullptr},  {4, "P_BNO"},
        {2, "P_NO"},  {4, "P_M3"},  {4, "P_CNO"},  {9, "P_TYPE"}, {4, "P_SNO"},  {4, "P_G1"},
        {4, "P_G2"},  {4, "P_G3"},  {4, "P_S1"},   {4, "P_S2"},   {4, "P_C1"},   {5, "P_C2"},
        {5, "P_C3"},  {5, "P_W1"},  {5, "P_W2"},   {5, "P_W3"},   {5, "P_AD1"},  {5, "P_AD2"},
        {5, "P_AD3"}, {5, "P_AD4"}, {4, "P_MOS1"}, {4, "P_MOS2"}, {4, "P_MOG1"}, {4, "P_MOG2"},
    };
    return layout;
}

} // namespace

QStringList batchTextFields()
{
    QStringList names{QStringLiteral("P_PLANT"), QStringLiteral("P_DATE")};
    for (const TextField& f : textLayout())
        if (f.name)
            names << QString::fromLatin1(f.name);
    return names;
}

QStringList batchTextLine(QByteArray line, const BatchKeys& keys)
{
    QStringList out{keys.plant, keys.date};
    for (const TextField& f : textLayout()) {
        const QByteArray cut = Text_CutFront(line, f.width);
        if (!f.name)
            continue;
        const QLatin1StringView name(f.name);
        if (name == QLatin1StringView("P_TIME")) {
            // "HH:MM:SS" from two digits each; a line that ends inside the field gives what it reaches.
            const QString t = cp949(cut);
            out << (t.isEmpty() ? QString() : t.mid(0, 2) + u':' + t.mid(2, 2) + u':' + t.mid(4, 2));
        } else if (name == QLatin1StringView("P_M3")) {
            // Hundredths of a m³; blanks (or nothing) give 0. Anything else that is not a number is no volume: the
            // line is not read (batchTextLineProblem), never taken as 0.
            const QString t = cp949(cut).trimmed();
            bool ok = false;
            const double hundredths = t.toDouble(&ok);
            out << QString::number(ok ? hundredths / 100.0 : 0.0, 'f', 2);
        } else {
            out << cp949(cut);
        }
    }
    return out;
}

QString batchTextLineProblem(const QByteArray& line)
{
    if (const QString why = textLineProblem(line); !why.isEmpty())
        return why;
    // The volume's field: positions 25-28.
    const QString volume = cp949(line.mid(24, 4)).trimmed();
    bool ok = volume.isEmpty();
    if (!ok) {
        const double v = volume.toDouble(&ok);
        ok = ok && std::isfinite(v);
    }
    if (!ok)
        return QStringLiteral("수량(P_M3) '%1'이(가) 숫자가 아닙니다.").arg(volume);
    return {};
}

SourceRead readBatchTextFile(const QString& folder, const BatchKeys& keys)
{
    SourceRead read;
    read.table.columns = batchTextFields();
    if (folder.trimmed().isEmpty())
        return read;
    // The plant code and the day come from the form: together they name a file of the batch folder only.
    QString refused;
    const QString path = qcdb::fileInFolder(folder, keys.plant + keys.date + QStringLiteral(".dat"), &refused);
    if (path.isEmpty()) {
        read.message = refused;
        return read;
    }
    read.table.source = path;
    QFile file(path);
    if (!file.exists())
        return read;
    if (!file.open(QIODevice::ReadOnly)) {
        read.message = path + QStringLiteral(": 파일을 읽을 수 없습니다.");
        return read;
    }
    // A day's batches are a few thousand lines of 130 bytes: a file beyond the bound is refused, not read into memory.
    const QByteArray all = readBounded(file, kMaxTextFileBytes);
    if (all.size() > kMaxTextFileBytes) {
        read.message = path + QStringLiteral(": 파일이 너무 큽니다. (%1MB까지 가져올 수 있습니다.)")
                                  .arg(kMaxTextFileBytes / (1024 * 1024));
        return read;
    }
    QList<QByteArray> lines = all.split('\n');
    if (lines.size() > kMaxTextLines) {
        read.message = path + QStringLiteral(": 줄이 너무 많습니다. (%1줄까지 가져올 수 있습니다.)").arg(kMaxTextLines);
        return read;
    }
    for (QByteArray& line : lines) {
        if (line.endsWith('\r'))
            line.chop(1);
    }
    while (!lines.isEmpty() && (lines.last().isEmpty() || lines.last() == "\x1A"))
        lines.removeLast();
    SkippedLines skipped;
    for (int n = 0; n < lines.size(); ++n) {
        if (const QString why = batchTextLineProblem(lines[n]); !why.isEmpty()) {
            skipped.add(n + 1, why);
            continue;
        }
        read.table.rows << batchTextLine(lines[n], keys);
    }
    read.notice = skipped.notice(path);
    return read;
}

} // namespace erpdb
