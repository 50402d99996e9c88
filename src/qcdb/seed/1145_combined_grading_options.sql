-- The combined grading: the material kinds its specification tree offers, the options its settings button shows, and
-- the plant rule of the pull that a site switches on for itself (off in the demo).
INSERT INTO QMS_PROG_ITEMG (PROG_CD, ITEMG_CD) VALUES ('QCC_0016_01', 1000);
INSERT INTO QMS_PROG_ITEMG (PROG_CD, ITEMG_CD) VALUES ('QCC_0016_01', 2000);
INSERT INTO BSCONFIG (CFG_CD, CFG_NM, DIS_CFG_NM, CFG_DOC, CFG_VAL, UYN, CFG_KIND, EDIT_KIND, UMODIFY, ORD) VALUES ('0000011450', '합성입도 공정입도 기호순', '합성입도 - 공정입도불러오기에서 골재를 기호순으로 가져오고 시험의 작업일자와 로트번호를 씀', 'Y: 골재기호 순서, 작업일자와 로트번호를 공정관리 시험에서 가져옴, N: 조립률이 큰 순서', 'N', 'Y', '프로그램', 'COMBO', 'N', '11450');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000011450', '합성입도 공정입도 기호순', 0, 'N', '조립률순', '0');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000011450', '합성입도 공정입도 기호순', 1, 'Y', '기호순', '1');
INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, CFG_VAL) VALUES ('000000000', '00001', '한빛레미콘 세종공장', '0000011450', 'N');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0016_01', '0000000001');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0016_01', '0000000002');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0016_01', '0000011450');
