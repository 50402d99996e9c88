-- The daily process-control log (QCC_0014_01): how its transport rows are kept ("0000000237"), the certification
-- body printed in its delivery-note rows ("0000000240"), whether the day's tests and the weighing check are found by
-- date or by lot ("0000000241"), and the options it shares (verdict words, approval box of blank prints); the demo
-- site's values, the menu row and the two print layouts.
INSERT INTO BSCONFIG (CFG_CD, CFG_NM, DIS_CFG_NM, CFG_DOC, CFG_VAL, UYN, CFG_KIND, EDIT_KIND, UMODIFY, ORD) SELECT '0000000237', '공정관리일지운반입력방식', '공정관리일지 - 운반 항목 입력 방식', '측정값입력: 콘크리트온도와 단위용적질량을 1회, 2회 측정값과 판정으로 입력, 관리주기입력: 운반시간, 콘크리트온도, 단위용적중량을 관리주기와 기록으로 입력', '관리주기입력', 'Y', '프로그램', 'COMBO', 'N', 237 WHERE NOT EXISTS (SELECT 1 FROM BSCONFIG WHERE CFG_CD = '0000000237');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) SELECT '0000000237', '공정관리일지운반입력방식', 0, '관리주기입력', '관리주기와 기록', '0' WHERE NOT EXISTS (SELECT 1 FROM BSCONFIG_CB WHERE CFG_CD = '0000000237' AND CB_NO = 0);
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) SELECT '0000000237', '공정관리일지운반입력방식', 1, '측정값입력', '1회, 2회 측정값과 판정', '1' WHERE NOT EXISTS (SELECT 1 FROM BSCONFIG_CB WHERE CFG_CD = '0000000237' AND CB_NO = 1);
INSERT INTO BSCONFIG (CFG_CD, CFG_NM, DIS_CFG_NM, CFG_DOC, CFG_VAL, UYN, CFG_KIND, EDIT_KIND, UMODIFY, ORD) SELECT '0000000240', '공정관리일지인증기관', '공정관리일지 - 납품서 표시사항의 인증기관', '공정관리일지의 인증기관 관리기준에 표시할 인증기관명', '', 'Y', '프로그램', 'EDIT', 'N', 240 WHERE NOT EXISTS (SELECT 1 FROM BSCONFIG WHERE CFG_CD = '0000000240');
INSERT INTO BSCONFIG (CFG_CD, CFG_NM, DIS_CFG_NM, CFG_DOC, CFG_VAL, UYN, CFG_KIND, EDIT_KIND, UMODIFY, ORD) SELECT '0000000241', '공정관리일지자료검색기준', '공정관리일지 - 골재시험과 동하중검사를 찾는 기준', '로트번호: 일지의 로트번호로, 작업일자: 일지의 작업일자 이전 최근 자료로', '작업일자', 'Y', '프로그램', 'COMBO', 'N', 241 WHERE NOT EXISTS (SELECT 1 FROM BSCONFIG WHERE CFG_CD = '0000000241');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) SELECT '0000000241', '공정관리일지자료검색기준', 0, '작업일자', '작업일자 이전 최근 자료', '0' WHERE NOT EXISTS (SELECT 1 FROM BSCONFIG_CB WHERE CFG_CD = '0000000241' AND CB_NO = 0);
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) SELECT '0000000241', '공정관리일지자료검색기준', 1, '로트번호', '같은 로트번호의 자료', '1' WHERE NOT EXISTS (SELECT 1 FROM BSCONFIG_CB WHERE CFG_CD = '0000000241' AND CB_NO = 1);
INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, CFG_VAL) SELECT '000000000', '00001', '한빛레미콘 세종공장', '0000000237', '관리주기입력' WHERE NOT EXISTS (SELECT 1 FROM BSCONFIG_SITE WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND CFG_CD = '0000000237');
INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, CFG_VAL) SELECT '000000000', '00001', '한빛레미콘 세종공장', '0000000240', '한국표준협회' WHERE NOT EXISTS (SELECT 1 FROM BSCONFIG_SITE WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND CFG_CD = '0000000240');
INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, CFG_VAL) SELECT '000000000', '00001', '한빛레미콘 세종공장', '0000000241', '작업일자' WHERE NOT EXISTS (SELECT 1 FROM BSCONFIG_SITE WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND CFG_CD = '0000000241');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0014_01', '0000000143');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0014_01', '0000000237');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0014_01', '0000000240');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0014_01', '0000000241');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0014_01', '0000000260');
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMC0200014', 'QMC0000000', '공정관리일지', 'QMC', '1-52P', '레미콘', '', '', 'QCC_0014_01', '공정관리일지', 'Y', 14);
-- Print layouts of the demo site: the log and the intermediate-inspection report, with titles, approval boxes and form
-- numbers.
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1350', '레미콘공정관리일지', '공정관리일지', 1350);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1351', '레미콘중간검사중간검사성적서', '중간검사 성적서', 1351);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '1350', '레미콘공정관리일지', '공정관리일지', '레디믹스트 콘크리트 공정관리 일지', '3', '담 당', '검 토', '승 인', 'QP-8.2-14', 'A4(210*297mm)', 1350);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '1351', '레미콘중간검사중간검사성적서', '중간검사 성적서', '레디믹스트 콘크리트 중간검사 성적서', '3', '담 당', '검 토', '승 인', 'QP-8.2-15', 'A4(210*297mm)', 1351);
