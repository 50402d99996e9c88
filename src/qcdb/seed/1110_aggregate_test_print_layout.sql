-- The print layout of the process-control aggregate test reports (grading sheets, single sheets, moisture page).
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1110', '레미콘공정골재입도시험', '공정관리 골재시험', 110);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '1110', '레미콘공정골재입도시험', '공정관리 골재시험', '공정관리 골재시험 성적서', '3', '담 당', '검 토', '승 인', 'QP-8.2-11', 'A4(210×297)', 110);
