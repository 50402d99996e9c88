-- Demo: the shipping day 2026-03-10 taken from the day plan by the field mix per shipment plan, with its two planned
-- deliveries and two grading and moisture rows of each (two batching plants in the morning).
-- The day's header is the one the design form's reports of that day keep; the day takes the demo option set.
UPDATE QM_QCC_0008 SET OPTION_CD = '1' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND PRODUCT_CD = '1-52P' AND IN_DT = '2026-03-10';
INSERT INTO QM_QCC_0008_DETAIL (부문코드, SUBSITE_CD, ISU_SQ, PRODUCT_CD, IN_DT, ISU_DIV, ISU_DT, RP_NM, ORD_NO, ORD_DT, CUST_CD, CUST_NM, FILD_CD, FILD_NM, SERKE_NO, SERKE_CD, ORD_QT, WC, AIR_GM, CON_GB, CHK, IN_CD_0001, WDIV, SNO)
VALUES ('000000000', '00001', 'QCC820260310000000101', '1-52P', '2026-03-10', '발행', '2026-03-10', '(주)대림건설', '1', '2026-03-10', '11', '(주)대림건설', '11', '세종 6-4생활권 공동주택 현장', '2026-01', '1', '120', 'W/C', '4.5 ± 1.5', '보통콘크리트', 'Y', 'QCC120260310000000001', '2', 1);
INSERT INTO QM_QCC_0008_DETAIL (부문코드, SUBSITE_CD, ISU_SQ, PRODUCT_CD, IN_DT, ISU_DIV, ISU_DT, RP_NM, ORD_NO, ORD_DT, CUST_CD, CUST_NM, FILD_CD, FILD_NM, SERKE_NO, SERKE_CD, ORD_QT, WC, AIR_GM, CON_GB, CHK, IN_CD_0001, WDIV, SNO, SPMEMO)
VALUES ('000000000', '00001', 'QCC820260310000000102', '1-52P', '2026-03-10', '발행', '2026-03-10', '금강종합건설(주)', '2', '2026-03-10', '12', '금강종합건설(주)', '13', '조치원 복합청사 현장', '2026-01', '2', '60', 'W/C', '4.5 ± 1.5', '보통콘크리트', 'Y', 'QCC120260310000000002', '2', 2, '타설 전 슬럼프 재확인');
INSERT INTO QM_QCC_0006_2 (부문코드, SUBSITE_CD, IN_CD, SUB_IN_CD, INSPT_DT, INSPT_TIME, BP_DIV, ORD_NO, OPTION_CD, SNO, A0, A1, B0, B1, C0, C1, D0, D1)
VALUES ('000000000', '00001', 'QCC820260310000000101', 'QCC622026031000000001', '2026-03-10', '07:30', '1', '1', '1', 1, '6.5', '5.8', '3.1', '2.9', '1.2', '0.8', '4.5', '3.9');
INSERT INTO QM_QCC_0006_2 (부문코드, SUBSITE_CD, IN_CD, SUB_IN_CD, INSPT_DT, INSPT_TIME, BP_DIV, ORD_NO, OPTION_CD, SNO, A0, A1, B0, B1, C0, C1, D0, D1)
VALUES ('000000000', '00001', 'QCC820260310000000101', 'QCC622026031000000002', '2026-03-10', '10:00', '2', '1', '1', 2, '6.1', '5.5', '2.8', '2.6', '1.0', '0.7', '4.2', '3.6');
INSERT INTO QM_QCC_0006_2 (부문코드, SUBSITE_CD, IN_CD, SUB_IN_CD, INSPT_DT, INSPT_TIME, BP_DIV, ORD_NO, OPTION_CD, SNO, A0, A1, B0, B1, C0, C1, D0, D1)
VALUES ('000000000', '00001', 'QCC820260310000000102', 'QCC622026031000000003', '2026-03-10', '07:45', '1', '2', '1', 1, '6.4', '5.7', '3.0', '2.8', '1.1', '0.8', '4.4', '3.8');
INSERT INTO QM_QCC_0006_2 (부문코드, SUBSITE_CD, IN_CD, SUB_IN_CD, INSPT_DT, INSPT_TIME, BP_DIV, ORD_NO, OPTION_CD, SNO, A0, A1, B0, B1, C0, C1, D0, D1)
VALUES ('000000000', '00001', 'QCC820260310000000102', 'QCC622026031000000004', '2026-03-10', '10:15', '2', '2', '1', 2, '6.0', '5.4', '2.7', '2.5', '1.0', '0.6', '4.1', '3.5');
