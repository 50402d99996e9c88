-- Plant rules of the ERP's default material lists (used where BOM_INF has no row) that a site switches on for itself;
-- off unless the site says so. With the rule on, the site's short name still decides.
INSERT INTO BSCONFIG (CFG_CD, CFG_NM, DIS_CFG_NM, CFG_DOC, CFG_VAL, UYN, CFG_KIND, EDIT_KIND, UMODIFY, ORD) VALUES ('0000028401', 'ERP배합기호 AD6 파론현장', 'ERP배합기호 - 레미콘 기본목록의 20번째에 AD6(배합18)를 현장약칭에 파론이 들어간 현장에서 사용', 'Y: 현장약칭에 파론이 들어가면 AD6 사용, N: 20번째 비움', 'N', 'Y', '프로그램', 'COMBO', 'N', '2841');
INSERT INTO BSCONFIG (CFG_CD, CFG_NM, DIS_CFG_NM, CFG_DOC, CFG_VAL, UYN, CFG_KIND, EDIT_KIND, UMODIFY, ORD) VALUES ('0000028402', 'ERP배합기호 아스콘 부란아스콘현장', 'ERP배합기호 - 현장약칭에 부,란,아,스,콘이 모두 들어간 현장은 아스콘 기본목록으로 안료1~5 목록 사용', 'Y: 현장약칭에 부,란,아,스,콘이 모두 있으면 안료1~5 목록, N: 일반 아스콘 목록', 'N', 'Y', '프로그램', 'COMBO', 'N', '2842');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000028401', 'ERP배합기호 AD6 파론현장', 0, 'N', '사용안함', '0');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000028401', 'ERP배합기호 AD6 파론현장', 1, 'Y', '사용함', '1');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000028402', 'ERP배합기호 아스콘 부란아스콘현장', 0, 'N', '사용안함', '0');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000028402', 'ERP배합기호 아스콘 부란아스콘현장', 1, 'Y', '사용함', '1');
