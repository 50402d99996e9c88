-- Print layout of the mix report issued to customers, for the demo site.
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1234', '레미콘배합보고서', '레디믹스트 콘크리트 배합보고서', 1234);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '1234', '레미콘배합보고서', '레디믹스트 콘크리트 배합보고서', '레디믹스트 콘크리트 배합 보고서', '3', '담당', '검토', '승인', 'QP-05-08', 'A4(210×297)', 1234);
