-- Print layouts of the combined-grading reports of the demo site.
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1145', '레미콘골재합성입도시험', '골재 합성입도 시험', 1145);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1146', '레미콘골재합성비율결정도', '골재 합성비율 결정도', 1146);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1147', '레미콘골재합성입도곡선표', '골재 합성입도 곡선표', 1147);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1148', '레미콘골재합성혼합입도계산', '골재 합성 혼합입도 계산', 1148);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '1145', '레미콘골재합성입도시험', '골재 합성입도 시험', '골재 합성입도 시험 성적서', '3', '담 당', '검 토', '승 인', 'QP-7.5-16', 'A4(210×297)', 1145);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '1146', '레미콘골재합성비율결정도', '골재 합성비율 결정도', '골재 합성비율 결정도', '3', '담 당', '검 토', '승 인', 'QP-7.5-17', 'A4(210×297)', 1146);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '1147', '레미콘골재합성입도곡선표', '골재 합성입도 곡선표', '골재 합성입도 곡선표', '3', '담 당', '검 토', '승 인', 'QP-7.5-18', 'A4(210×297)', 1147);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '1148', '레미콘골재합성혼합입도계산', '골재 합성 혼합입도 계산', '골재 합성 혼합입도 계산표', '3', '담 당', '검 토', '승 인', 'QP-7.5-19', 'A4(210×297)', 1148);
