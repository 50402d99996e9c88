#pragma once

// The trial-mix calculation of the trial tab: one driver (SH_Kesan) that runs one named step per call, the steps it
// dispatches to, and the run-all (SH_ReKesan). Everything here works on grid models and a report object, never on
// widgets, so tests run the whole chain without a form.
//
// How the pieces fit (read before adding a step):
//  - TrialEnv is what the form hands the calculation for a whole run: the design's snapshot (base data, options,
//    header cells, mode), the settings Kesan_Prepare built from it (formats and material slots), the tab's grids
//    (SihumGrids: Chamgo_* and the eight material grids B1Grid .. SlumpGrid), the trial report (may be null: every
//    memo write is then skipped), the test-batch count N, the design key and the database (read by "역산" only),
//    and three sinks: messages, the relation graph and the graph's screen labels.
//  - TrialState is the one calculation state of one SH_Kesan call: created by the driver, prepared (options, flags,
//    aggregate word, mix code rows, season row, K, batch volume), handed to every step of that call, then dropped.
//    Steps pass results to later calls only through the grids.
//  - Every step is a free function `bool Step(TrialState& st, <the step's own arguments>)` (void where the step has
//    no result). A step reads the grids through st.env, keeps its working values in st, writes its memos through
//    the Report_* helpers below and reports failures through Trial_Message (flash or modal box).
//  - Steps that do not run inside one SH_Kesan call (the relation, run from buttons and SH_ReKesan) take the
//    TrialEnv instead.
//
// Who builds what:
//  - TrialKesan.cpp: the driver, preparation, SH_ReKesan, the report rows and tables; TrialSteps.cpp: initial
//    values, material amounts, final values and forward corrections.
//  - TrialYeokKesan.cpp: SH_Table_YeokKesan, SH_Beachi_YeokSan, SH_Beachi_Bojung.
//  - TrialKwankeSik.cpp: KwankeSik_Regress, KwankeSik_Sums (the drawing KwankeSik_Graph lives with the report
//    pictures; it draws the KwankeSikPlot handed to TrialEnv::graph).
//  - TrialSlump.cpp: SH_Slump_Kesan, Report_SlumpMemo_Finish (and Report_BandCopy beside it).

#include "mixdesign/core/KesanSettings.h"
#include "mixdesign/core/KesanSteps.h"
#include "mixdesign/core/MixSnapshot.h"
#include "mixdesign/design/core/MixLoaders.h"
#include "mixdesign/design/core/MixSaveDocs.h"

#include <QString>
#include <QStringList>
#include <functional>

class QcGridModel;
class Report;
namespace qcdb {
class QcDatabase;
}

namespace mixdesign {

// The header cells of the design that the report prints besides those of the snapshot.
struct TrialHeader
{
    QString serkeDt, serkejaNm, conGb, bItemNm, remark;
};

// One point set of the relation graph and its fitted line, handed to the drawing.
struct KwankeSikPlot
{
    QString kind; // "WC" (X = stage W/C) or "CW" (X = stage C/W)
    double X[3] = {0, 0, 0};
    double Y[3] = {0, 0, 0};
    int points = 3;                        // the stages with a strength, lowest W/C first, in X and Y
    double xa = 0, ya = 0, xb = 0, yb = 0; // the fitted line's two ends
    double opt = 0;                        // the optimum W/C or C/W
    double fcr = 0;
    QString fcrFormat;
};

struct TrialEnv
{
    const MixSnapshot* snap = nullptr; // modeName "시험배합" (trial) or "시방배합" (specified)
    KesanSettings set;                 // Kesan_Prepare(snap): formats and the material slots
    SihumGrids grids;
    TrialHeader header;
    Report* report = nullptr;
    int batches = 5; // N as the form holds it; the driver clamps it to 2..5
    MixKey design;   // department, site, product and IN_CD of the design
    qcdb::QcDatabase* db = nullptr;

    // Messages of the steps in the order shown; onMessage (when set) shows each at once.
    QList<StepMessage> messages;
    std::function<void(const StepMessage&)> onMessage;
    // The relation graph: null empties the picture, a plot draws it.
    std::function<void(const KwankeSikPlot*)> graph;
    // A screen label of the graph (KwanKesikGraph_GraphLabel1..5, KwanKesikGraph_KKangdoDanyeeLabel) takes a text.
    std::function<void(const QString& label, const QString& text)> screenLabel;

    bool sibang() const { return snap && snap->modeName == u"시방배합"; }
    int N() const;                                      // the batch count clamped to 2..5
    QcGridModel* jaeryo(const QString& gridName) const; // B1Grid .. SlumpGrid
};

// Builds the environment of a run: the snapshot's settings prepared (Sosu_Formats_Load).
void Kesan_Prepare(TrialEnv& env, const MixSnapshot& snap);

// The one calculation state of an SH_Kesan call.
struct TrialState
{
    TrialEnv* env = nullptr;
    const MixSnapshot& snap() const { return *env->snap; }
    const KesanSettings& set() const { return env->set; }
    bool sibang() const { return env->sibang(); }

