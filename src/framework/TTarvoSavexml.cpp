/*
 * Turns the grids of an open program form into a save document and runs the procedure that the
 * form's definition grid describes. The five public saves go through run(), which finds the form
 * by program and module code, resolves the grids, gathers their cells into a CollectGrid, writes
 * the resulting document to a file and then builds the call from the definition rows. The bytes in
 * m_document feed both the file and a Memo parameter, so collecting has to come before the
 * parameters are read. Failures leave through notRun(), which keeps the reason in m_result.
 */
#include "framework/TTarvoSavexml.h"

#include "framework/TFmProgram.h"
#include "framework/core/DigitRules.h"
#include "framework/core/GridAccess.h"
#include "framework/core/RunState.h"
#include "framework/core/TERPSetData.h"
#include "framework/records/core/SaveXml.h"
#include "qcdb/core/ProcCall.h"
#include "widgets/core/GridTable.h"
#include "widgets/core/QcGridModel.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QWidget>

namespace {

constexpr int kSaveMark = 100;

// The collecting grid: rows of cells, each with the element name it is saved under.
struct CollectGrid : GridTable
{
    // captions is filled for the flat document only. cells and names run in parallel: the same row
    // and column index means the same cell in both.
    QStringList captions;
    QList<QStringList> cells;
    QList<QStringList> names;

    // Rows may differ in length, so the width is that of the longest row or of the captions: 2
    // captions with rows of 3 and 5 cells give 5. Past the end of a shorter row cellText() and
    // cellHint() return an empty string.
    int colCount() const override
    {
        int n = captions.size();
        for (const QStringList& r : cells)
            n = std::max<int>(n, r.size());
        return n;
    }
    int rowCount() const override { return cells.size(); }
    QString cellText(int c, int r) const override { return cells[r].value(c); }
    QString cellHint(int c, int r) const override { return names[r].value(c); }
    int fixedRows() const override { return 0; }
    int fixedCols() const override { return 0; }
    QStringList columnCaptions() const override { return captions; }

