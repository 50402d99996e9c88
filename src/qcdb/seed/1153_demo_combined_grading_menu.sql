-- Demo menu of the combined grading.
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMC0200016', 'QMC0000000', '골재합성입도', 'QMC', '1-52P', '레미콘', '', '', 'QCC_0016_01', '골재합성입도', 'Y', 5);
