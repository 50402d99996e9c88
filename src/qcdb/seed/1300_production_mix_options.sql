-- The production mix check: its options (digit rules of the aggregate values and moistures, verdict words, error
-- decimals, where grading and moisture are fetched from, the batch time with seconds, the approval box of blank
-- prints) and its print layout. "0000000251" (the batch time with seconds) is defined with the dynamic-load check's
-- options (1310), which share it.
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0024_01', '0000000002');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0024_01', '0000000137');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0024_01', '0000000143');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0024_01', '0000000145');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0024_01', '0000000149');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0024_01', '0000000251');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0024_01', '0000000260');
INSERT INTO QMS_PROG_ITEMG (PROG_CD, ITEMG_CD) VALUES ('QCC_0024_01', 1000);
INSERT INTO QMS_PROG_ITEMG (PROG_CD, ITEMG_CD) VALUES ('QCC_0024_01', 2000);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1300', '레미콘제품생산배합량검사', '제품생산 배합량 검사', 1300);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '1300', '레미콘제품생산배합량검사', '제품생산 배합량 검사', '레미콘 제품생산 배합량 검사', '3', '담 당', '검 토', '승 인', 'QP-8.2-24', 'A4(210×297)', 1300);
