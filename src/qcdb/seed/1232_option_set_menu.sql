-- Demo menu of the material option sets of the mix reports, beside the mix designs.
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMG0100009', 'QMG0000000', '레미콘 레디믹스트 콘크리트 배합표 자재옵션', 'QMG', '1-52P', '레미콘', '', '', 'QCG_0009_01', '레미콘 레디믹스트 콘크리트 배합표 자재옵션', 'Y', 9);
