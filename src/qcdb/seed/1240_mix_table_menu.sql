-- Demo menu of the table of specified mixes, beside the mix designs. Its print layout "레미콘시방배합표" is the one the
-- mix-design form's mix table prints with (0250_demo_mix_design_prints.sql).
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMG0100003', 'QMG0000000', '시방배합표', 'QMG', '1-52P', '레미콘', '', '', 'QCG_0002_01', '시방배합표', 'Y', 3);
