-- Demo menu of the strength relation and the strength deviation records, after the mix designs, and their programs'
-- document numbers (new records draw after the demo records of 1202).
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMG0100004', 'QMG0000000', '배합설계 관계식 산출', 'QMG', '1-52P', '레미콘', '', '', 'QCG_0004_01', '배합설계 관계식 산출', 'Y', 4);
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMG0100007', 'QMG0000000', '표준편차', 'QMG', '1-52P', '레미콘', '', '', 'QCG_0007_01', '표준편차', 'Y', 7);
INSERT INTO BSSEQUENCE (PROG_CD, FIRST_CAP, CURRENT_DT, CURRENT_NM) VALUES ('QCG_0004_01', 'QCG000401', '20260310', '1');
INSERT INTO BSSEQUENCE (PROG_CD, FIRST_CAP, CURRENT_DT, CURRENT_NM) VALUES ('QCG_0007_01', 'QCG000701', '20260320', '1');
