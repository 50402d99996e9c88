-- Options of the fresh-concrete tests: whether the reference unit mass of the volume test counts the admixtures
-- (0000000148), and the two wash-out options read by name (the admixtures in the unit mass and the ratio, the binders
-- inside the cement). The blank form's approval box (0000000260) and the W/C or W/B labels (0000000246) are the
-- site's options already; the programs show them in their settings.
INSERT INTO BSCONFIG (CFG_CD, CFG_NM, DIS_CFG_NM, CFG_DOC, CFG_VAL, UYN, CFG_KIND, EDIT_KIND, UMODIFY, ORD) SELECT '0000000148', '용적검사기준단위용적질량혼화제', '용적검사 - 기준 단위용적질량에 혼화제 포함', '혼화제포함안함: 혼화제를 빼고 합산, 그 밖의 값: 혼화제까지 합산', '혼화제포함', 'Y', '프로그램', 'COMBO', 'N', 148 WHERE NOT EXISTS (SELECT 1 FROM BSCONFIG WHERE CFG_CD = '0000000148');
INSERT INTO BSCONFIG (CFG_CD, CFG_NM, DIS_CFG_NM, CFG_DOC, CFG_VAL, UYN, CFG_KIND, EDIT_KIND, UMODIFY, ORD) SELECT '0000001320', '콘크리트씻기분석단위용적질량혼화제포함', '씻기분석시험 - 단위용적질량과 물-시멘트비의 혼화제', '혼화제포함: 단위용적질량에 더하고 물에서 뺌, 그 밖의 값: 넣지 않음', '혼화제포함안함', 'Y', '프로그램', 'COMBO', 'N', 1320 WHERE NOT EXISTS (SELECT 1 FROM BSCONFIG WHERE CFG_CD = '0000001320');
INSERT INTO BSCONFIG (CFG_CD, CFG_NM, DIS_CFG_NM, CFG_DOC, CFG_VAL, UYN, CFG_KIND, EDIT_KIND, UMODIFY, ORD) SELECT '0000001321', '콘크리트씻기분석시멘트혼합재포함표시여부', '씻기분석시험 - 혼합재를 시멘트에 합산', '시멘트에합산함: 시멘트 칸에 혼합재까지, 그 밖의 값: 혼합재 칸을 따로', '따로표시함', 'Y', '프로그램', 'COMBO', 'N', 1321 WHERE NOT EXISTS (SELECT 1 FROM BSCONFIG WHERE CFG_CD = '0000001321');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000000148', '용적검사기준단위용적질량혼화제', 0, '혼화제포함', '혼화제까지 합산', '0');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000000148', '용적검사기준단위용적질량혼화제', 1, '혼화제포함안함', '혼화제를 빼고 합산', '1');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000001320', '콘크리트씻기분석단위용적질량혼화제포함', 0, '혼화제포함', '혼화제 포함', '0');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000001320', '콘크리트씻기분석단위용적질량혼화제포함', 1, '혼화제포함안함', '혼화제 제외', '1');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000001321', '콘크리트씻기분석시멘트혼합재포함표시여부', 0, '시멘트에합산함', '시멘트에 합산', '0');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000001321', '콘크리트씻기분석시멘트혼합재포함표시여부', 1, '따로표시함', '혼합재 따로 표시', '1');
INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, CFG_VAL) SELECT '000000000', '00001', '한빛레미콘 세종공장', '0000000148', '혼화제포함' WHERE NOT EXISTS (SELECT 1 FROM BSCONFIG_SITE WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND CFG_CD = '0000000148');
INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, CFG_VAL) SELECT '000000000', '00001', '한빛레미콘 세종공장', '0000001320', '혼화제포함' WHERE NOT EXISTS (SELECT 1 FROM BSCONFIG_SITE WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND CFG_CD = '0000001320');
INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, CFG_VAL) SELECT '000000000', '00001', '한빛레미콘 세종공장', '0000001321', '따로표시함' WHERE NOT EXISTS (SELECT 1 FROM BSCONFIG_SITE WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND CFG_CD = '0000001321');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCB_0001_01', '0000000260');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCB_0002_01', '0000000148');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCB_0002_01', '0000000260');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCB_0003_01', '0000000260');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCB_0004_01', '0000000246');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCB_0004_01', '0000000260');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCB_0004_01', '0000001320');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCB_0004_01', '0000001321');
