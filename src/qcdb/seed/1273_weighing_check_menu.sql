-- The menu row of the material-weighing inspection (TFQCC_0009_01).
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMC0200009', 'QMC0000000', '재료계량검사', 'QMC', '1-52P', '레미콘', '', '', 'QCC_0009_01', '재료계량검사', 'Y', 7);
