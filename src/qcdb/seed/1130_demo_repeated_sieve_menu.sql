-- Demo menu of the repeated sieve analysis, and the materials its tree offers (fine and coarse aggregates).
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMA0100059', 'QMA0000000', '골재 체가름 시험(다회)', 'QMA', '1-52P', '레미콘', '', '', 'QCA_0059_01', '다회입도시험', 'Y', 59);
INSERT INTO QMS_PROG_ITEMG (PROG_CD, ITEMG_CD) VALUES ('QCA_0059_01', 1000);
INSERT INTO QMS_PROG_ITEMG (PROG_CD, ITEMG_CD) VALUES ('QCA_0059_01', 2000);
