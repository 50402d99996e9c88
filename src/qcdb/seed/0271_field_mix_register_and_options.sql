-- The register of issued field-mix reports: its menu row and its print layout.
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMC0100004', 'QMC0000000', '현장배합발송대장', 'QMC', '1-52P', '레미콘', '', '', 'QCC_0011_01', '현장배합발송대장', 'Y', 4);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('0271', '레미콘현장배합설계발송대장', '레미콘현장배합설계발송대장', 271);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO)
VALUES ('000000000', '00001', '0271', '레미콘현장배합설계발송대장', '레미콘현장배합설계발송대장', '레미콘 현장배합 설계 발송대장', '2', '담당', '승인', '', 'QP-06-03', 'A4(210*297mm)', 271);

-- Site options of the daily field-mix design.
INSERT INTO BSCONFIG (CFG_CD, CFG_NM, DIS_CFG_NM, CFG_DOC, CFG_VAL, UYN, CFG_KIND, EDIT_KIND, UMODIFY, ORD) VALUES ('0000000138', '현장배합발행목록추가항목', '현장배합 외부 - 발행목록에 보일 항목', '쉼표로 나열: 결합재1, 결합재2, 결합재3, 혼화제1, 혼화제2, 혼화제3, 콘크리트구분, 현장명, W/C (없으면 모두 숨김)', '', 'Y', '프로그램', 'EDIT', 'N', 138);
INSERT INTO BSCONFIG (CFG_CD, CFG_NM, DIS_CFG_NM, CFG_DOC, CFG_VAL, UYN, CFG_KIND, EDIT_KIND, UMODIFY, ORD) VALUES ('0000000150', '현장배합입도표면수입력', '현장배합 - 골재 입도및 표면수 입력 방법', '수동: 직접 입력, 자동: 시간을 입력하면 그 시각까지의 최근 입도및표면수 시험을 가져옴', '자동', 'Y', '프로그램', 'COMBO', 'N', 150);
INSERT INTO BSCONFIG (CFG_CD, CFG_NM, DIS_CFG_NM, CFG_DOC, CFG_VAL, UYN, CFG_KIND, EDIT_KIND, UMODIFY, ORD) VALUES ('0000000246', 'W/C W/B 표시', '물-시멘트비 또는 물-결합재비 표시', 'W/B: 물-결합재비, 그 밖의 값: 물-시멘트비(W/C)', 'W/C', 'Y', '프로그램', 'COMBO', 'N', 246);
INSERT INTO BSCONFIG (CFG_CD, CFG_NM, DIS_CFG_NM, CFG_DOC, CFG_VAL, UYN, CFG_KIND, EDIT_KIND, UMODIFY, ORD) VALUES ('0000000257', '현장배합외부성적서재료표시', '현장배합 외부성적서 - 인쇄할 재료', '1(배합기준): 배합량이 있는 재료, 기호+배합기준: 기호가 있는 재료도, 사용자기호+배합기준: 사용자가 정한 기호의 재료도', '1', 'Y', '프로그램', 'COMBO', 'N', 257);
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000000150', '현장배합입도표면수입력', 0, '자동', '최근 시험 자료 가져오기', '0');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000000150', '현장배합입도표면수입력', 1, '수동', '직접 입력', '1');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000000246', 'W/C W/B 표시', 0, 'W/C', '물-시멘트비', '0');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000000246', 'W/C W/B 표시', 1, 'W/B', '물-결합재비', '1');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000000257', '현장배합외부성적서재료표시', 0, '1', '배합기준', '0');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000000257', '현장배합외부성적서재료표시', 1, '기호+배합기준', '기호+배합기준', '1');
INSERT INTO BSCONFIG_CB (CFG_CD, CFG_NM, CB_NO, CB_F1, CB_F2, ORDNO) VALUES ('0000000257', '현장배합외부성적서재료표시', 2, '사용자기호+배합기준', '사용자기호+배합기준', '2');
INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, CFG_VAL) VALUES ('000000000', '00001', '한빛레미콘 세종공장', '0000000138', '결합재1,혼화제1,콘크리트구분,현장명,W/C');
INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, CFG_VAL) VALUES ('000000000', '00001', '한빛레미콘 세종공장', '0000000150', '자동');
INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, CFG_VAL) VALUES ('000000000', '00001', '한빛레미콘 세종공장', '0000000246', 'W/C');
INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, CFG_VAL) VALUES ('000000000', '00001', '한빛레미콘 세종공장', '0000000257', '1');

-- The options offered in the design form's 환경설정: the digit rules per aggregate, the issue-list columns, the input
-- of grading data, the ratio label, the certificate's materials and the plant rules of the field-mix calculation.
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0006_01', '0000000002');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0006_01', '0000000137');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0006_01', '0000000138');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0006_01', '0000000150');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0006_01', '0000000246');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0006_01', '0000000257');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0006_01', '0000026001');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0006_01', '0000026002');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0006_01', '0000026003');
INSERT INTO BSCONFIG_PRO (PROG_CD, CFG_CD) VALUES ('QCC_0006_01', '0000026004');
