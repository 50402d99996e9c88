-- Print layout of the specified mix design report of the demo site.
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('0220', '레미콘시방배합설계', '레미콘시방배합설계', 220);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO)
VALUES ('000000000', '00001', '0220', '레미콘시방배합설계', '레미콘시방배합설계', '레미콘 시방배합 설계서', '3', '담당', '검토', '승인', 'QP-05-01', 'A4(210×297)', 220);
