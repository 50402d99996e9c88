-- Menu rows and print layouts of the air-content correction check (TFQCC_0003_01) and the mixer mixing-performance
-- test (TFQCC_0013_01) of the demo site.
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMC0200003', 'QMC0000000', '골재수정계수시험', 'QMC', '1-52P', '레미콘', '', '', 'QCC_0003_01', '골재수정계수시험', 'Y', 13);
INSERT INTO bsMenu (MENU_CD, PMENU_CD, MENU_NM, MODULE_CD, PRODUCT_CD, PRODUCT_NM, DESCT, EXEID, PROG_CD, TABMENU_NM, UYN, ORDNO) VALUES ('QMC0200013', 'QMC0000000', '믹서혼합성능시험', 'QMC', '1-52P', '레미콘', '', '', 'QCC_0013_01', '믹서혼합성능시험', 'Y', 15);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1345', '레미콘골재수정계수시험', '골재수정계수 시험', 1345);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '1345', '레미콘골재수정계수시험', '골재수정계수 시험', '공기량 시험의 골재 수정 계수 시험 성적서', '3', '담 당', '검 토', '승 인', 'QP-8.2-25', 'A4(210×297)', 1345);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('1346', '레미콘믹서혼합성능시험', '믹서 혼합성능 시험', 1346);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, ORDNO) VALUES ('000000000', '00001', '1346', '레미콘믹서혼합성능시험', '믹서 혼합성능 시험', '믹서의 혼합 성능 시험 성적서', '3', '담 당', '검 토', '승 인', 'QP-8.2-27', 'A4(210×297)', 1346);
