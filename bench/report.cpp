// A report of 100 pages, prepared and written to PDF: the time a long batch print takes to reach the preview
// and the file.
// Goal: within the 3 s of a 100-page batch print, of which it is a part.
#include "report/core/Report.h"
#include "BenchRun.h"
#include "report/core/ReportExport.h"

#include <QDir>
#include <QGuiApplication>
#include <QStandardPaths>
#include <benchmark/benchmark.h>
#include <memory>

namespace {

// The dataset name 행 and the bracketed field names must match the ReportDataSet built in the
// benchmark. The four columns are 4 + 5 + 5 + 5 = 19 cm wide, the A4 width less two 10 mm margins.
const char* const kXml = R"(<report>
  <page name="Page1" paper="A4" leftMargin="10" rightMargin="10" topMargin="10" bottomMargin="10">
    <band name="PageHeader1" kind="pageHeader" height="3cm">
      <memo name="Prn_Title" left="0" top="0.5cm" width="12cm" height="1.2cm" fontSize="18" bold="1"> 시험 성적서</memo>
      <memo name="KulJea_Box" left="14cm" top="0" width="5cm" height="2cm" frame="all" frameWidth="0.5"/>
    </band>
    <band name="MasterData1" kind="masterData" height="8mm" dataSet="행">
      <memo name="C1" left="0" top="0" width="4cm" height="8mm" frame="all" font="굴림체">[행."구분"]</memo>
      <memo name="C2" left="4cm" top="0" width="5cm" height="8mm" frame="all" halign="right">[행."1회"]</memo>
      <memo name="C3" left="9cm" top="0" width="5cm" height="8mm" frame="all" halign="right">[행."2회"]</memo>
      <memo name="C4" left="14cm" top="0" width="5cm" height="8mm" frame="all" halign="center">[행."판정"]</memo>
    </band>
    <band name="PageFooter1" kind="pageFooter" height="1cm">
      <memo name="SITE_NM" left="0" top="0" width="19cm" height="0.6cm" halign="center" frame="t">한빛레미콘 [PAGE#]/[TOTALPAGES#]</memo>
    </band>
  </page>
</report>)";

void BM_Report100PagesToPdf(benchmark::State& state)
{
    benchmain::setGoalMs(state, 3000);
    const QString file = QDir::tempPath() + "/bench_report.pdf";
    for (auto _ : state) {
        // Built anew in each iteration, so parsing the template and creating the dataset count
        // towards the measured time.
        Report r;
        r.loadFromXml(kXml);
        auto ds = std::make_shared<ReportDataSet>("행", QStringList{"구분", "1회", "2회", "판정"});
        ds->rangeEndCount = 100 * 31; // 31 rows of 8 mm fill one page
        // Rows are computed on demand from the zero-based d.tag, so no table of 3100 rows is
        // stored.
        ds->onGetValue = [](ReportDataSet& d, const QString& f) -> QVariant {
            if (f == "구분")
                return QString("시료 %1").arg(d.tag + 1);
            if (f == "판정")
                return QStringLiteral("합격");
            // Both reading columns get the same text, cycling from 2.50 to 2.59: tag 13 gives 2.5
            // + 3 * 0.01 = "2.53".
            return QString::number(2.5 + (d.tag % 10) * 0.01, 'f', 2);
        };
        r.addDataSet(ds);
        r.prepare();
        // A lower bound only: more pages pass, and the counter below reports the real number.
        if (r.preparedPages().size() < 100)
            state.SkipWithError("fewer than 100 pages");
        exportReportPdf(r, file);
        state.counters["pages"] = double(r.preparedPages().size());
    }
}
// The fixed iteration count keeps the library from choosing its own number of repeats for so slow
// a run.
BENCHMARK(BM_Report100PagesToPdf)->Unit(benchmark::kMillisecond)->Iterations(benchmain::timedRuns(3));

} // namespace

int main(int argc, char** argv)
{
    // Must precede the application object, which picks its platform plugin when constructed; a
    // value already set by the caller is kept.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM"))
        qputenv("QT_QPA_PLATFORM", "offscreen");
    QGuiApplication app(argc, argv);
    return benchmain::runSelected(&argc, argv);
}
