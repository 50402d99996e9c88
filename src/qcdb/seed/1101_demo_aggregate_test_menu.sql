-- Demo menu of the process-control aggregate test.
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMC0200001', 'QMC0000000', '공정관리 골재시험(입도,표면수)', 'QMC', '1-52P', '레미콘', '', '', 'QCC_0005_01', '공정골재시험', 'Y', 3);
