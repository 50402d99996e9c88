-- The dynamic-load weighing check: the batch time typed with or without seconds ("0000000251", first defined here),
-- the options it shares with the material weighing check (digit rules, verdict words, error decimals, fetch source,
-- approval box of blank prints), the material kinds of its aggregate trees, its menu row and its print layout.
INSERT INTO BSCONFIG (CFG_CD, CFG_NM, DIS_CFG_NM, CFG_DOC, CFG_VAL, UYN, CFG_KIND, EDIT_KIND, UMODIFY, ORD) SELECT '0000000251', '동화중실시시간초', '동화중검사 - 실시시간 입력 단위', '초: 시:분:초, 분: 시:분', '분', 'Y', '프로그램', 'COMBO', 'N', 251 WHERE NOT EXISTS (SELECT 1 FROM BSCONFIG WHERE CFG_CD = '0000000251');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000000251', '동화중실시시간초', 0, '분', '시:분', '0');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000000251', '동화중실시시간초', 1, '초', '시:분:초', '1');
INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, CFG_VAL) SELECT '000000000', '00001', '한빛레미콘 세종공장', '0000000251', '분' WHERE NOT EXISTS (SELECT 1 FROM BSCONFIG_SITE WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND CFG_CD = '0000000251');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0010_01', '0000000002');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0010_01', '0000000137');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0010_01', '0000000143');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0010_01', '0000000145');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0010_01', '0000000149');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0010_01', '0000000251');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0010_01', '0000000260');
INSERT INTO QMS_PROG_ITEMG (PROG_CD, ITEMG_CD) VALUES ('QCC_0010_01', 1000);
INSERT INTO QMS_PROG_ITEMG (PROG_CD, ITEMG_CD) VALUES ('QCC_0010_01', 2000);
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMC0200010', 'QMC0000000', '동화중검사', 'QMC', '1-52P', '레미콘', '', '', 'QCC_0010_01', '동화중검사', 'Y', 8);
-- Print layout of the dynamic-load weighing check report of the demo site: its title, three approval boxes and form number.
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1310', '레미콘동화중검사', '동화중 검사', 1310);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '1310', '레미콘동화중검사', '동화중 검사', '레미콘 동하중 계량 검사 성적서', '3', '담 당', '검 토', '승 인', 'QP-8.2-22', 'A4(210×297)', 1310);
