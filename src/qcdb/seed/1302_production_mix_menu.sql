-- The menu row of the production mix check (TFQCC_0024_01).
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMC0200024', 'QMC0000000', '제품생산배합량검사', 'QMC', '1-52P', '레미콘', '', '', 'QCC_0024_01', '제품생산배합량검사', 'Y', 8);
