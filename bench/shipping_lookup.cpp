// The ERP grids' customer look-up over 20,000 customers (QC_BENCH_LOOKUP_CUSTOMERS) of the ERP stand-in, on SQLite
// always and on PostgreSQL when QC_TEST_PG names a server: the sales customers of the register view searched by a
// typed name (the prefix and the four patterns of names after a legal-form mark, which no index serves), and the whole
// list of a blank cell. Timed: building the statement, running it and filling the result list's model (not its
// painting).
//
// Goal: each look-up within 100 ms.

#include "FormBenchMain.h"
#include "RecordFixture.h"
#include "qcdb/core/RecordFamily.h"
#include "shipping/erpgrid/TDBPOPUP2.h"
#include "shipping/erpgrid/core/PopupSearch.h"
#include "widgets/QcGrid.h"

#include <benchmark/benchmark.h>

namespace {

using namespace benchfixture;

int customerCount()
{
    return benchCount("QC_BENCH_LOOKUP_CUSTOMERS", 20000);
}

// Names as plants register them: a legal form before or after the name, some with the name inside a longer one.
QString customerName(int i)
{
    static const char* words[] = {"가나", "한빛", "대한", "서해", "동원", "세종", "오송", "미래", "우리", "태양"};
    static const char* forms[] = {"(주)%1", "(주) %1", "주식회사 %1", "%1건설", "%1산업(주)", "%1개발", "%1레미콘"};
    const QString word = QString::fromUtf8(words[(i / 7) % 10]) + QString::number(i / 70);
    return QString::fromUtf8(forms[i % 7]).arg(word);
}

void fillCustomers(qcdb::QcDatabase& db)
{
    db.exec("DELETE FROM 거래처등록");
    db.exec("DELETE FROM 거래처구분등록");
    for (const auto& [code, name] : {std::pair{"1", "매출"}, {"2", "매입"}, {"3", "운송"}})
        db.exec("INSERT INTO 거래처구분등록 (거래처구분코드, 거래처구분명) VALUES (?, ?)",
                {QString::fromUtf8(code), QString::fromUtf8(name)});
    db.beginWrite();
    QList<QList<QPair<QString, QString>>> rows;
    for (int i = 0; i < customerCount(); ++i) {
        // Four in five are sales customers; the kind is the code's first digit.
        const QString kind = i % 5 == 4 ? (i % 10 == 4 ? "2" : "3") : "1";
        rows << QList<QPair<QString, QString>>{{"부문코드", kDept},
                                               {"거래처코드", kind + QStringLiteral("%1").arg(i, 6, 10, QChar('0'))},
                                               {"거래처명", customerName(i)},
                                               {"관민", i % 3 ? "민수" : "관급"},
                                               {"거래처전화번호", "02-123-4567"},
                                               {"사용유무", i % 50 ? "Y" : "N"}};
        if (rows.size() >= 2000) {
            qcdb::insertRecordRows(db, "거래처등록", rows);
            rows.clear();
        }
    }
    if (!rows.isEmpty())
        qcdb::insertRecordRows(db, "거래처등록", rows);
    db.commit();
}

// The fixture of the backend becomes the data module's connection (freed with it, before the application object).
qcdb::QcDatabase* useBackend(benchmark::State& state, const std::string& backend)
{
    if (!benchmain::FixtureBackend_Use(state, backend, [&] {
            return openFixture(backend, QStringLiteral("qcbench_lookup_%1").arg(customerCount()), customerCount(),
                               fillCustomers);
        }))
        return nullptr;
    return &TERPSetData::qc();
}

// The sales customers of the register view, as the customer rows of the catalogue read them.
erpgrid::PopupSearchRequest customerSearch(qcdb::QcDatabase& db, const QString& typed)
{
    erpgrid::PopupSearchRequest r;
    const qcdb::ErpDialect d = qcdb::ErpDialect::of(db);
    r.sql = "SELECT 거래처명,거래처코드, 관민 as 관민구분, 담당자코드, 성명 ,거래처전화번호, 거래처팩스번호, 비고 as "
            "거래처비고  FROM 거래처등록현황뷰   Where (부문코드 =:부문코드 )  and ((거래처구분명 = '매출'))  AND (" +
            d.ifNull("사용유무", "''") + " <> 'N') ";
    r.title = "매출처선택";
    r.popupField = "거래처명";
    r.control = erpgrid::LookupControlKind::DbGrid;
    r.hasDataSource = true;
    r.typedText = typed;
    r.department = kDept;
    r.dialect = d;
    return r;
}

void runLookup(benchmark::State& state, const std::string& backend, const QString& typed, int atLeast, int atMost)
{
    qcdb::QcDatabase* db = useBackend(state, backend);
    if (!db)
        return;
    TDBPOPUP2 list;
    int shown = 0;
    erpgrid::PopupSearchHooks hooks;
    hooks.showList = [&](const erpgrid::PopupList& l) {
        list.showList(l);
        shown = list.records();
        return -1;
    };
    const erpgrid::PopupSearchRequest request = customerSearch(*db, typed);
    for (auto _ : state) {
        const erpgrid::PopupSearchResult res = erpgrid::popupSearchRun(*db, request, hooks);
        benchmark::DoNotOptimize(res);
    }
    if (shown < atLeast || shown > atMost)
        state.SkipWithError(qPrintable(QStringLiteral("the list holds %1 customers").arg(shown)));
    state.counters["customers"] = shown;
}

void BM_CustomerLookupByName(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    // "가나1" is in the names of ten of every 700 customers, behind a legal form or before a kind of business.
    const int n = customerCount();
    runLookup(state, backend, QStringLiteral("가나1"), n / 700, n / 10);
}

void BM_CustomerLookupWholeList(benchmark::State& state, const std::string& backend)
{
    benchmain::setGoalMs(state, 100);
    const int n = customerCount();
    runLookup(state, backend, QString(), n * 7 / 10, n);
}

} // namespace

int main(int argc, char** argv)
{
    return benchmain::FormBench_Run(
        argc, argv, [] {},
        [] {
            benchmain::Benchmarks_PerBackend({{"BM_CustomerLookupByName", BM_CustomerLookupByName},
                                              {"BM_CustomerLookupWholeList", BM_CustomerLookupWholeList}});
        },
        true);
}
