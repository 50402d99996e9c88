/*
 * Builds one fixed set of mix inputs, runs it through the issue calculation and wraps the result
 * as a certificate report whose heading texts are then filled in by hand. A matching record is
 * written out separately from literals, so its options, admixture water and captions have to be
 * kept equal to those of the input. Nothing is shared or cached: each call returns a fresh value
 * that a test may alter freely.
 */
#pragma once

#include "fieldmix/daily/core/FieldMixCertificate.h"
#include "fieldmix/engine/core/FieldMixInput.h"

// An issued report of the demo plant computed as the day page computes it (the issue builder, one cubic metre,
// worksheets): 25-24-150 with one cement, one water, two sands, one coarse aggregate and one admixture.
inline FieldMixInput certificateDemoInput()
{
    FieldMixInput in;
    const struct
    {
        const char* slot;
        const char* qty;
        const char* label;
    } mix[] = {{"C1", "330", ""}, {"W1", "170", ""}, {"S1", "480", ""},
               {"S2", "320", ""}, {"G1", "950", ""}, {"AD1", "3.30", "감수제"}};
    for (const auto& m : mix) {
        // Slot names and quantities are plain ASCII, so Latin-1 is enough; the labels hold Korean
        // and must be read as UTF-8.
        in.specified[fieldmix::slotIndex(QString::fromLatin1(m.slot))] = QString::fromLatin1(m.qty);
        in.labels[fieldmix::slotIndex(QString::fromLatin1(m.slot))] = QString::fromUtf8(m.label);
    }
    const char* a[2] = {"2.5", "1.8"};
    const char* c[2] = {"4.1", "3.6"};
    // Only the first two fine entries are filled, matching S1 and S2; k = 0 gives 2.5 and 4.1 with
    // captions "a1" and "c1".
    for (int k = 0; k < 2; ++k) {
        in.fine[k].A = QString::fromLatin1(a[k]);
        in.fine[k].C = QString::fromLatin1(c[k]);
        in.fine[k].A_PRINT = QStringLiteral("a%1").arg(k + 1);
        in.fine[k].C_PRINT = QStringLiteral("c%1").arg(k + 1);
    }
    in.coarse[0].B = "3.2";
    in.coarse[0].C = "0.8";
    in.coarse[0].B_PRINT = "b1";
    // "d1", because "c1" is already the caption of the first fine C value.
    in.coarse[0].C_PRINT = "d1";
    in.AD_WATER = "2.5";
    const struct
    {
        const char* column;
        const char* value;
    } options[] = {{"BJ1", "입도보정1"},        {"BJ2", "표면수단식1"},      {"BJ3", "표면수보정재료 - 시방배합재료"},
                   {"BJ1_DECIMAL1", "0"},       {"BJ1_DECIMAL2", "0"},       {"BJ2_DECIMAL1", "0"},
                   {"BJ2_DECIMAL2", "0"},       {"SEND_M3_DECIMAL", "0"},    {"DWBJ_YN", "보정함 일반식"},
                   {"TOTAL_PRINT", "인쇄안함"}, {"TOTAL_AD", "혼화제포함함"}};
    for (const auto& o : options)
        in.options.values.insert(QString::fromLatin1(o.column), QString::fromUtf8(o.value));
    return in;
}

inline FieldMixCertificateReport certificateDemoReport(const QString& rpNm = QStringLiteral("대한건설 공무팀"))
{
    FieldMixCertificateReport r =
        FieldMixCertificate_FromResult(certificateDemoInput(), FieldMix_CalcIssue(certificateDemoInput(), {}));
    // These assignments must follow the conversion, which initialises the whole report.
    r.rpNm = rpNm;
    r.custNm = QStringLiteral("대한건설");
    r.fildNm = QStringLiteral("한빛아파트 2공구");
    r.isuDt = r.inDt = QStringLiteral("2026-03-10");
    r.mixCode = QStringLiteral("25-24-150");
    r.wcKind = QStringLiteral("W/C");
    r.airGm = QStringLiteral("4.5 ± 1.5");
    r.spMemo = QStringLiteral("타설 전 슬럼프를 확인하십시오.");
    // Literals that follow the quantities above: 170 / 330 = 51.5 %, and below 800 / (800 + 950) =
    // 45.7 %. Changing the mix means changing them too.
    r.wc1 = r.wc2 = QStringLiteral("51.5");
    r.sa = QStringLiteral("45.7");
    return r;
}

// The record the demo reports were computed from.
inline FieldMixCertificateRecord certificateDemoRecord()
{
    FieldMixCertificateRecord rec;
    rec.bj1 = QStringLiteral("입도보정1");
    rec.totalPrint = QStringLiteral("인쇄안함");
    rec.wgrateYn = QStringLiteral("설정안함");
    rec.dwbjYn = QStringLiteral("보정함 일반식");
    rec.insptTime = QStringLiteral("07:30");
    rec.adWater = QStringLiteral("2.5");
    // Captions cover four entries of each kind, though the input fills just two fine and one
    // coarse.
    for (int k = 0; k < 4; ++k) {
        rec.fine[k].aPrint = QStringLiteral("a%1").arg(k + 1);
        rec.fine[k].cPrint = QStringLiteral("c%1").arg(k + 1);
        rec.coarse[k].bPrint = QStringLiteral("b%1").arg(k + 1);
        rec.coarse[k].cPrint = QStringLiteral("d%1").arg(k + 1);
    }
    for (int k = 0; k < 3; ++k)
        rec.waterCaption[k] = QStringLiteral("W%1").arg(k + 1);
    return rec;
}
