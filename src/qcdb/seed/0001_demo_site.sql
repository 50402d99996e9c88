-- Demo department and site, numbering keys of the master data.
INSERT INTO bsSUBSITE (부문코드, SUBSITE_CD, SUBSITE_NM, SHSUBSITE_NM, ADDR, TEL, FAX)
VALUES ('01', '001', '한빛레미콘(주) 세종공장', '한빛레미콘 세종공장', '세종특별자치시 연서면 공단로 123', '044-862-1234', '044-862-1235');
INSERT INTO BSSEQUENCE (PROG_CD, FIRST_CAP, CURRENT_DT, CURRENT_NM) VALUES ('QB_QMCUST', 'C', '', '0');
INSERT INTO BSSEQUENCE (PROG_CD, FIRST_CAP, CURRENT_DT, CURRENT_NM) VALUES ('QB_QMCUST_FILD', 'F', '', '0');
