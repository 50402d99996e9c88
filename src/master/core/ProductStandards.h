#pragma once

#include "master/core/Customers.h"
#include "master/core/GridStamps.h"
#include "qcdb/core/RowSet.h"

#include <QList>
#include <QMetaType>
#include <QString>
#include <QStringList>

class QcGridModel;
namespace qcdb {
class QcDatabase;
}

// Product quality standards and product grading limits: the product tree of a product class, the standards grid per
// test group, the grading-limit grid and the procedures behind them (QMPROD, QMPROD_TESTITEM, QMPROD_SIEVE).

// The record of one product-tree node.
struct TNodePRODGP
{
    int PRODG_CD = 0;
    QString PRODG_NM;
    int PROD_CD = 0;
    QString PROD_NM;
    QString Spare;
    int Level = 0; // GR + 1: 1 for a root
    QString PRODUCT_CD;
    QString PRODUCT_NM;
    QString UYN;
};
Q_DECLARE_METATYPE(TNodePRODGP)

// One node of a product tree, kept flat: parent is the index of the parent node (-1 for a root).
struct ProdTreeNode
{
    QString text;
    TNodePRODGP data;
    int parent = -1;
};

// The product classes the master-data forms know, in page order: (code, caption).
const QList<QPair<QString, QString>>& Prod_Classes();

// The rows of the subtree of one root in tree order (what QMPROD_TLIST01_SP returns): CP_ID, PRODG_CD, PRODG_NM,
// PROD_CD, PROD_NM, GR (0 for the root), MPRODG_CD (the parent's PROD_CD, empty for the root), UYN.
qcdb::RowSet Prod_TreeList(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, int rootProdCd);
// The rows under a node, the node included (what QMPROD_TLIST01_TOP_FC returns): PPRODGS (order key), PRODG_CD,
// PRODG_NM, PROD_CD, PROD_NM, CP_ID, UYN, in PPRODGS order.
qcdb::RowSet Prod_TopList(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, int prodCd);
// The PROD_CD of the products (CP_ID 'C') under a node.
QList<int> Prod_ProductsUnder(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd, int prodCd);

// The tree of a product class: roots by ORD, each root's subtree with group rows of standard groups in use, product
// rows left out, and the site options on recycled and cold-recycled asphalt mixes applied.
QList<ProdTreeNode> Prod_BuildTree(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                                   const QString& productCd, const QString& productNm);
// The node to select first: the first node, or the next node in tree order when there is one; -1 for no nodes.
int Prod_FirstSelection(const QList<ProdTreeNode>& nodes);

// The test groups of a product class as (TESTG_CD, TESTG_NM), in stored order.
QList<QPair<int, QString>> Prod_TestGroups(qcdb::QcDatabase& db, const QString& productCd);

// Loads a standards grid for a node (the grid is cleared first; a node whose PRODG_CD is -1 leaves it empty).
void ProdStd_LoadGrid(qcdb::QcDatabase& db, QcGridModel& grid, const QString& buMunCode, const QString& subsiteCd,
                      int prodCd, int prodgCd, int testgCd, bool secondPage);
// The save rows of the changed product rows of the grids: PROD_CD, PROD_NM, PRODG_CD, PRODG_NM, TESTITEM_CD,
// TESTITEM_ST, UYN. The product's identity and check state are read from the same row of identity.
QList<QStringList> ProdStd_SaveRows(const QList<const QcGridModel*>& grids, const QcGridModel& identity);
const QStringList& ProdStd_SaveColumns();
// The rows (ProdStd_RowId) the save rows of the grids come from: each grid's test group is its hint.
QStringList ProdStd_SavedRowIds(const QList<const QcGridModel*>& grids, const QcGridModel& identity);
// Writes "QMPROD_TESTITEM_UDT01_SP.xml" and runs QMPROD_TESTITEM_UDT01_SP.
DocCallResult ProdStd_Save(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                           const QList<QStringList>& rows);

// The stored rows each product row of the standards grids writes, read now for the products under a node: the
// product's own row (its in-use flag is saved from the first grid with every group's row) and its standards of the
// grid's test group. A row is named ProdStd_RowId(test group, product).
QString ProdStd_RowId(int testgCd, const QString& prodCd);
void ProdStd_TakeStamps(GridStamps& stamps, qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                        int prodCd, const QList<int>& testgCds);

// Limits of a grading cell: the text of the two edits, and back.
QString SieveLimit_Join(const QString& lower, const QString& upper);
void SieveLimit_Split(const QString& text, QString& lower, QString& upper);
// The caption column of the sieves for the option "입도시험체크기표시".
QString ProdSieve_CaptionColumn(const QString& optionValue);
// Loads the grading-limit grid for a node.
void ProdSieve_LoadGrid(qcdb::QcDatabase& db, QcGridModel& grid, const QString& buMunCode, const QString& subsiteCd,
                        int prodCd);
// The save rows: PROD_CD, PROD_NM, PRODG_CD, PRODG_NM, SIEVE_CD, MAX_SIEVE, MIN_SIEVE.
QList<QStringList> ProdSieve_SaveRows(const QcGridModel& grid);
const QStringList& ProdSieve_SaveColumns();
// The rows (product codes) the save rows come from.
QStringList ProdSieve_SavedRowIds(const QcGridModel& grid);
// Writes "QMPROD_SIEVE_UDT01_SP.xml" and runs QMPROD_SIEVE_UDT01_SP.
DocCallResult ProdSieve_Save(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                             const QList<QStringList>& rows);
// The stored rows each product row of the grading-limit grid writes (its sieves' limits), read now for the products
// under a node; a row is named by its product code.
void ProdSieve_TakeStamps(GridStamps& stamps, qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd,
                          int prodCd);
// Runs QMPROD_SIEVE_INS02_SP (every product gets a row per sieve).
void ProdSieve_TopUp(qcdb::QcDatabase& db, const QString& buMunCode, const QString& subsiteCd);

// Registers QMPROD_TLIST01_SP, QMPROD_TLIST01_TOP_FC, QMPROD_TESTITEM_UDT01_SP, QMPROD_SIEVE_INS02_SP and
// QMPROD_SIEVE_UDT01_SP.
void registerProductStandardProcedures();
