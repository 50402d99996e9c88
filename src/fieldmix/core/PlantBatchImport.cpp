#include "fieldmix/core/PlantBatchImport.h"

#include "erpdb/core/DatabaseSource.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ErpDialect.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/RowSet.h"
#include "qcdb/core/WriteTransaction.h"

using namespace Qt::StringLiterals;

namespace plantbatch {

namespace {

const QString kProc = u"QM_QCC_0006_2_BPIMP_SP"_s;
const QString kSequence = u"QCC_0008_01_S1"_s;
const QString kNoCode = u"자동으로 채번하지 못했습니다. 확인후 다시 하세요!"_s;
const QChar kSeparator = QChar(0x1f); // between the texts of @VALUES (no cell holds it)

bool isCross(const QString& bj1)
{
    return bj1.contains(u"입도보정7"_s);
}

QStringList moistureColumns()
{
    return {u"P_MOS1"_s, u"P_MOS2"_s, u"P_MOS3"_s, u"P_MOS4"_s, u"P_MOG1"_s, u"P_MOG2"_s, u"P_MOG3"_s, u"P_MOG4"_s};
}

// The group's fields in query order: moistures, the grading list, sludge and solids.
QStringList valueColumns(bool cross)
{
    return moistureColumns() + gradingSourceColumns(cross) + QStringList{u"P_SLUGYUL"_s, u"P_GOHYUNGBUNYUL"_s};
}

// Target column of QM_QCC_0006_2 → source field of the batches.
QList<QPair<QString, QString>> valueTargets(bool cross)
{
    QList<QPair<QString, QString>> out;
    if (cross) {
        for (int s = 1; s <= 4; ++s)
            for (int g = 1; g <= 4; ++g)
                out.append({u"G%1_IN_S%2"_s.arg(g).arg(s), u"P_S%1G%2"_s.arg(s).arg(g)});
        for (int g = 1; g <= 4; ++g)
            for (int s = 1; s <= 4; ++s)
                out.append({u"S%1_IN_G%2"_s.arg(s).arg(g), u"P_G%1S%2"_s.arg(g).arg(s)});
    } else {
        for (int i = 0; i < 4; ++i)
            out.append({u"A%1"_s.arg(i), u"P_IPS%1"_s.arg(i + 1)});
        for (int i = 0; i < 4; ++i)
            out.append({u"B%1"_s.arg(i), u"P_IPG%1"_s.arg(i + 1)});
    }
    for (int i = 0; i < 4; ++i)
        out.append({u"C%1"_s.arg(i), u"P_MOS%1"_s.arg(i + 1)});
    for (int i = 0; i < 4; ++i)
        out.append({u"D%1"_s.arg(i), u"P_MOG%1"_s.arg(i + 1)});
    out.append({u"AD_WATER"_s, u"P_SLUGYUL"_s});
    out.append({u"SOLID_C"_s, u"P_GOHYUNGBUNYUL"_s});
    return out;
}

const QStringList& labelColumns()
{
    static const QStringList cols = [] {
        QStringList c;
        for (const char* kind : {"CEMENT", "FLYASH", "WATER"})
            for (int i = 1; i <= 3; ++i)
                c << u"LBL_%1%2"_s.arg(QLatin1String(kind)).arg(i);
        for (const char* kind : {"SG", "BG"})
            for (int i = 1; i <= 4; ++i)
                c << u"LBL_%1%2"_s.arg(QLatin1String(kind)).arg(i);
        for (int i = 1; i <= 10; ++i)
            c << u"LBL_AD%1"_s.arg(i);
        return c;
    }();
    return cols;
}

// The moisture tests' aggregate marks and the column prefixes of the grading row they fill, in this order.
const QList<QPair<QString, QString>>& aggregateMarks()
{
    static const QList<QPair<QString, QString>> marks = {
        {u"S1"_s, u"S1"_s},   {u"S2"_s, u"S2"_s},   {u"S3"_s, u"S3"_s},   {u"S4"_s, u"S4"_s},
        {u"25G"_s, u"BG1"_s}, {u"40G"_s, u"BG2"_s}, {u"20G"_s, u"BG3"_s}, {u"13G"_s, u"BG4"_s}};
    return marks;
}

// A batch-plant value as the row keeps it: empty is 0, anything else the number as the source holds it.
QString valueOrZero(const QString& text)
{
    const QString t = text.trimmed();
    return t.isEmpty() ? u"0"_s : t;
}

QString bindList(qsizetype n)
{
    return QStringList(n, u"?"_s).join(u", "_s);
}

// SUB_IN_CD of the first row of the delivery, day, plant and time; empty when there is none.
QString FindImportedRow(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& day,
                        const QString& isuSq, const QString& plantName, const QString& time)
{
    const qcdb::RowSet rs = db.select(u"SELECT SUB_IN_CD FROM QM_QCC_0006_2 WHERE 부문코드 = ? AND SUBSITE_CD = ? "
                                      u"AND INSPT_DT = ? AND IN_CD = ? AND COALESCE(BP_DIV, '') = ? "
                                      u"AND INSPT_TIME = ? ORDER BY SUB_IN_CD"_s,
                                      {buMunCode, subsiteCd, day, isuSq, plantName, time});
    return rs.isEmpty() ? QString() : rs.text(0, 0);
}

// The item columns of the latest moisture test without a plant at or before the day and time: for each aggregate
// mark the test of that date holds, its four item fields under the mark's prefix. Nothing when there is no such test.
QList<QPair<QString, QString>> PrepareMoistureTestQuery(qcdb::QcDatabase& db, const QString& buMunCode,
                                                        const QString& subsiteCd, const QString& day,
                                                        const QString& time)
{
    const qcdb::ErpDialect d = qcdb::ErpDialect::of(db);
    // A test stored without a plant may hold NULL or an empty text: both are "no plant".
    const qcdb::RowSet latest = db.select(
        u"SELECT "_s + d.top(1) +
            u"INSPT_DT, IN_CD FROM QM_QCC_0005_SIEVE_WATER WHERE 부문코드 = ? AND SUBSITE_CD = ? "
            u"AND (INSPT_DT < ? OR (INSPT_DT = ? AND INSPT_TIME <= ?)) AND COALESCE(BP_DIV, '') = '' "
            u"ORDER BY INSPT_DT DESC, IN_CD DESC"_s +
            d.limit(1),
        {buMunCode, subsiteCd, day, day, time});
    QList<QPair<QString, QString>> out;
    if (latest.isEmpty() || latest.text(0, 0).trimmed().isEmpty())
        return out;
    const QString found = latest.text(0, 0);
    // The rows of every mark at once, latest first: the first row of a mark is its item.
    QString sql = u"SELECT AGG_MARK, ITEM_CD, ITEMG_CD, ITEM_NM, ITEMG_NM FROM QM_QCC_0005_SIEVE_WATER WHERE "
                  u"부문코드 = ? AND SUBSITE_CD = ? AND COALESCE(BP_DIV, '') = '' AND INSPT_DT = ?"_s;
    QVariantList binds{buMunCode, subsiteCd, found};
    if (found == day) {
        sql += u" AND INSPT_TIME <= ?"_s;
        binds << time;
    }
    sql += u" AND AGG_MARK IN (?, ?, ?, ?, ?, ?, ?, ?) ORDER BY INSPT_TIME DESC, IN_CD DESC, SUB_IN_CD DESC"_s;
    for (const auto& [mark, prefix] : aggregateMarks())
        binds << mark;
    const qcdb::RowSet rs = db.select(sql, binds);
    for (const auto& [mark, prefix] : aggregateMarks()) {
        for (int r = 0; r < rs.size(); ++r) {
            if (rs.text(r, 0) != mark)
                continue;
            out.append({prefix + u"_ITEM_CD"_s, rs.text(r, 1)});
            out.append({prefix + u"_ITEMG_CD"_s, rs.text(r, 2)});
            out.append({prefix + u"_ITEM_NM"_s, rs.text(r, 3)});
            out.append({prefix + u"_ITEMG_NM"_s, rs.text(r, 4)});
            break;
        }
    }
    return out;
}

// A new row code of the delivery: Get_BsSequence "QCC_0008_01_S1" until a code no row of the delivery holds, at most
// kPlantImportNumberDraws times. 0 and the code, or the numbering's 3001/3002, or 3003 when no unused code came.
int drawRowCode(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, const QString& isuSq,
                const QString& today, QString* code)
{
    for (int attempt = 0; attempt < kPlantImportNumberDraws; ++attempt) {
        qcdb::ProcCall call(db, u"Get_BsSequence"_s);
        call.addReturnValue();
        call.addInput(u"@AS_PROG_CD"_s, kSequence, 21);
        call.addInput(u"@AS_START_DT"_s, today, 10);
        call.addOutput(u"@rs_Values"_s, 21);
        if (!call.execute())
            throw qcdb::DbError(call.error());
        const int rv = call.returnValue();
        if (rv == 3001 || rv == 3002)
            return rv;
        if (rv != 0)
            continue;
        const QString number = call.text(u"@rs_Values"_s).trimmed();
        if (number.isEmpty())
            continue;
        const qcdb::RowSet used = db.select(u"SELECT SUB_IN_CD FROM QM_QCC_0006_2 WHERE 부문코드 = ? AND SUBSITE_CD = ? "
                                            u"AND IN_CD = ? AND SUB_IN_CD = ?"_s,
                                            {buMunCode, subsiteCd, isuSq, number});
        if (used.isEmpty()) {
            *code = number;
            return 0;
        }
    }
    return 3003;
}

int importProc(qcdb::ProcContext& ctx)
{
    const QString dept = ctx.text(u"@부문코드"_s), site = ctx.text(u"@SUBSITE_CD"_s);
    const QString isuSq = ctx.text(u"@IN_CD"_s), day = ctx.text(u"@INSPT_DT"_s);
    const QString plantName = ctx.text(u"@BP_DIV"_s), time = ctx.text(u"@INSPT_TIME"_s);
    const bool cross = ctx.text(u"@CROSS"_s) == u"Y"_s;
    if (dept.isEmpty() || isuSq.isEmpty() || day.isEmpty()) {
        ctx.setOutput(u"@RS_MSG"_s, u"출하예정의 발행번호나 일자가 없습니다."_s);
        return 4001;
    }
    // The group's values and the set's symbols come as one text, in the order of valueTargets and labelColumns: a
    // procedure reads each named parameter by a search of all of them, and sixty of those a group cost more than the
    // writes.
    const QStringList texts = ctx.text(u"@VALUES"_s).split(kSeparator);
    QStringList columns;
    QVariantList values;
    const QList<QPair<QString, QString>> targets = valueTargets(cross);
    if (texts.size() != targets.size() + labelColumns().size()) {
        ctx.setOutput(u"@RS_MSG"_s, u"입도 및 표면수 값의 개수가 맞지 않습니다."_s);
        return 4002;
    }
    for (int i = 0; i < targets.size(); ++i) {
        columns << targets.at(i).first;
        values << texts.at(i);
    }
    qcdb::WriteTransaction tx(ctx.db);
    const QString existing = FindImportedRow(ctx.db, dept, site, day, isuSq, plantName, time);
    if (!existing.isEmpty()) {
        // Symbols, items and the computer name stay as the row has them.
        QStringList sets;
        for (const QString& c : columns)
            sets << c + u" = ?"_s;
        QVariantList binds = values;
        binds << dept << site << isuSq << existing;
        ctx.db.exec(u"UPDATE QM_QCC_0006_2 SET "_s + sets.join(u", "_s) +
                        u" WHERE 부문코드 = ? AND SUBSITE_CD = ? AND IN_CD = ? AND SUB_IN_CD = ?"_s,
                    binds);
        tx.commit();
        ctx.setOutput(u"@SUB_IN_CD"_s, existing);
        ctx.setOutput(u"@RS_UPDATED"_s, u"Y"_s);
        return 0;
    }
    QString code;
    const int rv = drawRowCode(ctx.db, dept, site, isuSq, ctx.text(u"@AS_START_DT"_s), &code);
    if (rv != 0) {
        ctx.setOutput(u"@RS_MSG"_s, rv == 3001   ? u"프로그램이 등록되어있지 않습니다."_s
                                    : rv == 3002 ? u"채번이 등록되어있지 않습니다."_s
                                                 : kNoCode);
        return rv;
    }
    QStringList head{u"부문코드"_s, u"SUBSITE_CD"_s, u"IN_CD"_s, u"SUB_IN_CD"_s, u"INSPT_DT"_s,
                     u"ORD_NO"_s,   u"OPTION_CD"_s,  u"BP_DIV"_s, u"INSPT_TIME"_s};
    QVariantList binds{dept, site, isuSq, code, day, ctx.text(u"@ORD_NO"_s), ctx.text(u"@OPTION_CD"_s), plantName, time};
    head << columns;
    binds << values;
    for (int i = 0; i < labelColumns().size(); ++i) {
        head << labelColumns().at(i);
        binds << texts.at(targets.size() + i);
    }
    for (const auto& [column, value] : PrepareMoistureTestQuery(ctx.db, dept, site, day, time)) {
        head << column;
        binds << value;
    }
    head << u"TARVOSYS_CNM"_s;
    binds << ctx.text(u"@TARVOSYS_CNM"_s);
    ctx.db.exec(u"INSERT INTO QM_QCC_0006_2 ("_s + head.join(u", "_s) + u") VALUES ("_s + bindList(binds.size()) +
                    u")"_s,
                binds);
    tx.commit();
    ctx.setOutput(u"@SUB_IN_CD"_s, code);
    ctx.setOutput(u"@RS_UPDATED"_s, u"N"_s);
    return 0;
}

} // namespace

QString BpPlantName(const QString& plant)
{
    static const QList<QPair<QString, QString>> rules = {{u"A"_s, u"A배차"_s}, {u"B"_s, u"B배차"_s},
                                                         {u"C"_s, u"C배차"_s}, {u"1"_s, u"1호기"_s},
                                                         {u"2"_s, u"2호기"_s}, {u"3"_s, u"3호기"_s}};
    for (const auto& [part, name] : rules)
        if (plant.contains(part))
            return name;
    return plant;
}

QStringList gradingSourceColumns(bool crossContents)
{
    QStringList out;
    if (crossContents) {
        for (const QChar outer : {u'G', u'S'})
            for (int a = 1; a <= 4; ++a)
                for (int b = 1; b <= 4; ++b)
                    out << u"P_%1%2%3%4"_s.arg(outer).arg(a).arg(QChar(outer == u'G' ? u'S' : u'G')).arg(b);
        return out;
    }
    for (int i = 1; i <= 4; ++i)
        out << u"P_IPS%1"_s.arg(i);
    for (int i = 1; i <= 4; ++i)
        out << u"P_IPG%1"_s.arg(i);
    return out;
}

PlantBatchGroups readPlantBatchGroups(qcdb::QcDatabase& weigh, const QString& day, bool crossContents)
{
    const qcdb::ErpDialect d = qcdb::ErpDialect::of(weigh);
    const QStringList values = valueColumns(crossContents);
    const QString keys = u"P_DATE, P_YNO, P_PLANT, "_s + values.join(u", "_s);
    const QString time = u"MIN("_s + d.substring(u"P_TIME"_s, 1, 5) + u')';
    erpdb::SourceStatement st;
    st.source = u"계량데이타 배차BP자료"_s;
    st.sql = u"SELECT "_s + keys + u", "_s + time + u" AS 측정시간 FROM 배차BP자료 WHERE "_s +
             d.ifNull(u"P_YNO"_s, u"''"_s) + u" <> '' AND P_DATE = ? GROUP BY "_s + keys + u" ORDER BY P_DATE, P_YNO, "
             u"P_PLANT, "_s + time;
    st.binds = {QString(day).remove(u'-')};
    st.needs = {{u"배차BP자료"_s, QStringList{u"P_DATE"_s, u"P_YNO"_s, u"P_PLANT"_s, u"P_TIME"_s} + values}};
    const erpdb::SourceRead read = erpdb::readStatement(weigh, st);
    PlantBatchGroups out;
    if (!read.ok()) {
        out.message = read.message;
        return out;
    }
    const erpdb::SourceTable& t = read.table;
    const int plan = t.column(u"P_YNO"_s), plant = t.column(u"P_PLANT"_s), at = t.column(u"측정시간"_s);
    QList<int> cols;
    for (const QString& v : values)
        cols << t.column(v);
    for (int r = 0; r < t.rows.size(); ++r) {
        PlantBatchGroup g;
        g.planNo = t.value(r, plan).trimmed();
        g.plant = t.value(r, plant).trimmed();
        g.time = t.value(r, at);
        for (int i = 0; i < values.size(); ++i)
            g.values.insert(values.at(i), t.value(r, cols.at(i)));
        out.groups << g;
    }
    return out;
}

int matchDelivery(const QList<PlannedDelivery>& deliveries, const QString& planNo)
{
    bool ok = false;
    const qlonglong wanted = planNo.trimmed().toLongLong(&ok);
    if (!ok)
        return -1;
    int found = -1;
    for (int i = 0; i < deliveries.size(); ++i) {
        const QString ord = deliveries.at(i).ordNo.trimmed();
        bool isNumber = false;
        if (!ord.isEmpty() && ord.toLongLong(&isNumber) == wanted && isNumber)
            found = i;
    }
    return found;
}

namespace {

// Writes the groups before `limit` inside the caller's transaction; the index of the group that stopped the import
// (result.error says why), or -1 when every one was written or passed over.
int writeGroups(qcdb::QcDatabase& qc, const PlantImportRequest& req, const QList<PlantBatchGroup>& groups, bool cross,
                int limit, PlantImportResult& result)
{
    const QList<QPair<QString, QString>> targets = valueTargets(cross);
    for (int i = 0; i < limit; ++i) {
        const PlantBatchGroup& g = groups.at(i);
        const int match = matchDelivery(req.deliveries, g.planNo);
        if (match < 0 || req.deliveries.at(match).isuSq.trimmed().isEmpty()) {
            ++result.passedOver;
            continue;
        }
        const PlannedDelivery& delivery = req.deliveries.at(match);
        qcdb::ProcCall call(qc, kProc);
        call.addReturnValue();
        QStringList texts;
        for (const auto& [target, source] : targets) {
            const QString v = valueOrZero(g.values.value(source));
            bool number = false;
            v.toDouble(&number);
            if (!number) {
                result.error = u"%1 예정번호 %2, B/P %3 (%4)의 %5 값 \"%6\"이(가) 숫자가 아닙니다. 이 묶음부터 가져오지 "
                               u"못했습니다."_s.arg(req.day, g.planNo, g.plant, g.time, source, v);
                return i;
            }
            texts << v;
        }
        for (const QString& l : labelColumns())
            texts << req.printLabels.value(l);
        call.addParam(u"@VALUES"_s, qcdb::ParamType::Memo, qcdb::ParamDir::Input, 0, texts.join(kSeparator));
        call.addInput(u"@부문코드"_s, req.buMunCode, 9);
        call.addInput(u"@SUBSITE_CD"_s, req.subsiteCd, 9);
        call.addInput(u"@IN_CD"_s, delivery.isuSq.trimmed(), 21);
        call.addInput(u"@INSPT_DT"_s, req.day, 10);
        call.addInput(u"@ORD_NO"_s, delivery.ordNo, 20);
        call.addInput(u"@OPTION_CD"_s, req.optionCd, 20);
        call.addInput(u"@BP_DIV"_s, BpPlantName(g.plant), 20);
        call.addInput(u"@INSPT_TIME"_s, g.time, 5);
        call.addInput(u"@CROSS"_s, cross ? u"Y"_s : u"N"_s, 1);
        call.addInput(u"@AS_START_DT"_s, req.today, 10);
        call.addInput(u"@TARVOSYS_CNM"_s, req.computer, 50);
        call.addOutput(u"@SUB_IN_CD"_s, 21);
        call.addOutput(u"@RS_UPDATED"_s, 1);
        call.addOutput(u"@RS_MSG"_s, 200);
        if (!call.execute()) {
            result.error = u"%1 예정번호 %2, B/P %3 (%4)의 입도 및 표면수를 저장하지 못했습니다. 앞의 묶음은 저장되어 "
                           u"있습니다.\n"_s.arg(req.day, g.planNo, g.plant, g.time) +
                           call.error();
            return i;
        }
        const int rv = call.returnValue();
        if (rv != 0) {
            // The group is skipped; a numbering that is not registered says so once, not once a group.
            const QString message = call.text(u"@RS_MSG"_s);
            if (!message.isEmpty() && !result.messages.contains(message))
                result.messages << message;
            ++result.passedOver;
            continue;
        }
        if (call.text(u"@RS_UPDATED"_s) == u"Y"_s)
            ++result.updated;
        else
            ++result.inserted;
    }
    return -1;
}

} // namespace

PlantImportResult PlantBatches_Import(qcdb::QcDatabase& qc, qcdb::QcDatabase& weigh, const PlantImportRequest& req)
{
    PlantImportResult result;
    const bool cross = isCross(req.bj1);
    const PlantBatchGroups read = readPlantBatchGroups(weigh, req.day, cross);
    if (!read.ok()) {
        result.error = read.message;
        return result;
    }
    if (read.groups.isEmpty()) {
        result.nothingFound = true;
        return result;
    }
    // One transaction for the day: a commit a group made a busy day's import wait on the disk two hundred times.
    int stopped = -1;
    {
        qcdb::WriteTransaction tx(qc);
        stopped = writeGroups(qc, req, read.groups, cross, int(read.groups.size()), result);
        if (stopped < 0) {
            tx.commit();
            return result;
        }
        tx.rollback();
    }
    // Stopped at a group: the groups before it are written again on their own and kept, as if each had been stored
    // when it was read.
    PlantImportResult kept;
    {
        qcdb::WriteTransaction tx(qc);
        if (writeGroups(qc, req, read.groups, cross, stopped, kept) >= 0) {
            tx.rollback();
            kept.inserted = kept.updated = 0;
        } else {
            tx.commit();
        }
    }
    kept.error = result.error;
    return kept;
}

void registerPlantImportProcedures()
{
    qcdb::ProcRegistry::add(kProc, importProc);
}

} // namespace plantbatch
