-- Print layouts of the slump-difference and scale reliability reports of the demo site: titles, approval boxes and
-- form numbers.
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1360', '레미콘믹서트럭슬럼프차시험', '믹서트럭 슬럼프차 시험', 1360);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1361', '레미콘계량신뢰도검사', '계량 신뢰도 검사', 1361);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '1360', '레미콘믹서트럭슬럼프차시험', '믹서트럭 슬럼프차 시험', '레미콘 믹서트럭 슬럼프차 시험 성적서', '3', '담 당', '검 토', '승 인', 'QP-8.2-40', 'A4(210×297)', 1360);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '1361', '레미콘계량신뢰도검사', '계량 신뢰도 검사', '레미콘 배치플랜트 계량 신뢰도 검사 성적서', '3', '담 당', '검 토', '승 인', 'QP-8.2-41', 'A4(210×297)', 1361);
