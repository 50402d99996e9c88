#pragma once

#include "fieldmix/core/FieldMixCertificate.h"
#include "fieldmix/core/PAS_FCOMBIN.h"

#include <QLocale>

// An issued report of the demo plant, computed by the engine: 25-24-150 with one cement, one water, two sands, one
// coarse aggregate and one admixture, with its worksheets.
inline FieldMixCertificateReport certificateDemoReport(const QString& rpNm = QStringLiteral("대한건설 공무팀"))
{
    TFieldCOMBIN e;
    const double mix[fieldmix::kSlotCount] = {330, 0, 0, 170, 0, 0, 0, 0, 0, 480, 320, 0, 0, 950, 0, 0, 0, 3.3};
    for (int i = 0; i < fieldmix::kSlotCount; ++i) {
        e.Input.Qty[i] = mix[i];
        e.LblInput.Slot[i] = mix[i] != 0 ? fieldmix::slotName(i) : QString();
    }
    for (int k = 0; k < 4; ++k) {
        e.LblInput.A_PRINT[k] = QStringLiteral("a%1").arg(k + 1);
        e.LblInput.B_PRINT[k] = QStringLiteral("b%1").arg(k + 1);
        e.LblInput.C_PRINT[k] = QStringLiteral("c%1").arg(k + 1);
        e.LblInput.D_PRINT[k] = QStringLiteral("d%1").arg(k + 1);
    }
    e.AbcdInput.A[0] = 2.5;
    e.AbcdInput.A[1] = 1.8;
    e.AbcdInput.B[0] = 3.2;
    e.AbcdInput.C[0] = 4.1;
    e.AbcdInput.C[1] = 3.6;
    e.AbcdInput.D[0] = 0.8;
    e.BJ1 = QStringLiteral("입도보정1");
    e.BJ2 = QStringLiteral("표면수단식1");
    e.BJ3 = QStringLiteral("표면수보정재료 - 시방배합재료");
    e.BJ1_DECIMAL1 = e.BJ1_DECIMAL2 = e.BJ2_DECIMAL1 = e.BJ2_DECIMAL2 = QStringLiteral("정수");
    e.BJ3_DECIMAL1 = e.M3_DECIMAL1 = QStringLiteral("정수");
    e.M3 = QStringLiteral("1㎥계산후 x ㎥수");
    e.M3_QTY = 1;
    e.worksheets = true;
    e.Calc();

    FieldMixCertificateReport r;
    r.rpNm = rpNm;
    r.custNm = QStringLiteral("대한건설");
    r.fildNm = QStringLiteral("한빛아파트 2공구");
    r.isuDt = r.inDt = QStringLiteral("2026-03-10");
    r.mixCode = QStringLiteral("25-24-150");
    r.wcKind = QStringLiteral("W/C");
    r.airGm = QStringLiteral("4.5 ± 1.5");
    r.spMemo = QStringLiteral("타설 전 슬럼프를 확인하십시오.");
    for (int i = 0; i < fieldmix::kSlotCount; ++i) {
        const QString code = e.SlotCode.Slot[i];
        const int col = fieldmix::certificateColumnIndex(code);
        if (col < 0)
            continue;
        r.materials[col].field = e.ResultText.Slot[i];
    }
    for (int i = 0; i < fieldmix::kSlotCount; ++i) {
        const int col = fieldmix::certificateColumnIndex(fieldmix::slotName(i));
        if (mix[i] != 0)
            r.materials[col].spec = QLocale::c().toString(mix[i], 'g', 6);
    }
    r.specWater[0] = QStringLiteral("170");
    r.a[0] = QStringLiteral("2.5");
    r.a[1] = QStringLiteral("1.8");
    r.b[0] = QStringLiteral("3.2");
    r.c[0] = QStringLiteral("4.1");
    r.c[1] = QStringLiteral("3.6");
    r.d[0] = QStringLiteral("0.8");
    r.wc1 = r.wc2 = QStringLiteral("51.5");
    r.sa = QStringLiteral("45.7");
    r.total1 = QString::number(e.UnitMassSpec);
    r.total2 = QString::number(e.UnitMassField);
    r.sheets[0] = FieldMixCertificate_Sheet(e.PicGrading, double(e.PicGradingHeight));
    r.sheets[1] = FieldMixCertificate_Sheet(e.PicSurface, double(e.PicSurfaceHeight));
    r.sheets[2] = FieldMixCertificate_Sheet(e.PicWater, double(e.PicWaterHeight));
    r.bj1 = e.BJ1;
    r.totalPrint = QStringLiteral("인쇄안함");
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
