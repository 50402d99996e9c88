#pragma once

#include "acceptance/core/CementAcceptance.h"
#include "framework/quality/core/QualityItems.h"
#include "framework/quality/core/SieveAnalysis.h"
#include "framework/records/core/RecordFormDef.h"
#include "framework/records/core/RecordLayout.h"

#include <QList>
#include <QString>
#include <QStringList>

// What tells the acceptance-inspection forms of fine and coarse aggregate apart, as data: program, tables, the names
// of their header cells and grid columns, the related standards, the items carried over to a new record, the report
// templates, the certificate's sections and the site-specific print order. The forms and the procedures read it;
// neither holds a member's names in code.

// The header cells the shared code reads or writes, by role.
struct HeaderNames
{
    QString materialKind; // "자재종류" / "MITEMG_NM"
    QString itemCd;       // "규격코드" / "ITEM_CD"
    QString itemNm = QStringLiteral("ITEM_NM");
    QString lotNo;
    QString lotSize;
    QString remark;
    QString inspectionDate;
    QString grading;    // the grading verdict
    QString recordCode; // "시험코드" / "IN_CD"
    QString modulus = QStringLiteral("JORIP_VALUE");
    QString standard = QStringLiteral("관련규격");
    QString lotDecision = QStringLiteral("LOT_DECISION"); // the field of the lot verdict
};

// Item user codes whose rows a certificate band shows (a band is hidden when none of them carries a standard).
struct CertificateSection
{
    QString band;
    QStringList userCodes;
    bool firstOnly = false; // only the first matching item row counts
};

// The site-specific print order of a material kind.
struct SiteItemOrder
{
    QString materialKind;
    QStringList userCodes;
};

// What the item part of a record holds: an aggregate lot has a sieve analysis and two-trial items judged from test
// records; a cement lot has three typed trials per item and no sieve analysis.
enum class AcceptanceBody { Aggregate, Cement };

// RecordFormDef: the program ("QC0_0001_01"), the table ("QM_QC0_0001"; sieve rows in table + "_SIEVE", items in
// table + "_INSPT"), the report template and its print-settings name, and the print items.
struct AcceptanceDef : RecordFormDef
{
    // The family's print items ("BinPrint", "Send_Print"); a lot's readings are copied through the list's menu.
    AcceptanceDef();

    AcceptanceBody body = AcceptanceBody::Aggregate;
    QString title; // shown in the close question
    AggregateKind kind = AggregateKind::Fine;
    QString optionSuffix; // "(잔골재인수검사)"

    // The header a_gr of the record layout: its cells, each with its label left of it, the widths of its columns (the
    // first six shown, the code cells hidden) and its four rows; the family gives the cells their rules
    // (AcceptanceHeader_Grid).
    GridLayout headerGrid;
    // Header cells named otherwise than the table field they hold (cell, field); other cells hold the field of
    // their own name.
    QList<QPair<QString, QString>> cellFields;
    HeaderNames header;
    SieveGridNames sieve;
    ItemGridNames items;
    ItemJudgeRules judge;

    int standardRows = 7;
    QString defaultStandard;

    QStringList carryOver; // user codes whose results a new record takes from the one before

    QString certificateCrushed;
    QString certificateNatural;
    QString certificateLayout;
    QList<CertificateSection> sections;
    QList<SiteItemOrder> siteOrder;

    // A cement lot: the member's data and hooks (built-in standards, time trials, the certificate's variant).
    CementMember cement;

    bool hasSieves() const { return body == AcceptanceBody::Aggregate; }

    QString fieldOfCell(const QString& cell) const;
    QString cellOfField(const QString& field) const;
    QString sieveTable() const { return table + QStringLiteral("_SIEVE"); }
    QString itemTable() const { return table + QStringLiteral("_INSPT"); }
    QString saveDocument(const QString& part = QString()) const; // "QC0_0001_01", "QC0_0001_01_SIEVE", ...
    QString lotOptionName() const { return QStringLiteral("로트명변경") + optionSuffix; }
    QString remarkOptionName() const { return QStringLiteral("비고변경") + optionSuffix; }
    QString certificateTemplate(const QString& materialKind) const; // empty when the kind has no certificate
    QString relatedStandard(const QString& materialKind) const;
};

const AcceptanceDef& AcceptanceDef_Fine();
const AcceptanceDef& AcceptanceDef_Coarse();
const AcceptanceDef& AcceptanceDef_Portland();
const AcceptanceDef& AcceptanceDef_Slag();
const AcceptanceDef& AcceptanceDef_FlyAsh();
// Pozzolan cement, slag powder, fly ash, silica fume, chemical admixtures and the three mixing waters.
const AcceptanceDef& AcceptanceDef_Pozzolan();
const AcceptanceDef& AcceptanceDef_SlagPowder();
const AcceptanceDef& AcceptanceDef_FlyAshPowder();
const AcceptanceDef& AcceptanceDef_SilicaFume();
const AcceptanceDef& AcceptanceDef_Admixture();
const AcceptanceDef& AcceptanceDef_OtherWater();
const AcceptanceDef& AcceptanceDef_TapWater();
const AcceptanceDef& AcceptanceDef_RecoveredWater();
QList<const AcceptanceDef*> MaterialAcceptanceDefs();
// The aggregate members (sieve analysis and test-record items).
QList<const AcceptanceDef*> AcceptanceDefs();
// The cement members: Portland, slag and fly-ash cement.
QList<const AcceptanceDef*> CementAcceptanceDefs();
// Every member of the family.
QList<const AcceptanceDef*> AllAcceptanceDefs();
// nullptr when no member has that program id (or table).
const AcceptanceDef* AcceptanceDef_ByProgram(const QString& progCd);
const AcceptanceDef* AcceptanceDef_ByTable(const QString& table);
