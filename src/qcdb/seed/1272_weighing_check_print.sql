-- Print layout of the material weighing check report of the demo site: its title, three approval boxes and form number.
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1272', '레미콘재료계량공정일보', '재료계량 공정일보', 1272);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '1272', '레미콘재료계량공정일보', '재료계량 공정일보', '레미콘 재료계량 검사 성적서', '3', '담 당', '검 토', '승 인', 'QP-8.2-21', 'A4(210×297)', 1272);
