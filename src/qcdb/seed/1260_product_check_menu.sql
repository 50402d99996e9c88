-- Demo menu of product inspection: the internal record and the external certificates of the product and of the
-- confirmation inspection, one form for the four ids.
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMD0600001', 'QMD0000000', '레미콘 제품검사', 'QMD', '1-52P', '레미콘', '', '', 'QCD_0001_01', '제품검사', 'Y', 40);
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMD0600002', 'QMD0000000', '레미콘 제품검사 성적서발행', 'QMD', '1-52P', '레미콘', '', '', 'QCD_0003_01', '제품검사성적서', 'Y', 41);
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMD0600003', 'QMD0000000', '레미콘 확인검사', 'QMD', '1-52P', '레미콘', '', '', 'QCE_0001_01', '확인검사', 'Y', 42);
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMD0600004', 'QMD0000000', '레미콘 확인검사 성적서발행', 'QMD', '1-52P', '레미콘', '', '', 'QCE_0003_01', '확인검사성적서', 'Y', 43);
