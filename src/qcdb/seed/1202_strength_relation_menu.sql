-- Demo menu of the strength relation and the strength deviation records, beside the mix designs.
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMG0100004', 'QMG0000000', '배합설계 관계식 산출', 'QMG', '1-52P', '레미콘', '', '', 'QCG_0004_01', '배합설계 관계식 산출', 'Y', 4);
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMG0100007', 'QMG0000000', '표준편차', 'QMG', '1-52P', '레미콘', '', '', 'QCG_0007_01', '표준편차', 'Y', 7);
