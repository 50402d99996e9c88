-- The plant-side entries of the menu grouped as the material tests are, so that a laboratory finds them by what they
-- check: under 현장배합 the field mix and the process aggregate tests stay directly under the module, the weighing and
-- batch records, the equipment checks, the fresh-concrete tests and the control charts go into a folder each; under
-- 인수검사 the product inspection (with its option sets, until now under 현장배합) and the control charts leave the
-- material acceptance list. Each entry keeps its module, the option sets move to the module of the inspections they
-- serve.
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMC0900001', 'QMC0000000', '계량 및 배치', 'QMC', '1-52P', '레미콘', '', '', '', '', 'Y', 901);
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMC0900002', 'QMC0000000', '설비 점검', 'QMC', '1-52P', '레미콘', '', '', '', '', 'Y', 902);
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMC0900003', 'QMC0000000', '굳지않은 콘크리트 시험', 'QMC', '1-52P', '레미콘', '', '', '', '', 'Y', 903);
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMC0900004', 'QMC0000000', '관리도', 'QMC', '1-52P', '레미콘', '', '', '', '', 'Y', 904);
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMD0900001', 'QMD0000000', '제품검사', 'QMD', '1-52P', '레미콘', '', '', '', '', 'Y', 901);
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMD0900002', 'QMD0000000', '관리도', 'QMD', '1-52P', '레미콘', '', '', '', '', 'Y', 902);
UPDATE bsMenu SET PMENU_CD = 'QMC0900001' WHERE PMENU_CD = 'QMC0000000' AND PROG_CD IN ('QCC_0009_01', 'QCC_0017_01', 'QCC_0017_02', 'QCC_0021_01', 'QCC_0023_01', 'QCC_0024_01', 'MM0_0075_01');
UPDATE bsMenu SET PMENU_CD = 'QMC0900002' WHERE PMENU_CD = 'QMC0000000' AND PROG_CD IN ('QCC_0003_01', 'QCC_0010_01', 'QCC_0012_01', 'QCC_0013_01', 'QCC_0014_01', 'QCC_0020_01');
UPDATE bsMenu SET PMENU_CD = 'QMC0900003' WHERE PMENU_CD = 'QMC0000000' AND PROG_CD IN ('QCB_0001_01', 'QCB_0002_01', 'QCB_0003_01', 'QCB_0004_01', 'QCC_0018_01');
UPDATE bsMenu SET PMENU_CD = 'QMC0900004' WHERE PMENU_CD = 'QMC0000000' AND PROG_CD IN ('QCC_0015_01', 'QCC_0019_01');
UPDATE bsMenu SET PMENU_CD = 'QMD0900001' WHERE PMENU_CD = 'QMD0000000' AND PROG_CD IN ('QCD_0001_01', 'QCD_0002_01', 'QCD_0003_01', 'QCD_0004_01', 'QCD_0008_01', 'QCE_0001_01', 'QCE_0002_01', 'QCE_0003_01', 'QCE_0004_01');
UPDATE bsMenu SET PMENU_CD = 'QMD0900001', MODULE_CD = 'QMD', ORDNO = 49 WHERE PMENU_CD = 'QMC0000000' AND PROG_CD = 'QCD_0005_01';
UPDATE bsMenu SET PMENU_CD = 'QMD0900002' WHERE PMENU_CD = 'QMD0000000' AND PROG_CD IN ('QCD_0006_01', 'QCE_0006_01', 'QC0_0060_01');
