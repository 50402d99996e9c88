-- Demo menu of the product quality analysis: one form for both ids, the kind of record taken from the id (product
-- checks for QCD_0006_01, confirmation checks for QCE_0006_01), and the print layouts of its four reports.
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMD0700001', 'QMD0000000', '레미콘 제품품질분석', 'QMD', '1-52P', '레미콘', '', '', 'QCD_0006_01', '제품품질분석', 'Y', 60);
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMD0700002', 'QMD0000000', '레미콘 확인검사 품질분석', 'QMD', '1-52P', '레미콘', '', '', 'QCE_0006_01', '확인검사품질분석', 'Y', 61);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1330', '레미콘제품품질분석', '레미콘제품품질분석', 1330);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1331', '레미콘제품품질분석(관리도)', '레미콘제품품질분석(관리도)', 1331);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1332', '레미콘제품품질분석(히스토그램)', '레미콘제품품질분석(히스토그램)', 1332);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1333', '레미콘제품공정능력지수', '레미콘제품공정능력지수', 1333);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO)
VALUES ('000000000', '00001', '1330', '레미콘제품품질분석', '레미콘제품품질분석', '레미콘 제품 품질분석', '3', '담당', '검토', '승인', 'QP-13-01', 'A4(210×297)', 1330);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO)
VALUES ('000000000', '00001', '1331', '레미콘제품품질분석(관리도)', '레미콘제품품질분석(관리도)', '레미콘 제품 관리도', '3', '담당', '검토', '승인', 'QP-13-02', 'A4(210×297)', 1331);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO)
VALUES ('000000000', '00001', '1332', '레미콘제품품질분석(히스토그램)', '레미콘제품품질분석(히스토그램)', '레미콘 제품 히스토그램', '3', '담당', '검토', '승인', 'QP-13-03', 'A4(210×297)', 1332);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO)
VALUES ('000000000', '00001', '1333', '레미콘제품공정능력지수', '레미콘제품공정능력지수', '레미콘 제품 공정능력지수', '3', '담당', '검토', '승인', 'QP-13-04', 'A4(210×297)', 1333);
