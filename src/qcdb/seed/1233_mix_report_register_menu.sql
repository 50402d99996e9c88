-- The register of issued mix reports: its menu row and its print layout.
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMG0100006', 'QMG0000000', '배합보고서 발행현황', 'QMG', '1-52P', '레미콘', '', '', 'QCG_0006_01', '배합보고서 발행현황', 'Y', 6);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1233', '레미콘배합보고서발행현황', '레미콘배합보고서발행현황', 1233);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO)
VALUES ('000000000', '00001', '1233', '레미콘배합보고서발행현황', '레미콘배합보고서발행현황', '레미콘 배합보고서 발행현황', '2', '담당', '승인', '', 'QP-07-06', 'A4(210*297mm)', 1233);
