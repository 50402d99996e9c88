-- The daily field-mix design: its menu row and the print layout of its internal worksheet. The engine's test bench
-- is opened from the design form's menu ("현장배합테스트") now, so its own menu row goes.
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMC0100003', 'QMC0000000', '현장배합설계', 'QMC', '1-52P', '레미콘', '', '', 'QCC_0006_01', '현장배합설계', 'Y', 3);
DELETE FROM bsMenu WHERE MENU_CD = 'QMC0100002' AND PROG_CD = 'COMBIN_TEST';

INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('0273', '레미콘현장배합표내부', '레미콘현장배합표내부', 273);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO)
VALUES ('000000000', '00001', '0273', '레미콘현장배합표내부', '레미콘현장배합표내부', '레미콘 현장배합표 (내부)', '3', '담당', '검토', '승인', 'QP-06-02', 'A4(210*297mm)', 273);
