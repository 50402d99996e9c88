-- The fineness-modulus charts of the process grading tests and of the acceptance inspections and the weighing-error
-- chart in the demo menu, the site options they read (the error decimals, the blank form's approval box) and the
-- print layouts of their reports.
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMC0200015', 'QMC0000000', '골재조립률 관리도', 'QMC', '1-52P', '레미콘', '', '', 'QCC_0015_01', '골재조립률관리도', 'Y', 15);
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMC0200019', 'QMC0000000', '재료계량 관리도', 'QMC', '1-52P', '레미콘', '', '', 'QCC_0019_01', '재료계량관리도', 'Y', 19);
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMD0100060', 'QMD0000000', '골재조립률 관리도(인수검사)', 'QMD', '1-52P', '레미콘', '', '', 'QC0_0060_01', '인수검사조립률관리도', 'Y', 14);

INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0019_01', '0000000145');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0019_01', '0000000260');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0015_01', '0000000260');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QC0_0060_01', '0000000260');

INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('133501', '레미콘조립률관리도공정관리', '골재조립률 관리도', 1335);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('133502', '레미콘조립률관리도공정관리분석자료', '골재조립률 관리도 분석자료', 1336);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('133503', '레미콘조립률관리도인수검사', '골재조립률 관리도(인수검사)', 1337);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('133504', '레미콘조립률관리도인수검사분석자료', '골재조립률 관리도 분석자료(인수검사)', 1338);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('133505', '레미콘재료계량공정관리도', '재료계량 관리도', 1339);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('133506', '레미콘재료계량공정관리도분석자료', '재료계량 관리도 분석자료', 1340);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('133507', '레미콘재료계량관리도공정관리', '재료계량 관리도 빈양식', 1341);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '133501', '레미콘조립률관리도공정관리', '골재조립률 관리도', '골재 조립률 관리도', '2', '담 당', '승 인', '', 'QP-8.2-31', 'A4(210×297)', 1335);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '133502', '레미콘조립률관리도공정관리분석자료', '골재조립률 관리도 분석자료', '골재 조립률 관리도 분석자료', '2', '담 당', '승 인', '', 'QP-8.2-32', 'A4(210×297)', 1336);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '133505', '레미콘재료계량공정관리도', '재료계량 관리도', '재료계량 관리도', '2', '담 당', '승 인', '', 'QP-8.2-33', 'A4(210×297)', 1339);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '133506', '레미콘재료계량공정관리도분석자료', '재료계량 관리도 분석자료', '재료계량 관리도 분석자료', '2', '담 당', '승 인', '', 'QP-8.2-34', 'A4(210×297)', 1340);
