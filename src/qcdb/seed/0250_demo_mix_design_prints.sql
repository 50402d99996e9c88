-- Print layouts of the mix-design form's tab prints (mix table, base data, material standards, options and the blank
-- mix table) of the demo site, for either mode.
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('02500', '레미콘시방배합표', '레미콘시방배합표', 250);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('02501', '레미콘시방배합기본자료', '레미콘시방배합기본자료', 251);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('02502', '레미콘시험배합기본자료', '레미콘시험배합기본자료', 252);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('02503', '레미콘시방배합사용자재기준', '레미콘시방배합사용자재기준', 253);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('02504', '레미콘시험배합사용자재기준', '레미콘시험배합사용자재기준', 254);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('02505', '레미콘시방배합설계옵션', '레미콘시방배합설계옵션', 255);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('02506', '레미콘시험배합설계옵션', '레미콘시험배합설계옵션', 256);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('02507', '레미콘시방배합배합표', '레미콘시방배합배합표', 257);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('02508', '레미콘시험배합배합표', '레미콘시험배합배합표', 258);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO)
VALUES ('000000000', '00001', '02500', '레미콘시방배합표', '레미콘시방배합표', '레미콘 설계배합표', '3', '담당', '검토', '승인', 'QP-05-02', 'A4(210×297)', 250);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO)
VALUES ('000000000', '00001', '02501', '레미콘시방배합기본자료', '레미콘시방배합기본자료', '레미콘 시방배합 기본자료', '3', '담당', '검토', '승인', 'QP-05-03', 'A4(210×297)', 251);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO)
VALUES ('000000000', '00001', '02502', '레미콘시험배합기본자료', '레미콘시험배합기본자료', '레미콘 시험배합 기본자료', '3', '담당', '검토', '승인', 'QP-05-03', 'A4(210×297)', 252);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO)
VALUES ('000000000', '00001', '02503', '레미콘시방배합사용자재기준', '레미콘시방배합사용자재기준', '레미콘 시방배합 사용자재기준', '3', '담당', '검토', '승인', 'QP-05-04', 'A4(210×297)', 253);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO)
VALUES ('000000000', '00001', '02504', '레미콘시험배합사용자재기준', '레미콘시험배합사용자재기준', '레미콘 시험배합 사용자재기준', '3', '담당', '검토', '승인', 'QP-05-04', 'A4(210×297)', 254);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO)
VALUES ('000000000', '00001', '02505', '레미콘시방배합설계옵션', '레미콘시방배합설계옵션', '레미콘 시방배합 설계옵션', '3', '담당', '검토', '승인', 'QP-05-05', 'A4(210×297)', 255);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO)
VALUES ('000000000', '00001', '02506', '레미콘시험배합설계옵션', '레미콘시험배합설계옵션', '레미콘 시험배합 설계옵션', '3', '담당', '검토', '승인', 'QP-05-05', 'A4(210×297)', 256);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO)
VALUES ('000000000', '00001', '02507', '레미콘시방배합배합표', '레미콘시방배합배합표', '레미콘 설계배합표(시방)', '3', '담당', '검토', '승인', 'QP-05-02', 'A4(210×297)', 257);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO)
VALUES ('000000000', '00001', '02508', '레미콘시험배합배합표', '레미콘시험배합배합표', '레미콘 설계배합표(시험)', '3', '담당', '검토', '승인', 'QP-05-02', 'A4(210×297)', 258);
