-- Print layouts of the strength relation and the strength deviation reports of the demo site.
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1200', '레미콘배합설계관계식산출', '배합설계 관계식 산출', 1200);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1201', '레미콘표준편차', '압축강도 표준편차', 1201);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '1200', '레미콘배합설계관계식산출', '배합설계 관계식 산출', '배합설계 관계식 산출표', '3', '담당', '검토', '승인', 'QP-05-06', 'A4(210×297)', 1200);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '1201', '레미콘표준편차', '압축강도 표준편차', '압축강도 표준편차 산출표', '3', '담당', '검토', '승인', 'QP-05-07', 'A4(210×297)', 1201);
