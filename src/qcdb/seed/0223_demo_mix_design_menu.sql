-- Demo menu of the mix design: the specified and the trial mix design open the same form.
INSERT INTO KVRPSQ1 (MODULE_CD, MODULE_NM, PRODUCT_CD, PRODUCT_NM, ORDNO) VALUES ('QMG', '배합설계', '1-52P', '레미콘', 7);
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMG0100001', 'QMG0000000', '시방배합설계', 'QMG', '1-52P', '레미콘', '', '', 'QCG_0001_01', '시방배합설계', 'Y', 1);
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMG0100002', 'QMG0000000', '시험배합설계', 'QMG', '1-52P', '레미콘', '', '', 'QCG_0003_01', '시험배합설계', 'Y', 2);
