#include "mixdesign/table/core/MixSend.h"

#include "erpdb/core/ControllerTable.h"
#include "erpdb/core/ParadoxTable.h"
#include "framework/core/TERPSetData.h"
#include "framework/core/Utilities.h"
#include "framework/quality/core/MixQuantities.h"
#include "framework/quality/core/TBeahapbi.h"
#include "qcdb/core/Cp949.h"
#include "qcdb/core/DbAlias.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/SafeFileName.h"

#include <QDir>
#include <QFileInfo>
#include <QSaveFile>

#include <algorithm>
#include <cmath>

namespace mixdesign {

const QStringList& sendColumns()
{
    static const QStringList columns = [] {
        QStringList c{"SERKE_CD", "BEAHAPBI", "BKANGDO", "WC", "SA"};
        c += sendSlotColumns();
        c << "TOTAL";
        return c;
    }();
    return columns;
}

const QStringList& sendSlotColumns()
{
    static const QStringList slotList = [] {
        QStringList s;
        const auto add = [&s](const char* prefix, int n) {
            for (int i = 1; i <= n; ++i)
                s << QString::fromLatin1(prefix) + QString::number(i);
        };
        add("W", 3);
        add("C", 4);
        add("B", 3);
        add("S", 4);
        add("G", 4);
        add("AD", 10);
        return s;
    }();
    return slotList;
}

int SendFormat::widthOf(const QString& column) const
{
    bool ok = false;
    const int w = width.value(column).trimmed().toInt(&ok);
    return ok && w > 0 ? w : 0;
}

namespace {

const QString kDone = QStringLiteral("전송이 완료되었습니다.");
const QString kBpNoMissing = QStringLiteral("BpNo를 선택하세요!");
const QString kBpKindMissing = QStringLiteral("구분을 선택하세요!");

SendResult done()
{
    return {true, kDone, QStringLiteral("알림"), false};
}

SendResult refused(const QString& message)
{
    return {false, message, QStringLiteral("오류"), true};
}

bool isKeyColumn(const QString& column)
{
    return !sendSlotColumns().contains(column);
}

// A field or slot name without its digits, upper-cased ("AD10" gives "AD").
QString fieldBase(const QString& name)
{
    QString out;
    for (QChar c : name)
        if (!c.isDigit())
            out += c;
    return out.toUpper();
}

// The slots in the order in which the controller writers move them by symbol (the coarse aggregates apart).
QStringList slotsByGroup(const QStringList& groups)
{
    static const QHash<QString, QStringList> byGroup = [] {
        QHash<QString, QStringList> h;
        for (const QString& s : sendSlotColumns())
            h[fieldBase(s)] << s;
        return h;
    }();
    QStringList out;
    for (const QString& g : groups)
        out += byGroup.value(g);
    return out;
}

// A number as the transfer grid holds it ("1,200" is 1200); false for an empty or other text.
bool cellNumber(const QString& text, double* value = nullptr)
{
    QString t = text.trimmed();
    t.remove(u',');
    bool ok = false;
    const double d = t.toDouble(&ok);
    if (ok && value)
        *value = d;
    return ok && std::isfinite(d);
}

// The cell as the target takes it: a number's text without thousands marks, null for an empty cell.
QVariant numberValue(const QString& text)
{
    QString t = text.trimmed();
    if (t.isEmpty())
        return {};
    t.remove(u',');
    return t;
}

QVariant textValue(const QString& text)
{
    return text.isEmpty() ? QVariant() : QVariant(text);
}

bool designCode(const SendRow& row, int* code)
{
    bool ok = false;
    *code = row.cell(QStringLiteral("SERKE_CD")).trimmed().toInt(&ok);
    return ok;
}

// The amounts of a row's mix from its slot cells (an empty cell is none), whatever the target takes of them.
mixQuantities::MixAmounts rowAmounts(const SendRow& row)
{
    QHash<QString, double> amounts;
    for (const QString& s : sendSlotColumns()) {
        double v = 0;
        if (cellNumber(row.cell(s), &v))
            amounts.insert(s, v);
    }
    return mixQuantities::fromSlots(row.cell(QStringLiteral("SERKE_CD")), row.cell(QStringLiteral("BEAHAPBI")),
                                    amounts);
}

// Every checked row is looked at before anything is written: a design code that is not a whole number, or a cell
// that is not a number where the target takes one, is named with its row; a mix without quantities (no cement, no
// water) is refused with every other such row named; and nothing is sent.
QString checkRows(const QList<SendRow>& rows, const QStringList& numericColumns)
{
    for (const SendRow& row : rows) {
        if (!row.checked)
            continue;
        int code = 0;
        const QString codeText = row.cell(QStringLiteral("SERKE_CD")).trimmed();
        if (!designCode(row, &code))
            return codeText.isEmpty()
                       ? QStringLiteral("설계코드가 없는 행이 체크되어 있습니다. 전송하지 않았습니다.")
                       : QStringLiteral("설계코드 '%1' 은(는) 숫자가 아닙니다. 전송하지 않았습니다.").arg(codeText);
        for (const QString& column : numericColumns) {
            const QString text = row.cell(column).trimmed();
            if (!text.isEmpty() && !cellNumber(text))
                return QStringLiteral("설계코드 %1 의 %2 값 '%3' 은(는) 숫자가 아닙니다. 전송하지 않았습니다.")
                    .arg(codeText, column, text);
        }
    }
    QList<mixQuantities::MixAmounts> mixes;
    for (const SendRow& row : rows)
        if (row.checked)
            mixes << rowAmounts(row);
    return mixQuantities::refusal(mixes, QStringLiteral("전송"));
}

// The numeric cells a writer takes: the key numbers and the slots it sends.
QStringList numericColumnsSent(const SendFormat& format, bool withTotal)
{
    QStringList out{QStringLiteral("BKANGDO"), QStringLiteral("WC"), QStringLiteral("SA")};
    if (withTotal)
        out << QStringLiteral("TOTAL");
    for (const QString& s : sendSlotColumns())
        if (!format.symbolOf(s).isEmpty())
            out << s;
    return out;
}

// The fields of a table from `first` to `last` in the table's own order.
QStringList fieldRange(const erpdb::ControllerTable& t, const QString& first, const QString& last)
{
    const QStringList& f = t.fields();
    qsizetype a = -1, b = -1;
    for (qsizetype i = 0; i < f.size(); ++i) {
        if (f[i].compare(first, Qt::CaseInsensitive) == 0)
            a = i;
        if (f[i].compare(last, Qt::CaseInsensitive) == 0)
            b = i;
    }
    return a < 0 || b < a ? QStringList() : f.mid(a, b - a + 1);
}

// Coarse aggregates of `setmixer` and `formula`: each field named G… takes the first QC coarse slot whose symbol is
// that field's name and whose value is not 0.
void moveCoarseFirstWins(erpdb::ControllerTable& t, const SendFormat& format, const SendRow& row)
{
    for (const QString& f : t.fields()) {
        if (fieldBase(f) != u"G")
            continue;
        for (const QString& s : slotsByGroup({QStringLiteral("G")})) {
            double v = 0;
            if (format.symbolOf(s).toUpper() == f.toUpper() && cellNumber(row.cell(s), &v) && v != 0) {
                t.setValue(f, numberValue(row.cell(s)));
                break;
            }
        }
    }
}

// The other slots by symbol, the later slot of a symbol winning; `fieldOf` turns a symbol into the field's name.
void moveSlotsLastWins(erpdb::ControllerTable& t, const SendFormat& format, const SendRow& row,
                       const QStringList& order, const std::function<QString(const QString&)>& fieldOf)
{
    for (const QString& s : order) {
        const QString symbol = format.symbolOf(s);
        if (symbol.isEmpty())
            continue;
        const QString f = t.field(fieldOf(symbol));
        if (!f.isEmpty())
            t.setValue(f, numberValue(row.cell(s)));
    }
}

// The one writer frame: every checked row is looked at first (nothing is written when one would be refused); then the
// target is opened, every checked row in grid order is found by its key (or appended), its material range reset to 0,
// filled and posted; all rows are committed together, and a failure leaves the target as it was.
struct FrameDef
{
    QStringList numericColumns;                                    // cells the target takes as numbers
    std::function<std::unique_ptr<erpdb::ControllerTable>()> open; // throws qcdb::DbError with the user's message
    std::function<void(erpdb::ControllerTable&)> prepare;          // after opening, in the same transaction
    QString keyField;                                              // empty: every row is a new record
    std::function<QVariant(const SendRow&)> key;
    QStringList required;
    QString resetFirst, resetLast;
    std::function<bool(const SendRow&)> skip; // rows the writer leaves alone
    QString skipReason;                       // why, as the message names them
    std::function<void(erpdb::ControllerTable&, const SendRow&)> fill;
    std::function<void(int row, int rowCount)> progress;
    std::function<void()> beforeCommit; // a companion file, written once the table is complete
};

SendResult writeRows(const QList<SendRow>& rows, const FrameDef& def)
{
    const QString problem = checkRows(rows, def.numericColumns);
    if (!problem.isEmpty())
        return refused(problem);
    std::unique_ptr<erpdb::ControllerTable> t;
    QStringList skipped; // rows left alone, named as the user knows them
    try {
        t = def.open();
        t->requireFields(def.required);
        if (def.prepare)
            def.prepare(*t);
        const QStringList reset =
            def.resetFirst.isEmpty() ? QStringList() : fieldRange(*t, def.resetFirst, def.resetLast);
        for (int r = 0; r < rows.size(); ++r) {
            if (def.progress)
                def.progress(r + 1, int(rows.size()));
            const SendRow& row = rows[r];
            if (!row.checked)
                continue;
            if (def.skip && def.skip(row)) {
                skipped << QStringLiteral("%1 (%2)").arg(row.cell(QStringLiteral("SERKE_CD")).trimmed(),
                                                         row.cell(QStringLiteral("BEAHAPBI")).trimmed());
                continue;
            }
            t->edit(def.keyField, def.key ? def.key(row) : QVariant());
            for (const QString& f : reset)
                t->setValue(f, QStringLiteral("0"));
            def.fill(*t, row);
            t->post();
        }
        const qsizetype checked = std::count_if(rows.begin(), rows.end(), [](const SendRow& r) { return r.checked; });
        // Nothing to write is no transfer: the user is told which rows were left alone, not that it is done.
        if (!skipped.isEmpty() && skipped.size() == checked)
            throw qcdb::DbError(QStringLiteral("전송할 수 있는 배합이 없습니다. %1 전송하지 않았습니다: %2")
                                    .arg(def.skipReason, skipped.join(QStringLiteral(", "))));
        if (def.beforeCommit)
            def.beforeCommit();
        t->commit();
    } catch (const qcdb::DbError& e) {
        if (t)
            t->rollback();
        return refused(e.text());
    }
    SendResult result = done();
    if (!skipped.isEmpty())
        result.message +=
            QStringLiteral("\n%1 전송하지 않은 배합: %2").arg(def.skipReason, skipped.join(QStringLiteral(", ")));
    return result;
}

// The first setting a writer needs that is empty, as its message; empty when all are set.
QString firstMissing(const QList<QPair<QString, QString>>& settingAndMessage)
{
    for (const auto& [value, message] : settingAndMessage)
        if (value.trimmed().isEmpty())
            return message;
    return {};
}

// The design code as a controller's key: the number, or its text with leading zeros to that many digits.
std::function<QVariant(const SendRow&)> codeKey(int digits = 0)
{
    return [digits](const SendRow& row) {
        int code = 0;
        designCode(row, &code);
        return digits > 0 ? QVariant(QStringLiteral("%1").arg(code, digits, 10, QLatin1Char('0'))) : QVariant(code);
    };
}

// The slots other than the coarse aggregates, in the order the symbol maps walk them.
const QStringList& otherSlots()
{
    static const QStringList order = slotsByGroup(
        {QStringLiteral("S"), QStringLiteral("C"), QStringLiteral("B"), QStringLiteral("W"), QStringLiteral("AD")});
    return order;
}

QString transferFile(const SendSettings& settings, const QString& name)
{
    return QDir(settings.folder.isEmpty() ? QStringLiteral(".") : settings.folder).filePath(name);
}

// The standard text: the header line and one line per checked row, each field by its width in code-page-949 bytes,
// lines ended by CR LF.
QByteArray standardText(const SendSettings& settings, const SendFormat& format, const QList<SendRow>& rows)
{
    const QStringList& columns = sendColumns();
    QHash<QString, QString> source; // controller slot -> first QC slot with that symbol
    for (const QString& s : sendSlotColumns()) {
        const QString symbol = format.symbolOf(s);
        if (!symbol.isEmpty() && !source.contains(symbol))
            source.insert(symbol, s);
    }
    const auto field = [&](const QString& column, const QString& text) {
        return PadText(text, format.widthOf(column), column == u"BEAHAPBI" ? QStringLiteral("L") : QStringLiteral("R"));
    };
    QString header;
    for (const QString& x : columns) {
        if (isKeyColumn(x)) {
            if (!format.symbolOf(x).isEmpty())
                header += field(x, format.symbolOf(x));
        } else if (source.contains(x)) {
            header += field(x, x);
        }
    }
    QByteArray out = qcdb::toCp949(header) + "\r\n";
    for (const SendRow& row : rows) {
        if (!row.checked)
            continue;
        QString line;
        for (const QString& x : columns) {
            if (isKeyColumn(x)) {
                if (format.symbolOf(x).isEmpty())
                    continue;
                QString value = row.cell(x);
                if (x == u"BEAHAPBI" && value.contains(u'-'))
                    value = MixCode_Convert(value, settings.strengthIndex, settings.slumpIndex);
                line += field(x, value);
            } else if (source.contains(x)) {
                line += field(x, row.cell(source.value(x)));
            }
        }
        out += qcdb::toCp949(line) + "\r\n";
    }
    return out;
}

QList<erpdb::ParadoxFieldDef> standardParadoxFields()
{
    using erpdb::ParadoxFieldType;
    QList<erpdb::ParadoxFieldDef> f{{QStringLiteral("PRNCHECK"), ParadoxFieldType::Alpha, 1},
                                    {QStringLiteral("SUNBUN"), ParadoxFieldType::Long, 0},
                                    {QStringLiteral("BEAHAPNO"), ParadoxFieldType::Long, 0},
                                    {QStringLiteral("BEAHAPBI"), ParadoxFieldType::Alpha, 14},
                                    {QStringLiteral("BEAHAPKANGDO"), ParadoxFieldType::Number, 0},
                                    {QStringLiteral("WC"), ParadoxFieldType::Number, 0},
                                    {QStringLiteral("SA"), ParadoxFieldType::Number, 0}};
    for (const QString& s : sendSlotColumns())
        f << erpdb::ParadoxFieldDef{s, ParadoxFieldType::Number, 0};
    f << erpdb::ParadoxFieldDef{QStringLiteral("TOTAL"), ParadoxFieldType::Number, 0}
      << erpdb::ParadoxFieldDef{QStringLiteral("SERKE_NO"), ParadoxFieldType::Alpha, 65};
    return f;
}

} // namespace

SendResult Send_TextParadox(const SendSettings& settings, const SendFormat& format, const QList<SendRow>& rows)
{
    FrameDef def;
    def.numericColumns = numericColumnsSent(format, true);
    def.open = [&] {
        return erpdb::createParadoxControllerTable(transferFile(settings, QStringLiteral("전송배합표.db")),
                                                   standardParadoxFields());
    };
    def.fill = [&](erpdb::ControllerTable& t, const SendRow& row) {
        for (const QString& x : sendColumns()) {
            if (isKeyColumn(x)) {
                QString value = row.cell(x);
                if (x == u"BEAHAPBI") {
                    if (value.contains(u'-'))
                        value = MixCode_Convert(value, settings.strengthIndex, settings.slumpIndex);
                    t.setValue(x, textValue(value));
                } else {
                    const QString f = x == u"SERKE_CD"  ? QStringLiteral("BEAHAPNO")
                                      : x == u"BKANGDO" ? QStringLiteral("BEAHAPKANGDO")
                                                        : x;
                    t.setValue(f, numberValue(value));
                }
                continue;
            }
            // A controller slot takes the first QC slot whose symbol names it; without one it stays empty.
            for (const QString& s : sendSlotColumns())
                if (format.symbolOf(s) == x) {
                    t.setValue(x, numberValue(row.cell(s)));
                    break;
                }
        }
        t.setValue(QStringLiteral("SERKE_NO"), textValue(row.cell(QStringLiteral("SERKE_NO"))));
    };
    // The text file is replaced whole, and only once the table is complete; the table follows it.
    def.beforeCommit = [&] {
        QSaveFile text(transferFile(settings, QStringLiteral("전송배합표.txt")));
        const QByteArray bytes = standardText(settings, format, rows);
        if (!text.open(QIODevice::WriteOnly) || text.write(bytes) != bytes.size() || !text.commit())
            throw qcdb::DbError(
                QStringLiteral("%1 파일을 저장할 수 없습니다. %2").arg(text.fileName(), text.errorString()));
    };
    return writeRows(rows, def);
}

namespace {

// The ERP table's writer; `beforeCommit` runs once its rows are posted, before they are made last (a throw there
// leaves the ERP table as it was).
SendResult writeErpTable(const SendSettings& settings, const SendFormat& format, const QList<SendRow>& rows,
                         qcdb::QcDatabase& erp, const std::function<void()>& beforeCommit)
{
    if (settings.bpNo.trimmed().isEmpty())
        return refused(kBpNoMissing);
    // The ERP's readers take the rows of site "00001"; only this department's rows of that site are replaced.
    const QString site = QStringLiteral("00001");
    FrameDef def;
    def.numericColumns = numericColumnsSent(format, true);
    def.open = [&] {
        return erpdb::openSqlControllerTable(
            erp, QStringLiteral("전송배합표"),
            {{QStringLiteral("부문코드"), settings.department}, {QStringLiteral("SUBSITE_CD"), site}});
    };
    def.prepare = [&](erpdb::ControllerTable&) {
        erp.exec(QStringLiteral("DELETE FROM 전송배합표 WHERE 부문코드 = ? AND SUBSITE_CD = ?"),
                 {settings.department, site});
    };
    def.keyField = QStringLiteral("SERKE_CD");
    def.key = codeKey();
    def.required = {QStringLiteral("부문코드"), QStringLiteral("SUBSITE_CD"), QStringLiteral("제품구분코드"),
                    QStringLiteral("SERKE_CD"), QStringLiteral("SERKE_NO")};
    def.fill = [&](erpdb::ControllerTable& t, const SendRow& row) {
        t.setValue(QStringLiteral("부문코드"), settings.department);
        t.setValue(QStringLiteral("SUBSITE_CD"), site);
        t.setValue(QStringLiteral("제품구분코드"), 3);
        for (const QString& f : fieldRange(t, QStringLiteral("SERKE_CD"), QStringLiteral("SERKE_NO"))) {
            const QString column = f.toUpper();
            const QString cell = row.cell(column);
            t.setValue(f, column == u"BEAHAPBI" || column == u"SERKE_NO" ? textValue(cell) : numberValue(cell));
        }
        moveCoarseFirstWins(t, format, row);
        moveSlotsLastWins(t, format, row, otherSlots(), [](const QString& symbol) { return symbol; });
    };
    def.beforeCommit = beforeCommit;
    return writeRows(rows, def);
}

} // namespace

SendResult Send_ErpTable(const SendSettings& settings, const SendFormat& format, const QList<SendRow>& rows,
                         qcdb::QcDatabase& erp)
{
    return writeErpTable(settings, format, rows, erp, {});
}

SendResult Send_Bpupdown(const SendSettings& settings, const SendFormat& format, const QList<SendRow>& rows,
                         const SendTargets& targets)
{
    const QString missing = firstMissing({{settings.companyCode, QStringLiteral("회사코드를 선택하세요!")},
                                          {settings.bpNo, kBpNoMissing},
                                          {settings.bpKind, kBpKindMissing}});
    if (!missing.isEmpty())
        return refused(missing);
    const QString alias = settings.dbAlias.trimmed().isEmpty() ? QStringLiteral("BPDATA") : settings.dbAlias.trimmed();
    const QString plant = settings.companyCode.left(3);
    const QList<QPair<QString, QVariant>> filter{{QStringLiteral("Plant_Code"), plant},
                                                 {QStringLiteral("BpNo"), settings.bpNo},
                                                 {QStringLiteral("Gubun"), settings.bpKind}};
    std::unique_ptr<qcdb::QcDatabase> db; // outlives the table opened on it
    FrameDef def;
    def.numericColumns = numericColumnsSent(format, false);
    def.open = [&]() -> std::unique_ptr<erpdb::ControllerTable> {
        const qcdb::DbAliasFile aliases(targets.aliasFile);
        if (aliases.isParadoxFolder(alias)) {
            const QString folder = aliases.paradoxFolder(alias);
            const QString path = erpdb::findTableFile(folder, QStringLiteral("bpupdown.db"));
            if (path.isEmpty())
                throw qcdb::DbError(QStringLiteral("%1 폴더에 bpupdown 테이블이 없습니다.").arg(folder));
            return erpdb::openParadoxControllerTable(path, filter);
        }
        QString error;
        db = qcdb::openAlias(aliases, alias, &error);
        if (!db)
            throw qcdb::DbError(error);
        return erpdb::openSqlControllerTable(*db, QStringLiteral("bpupdown"), filter);
    };
    def.keyField = QStringLiteral("Bhcode");
    def.key = codeKey(6);
    def.required = {QStringLiteral("Bhcode"),     QStringLiteral("RG1"),  QStringLiteral("RAD12"),
                    QStringLiteral("Plant_Code"), QStringLiteral("BpNo"), QStringLiteral("Gubun"),
                    QStringLiteral("BhType")};
    def.resetFirst = QStringLiteral("RG1");
    def.resetLast = QStringLiteral("RAD12");
    def.fill = [&](erpdb::ControllerTable& t, const SendRow& row) {
        t.setValue(QStringLiteral("Plant_Code"), plant);
        t.setValue(QStringLiteral("BpNo"), settings.bpNo);
        t.setValue(QStringLiteral("Gubun"), settings.bpKind);
        t.setValue(QStringLiteral("Bhcode"), def.key(row));
        const QString code = row.cell(QStringLiteral("BEAHAPBI"));
        t.setValue(
            QStringLiteral("BhType"),
            textValue(code.contains(u'-') ? MixCode_Convert(code, settings.strengthIndex, settings.slumpIndex) : code));
        // Every slot by its symbol into "R" + symbol, the later slot of a symbol winning.
        moveSlotsLastWins(t, format, row, slotsByGroup({QStringLiteral("G")}) + otherSlots(),
                          [](const QString& symbol) { return u'R' + symbol; });
    };
    return writeRows(rows, def);
}

SendResult Send_Setmixer(const SendSettings& settings, const SendFormat& format, const QList<SendRow>& rows,
                         const SendTargets& targets)
{
    const QString missing = firstMissing({{settings.bpNo, kBpNoMissing}, {settings.bpKind, kBpKindMissing}});
    if (!missing.isEmpty())
        return refused(missing);
    FrameDef def;
    def.numericColumns = numericColumnsSent(format, false);
    def.open = [&] {
        QString error;
        qcdb::QcDatabase* db = targets.sehan ? targets.sehan(settings.bpNo, &error) : nullptr;
        if (!db)
            throw qcdb::DbError(error.isEmpty()
                                    ? QStringLiteral("배합비를 전송할 데이터베이스가 없습니다. 관리자에게 문의 하세요!")
                                    : error);
        return erpdb::openSqlControllerTable(*db, QStringLiteral("setmixer"));
    };
    def.keyField = QStringLiteral("sno");
    def.key = codeKey();
    def.required = {QStringLiteral("sno"), QStringLiteral("G1"), QStringLiteral("A4"), QStringLiteral("mixtype"),
                    QStringLiteral("stype")};
    def.resetFirst = QStringLiteral("G1");
    def.resetLast = QStringLiteral("A4");
    // A code that is neither size-strength-slump nor a mortar ratio has no controller notation: the row is left
    // alone rather than posted without one.
    def.skip = [](const SendRow& row) {
        const QString code = row.cell(QStringLiteral("BEAHAPBI"));
        return !code.contains(u'-') && !code.contains(u':');
    };
    def.skipReason = QStringLiteral("배합비가 규격(굵은골재-강도-슬럼프)이나 몰탈 배합(1:3)이 아니어서");
    def.fill = [&](erpdb::ControllerTable& t, const SendRow& row) {
        t.setValue(QStringLiteral("sno"), def.key(row));
        t.setValue(QStringLiteral("mixtype"), settings.bpKind);
        t.setValue(QStringLiteral("stype"), MixCode_Convert(row.cell(QStringLiteral("BEAHAPBI")),
                                                            settings.strengthIndex, settings.slumpIndex, true));
        moveCoarseFirstWins(t, format, row);
        moveSlotsLastWins(t, format, row, otherSlots(), [](const QString& symbol) {
            return symbol.contains(QStringLiteral("AD")) ? QString(symbol).remove(u'D') : symbol;
        });
    };
    return writeRows(rows, def);
}

SendResult Send_Formula(const SendSettings& settings, const SendFormat& format, const QList<SendRow>& rows,
                        const SendTargets& targets)
{
    if (settings.bpNo.trimmed().isEmpty())
        return refused(kBpNoMissing);
    // The controller's Access file cannot be edited from here (no component of this system writes Jet files); its
    // SQLite file can.
    if (!settings.dbFileName.toUpper().contains(QStringLiteral("SQLITE")))
        return refused(QStringLiteral("무한4000의 Access 파일(%1)에는 배합비를 전송할 수 없습니다. SQLite 파일을 "
                                      "DbFileName으로 설정하세요.")
                           .arg(settings.dbFileName));
    const QDateTime now = targets.now.isValid() ? targets.now : QDateTime::currentDateTime();
    std::unique_ptr<qcdb::QcDatabase> db; // outlives the table opened on it
    QStringList materials;
    FrameDef def;
    def.numericColumns = numericColumnsSent(format, false);
    def.open = [&] {
        // The controller's own file: never made here when it is missing. Its name comes from the settings file and
        // names a file of the transfer folder only.
        QString refused;
        if (qcdb::safeFileName(settings.dbFileName, &refused).isEmpty())
            throw qcdb::DbError(refused);
        const QString path = transferFile(settings, settings.dbFileName.trimmed());
        if (!QFileInfo(path).isFile())
            throw qcdb::DbError(QStringLiteral("%1 파일을 찾을수가 없습니다.").arg(path));
        QString error;
        db = qcdb::QcDatabase::open(QStringLiteral("Provider=SQLite;Data Source=") + path, &error);
        if (!db)
            throw qcdb::DbError(error);
        return erpdb::openSqlControllerTable(*db, QStringLiteral("formula"));
    };
    def.prepare = [&](erpdb::ControllerTable& t) {
        materials = fieldRange(t, QStringLiteral("G1"), QStringLiteral("C6"));
    };
    def.keyField = QStringLiteral("code");
    def.key = codeKey(4);
    def.required = {QStringLiteral("code"),     QStringLiteral("G1"),     QStringLiteral("C6"),
                    QStringLiteral("name"),     QStringLiteral("MOLTAL"), QStringLiteral("SIZE"),
                    QStringLiteral("STRENGTH"), QStringLiteral("SLUMP"),  QStringLiteral("F_DATE"),
                    QStringLiteral("F_TIME"),   QStringLiteral("QM"),     QStringLiteral("Total"),
                    QStringLiteral("WCRATIO"),  QStringLiteral("SARATIO")};
    def.resetFirst = QStringLiteral("G1");
    def.resetLast = QStringLiteral("C6");
    def.progress = targets.progress;
    def.fill = [&](erpdb::ControllerTable& t, const SendRow& row) {
        const QString code = row.cell(QStringLiteral("BEAHAPBI"));
        const TBeahapbi parts = Beahapbi_Parse(code);
        const bool dashed = code.contains(u'-');
        t.setValue(QStringLiteral("code"), def.key(row));
        t.setValue(QStringLiteral("name"), code);
        t.setValue(QStringLiteral("MOLTAL"), code.contains(u':') ? QStringLiteral("몰탈") : QString());
        t.setValue(QStringLiteral("SIZE"), dashed ? parts.SizeText : QString());
        t.setValue(QStringLiteral("STRENGTH"), dashed ? parts.StrengthText : QString());
        t.setValue(QStringLiteral("SLUMP"), dashed ? parts.SlumpText : QString());
        t.setValue(QStringLiteral("F_DATE"), now.toString(QStringLiteral("yyyy-MM-dd")));
        t.setValue(QStringLiteral("F_TIME"), now.toString(QStringLiteral("hh:mm:ss")));
        t.setValue(QStringLiteral("QM"), QStringLiteral("Y"));
        if (t.hasField(QStringLiteral("change")))
            t.setValue(QStringLiteral("change"), QStringLiteral("Y"));
        moveCoarseFirstWins(t, format, row);
        moveSlotsLastWins(t, format, row, otherSlots(), [](const QString& symbol) { return symbol; });
        double total = 0;
        for (const QString& f : materials) {
            double v = 0;
            if (!cellNumber(t.value(f).toString(), &v) || v == 0)
                t.setValue(f, QStringLiteral("0"));
            else
                total += v;
        }
        t.setValue(QStringLiteral("Total"), total);
        double wc = 0, sa = 0;
        cellNumber(row.cell(QStringLiteral("WC")), &wc);
        cellNumber(row.cell(QStringLiteral("SA")), &sa);
        t.setValue(QStringLiteral("WCRATIO"), wc);
        t.setValue(QStringLiteral("SARATIO"), sa);
    };
    return writeRows(rows, def);
}

SendResult sendMixes(const SendSettings& settings, const SendFormat& format, const QList<SendRow>& rows,
                     const SendTargets& targets)
{
    if (std::none_of(rows.begin(), rows.end(), [](const SendRow& r) { return r.checked; }))
        return {false, QStringLiteral("선택 체크된 자료가 없습니다. 체크후 전송하세요!"), QStringLiteral("알림"),
                false};
    const QString type = settings.transferType;
    if (type.contains(QStringLiteral("Tarvo표준"))) {
        if (settings.link == u"SQL") {
            // Both targets take the same rows: a row either would refuse stops the send before the ERP is touched.
            const QString problem = checkRows(rows, numericColumnsSent(format, true));
            if (!problem.isEmpty())
                return refused(problem);
            qcdb::QcDatabase* erp = nullptr;
            try {
                erp = targets.erp ? targets.erp(settings.department, settings.site) : nullptr;
            } catch (const qcdb::DbError& e) {
                return refused(e.text());
            }
            if (erp && targets.erpHasTable && targets.erpHasTable(QStringLiteral("전송배합표"))) {
                // The files are written while the ERP's rows wait for their commit: a failure of the files leaves the
                // ERP as it was, so that the plant and the ERP never hold different mixes after a failed send.
                bool filesWritten = false;
                SendResult r = writeErpTable(settings, format, rows, *erp, [&] {
                    const SendResult files = Send_TextParadox(settings, format, rows);
                    if (!files.ok)
                        throw qcdb::DbError(files.message);
                    filesWritten = true;
                });
                if (!r.ok && filesWritten)
                    r.message += QStringLiteral("\n전송배합표.db, 전송배합표.txt 파일에는 전송되었으나 ERP에는 "
                                                "전송되지 않았습니다.");
                return r;
            }
        }
        return Send_TextParadox(settings, format, rows);
    }
    if (type == u"누벨")
        return Send_Bpupdown(settings, format, rows, targets);
    if (type == u"새한디지탈_모벤")
        return Send_Setmixer(settings, format, rows, targets);
    if (type == u"무한4000")
        return Send_Formula(settings, format, rows, targets);
    return refused(QStringLiteral("배합비전송처리 설정이 안되어있습니다. 관리자에게 문의 하세요!"));
}

QStringList plantCodeItems(const QString& aliasFile, const QString& alias, QString* error)
{
    const auto failed = [&](const QString& message) {
        if (error)
            *error = message;
        return QStringList();
    };
    const qcdb::DbAliasFile aliases(aliasFile);
    erpdb::SourceTable table;
    if (aliases.isParadoxFolder(alias)) {
        const QString folder = aliases.paradoxFolder(alias);
        const QString path = erpdb::findTableFile(folder, QStringLiteral("Plant_Code.db"));
        if (path.isEmpty())
            return failed(QStringLiteral("%1 폴더에 Plant_Code 테이블이 없습니다.").arg(folder));
        const erpdb::SourceRead read = erpdb::readParadoxTable(path);
        if (!read.ok())
            return failed(read.message);
        table = read.table;
    } else {
        QString message;
        const auto db = qcdb::openAlias(aliases, alias, &message);
        if (!db)
            return failed(message);
        try {
            const qcdb::RowSet rs = db->select(QStringLiteral("SELECT * FROM Plant_Code"));
            table.columns = rs.columns;
            for (int r = 0; r < rs.size(); ++r) {
                QStringList row;
                for (int c = 0; c < rs.columns.size(); ++c)
                    row << rs.text(r, c);
                table.rows << row;
            }
        } catch (const qcdb::DbError& e) {
            return failed(e.text());
        }
    }
    const int no = table.column(QStringLiteral("Plant_no")), name = table.column(QStringLiteral("Plant_Name"));
    if (no < 0 || name < 0)
        return failed(QStringLiteral("Plant_Code 테이블에 Plant_no 또는 Plant_Name 필드가 없습니다."));
    QStringList items;
    for (int r = 0; r < table.rows.size(); ++r)
        items << table.value(r, no).trimmed() + u'(' + table.value(r, name).trimmed() + u')';
    return items;
}

SendTargets SendTargets::fromDataModule()
{
    SendTargets t;
    t.erp = [](const QString& department, const QString& site) -> qcdb::QcDatabase* {
        TERPSetData* dm = TERPSetData::instance();
        if (!dm)
            return nullptr;
        dm->SetErp_Database(department, site);
        return dm->Erp_DataBase;
    };
    t.erpHasTable = [](const QString& text) {
        TERPSetData* dm = TERPSetData::instance();
        return dm && dm->MyFind_Erp_Table(text);
    };
    t.sehan = [](const QString& bpNo, QString* error) -> qcdb::QcDatabase* {
        TERPSetData* dm = TERPSetData::instance();
        if (!dm || !dm->SetSehanDgt_Database(bpNo, error))
            return nullptr;
        return dm->SehanDatabase.get();
    };
    t.aliasFile = TERPSetData::aliasFilePath();
    return t;
}

} // namespace mixdesign
