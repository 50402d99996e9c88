-- Print layouts of the fresh-concrete test reports of the demo site: titles, approval boxes and form numbers.
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1320', '레미콘콘크리트염화물검사', '염화물량 시험 성적서', 1320);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1321', '레미콘콘크리트용적검사', '용적 검사 성적서', 1321);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1322', '레미콘콘크리트블리이딩시험', '블리딩 시험 성적서', 1322);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1323', '레미콘콘크리트씻기분석시험', '씻기 분석 시험 성적서', 1323);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '1320', '레미콘콘크리트염화물검사', '염화물량 시험 성적서', '굳지 않은 콘크리트 염화물량 시험 성적서', '3', '담 당', '검 토', '승 인', 'QP-8.2-31', 'A4(210*297mm)', 1320);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '1321', '레미콘콘크리트용적검사', '용적 검사 성적서', '레미콘 용적 검사 성적서', '3', '담 당', '검 토', '승 인', 'QP-8.2-32', 'A4(210*297mm)', 1321);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '1322', '레미콘콘크리트블리이딩시험', '블리딩 시험 성적서', '콘크리트 블리딩 시험 성적서', '3', '담 당', '검 토', '승 인', 'QP-8.2-33', 'A4(210*297mm)', 1322);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '1323', '레미콘콘크리트씻기분석시험', '씻기 분석 시험 성적서', '굳지 않은 콘크리트 씻기 분석 시험 성적서', '3', '담 당', '검 토', '승 인', 'QP-8.2-34', 'A4(210*297mm)', 1323);
