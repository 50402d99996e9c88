-- Menu row of the Blaine fineness form (demo site).
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMA0200055', 'QMA0000000', '시멘트 분말도(브레인) 시험', 'QMA', '1-52P', '레미콘', '', '', 'QCA_0055_01', '분말도', 'Y', 129);
