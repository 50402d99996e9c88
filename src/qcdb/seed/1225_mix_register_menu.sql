-- Demo menu of the ERP register of specified mixes, beside the QC designs it takes its designs from; the main window
-- opens it only where the site's shipment link "출하데이타연동" is "SQL".
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMG0100015', 'QMG0000000', '시방배합표등록', 'QMG', '1-52P', '레미콘', '', '', 'SP0_0015_01', '시방배합표등록', 'Y', 15);
