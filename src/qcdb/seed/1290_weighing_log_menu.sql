-- The daily material-weighing log (TFQCC_0021_01): its menu row, the approval-box option of its blank form and its
-- print layout.
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMC0200021', 'QMC0000000', '재료계량공정관리일지', 'QMC', '1-52P', '레미콘', '', '', 'QCC_0021_01', '재료계량공정관리일지', 'Y', 21);
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0021_01', '0000000260');
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1290', '레미콘재료계량공정관리일지', '재료계량 공정관리일지', 1290);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '1290', '레미콘재료계량공정관리일지', '재료계량 공정관리일지', '레미콘 재료계량 공정관리일지', '3', '담 당', '검 토', '승 인', 'QP-8.2-22', 'A4(210*297mm)', 1290);
