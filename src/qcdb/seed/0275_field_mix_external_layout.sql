-- The print layout of the field-mix reports issued to sites (title, approval box, form number and paper of the
-- accumulated external certificates).
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('0275', '레미콘현장배합표외부', '레미콘현장배합표외부', 275);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO)
VALUES ('000000000', '00001', '0275', '레미콘현장배합표외부', '레미콘현장배합표외부', '현장배합 보고서', '2', '담당', '승인', '', 'QP-06-04', 'A4(210*297mm)', 275);