    // Options of the test batches and the six correction flags ("보정함", "보정안함" or empty).
    bool airCorrect = false;                     // 배치공기량보정 = "보정함"
    bool airBehind = false;                      // 공기량계산 contains "뒤"
    QString stageGeneral, stageSa, stageW;       // 단계별S/A,W보정
    QString decidedGeneral, decidedSa, decidedW; // 결정S/A,W보정
    QString coarseKind = QStringLiteral("자갈"); // the aggregate word

    // The trial conditions and the base-data rows of its mix code.
    QString serkeCd, beahapbi, method, relation; // of Chamgo_in_gr
    QString designMethod, designRelation;        // of the design header
    int size = 0;
    double fc = 0, slump = 0;
    int sizeRow = 0, strengthRow = 0, slumpRow = 0, seasonRow = 1;
    double K = 0;

    // Working values.
    double fcr = 0, wc = 0, sa = 0, V = 0;
    double batchVolume = 0; // m3
    double unitTotal = 0, batchTotal = 0;
    MixMaterials mats; // the material arrays: amounts per m3 and per batch; water total = unit water

    MixCategory& cat(Cat c) { return mats[size_t(c)]; }
    const MixCategory& cat(Cat c) const { return mats[size_t(c)]; }
    double water() const { return cat(Cat::Water).total; }
    void setWater(double w) { cat(Cat::Water).total = w; }
    bool relationCW() const; // the trial's WC_GB names the C/W relation (an empty one reads as W/C)
};

// Shows a step's message (flash unless modal) and returns false, so a failing check reads `return Trial_Message(..)`.
bool Trial_Message(TrialEnv& env, const QString& title, const QString& text, bool modal = false);

// Cells of the tab's grids: a named cell ("[c,r]=NAME") or a cell by column name and row; "" and 0 when missing.
QString Trial_Named(QcGridModel* grid, const QString& name);
double Trial_NamedValue(QcGridModel* grid, const QString& name);
void Trial_SetNamed(QcGridModel* grid, const QString& name, const QString& text);
QString Trial_Cell(QcGridModel* grid, const QString& column, int row);
double Trial_CellValue(QcGridModel* grid, const QString& column, int row);
void Trial_SetCell(QcGridModel* grid, const QString& column, int row, const QString& text);
// The unit-water format (water slot 1), the cement format (cement slot 1).
QString Trial_WaterFormat(const TrialState& st);
QString Trial_CementFormat(const TrialState& st);

// ---- Driver and run-all (TrialKesan.cpp) ----

// Runs one step ("역산", "배치역산", "초기결정", "제k배치", "확인배합"); true when it completed. Any other text does
// nothing and returns true.
bool SH_Kesan(TrialEnv& env, const QString& step);
// Preparation of a call; false when the trial conditions are incomplete or the mix code is not in the base data.
bool Kesan_StatePrepare(TrialState& st);
// Run-all: mode word "재계산" (button "자동계산") or "역산안함" (design load, print, paste).
void SH_ReKesan(TrialEnv& env, const QString& modeWord);
// The slump average of a test-batch row; with an empty mode word in trial mode it then runs that batch's step.
void Chamgo_Beachi_gr_SlumpAvgKesan(TrialEnv& env, int row, const QString& modeWord);
// The average and strength ratio of a stage row after a specimen edit (over the positive specimens among the first
// "강도시료수"), then the relation.
void Chamgo_Danke_gr_AvgKesan(TrialEnv& env, int row);
// What the tab's buttons and grid events run: "재계산" and "역산안함" (run-all), "배치계산", "관계식재계산",
// "관계식" (the relation alone), "초기결정", "슬럼프" + row (a batch row's slump edited), "강도" + row (a stage
// row's specimen edited). Any other text does nothing.
void Trial_Action(TrialEnv& env, const QString& action);

// ---- Initial values (TrialKesan.cpp) ----
bool SH_Choki_BKangdo_Kesan(TrialState& st, const QString& prefix);
bool SH_Choki_Wc_Kesan(TrialState& st, const QString& prefix);
bool SH_Choki_Sa_Kesan(TrialState& st, const QString& prefix);
bool SH_Choki_W_Kesan(TrialState& st, const QString& prefix);

// ---- Material amounts (TrialKesan.cpp); mode "배합계산" writes the mix-sheet section, any other the table ----
bool SH_C_Kesan(TrialState& st, const QString& base, const QString& mode = QString());
bool SH_S_Kesan(TrialState& st, const QString& base, const QString& mode = QString());
void SH_G_Kesan(TrialState& st, const QString& base, const QString& mode = QString());
void SH_AD_Kesan(TrialState& st, const QString& base, const QString& mode = QString());
// C, S (both must succeed), then G and AD; in table mode the memos are spread afterwards.
bool Trial_Amounts(TrialState& st, const QString& base, const QString& mode = QString());

// ---- Final values (TrialKesan.cpp); an empty memo writes no lines ----
bool SH_Last_BKangdo_Kesan(TrialState& st, const QString& memo = QString());
bool SH_Last_Wc_Kesan(TrialState& st, const QString& memo);
bool SH_Last_Sa_Kesan(TrialState& st, const QString& memo);
bool SH_Last_W_Kesan(TrialState& st, const QString& memo);

// ---- Forward corrections (TrialKesan.cpp) ----
void SH_Beachi_Correct(TrialState& st, const QString& prefix, int k, double saK, double wK);
void SH_Danke_Correct(TrialState& st, const QString& prefix, double wBase, double wcStage, double wcBase,
                      double saBase);

// ---- Report rows and tables (TrialKesan.cpp) ----
void SH_MixRows_Fill(TrialState& st, QcGridModel& grid, int row);
void Report_JTable_Fill(TrialEnv& env, const QString& prefix, const QcGridModel& grid, int row);
void Report_JTable_Fill3(TrialEnv& env, const QString& prefix, const QcGridModel& grid);
void Report_BatchResult_Fill(TrialEnv& env, int k);
void Report_BatchVolume_Fill(TrialEnv& env, double volume);
void Report_TableMode_Spread(TrialEnv& env, const QString& prefix);
void Report_Header_Fill(TrialState& st);
// The shown material columns of a table: those in use (header tag not 0), completed up to 13 from the fixed set
// W1, W2, C1, C2, B1, B2, S1, S2, G1, G2, G3, AD1, AD2, in grid order.
QList<int> Report_JColumns(const QcGridModel& grid);
// The slump tolerance (mm) printed beside a slump.
double Slump_Tolerance(double slump);

// Report memo operations of the trial report; each does nothing without a report or without the named object.
void Report_SetMemo(TrialEnv& env, const QString& name, const QString& text);
void Report_MemoClear(TrialEnv& env, const QString& name);
void Report_MemoAdd(TrialEnv& env, const QString& name, const QString& line);
void Report_MemoSetLine(TrialEnv& env, const QString& name, const QString& line, int index);
void Report_MemoDeleteLast(TrialEnv& env, const QString& name);
void Report_SetVisible(TrialEnv& env, const QString& name, bool visible);
void Report_SetWidth(TrialEnv& env, const QString& name, double width);
double Report_Width(const TrialEnv& env, const QString& name); // 0 without the object
bool Report_Has(const TrialEnv& env, const QString& name);
void Report_SpreadLines(TrialEnv& env, const QString& name);

// ---- Back-calculation (TrialYeokKesan.cpp) ----
bool SH_Table_YeokKesan(TrialState& st);
void SH_Beachi_YeokSan(TrialState& st);
struct SaW
{
    double sa = 0;
    double w = 0;
};
// From the corrected S/a and W of batch n (sa, w) the S/a and W that batch n had before its correction.
SaW SH_Beachi_Bojung(TrialState& st, int n, double sa, double w);

// ---- Relation (TrialKwankeSik.cpp) ----
// Least squares over three points. In: X[0..2], Y[0..2]; out: X2, XY, the sums in index 3, the slope terms s[0..5]
// and intercept terms t[0..5] (each rounded to xyDigits), slope and intercept (0 when the denominator is 0).
// Least squares over the first n points (two or three stages): their values in places 0..n-1, the sums in place 3.
struct KwankeSikSums
{
    int n = 3;
    double X[4] = {0, 0, 0, 0}, Y[4] = {0, 0, 0, 0}, X2[4] = {0, 0, 0, 0}, XY[4] = {0, 0, 0, 0};
    double s[6] = {0, 0, 0, 0, 0, 0}, t[6] = {0, 0, 0, 0, 0, 0};
    double slope = 0, intercept = 0;
};
void KwankeSik_Sums(KwankeSikSums& r, int xyDigits);
// The relation of the stages with a strength: decided A, B and W/C into Chamgo_KulJung_gr, section 9 of the report,
// the graph through env.graph and its labels through env.screenLabel. A stage without a strength is left out and
// named; with fewer than two left nothing is decided.
void KwankeSik_Regress(TrialEnv& env);

// ---- Slump variants (TrialSlump.cpp) ----
void SH_Slump_Kesan(TrialState& st, QcGridModel& slumpGrid);
void Report_SlumpMemo_Finish(TrialEnv& env, const QString& memo, bool few);

} // namespace mixdesign