    void newRow(const QString& group)
    {
        // Cell 0 of a grouped row holds the group text and gets an empty name, which keeps cells
        // and names aligned for the cells added after it.
        cells.append({group});
        names.append({QString()});
    }
    // Needs a row begun by newRow(), because last() must not be called on an empty list.
    void addCell(const QString& text, const QString& name)
    {
        cells.last().append(text);
        names.last().append(name);
    }
};

// Both codes have to match, and the first match wins. Null means no such form, which run() reports
// before it looks for a grid.
TFmProgram* owningForm(const QString& progCd, const QString& moduleCd)
{
    for (TFmProgram* f : TFmProgram::openForms()) {
        if (f->MyProgramId == progCd && f->MyModuleCd == moduleCd)
            return f;
    }
    // Forms that are not hosted in a tab (a hidden form printing for another) count as open too.
    for (QWidget* w : QApplication::allWidgets()) {
        auto* f = qobject_cast<TFmProgram*>(w);
        if (f && f->MyProgramId == progCd && f->MyModuleCd == moduleCd)
            return f;
    }
    return nullptr;
}

QcGridModel* gridOf(TFmProgram* form, const QString& name)
{
    // findChild() takes a null name as a match for any child of the type, so an unset name would
    // otherwise pick an arbitrary grid.
    if (name.isEmpty())
        return nullptr;
    return form->findChild<QcGridModel*>(name);
}

// Fields of one record from the marked cells, in the order of the table's columns.
void collectMarked(const QList<QcGridModel*>& grids, bool insert, const QStringList& tableColumns, CollectGrid& out)
{
    QStringList captions;
    QStringList texts;
    for (QcGridModel* g : grids) {
        // An insert narrows the form's own grid to its captioned columns, so marks further right
        // are dropped: 6 columns with 4 captions leave columns 0 to 3.
        if (insert) {
            const int captionCount = g->columnHeaders().size();
            if (g->colCount() > captionCount)
                g->setColCount(captionCount);
        }
        for (int row = 0; row < g->rowCount(); ++row) {
            for (int col = 0; col < g->colCount(); ++col) {
                if (g->cellTag(col, row) != kSaveMark)
                    continue;
                // The element name is the cell's hint, else the name from its tag, else, on insert
                // only, the column caption. A marked cell with none of these is left out, since it
                // could not be named in the document.
                QString name = g->cellHint(col, row);
                if (name.isEmpty())
                    name = CellTag_NameAt(*g, col, row);
                if (name.isEmpty() && insert)
                    name = g->columnHeaders().value(col);
                if (name.isEmpty())
                    continue;
                captions << name;
                texts << QString();
                // The first entry of this name, ignoring case, takes the text. With AMT = 5
                // followed by amt = 7, the 7 replaces the 5 in the first entry and the entry just
                // appended stays empty.
                for (int i = 0; i < captions.size(); ++i) {
                    if (captions[i].toUpper() == name.toUpper()) {
                        texts[i] = g->cellText(col, row);
                        break;
                    }
                }
            }
        }
    }
    // Table columns first, in their declared order (exact spelling); other fields follow as collected.
    int pos = 0;
    // Entries before pos are already placed. Captions X, B, A with table columns A, B become A, X,
    // B after the first column and A, B, X after the second; texts moves in step so that each
    // value stays with its caption.
    for (const QString& column : tableColumns) {
        for (int i = pos; i < captions.size(); ++i) {
            if (captions[i] == column) {
                captions.move(i, pos);
                texts.move(i, pos);
                ++pos;
            }
        }
    }
    out.captions = captions;
    out.cells = {texts};
    out.names = {captions};
}

// Rows of several grids land in out one after another, told apart by the grid's hint in cell 0.
// With dataRowsOnly the fixed rows are skipped and the captions drive the columns; without it
// reading starts at row 0, fixed rows included, and cells under an empty caption are left out.
void collectRows(const QList<QcGridModel*>& grids, bool dataRowsOnly, CollectGrid& out)
{
    for (QcGridModel* g : grids) {
        const QStringList captions = g->columnHeaders();
        for (int row = dataRowsOnly ? g->fixedRows() : 0; row < g->rowCount(); ++row) {
            out.newRow(g->hint());
            if (dataRowsOnly) {
                for (int i = 0; i < captions.size(); ++i)
                    out.addCell(g->cellText(i, row), captions[i]);
            } else {
                for (int col = 0; col < g->colCount(); ++col) {
                    const QString caption = captions.value(col);
                    if (!caption.isEmpty())
                        out.addCell(g->cellText(col, row), caption);
                }
            }
        }
    }
}

// The grid's hint serves as the table name whose columns are looked up, and the companion grid is
// found by object name: GR1 goes with GR1CALC_FIELD. A grid without a companion contributes its
// table columns only.
void collectCalc(TFmProgram* form, const QList<QcGridModel*>& grids, qcdb::QcDatabase& db, CollectGrid& out)
{
    for (QcGridModel* g : grids) {
        const QStringList tableColumns = db.columnNames(g->hint());
        QcGridModel* companion = gridOf(form, g->objectName() + "CALC_FIELD");
        const QStringList captions = g->columnHeaders();
        const QString first = captions.value(0);
        // The test looks at the first caption alone. A grid that passes yields a single record for
        // the whole grid, not one per row.
        if (first.contains('[') && first.contains(']') && first.contains('=')) {
            // A header grid: its cells are addressed by header tags.
            out.newRow(g->hint());
            auto addNamed = [&](const QString& name) {
                TCellColRow rec;
                Grid_NamedCell(*g, name, rec);
                // A name the grid does not hold still takes up a place, as an empty cell without a
                // name.
                if (rec.Col < 0 || rec.Row < 0) {
                    out.addCell(QString(), QString());
                    return;
                }
                out.addCell(g->cellText(rec.Col, rec.Row), CellTag_NameAt(*g, rec.Col, rec.Row));
            };
            if (companion) {
                for (int r = 0; r < companion->rowCount(); ++r) {
                    if (!companion->cellText(0, r).isEmpty())
                        addNamed(companion->cellText(0, r));
                }
            }
            for (const QString& column : tableColumns)
                addNamed(column);
            continue;
        }
        for (int row = g->fixedRows(); row < g->rowCount(); ++row) {
            out.newRow(g->hint());
            if (companion) {
                for (int r = 0; r < companion->rowCount(); ++r) {
                    const QString name = companion->cellText(0, r);
                    // The match is exact, case included. A companion field without such a column
                    // is added with an empty text, whereas a table column without a matching
                    // caption adds nothing further down.
                    const int col = captions.indexOf(name);
                    if (!name.isEmpty())
                        out.addCell(col < 0 ? QString() : g->cellText(col, row), name);
                }
            }
            for (const QString& column : tableColumns) {
                for (int col = 0; col < captions.size(); ++col) {
                    if (captions[col] == column)
                        out.addCell(g->cellText(col, row), column);
                }
            }
        }
    }
}

// Type and direction words of a definition row; what the row does not name carries over from the row before.
void readParamWords(const QString& param, qcdb::ParamType& type, qcdb::ParamDir& dir)
{
    // Matching ignores case and looks for the word anywhere in the text. A row "ftString, pdInput"
    // followed by one that says only "pdOutput" makes the second a String output, because type is
    // left untouched.
    const QString p = param.toUpper();
    if (p.contains("FTSTRING"))
        type = qcdb::ParamType::String;
    else if (p.contains("FTINTEGER"))
        type = qcdb::ParamType::Integer;
    else if (p.contains("FTFLOAT"))
        type = qcdb::ParamType::Float;
    else if (p.contains("FTMEMO"))
        type = qcdb::ParamType::Memo;
    if (p.contains("PDINPUT"))
        dir = qcdb::ParamDir::Input;
    else if (p.contains("PDRETURNVALUE"))
        dir = qcdb::ParamDir::ReturnValue;
    else if (p.contains("PDOUTPUT"))
        dir = qcdb::ParamDir::Output;
}

} // namespace

