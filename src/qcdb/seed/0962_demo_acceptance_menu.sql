-- Demo menu of the aggregate acceptance inspections: a fine and a coarse lot form.
INSERT INTO KVRPSQ1 (MODULE_CD, MODULE_NM, PRODUCT_CD, PRODUCT_NM, ORDNO) VALUES ('QMD', '인수검사', '1-52P', '레미콘', 4);
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMD0100001', 'QMD0000000', '잔골재 인수검사', 'QMD', '1-52P', '레미콘', '', '', 'QC0_0001_01', '잔골재인수검사', 'Y', 1);
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMD0100002', 'QMD0000000', '굵은골재 인수검사', 'QMD', '1-52P', '레미콘', '', '', 'QC0_0014_01', '굵은골재인수검사', 'Y', 2);
