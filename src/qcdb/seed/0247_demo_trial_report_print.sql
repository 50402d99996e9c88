-- Print layout of the trial mix report (both modes of the mix design form) of the demo site.
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('0247', '레미콘시험배합설계', '레미콘시험배합설계', 247);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO)
VALUES ('000000000', '00001', '0247', '레미콘시험배합설계', '레미콘시험배합설계', '레미콘 시험배합 설계서', '3', '담당', '검토', '승인', 'QP-05-02', 'A4(210×297)', 247);
