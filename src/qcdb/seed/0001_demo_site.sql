-- Demo department and site, the numbering keys of the master data, and the first site options.
INSERT INTO bsSUBSITE (부문코드, SUBSITE_CD, SUBSITE_NM, SHSUBSITE_NM, ADDR, TEL, FAX)
VALUES ('000000000', '00001', '한빛레미콘(주) 세종공장', '한빛레미콘 세종공장', '세종특별자치시 연서면 공단로 123', '044-862-1234', '044-862-1235');

INSERT INTO BSSEQUENCE (PROG_CD, FIRST_CAP, CURRENT_DT, CURRENT_NM) VALUES ('QB_QMCUST', 'C', '', '0');
INSERT INTO BSSEQUENCE (PROG_CD, FIRST_CAP, CURRENT_DT, CURRENT_NM) VALUES ('QB_QMCUST_FILD', 'F', '', '0');

INSERT INTO BSCONFIG (CFG_CD, CFG_NM, DIS_CFG_NM, CFG_DOC, CFG_VAL, UYN, CFG_KIND)
VALUES ('0000000007', '밀도및흡수율소수점처리', '밀도 및 흡수율 소수점 자리수', '골재 밀도와 흡수율 결과의 소수점 이하 자리수', '2', 'Y', '자재그룹');
INSERT INTO BSCONFIG (CFG_CD, CFG_NM, DIS_CFG_NM, CFG_DOC, CFG_VAL, UYN, CFG_KIND)
VALUES ('0000000260', '빈양식결재란', '빈 양식 출력 시 결재란', 'Y: 빈 양식에도 결재란을 인쇄합니다', 'Y', 'Y', '일반');

INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, CFG_VAL)
VALUES ('000000000', '00001', '한빛레미콘 세종공장', '0000000007', NULL);
INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, CFG_VAL)
VALUES ('000000000', '00001', '한빛레미콘 세종공장', '0000000260', NULL);
