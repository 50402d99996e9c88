/*
 * Writes a mix design to the database by turning grid contents into save documents and passing
 * them to stored procedures. The page saves go through one small helper, the two deletes through
 * another, and both turn the outcome into the shared save result. Writes of several steps open a
 * transaction, return early on the first result that is not ok, and commit as their last database
 * step. They reuse the page saves, so a new or a pasted design is stored by the same code as
 * single pages. Several steps also change the grids they are given, which makes the order of calls
 * matter.
 */
#include "mixdesign/design/core/MixDesignSave.h"

#include "framework/core/GridAccess.h"
#include "framework/core/SiteConfig.h"
#include "mixdesign/design/core/MixLayouts.h"
#include "qcdb/core/DbError.h"
#include "qcdb/core/ProcCall.h"
#include "qcdb/core/QcDatabase.h"
#include "qcdb/core/WriteTransaction.h"
#include "widgets/core/QcGridModel.h"

#include <functional>

namespace mixdesign {

namespace {

using Docs = QList<QPair<QString, MixSaveDoc>>;

// One procedure with its documents; withRsMsg: a refusal shows the procedure's own message.
SaveResult call(qcdb::QcDatabase& db, const QString& proc, const Docs& docs, const QString& xmlDir, bool withRsMsg,
                bool headerSave = false)
{
    // The fifth argument is false because these saves read no key back; the registrations, which
    // take rsInCd from the result, call Mix_CallSave themselves with true.
    return Mix_CallSave(db, proc, docs, xmlDir, false, headerSave).toSaveResult(withRsMsg);
}

// A delete procedure of the design's key, or of a trial record's (trialKey given).
SaveResult removeCall(qcdb::QcDatabase& db, const QString& proc, const MixKey& k, const QString* trialKey)
{
    // Both deletes send department, site and product, and differ in the name and value of the
    // fourth key. With a trial key it is @AS_S_IN_CD and the design's own inCd is not sent;
    // without one it is @AS_IN_CD with k.inCd.
    qcdb::ProcCall c(db, proc);
    c.addReturnValue();
    c.addInput(QStringLiteral("@AS_BuMunCode"), k.dept, 9);
    c.addInput(QStringLiteral("@AS_SUBSITE_CD"), k.site, 9);
    c.addInput(QStringLiteral("@AS_PRODUCT_CD"), k.product, 9);
    if (trialKey)
        c.addInput(QStringLiteral("@AS_S_IN_CD"), *trialKey, 21);
    else
        c.addInput(QStringLiteral("@AS_IN_CD"), k.inCd, 21);
    c.addOutput(QStringLiteral("@RS_ERROR"), 4);
    c.addOutput(QStringLiteral("@RS_MSG"), 1000);
    if (!c.execute())
        return SaveResult::notRun(c.error());
    // The return value alone decides here: 0 is a stored delete, any other value a refusal that
    // carries the code and the text of @RS_MSG. A call that could not be executed has already left
    // as notRun.
    return c.returnValue() == 0 ? SaveResult::saved() : SaveResult::refused(c.returnValue(), c.text("@RS_MSG"));
}

// A write of several steps whose reads may throw: the error is its result, and the transaction it opened goes back.
SaveResult caught(const std::function<SaveResult()>& write)
{
    // The transaction is a local of the lambda passed in, so unwinding destroys it uncommitted
    // before the handler builds the result. Just DbError is turned into a result; other exceptions
    // pass on to the caller.
    try {
        return write();
    } catch (const qcdb::DbError& e) {
        return SaveResult::notRun(e.text());
    }
}

} // namespace

SaveResult saveHeaderPage(qcdb::QcDatabase& db, const PageGrids& g, const MixSaveContext& c, const QString& xmlDir)
{
    // Header and calculation table travel as two documents of one procedure call, so no
    // transaction is opened here. This is the one save that sets headerSave.
    return call(db, QStringLiteral("QM_QCG_0001_UDT01_SP"),
                {{QStringLiteral("@MYXML"), Serke_HeaderDoc(*g.header, *g.kesanIn, c)},
                 {QStringLiteral("@MYXML_TABLE"), Serke_KesanTableDoc(*g.kesanTable, c)}},
                xmlDir, true, true);
}

SaveResult saveBaseDataPage(qcdb::QcDatabase& db, const PageGrids& g, const MixSaveContext& c, const QString& xmlDir)
{
    // All six base-data grids are dereferenced, so each must be set even when just one of them was
    // edited.
    return call(db, QStringLiteral("QM_QCG_0001_KIBON_KIJUN_UDT01_SP"),
                KibonKijun_Params(KibonKijun_Docs(*g.ilban, *g.saw, *g.slump, *g.chisu, *g.kejur, *g.kangdo, c)),
                xmlDir, false);
}

SaveResult saveOptionsPage(qcdb::QcDatabase& db, const PageGrids& g, const MixSaveContext& c, const QString& xmlDir)
{
    return call(db, QStringLiteral("QM_QCG_0001_CFG_KIJUN_UDT01_SP"),
                {{QStringLiteral("@MYXML"), CfgKijun_Doc(*g.kibon, *g.chamgo, *g.sosu, c)}}, xmlDir, false);
}

SaveResult saveMixTablePage(qcdb::QcDatabase& db, const PageGrids& g, const MixSaveContext& c, const QString& xmlDir)
{
    // Changed and deleted rows go into one document. The grids keep their marks and deleted rows
    // afterwards, so the caller follows a stored save with mixTableStored, or the next save would
    // send the same rows again.
    return call(db, QStringLiteral("QM_QCG_0001_TABLE_UDT01_SP"),
                {{QStringLiteral("@MYXML"), Table_Doc(*g.table, *g.deleted, c)}}, xmlDir, true);
}

SaveResult saveOtherWorkPage(qcdb::QcDatabase& db, const PageGrids& g, const MixSaveContext& c, const QString& xmlDir)
{
    return call(db, QStringLiteral("QM_QCG_0001_KITA_UDT01_SP"), {{QStringLiteral("@MYXML"), Kita_Doc(*g.kita, c)}},
                xmlDir, false);
}

SaveResult saveMaterialsPage(qcdb::QcDatabase& db, const PageGrids& g, const MixSaveContext& c, const QString& xmlDir)
{
    return caught([&]() -> SaveResult {
        QString repeated;
        // The document is built before the transaction opens, so a repeated symbol ends the save
        // with neither the database nor the grids touched.
        const MixSaveDoc doc = ItemKijun_Doc(*g.items, c, &repeated);
        if (!repeated.isEmpty())
            return SaveResult::notRun(repeatedSymbolMessage(repeated));
        // Holds the material standards and the mix table together: if the table save fails, the
        // standards already sent go back too. Inside storeNewDesign or storePastedDesign it joins
        // their transaction.
        qcdb::WriteTransaction tx(db);
        const SaveResult items = call(db, QStringLiteral("QM_QCG_0001_ITEM_KIJUN_UDT01_SP"),
                                      {{QStringLiteral("@MYXML"), doc}}, xmlDir, false);
        if (!items.ok())
            return items;
        // The values have moved with their symbols: the symbols the rows were loaded with are the current ones now, so
        // that a save tried again after a failure does not move them a second time.
        Table_MaterialColumns(*g.table, *g.items, true);
        // This has to follow Table_MaterialColumns, which needs the loaded symbols to know what
        // moved. For example, a row with JUN_KIHO "A" and KIHO "B" has its values moved from A to
        // B first, and then JUN_KIHO becomes "B". If either column is absent, the loop does not
        // run.
        QcGridModel& it = *g.items;
        const int kiho = Grid_ColByName(it, QStringLiteral("KIHO")),
                  jun = Grid_ColByName(it, QStringLiteral("JUN_KIHO"));
        for (int r = it.fixedRows(); r < it.rowCount() && kiho >= 0 && jun >= 0; ++r)
            it.setCellText(jun, r, it.cellText(kiho, r));
        const SaveResult table = saveMixTablePage(db, g, c, xmlDir);
        if (!table.ok())
            return table;
        tx.commit();
        return SaveResult::saved();
    });
}

void mixTableStored(const PageGrids& g)
{
    // Two rows remain in the deleted grid, row 0 and an emptied row 1, so nothing is left there to
    // delete again.
    g.table->clearChangedMarks();
    g.deleted->setRowCount(2);
    g.deleted->clearRow(1);
}

SaveResult storeNewDesign(qcdb::QcDatabase& db, const MixSaveContext& c, const QString& progCd, QString* key,
                          const QString& xmlDir)
{
    return caught([&]() -> SaveResult {
        qcdb::WriteTransaction tx(db);
        // Works on a copy with an empty design code, so a code left in the caller's context cannot
        // reach the registration. The pages below are saved with this copy once it holds the new
        // code.
        MixSaveContext in = c;
        in.inCd.clear();
        const MixSaveResult reg = Mix_CallSave(db, QStringLiteral("QM_QCG_0001_INS01_SP"),
                                               {{QStringLiteral("@MYXML"), Qadd_Doc(progCd, in)}}, xmlDir, true);
        if (!reg.ok())
            return reg.toSaveResult(true);
        // The code returned by the registration comes first; if it is blank, the next number of
        // the program id is drawn on the same connection, inside the transaction.
        in.inCd = reg.rsInCd.trimmed();
        if (in.inCd.isEmpty())
            in.inCd = Sequence_NextOn(db, progCd);
        // The pages of a new design as they are laid out, which is what it stores from the start.
        const bool specified = c.kind == u"시방배합";
        QcGridModel kibon, chamgo, sosu, ilban, saw, slump, chisu, kejur, kangdo, items, table, deleted;
        KibonCfg_Layout(kibon, specified);
        ChamgoCfg_Layout(chamgo, specified);
        SosuCfg_Layout(sosu, specified);
        IlbanKijun_Layout(ilban);
        SaWKijun_Layout(saw);
        SlumpKijun_Layout(slump);
        ChisuKijun_Layout(chisu);
        KejurKijun_Layout(kejur);
        KangdoKijun_Layout(kangdo);
        ItemKijun_Layout(items);
        MixTable_Layout(table, specified);
        MixTable_Layout(deleted, specified);
        // header, kesanIn, kesanTable and kita stay null, so the loop below may call just those
        // saves that do not dereference them. The table and deleted grids are needed because
        // saveMaterialsPage ends by saving the mix table.
        PageGrids g;
        g.kibon = &kibon;
        g.chamgo = &chamgo;
        g.sosu = &sosu;
        g.ilban = &ilban;
        g.saw = &saw;
        g.slump = &slump;
        g.chisu = &chisu;
        g.kejur = &kejur;
        g.kangdo = &kangdo;
        g.items = &items;
        g.table = &table;
        g.deleted = &deleted;
        for (const auto save : {saveOptionsPage, saveBaseDataPage, saveMaterialsPage}) {
            const SaveResult r = save(db, g, in, xmlDir);
            if (!r.ok())
                return r;
        }
        tx.commit();
        // Set after the commit, so a failed write leaves the caller's key as it was.
        if (key)
            *key = in.inCd;
        return SaveResult::saved();
    });
}

SaveResult storePastedDesign(qcdb::QcDatabase& db, const PageGrids& g, const MixSaveContext& target,
                             const PastedTrials* trials, const QString& xmlDir)
{
    return caught([&]() -> SaveResult {
        qcdb::WriteTransaction tx(db);
        SaveResult r = saveMixTablePage(db, g, target, xmlDir);
        if (!r.ok())
            return r;
        // Must come before the loop: saveMaterialsPage saves the mix table a second time, and with
        // the marks cleared that pass carries just the rows that moving the symbols marks anew.
        mixTableStored(g);
        for (const auto save : {saveHeaderPage, saveOptionsPage, saveBaseDataPage, saveMaterialsPage}) {
            r = save(db, g, target, xmlDir);
            if (!r.ok())
                return r;
        }
        if (trials) {
            const SihumGrids& tg = trials->grids;
            QcGridModel& list = *tg.list;
            for (int row = 1; row < list.rowCount(); ++row) {
                // The source key is taken now because the same cell is overwritten with the new
                // record's key further down. Rows without a key are skipped.
                const QString sourceRecord = Grid_GetCellByCol(list, QStringLiteral("S_IN_CD"), row).trimmed();
                if (sourceRecord.isEmpty())
                    continue;
                // Loading comes before the COPY_ cells are set, since it fills the same grids, and
                // those cells must be in place when Sihum_SaveDocs reads them. The batch count it
                // returns goes on to that call.
                const int batches = Sihum_Load(db, tg, row, trials->source);
                // The copy keeps where its readings were measured: the source design and record.
                Grid_SetNamed(*tg.in, QStringLiteral("COPY_IN_CD"), trials->source.key.inCd);
                Grid_SetNamed(*tg.in, QStringLiteral("COPY_S_IN_CD"), sourceRecord);
                const MixSaveResult reg =
                    Mix_CallSave(db, QStringLiteral("QM_QCG_0001_SIHUM_INS01_SP"),
                                 {{QStringLiteral("@MYXML"), SihumIns_Doc(trials->progCd, target)}}, xmlDir, true);
                if (!reg.ok())
                    return reg.toSaveResult(true);
                // A blank returned key is replaced by the next number with "_S1" appended, so a
                // number N gives the key N_S1.
                QString key = reg.rsInCd.trimmed();
                if (key.isEmpty())
                    key = Sequence_NextOn(db, trials->progCd) + QStringLiteral("_S1");
                Grid_SetCellByCol(list, QStringLiteral("S_IN_CD"), row, key);
                // The four documents are matched to their parameters by position: record, batches,
                // stages, material amounts.
                const QList<MixSaveDoc> docs = Sihum_SaveDocs(tg, target, key, batches);
                const MixSaveResult saved = Mix_CallSave(db, QStringLiteral("QM_QCG_0001_SIHUM_UDT01_SP"),
                                                         {{QStringLiteral("@MYXML"), docs[0]},
                                                          {QStringLiteral("@MYXML_SIHUM_BEACHI"), docs[1]},
                                                          {QStringLiteral("@MYXML_SIHUM_DANKE"), docs[2]},
                                                          {QStringLiteral("@MYXML_SIHUM_JAERYO"), docs[3]}},
                                                         xmlDir);
                if (!saved.ok())
                    return saved.toSaveResult(true);
            }
        }
        tx.commit();
        return SaveResult::saved();
    });
}

SaveResult removeDesign(qcdb::QcDatabase& db, const MixKey& design)
{
    return removeCall(db, QStringLiteral("QM_QCG_0001_DEL_SP"), design, nullptr);
}

SaveResult saveTrialRecord(qcdb::QcDatabase& db, const SihumGrids& g, const MixSaveContext& c, const QString& trialKey,
                           int batches, const QString& xmlDir)
{
    const QList<MixSaveDoc> docs = Sihum_SaveDocs(g, c, trialKey, batches);
    return call(db, QStringLiteral("QM_QCG_0001_SIHUM_UDT01_SP"),
                {{QStringLiteral("@MYXML"), docs[0]},
                 {QStringLiteral("@MYXML_SIHUM_BEACHI"), docs[1]},
                 {QStringLiteral("@MYXML_SIHUM_DANKE"), docs[2]},
                 {QStringLiteral("@MYXML_SIHUM_JAERYO"), docs[3]}},
                xmlDir, false);
}

SaveResult registerTrialRecord(qcdb::QcDatabase& db, const SihumGrids& g, const SihumDesign& design,
                               const MixSaveContext& c, const QString& progCd,
                               const QList<QPair<QString, QString>>& listCells, int* row, const QString& xmlDir)
{
    return caught([&]() -> SaveResult {
        qcdb::WriteTransaction tx(db);
        const MixSaveResult reg = Mix_CallSave(db, QStringLiteral("QM_QCG_0001_SIHUM_INS01_SP"),
                                               {{QStringLiteral("@MYXML"), SihumIns_Doc(progCd, c)}}, xmlDir, true);
        if (!reg.ok())
            return reg.toSaveResult(true);
        QcGridModel& list = *g.list;
        SihumList_Load(db, list, design.key);
        // The search starts at row 1 and goes no further than the last row: with a rowCount of 5,
        // at runs from 1 to 4. The row is set for the caller right after, so it is known even if a
        // later step fails.
        int at = 1;
        while (at < list.rowCount() - 1 && Grid_GetCellByCol(list, QStringLiteral("S_IN_CD"), at) != reg.rsInCd)
            ++at;
        if (row)
            *row = at;
        // The given cells go into the list row before the record is loaded for that row, and the
        // save then works from the loaded grids.
        for (const auto& [column, value] : listCells)
            Grid_SetCellByCol(list, column, at, value);
        const int batches = Sihum_Load(db, g, at, design);
        const SaveResult saved = saveTrialRecord(db, g, c, reg.rsInCd, batches, xmlDir);
        if (!saved.ok())
            return saved;
        // Copied back to the list once the save has succeeded, so a refused save leaves the list
        // row without the record's values.
        Sihum_CopyToList(g, at);
        tx.commit();
        return SaveResult::saved();
    });
}

SaveResult removeTrialRecord(qcdb::QcDatabase& db, const MixKey& design, const QString& trialKey)
{
    return removeCall(db, QStringLiteral("QM_QCG_0001_SIHUM_DEL_SP"), design, &trialKey);
}

} // namespace mixdesign
