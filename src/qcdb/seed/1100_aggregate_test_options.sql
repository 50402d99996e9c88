-- Options of the process-control aggregate test: the report its print offers first, and the decimals of surface
-- moisture per material (kept per material group like the sieve percentages).
INSERT INTO BSCONFIG (CFG_CD, CFG_NM, DIS_CFG_NM, CFG_DOC, CFG_VAL, UYN, CFG_KIND, EDIT_KIND, ORD) VALUES ('0000000250', '공정관리골재시험성적서선택', '공정관리 골재시험 - 성적서 선택', '입도및표면수, 입도시험, 낱장입도시험, 표면수, 전체 중 처음 보일 성적서', '입도및표면수', 'Y', '프로그램', 'COMBO', 250);
INSERT INTO BSCONFIG (CFG_CD, CFG_NM, DIS_CFG_NM, CFG_DOC, CFG_VAL, UYN, CFG_KIND, EDIT_KIND, ORD) SELECT '0000000137', '표면수소수점처리', '표면수 소수점', '표면수와 그 평균의 소수점 이하 자리수(0~4, 비우면 1)', '1', 'Y', '자재그룹', 'COMBO', 137 WHERE NOT EXISTS (SELECT 1 FROM BSCONFIG WHERE CFG_CD = '0000000137');
INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, CFG_VAL) VALUES ('000000000', '00001', '한빛레미콘 세종공장', '0000000250', '입도및표면수');
INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, CFG_VAL) SELECT '000000000', '00001', '한빛레미콘 세종공장', '0000000137', '1' WHERE NOT EXISTS (SELECT 1 FROM BSCONFIG_SITE WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND CFG_CD = '0000000137');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000000250', '공정관리골재시험성적서선택', 0, '입도및표면수', '입도및표면수', '0');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000000250', '공정관리골재시험성적서선택', 1, '입도시험', '입도시험', '1');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000000250', '공정관리골재시험성적서선택', 2, '낱장입도시험', '낱장입도시험', '2');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000000250', '공정관리골재시험성적서선택', 3, '표면수', '표면수', '3');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000000250', '공정관리골재시험성적서선택', 4, '전체', '전체', '4');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0005_01', '0000000001');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0005_01', '0000000002');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0005_01', '0000000137');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0005_01', '0000000250');
