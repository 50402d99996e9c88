-- The mix transfer of the demo site: its controller takes the standard format (the Paradox table and the text file
-- written into the transfer folder, by default the program folder under QC_HOME). The option's choices are the
-- transfer types the dialog knows.
INSERT INTO BSCONFIG (CFG_CD, CFG_NM, DIS_CFG_NM, CFG_DOC, CFG_VAL, UYN, CFG_KIND, EDIT_KIND, UMODIFY, ORD) VALUES ('0000000530', '배합비전송처리', '배합비 전송 처리', 'Tarvo표준: 전송배합표.db와 전송배합표.txt, 누벨: bpupdown, 새한디지탈_모벤: setmixer, 무한4000: formula, 빈값: 전송안함', '', 'Y', '프로그램', 'COMBO', NULL, 301);
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000000530', '배합비전송처리', 1, 'Tarvo표준', '표준 전송배합표', '1');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000000530', '배합비전송처리', 2, 'Tarvo표준_토벤', '표준 전송배합표(토벤)', '2');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000000530', '배합비전송처리', 3, 'Tarvo표준_유칸', '표준 전송배합표(유칸)', '3');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000000530', '배합비전송처리', 4, 'Tarvo표준_피엘', '표준 전송배합표(피엘)', '4');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000000530', '배합비전송처리', 5, '누벨', 'bpupdown', '5');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000000530', '배합비전송처리', 6, '새한디지탈_모벤', 'setmixer', '6');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000000530', '배합비전송처리', 7, '무한4000', 'formula', '7');
INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, CFG_VAL) VALUES ('000000000', '00001', '한빛레미콘 세종공장', '0000000530', 'Tarvo표준');
