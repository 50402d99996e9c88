-- The print layout of the field-mix reports issued to sites (title, approval box, form number and paper of the
-- accumulated external certificates). A database that printed them before has the layout registered under its own
-- code already; it keeps that one.
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO)
SELECT '0275', '레미콘현장배합표외부', '레미콘현장배합표외부', 275
WHERE NOT EXISTS (SELECT 1 FROM QMS_PR WHERE PRINT_NM = '레미콘현장배합표외부');
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO)
SELECT '000000000', '00001', PRINT_CD, '레미콘현장배합표외부', '레미콘현장배합표외부', '현장배합 보고서', '2', '담당', '승인', '', 'QP-06-04', 'A4(210*297mm)', 275
FROM QMS_PR WHERE PRINT_CD = (SELECT MIN(PRINT_CD) FROM QMS_PR WHERE PRINT_NM = '레미콘현장배합표외부')
AND NOT EXISTS (SELECT 1 FROM QM_PR WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND PRINT_NM = '레미콘현장배합표외부');
