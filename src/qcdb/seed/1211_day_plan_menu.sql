-- Demo menu of the QC day plan of shipments, first in the field mix's menu (the field mix takes over its chosen rows).
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMC0100005', 'QMC0000000', '레미콘출하예정표', 'QMC', '1-52P', '레미콘', '', '', 'QCC_0001_03', '레미콘출하예정표', 'Y', 0);
