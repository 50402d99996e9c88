/*
 * Reads and saves one day of the CHULHACR plan, looks up and lists blend materials and cements,
 * and keeps the chosen basis in a small text file. The column table drives both the grid and the
 * editability test. For a save, the caller first asks Chulhacr_HasConcreteClass and passes the
 * answer on as concreteClass, and the rows must carry the DISPLAYNO they were read with, since it
 * identifies them in the UPDATE. Database functions work on the connection they are given, while
 * the basis functions need only a path.
 */
#include "shipping/erpplan/core/ChulhacrDay.h"

#include "qcdb/core/AliasDatabase.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"

#include <QDir>
#include <QFile>
#include <QSaveFile>

namespace shipping {

const QList<ChulhacrColumn>& Chulhacr_Columns()
{
    // The last value of each entry is the editable flag Chulhacr_IsEditable reads. DISPLAYNO must
    // stay uneditable, because the save finds its row by it.
    static const QList<ChulhacrColumn> cols{
        {"DISPLAYNO", "예정No", 46, false},    {"GUBUN", "구분", 39, false},
        {"PANMEACHER", "판매처", 130, false},  {"NAPPUMCHER", "납품처", 130, false},
        {"SETMARKNUM", "SetNo", 39, true},     {"MARKNUM", "규격No", 46, false},
        {"MARKNAME", "규격명", 102, false},    {"MIXERJE", "혼화제", 74, false},
        {"CON_GB", "콘크리트구분", 120, true}, {"AIR_GM", "공기량기준", 120, true},
        {"HONJERYO1", "혼합재1", 120, true},   {"HONJERYO2", "혼합재2", 120, true},
        {"CIMENT1", "시멘트종류1", 200, true}, {"CIMENT2", "시멘트종류2", 200, true},
        {"FIRSTTIME", "첫차", 74, false},      {"FUTUREYANG", "에정량", 74, false},
        {"CHULHAYANG", "출하량", 74, false},   {"DANDANG", "담당", 74, false},
        {"BIGO", "현장전화", 100, false},      {"BIGO2", "비고", 140, false},
        {"GISINUM", "지시번호", 140, false},
    };
    return cols;
}

bool Chulhacr_IsEditable(const QString& column)
{
    // Names are compared exactly, case included; a column outside the table counts as not
    // editable.
    for (const ChulhacrColumn& c : Chulhacr_Columns())
        if (c.editable && column == QLatin1String(c.name))
            return true;
    return false;
}

bool Chulhacr_IsOptional(const QString& column)
{
    return column == QLatin1String("CON_GB") || column == QLatin1String("AIR_GM");
}

bool Chulhacr_HasConcreteClass(qcdb::QcDatabase& zemo)
{
    // A query that returns no row still names the table's columns, on every driver (the drivers' own column lists
    // differ in how they take an unquoted upper-case name).
    return zemo.select(QStringLiteral("SELECT * FROM CHULHACR WHERE 1 = 2")).indexOf(QStringLiteral("CON_GB")) >= 0;
}

qcdb::RowSet Chulhacr_ReadDay(qcdb::QcDatabase& zemo, const QString& day)
{
    // All columns are selected rather than named, so the same query works on a year file without
    // CON_GB.
    return zemo.select(QStringLiteral("SELECT * FROM CHULHACR WHERE CREATEDAY = ? ORDER BY DISPLAYNO"), {day});
}

ChulhacrSaveOutcome Chulhacr_SaveRows(qcdb::QcDatabase& zemo, const QString& day, bool concreteClass,
                                      const QList<ChulhacrRow>& changed)
{
    ChulhacrSaveOutcome out;
    // One transaction spans all rows: an exception on a later row leaves before the commit and
    // takes the earlier updates back with it.
    qcdb::WriteTransaction tx(zemo);
    for (const ChulhacrRow& row : changed) {
        QStringList set;
        QVariantList binds;
        // Adds the placeholder and its value together, so the binds keep the order of the question
        // marks. A column absent from the row yields an empty string and would blank the stored
        // value, so callers must supply every column assigned below.
        auto assign = [&](const char* column) {
            set << QString::fromLatin1(column) + QStringLiteral(" = ?");
            binds << row.value(QString::fromLatin1(column));
        };
        // A blank set number is not a set number: the one the shipping program holds stays.
        if (!row.value(QStringLiteral("SETMARKNUM")).trimmed().isEmpty())
            assign("SETMARKNUM");
        // Unlike the set number, these are written even when blank, so clearing a cell clears the
        // stored material.
        for (const char* c : {"HONJERYO1", "HONJERYO2", "CIMENT1", "CIMENT2"})
            assign(c);
        // Naming these columns in a year file that lacks them would make the whole UPDATE fail.
        if (concreteClass) {
            assign("CON_GB");
            assign("AIR_GM");
        }
        // DISPLAYNO is a number in the year file; a text bound against it is not compared by every driver.
        const QString no = row.value(QStringLiteral("DISPLAYNO")).trimmed();
        bool numeric = false;
        const int n = no.toInt(&numeric);
        // The WHERE values go last, after the SET values. A row with a set number and no concrete
        // class binds five columns, then the day and the number: seven values for seven
        // placeholders. A DISPLAYNO that is no integer is bound as text.
        binds << day << (numeric ? QVariant(n) : QVariant(no));
        const QString sql = QStringLiteral("UPDATE CHULHACR SET ") + set.join(QStringLiteral(", ")) +
                            QStringLiteral(" WHERE CREATEDAY = ? AND DISPLAYNO = ?");
        // No row updated means the delivery is gone from the day. It is noted and the loop goes
        // on, so the remaining rows are still saved.
        if (zemo.exec(sql, binds) == 0)
            out.missing << no;
    }
    tx.commit();
    return out;
}

std::optional<BlendPair> HonJeryo_ForSetNo(qcdb::QcDatabase& zemo, const QString& setNo)
{
    // Both placeholders take the same set number. Text order differs from number order: a range
    // from "10" to "20" also holds "100", because "100" sorts between them. Where ranges overlap,
    // the one with the lowest start wins, as only the first row is used.
    const qcdb::RowSet rs = zemo.select(
        QStringLiteral("SELECT HONJERYO1, HONJERYO2 FROM HONJERYO_KIJUN WHERE MARKNUM1 <= ? AND MARKNUM2 >= ? "
                       "ORDER BY MARKNUM1, MARKNUM2"),
        {setNo, setNo});
    if (rs.isEmpty())
        return std::nullopt;
    return BlendPair{rs.text(0, QStringLiteral("HONJERYO1")), rs.text(0, QStringLiteral("HONJERYO2"))};
}

namespace {

PickList pickList(qcdb::QcDatabase& zemo, const QString& sql, const QStringList& columns, const QStringList& captions)
{
    PickList list;
    list.columns = columns;
    list.captions = captions;
    const qcdb::RowSet rs = zemo.select(sql);
    for (int i = 0; i < rs.size(); ++i) {
        QStringList row;
        // Cells are fetched by name in the order of the columns argument, so the table's own
        // column order does not matter and each cell lines up with its caption.
        for (const QString& c : columns)
            row << rs.text(i, c);
        list.rows << row;
    }
    return list;
}

} // namespace

PickList HonJeryo_PickList(qcdb::QcDatabase& zemo)
{
    PickList list = pickList(zemo, QStringLiteral("SELECT * FROM HONJERYO_KIJUN ORDER BY MARKNUM1, MARKNUM2"),
                             {"MARKNUM1", "MARKNUM2", "HONJERYO1", "HONJERYO2"},
                             {"시작규격No", "마감규격No", "혼합재1", "혼합재2"});
    list.caption = QStringLiteral("혼합재등록");
    list.emptyMessage = QStringLiteral("등록된 자료가 없습니다 영업관리모듈에서 혼화재료등록을 먼저하세요!");
    return list;
}

PickList Ciment_PickList(qcdb::QcDatabase& zemo)
{
    PickList list =
        pickList(zemo, QStringLiteral("SELECT * FROM CIMENT_KIJUN ORDER BY CIMENTCODE"),
                 {"CIMENTCODE", "CIMENT1", "CIMENT2", "BIGO"}, {"코드", "시멘트종류1", "시멘트종류2", "비고"});
    list.caption = QStringLiteral("시멘트종류");
    list.emptyMessage = QStringLiteral("등록된 자료가 없습니다 영업관리모듈에서 자료를먼저 등록을 먼저하세요!");
    return list;
}

QString honJeryoCfgPath(const QString& dataSource, const QString& iniDir)
{
    const QString name = QStringLiteral("HonJeryo.cfg");
    // Only the folder and the two flags of the result are used, so the year passed here does not
    // show up in the path.
    const qcdb::YearFile file = qcdb::yearFilePath(dataSource, QStringLiteral("0000"));
    // A server's file system is not this machine's: the basis is then kept with the program's settings.
    if (!file.ok || !file.local)
        return QDir(iniDir).filePath(name);
    QString folder = file.folder;
    // QDir works with forward slashes on every platform: "C:\data" becomes "C:/data", and the
    // result "C:/data/HonJeryo.cfg".
    folder.replace(u'\\', u'/');
    if (folder.isEmpty())
        return name; // a year file named without a folder lies in the working folder, and the basis beside it
    return QDir(folder).filePath(name);
}

int honJeryoCfg_Load(const QString& path)
{
    QFile f(path);
    if (!f.exists()) {
        // The result of the write is ignored: in a folder that cannot be written the basis is
        // still 0.
        honJeryoCfg_Save(path, 0);
        return 0;
    }
    if (!f.open(QIODevice::ReadOnly | QIODevice::Text))
        return 0;
    bool ok = false;
    const int index = QString::fromLatin1(f.readLine()).trimmed().toInt(&ok);
    // "1" reads as 1; "2" is a number but not a basis and falls back to 0, as does text.
    return ok && (index == 0 || index == 1) ? index : 0;
}

bool honJeryoCfg_Save(const QString& path, int index)
{
    // QSaveFile writes to a temporary file and replaces the old one only in commit, so a failed
    // write leaves the previous basis readable.
    QSaveFile f(path);
    if (!f.open(QIODevice::WriteOnly | QIODevice::Text))
        return false;
    f.write(QByteArray::number(index) + '\n');
    return f.commit();
}

} // namespace shipping
