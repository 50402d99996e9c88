-- Demo menu of the field-mix process options.
INSERT INTO KVRPSQ1 (MODULE_CD, MODULE_NM, PRODUCT_CD, PRODUCT_NM, ORDNO) SELECT 'QMC', '현장배합', '1-52P', '레미콘', 8 WHERE NOT EXISTS (SELECT 1 FROM KVRPSQ1 WHERE MODULE_CD = 'QMC');
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMC0100001', 'QMC0000000', '공정관리옵션', 'QMC', '1-52P', '레미콘', '', '', 'QCC_0007_01', '공정관리옵션', 'Y', 1);

-- Print layout of the process-option set.
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('0260', '레미콘공정관리옵션', '레미콘공정관리옵션', 260);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO)
VALUES ('000000000', '00001', '0260', '레미콘공정관리옵션', '레미콘공정관리옵션', '레미콘 현장배합 공정관리옵션', '2', '담당', '승인', '', 'QP-06-01', 'A4(210×297)', 260);

-- The field-mix engine's test bench, until the field-mix forms open it themselves.
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMC0100002', 'QMC0000000', '현장배합테스트', 'QMC', '1-52P', '레미콘', '', '', 'COMBIN_TEST', '현장배합테스트', 'Y', 2);
