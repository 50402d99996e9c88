-- Demo menu of the mix report issued to customers, beside the mix designs.
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMG0100005', 'QMG0000000', '배합보고서 발행', 'QMG', '1-52P', '레미콘', '', '', 'QCG_0005_01', '배합보고서 발행', 'Y', 5);