int TTarvoSavexml::SaveUpdate()
{
    return run(Op::Update);
}
int TTarvoSavexml::SaveInsert()
{
    return run(Op::Insert);
}
int TTarvoSavexml::SaveInsert2()
{
    return run(Op::Insert2);
}
int TTarvoSavexml::SaveCalc()
{
    return run(Op::Calc);
}
int TTarvoSavexml::SaveDelete()
{
    return run(Op::Delete);
}

int TTarvoSavexml::notRun(const QString& why)
{
    // The return value is -1 whatever the reason, so callers that need to tell failures apart have
    // to read result().
    m_result = SaveResult::notRun(why);
    return -1;
}

int TTarvoSavexml::run(Op op)
{
    // Cleared before the first check, so that an operation that stops early does not show the
    // document or outcome of the one before.
    m_document.clear();
    m_result = SaveResult::notRun(QString());
    TFmProgram* form = owningForm(ProgCd, ModuleCd);
    if (!form)
        return notRun(QStringLiteral("저장할 화면이 없습니다: %1").arg(ProgCd));
    // A grid the form does not have would leave its cells out of the record: nothing is written.
    QList<QcGridModel*> grids;
    for (const QString& name : GridList) {
        QcGridModel* g = gridOf(form, name);
        if (!g)
            return notRun(QStringLiteral("저장할 그리드가 없습니다: %1").arg(name));
        grids << g;
    }
    QcGridModel* sp = gridOf(form, SpGridName);
    if (!sp)
        return notRun(QStringLiteral("저장할 그리드가 없습니다: %1").arg(SpGridName));
    TERPSetData* dm = TERPSetData::instance();
    if (!dm || !dm->ADOConnection1)
        return notRun(QStringLiteral("데이타베이스에 접속되어 있지 않습니다."));
    qcdb::QcDatabase& db = *dm->ADOConnection1;

    CollectGrid collect;
    switch (op) {
    case Op::Update:
    case Op::Insert:
        if (op == Op::Insert) {
            // The widgets are looked up under the same object names as their models. Hiding them
            // leaves the models readable for the collecting below.
            for (const QString& name : GridList) {
                if (auto* w = form->findChild<QWidget*>(name))
                    w->hide();
            }
        }
        collectMarked(grids, op == Op::Insert, db.columnNames(TableName), collect);
        m_document = SaveXml_Flat(collect, TableName, "ROW", &collect.captions, QString());
        break;
    case Op::Insert2:
        collectRows(grids, false, collect);
        m_document = SaveXml_Grouped(collect, "ROW", QString());
        break;
    case Op::Delete:
        collectRows(grids, true, collect);
        m_document = SaveXml_Grouped(collect, "ROW", QString());
        break;
    case Op::Calc:
        collectCalc(form, grids, db, collect);
        m_document = SaveXml_Grouped(collect, "ROW", QString());
        break;
    }
    // The file name is appended directly, so XmlPath has to end with its own separator. A failed
    // write ends the operation before the procedure is called.
    QDir().mkpath(XmlPath);
    QString error;
    if (!SaveXml_WriteFile(XmlPath + XmlFileName + ".xml", m_document, &error))
        return notRun(error);

    // Calc shares the UPDATE rows and Insert2 the INSERT rows, so a definition grid needs no rows
    // of its own for either.
    const QString opWord = op == Op::Update || op == Op::Calc ? "UPDATE" : op == Op::Delete ? "DELETE" : "INSERT";
    const bool insert = op == Op::Insert || op == Op::Insert2;
    const int cWork = Grid_ColByName(*sp, "WORK");
    const int cName = Grid_ColByName(*sp, "NAME");
    const int cParam = Grid_ColByName(*sp, "PARAM");
    const int cSize = Grid_ColByName(*sp, "SIZE");
    const int cValue = Grid_ColByName(*sp, "VALUE");
    // SIZE may be missing; the other four columns may not. By now the document file has been
    // written, so this -1 leaves it on disk.
    if (cWork < 0 || cName < 0 || cParam < 0 || cValue < 0)
        return notRun(QStringLiteral("저장 정의가 올바르지 않습니다."));

    qcdb::ProcCall call(db, QString());
    // type, dir and size live outside the loop because a definition row may leave them out and
    // then takes those of the parameter row before it.
    qcdb::ParamType type = qcdb::ParamType::Unknown;
    qcdb::ParamDir dir = qcdb::ParamDir::Unknown;
    int size = 0;
    bool returnRow = false;
    for (int row = 0; row < sp->rowCount(); ++row) {
        const QString work = sp->cellText(cWork, row).toUpper();
        if (!work.contains(opWord))
            continue;
        // WORK is compared in upper case but not trimmed, so a stray space makes the row match
        // neither form. If several rows name a procedure, the last one counts.
        if (work == opWord + "_SP") {
            call.setProcName(sp->cellText(cName, row).trimmed());
        } else if (work == opWord + "_PARAM") {
            readParamWords(sp->cellText(cParam, row), type, dir);
            if (cSize >= 0 && !sp->cellText(cSize, row).trimmed().isEmpty())
                size = StrToIntSafe(sp->cellText(cSize, row).trimmed());
            // The byte length of the document replaces whatever SIZE says, so a long document is
            // not declared too short. It also stays in force for following rows with a blank SIZE.
            if (type == qcdb::ParamType::Memo)
                size = m_document.size();
            // Outputs of an earlier insert were written back into this column; clearing them keeps
            // old results from being sent as values now.
            if (insert && dir == qcdb::ParamDir::Output)
                sp->setCellText(cValue, row, QString());
            const QString value = sp->cellText(cValue, row);
            QVariant v;
            // The word NULL in any case sends a null, and it is tested first, so it also wins over
            // the document in a Memo row.
            if (value.toUpper() == "NULL")
                v = QVariant();
            else if (type == qcdb::ParamType::Memo)
                v = m_document;
            else
                v = value;
            if (dir == qcdb::ParamDir::ReturnValue)
                returnRow = true;
            call.addParam(sp->cellText(cName, row).trimmed(), type, dir, size, v);
        }
    }
    const bool ran = call.execute();
    // Outputs are copied back as soon as the call ran, even when the procedure then refuses with a
    // nonzero return value. A parameter the call does not know leaves its cell as it is, and a
    // null becomes an empty text.
    if (insert && ran) {
        for (int row = 0; row < sp->rowCount(); ++row) {
            const QString work = sp->cellText(cWork, row).toUpper();
            if (work.contains(opWord) && work == opWord + "_PARAM" &&
                sp->cellText(cParam, row).toUpper().contains("PDOUTPUT")) {
                if (const qcdb::ProcParam* p = call.param(sp->cellText(cName, row).trimmed()))
                    sp->setCellText(cValue, row, p->value.isNull() ? QString() : p->value.toString());
            }
        }
    }
    if (!ran)
        return notRun(call.error());
    // The value is read under this fixed name, not under the NAME of the definition row. Without a
    // return-value row a completed call counts as saved. A procedure that itself returns -1 ends
    // as refused, which sets it apart from notRun().
    const int rv = returnRow ? call.value("Return_Value").toInt() : 0;
    m_result = rv == 0 ? SaveResult::saved() : SaveResult::refused(rv, call.text(QStringLiteral("@RS_MSG")));
    return rv;
}
