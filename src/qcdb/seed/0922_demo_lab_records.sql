-- Demo data as a lab keeps it: the aggregate suppliers of the demo materials in the customer list, the demo records'
-- makers, plants and inspectors taken from the customer and staff lists, a standard for the particle-shape item, and
-- a print layout (title, approval boxes, form number) for every test report, so that the first print is signable.
INSERT INTO QM_CUST (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, CUST_KIND, KIND, CUST_TEL, CUST_ADDR, IN_DATE, UYN) VALUES ('000000000', '00001', '5', '세종석산(주)', '자재', '원자재', '044-862-3300', '세종특별자치시 전의면 산단길 77', '2026-01-09', 'Y');
INSERT INTO QM_CUST (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, CUST_KIND, KIND, CUST_TEL, CUST_ADDR, IN_DATE, UYN) VALUES ('000000000', '00001', '6', '서해골재(주)', '자재', '원자재', '041-674-1200', '충청남도 태안군 근흥면 신진항로 45', '2026-01-09', 'Y');
INSERT INTO QM_CUST (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, CUST_KIND, KIND, CUST_TEL, CUST_ADDR, IN_DATE, UYN) VALUES ('000000000', '00001', '7', '대덕골재(주)', '자재', '원자재', '042-931-5800', '대전광역시 대덕구 신탄진로 200', '2026-01-09', 'Y');
INSERT INTO QM_CUST_FILD (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, FILD_CD, FILD_NM, ADDR, IN_DATE, UYN) VALUES ('000000000', '00001', '5', '세종석산(주)', '6', '세종공장', '세종특별자치시 전의면 산단길 77', '2026-01-09', 'Y');
INSERT INTO QM_CUST_FILD (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, FILD_CD, FILD_NM, ADDR, IN_DATE, UYN) VALUES ('000000000', '00001', '6', '서해골재(주)', '7', '태안공장', '충청남도 태안군 근흥면 신진항로 45', '2026-01-09', 'Y');
INSERT INTO QM_CUST_FILD (부문코드, SUBSITE_CD, CUST_CD, CUST_NM, FILD_CD, FILD_NM, ADDR, IN_DATE, UYN) VALUES ('000000000', '00001', '7', '대덕골재(주)', '8', '대덕공장', '대전광역시 대덕구 신탄진로 200', '2026-01-09', 'Y');

UPDATE QM_QCA_0002 SET MAKER = '서해골재(주)', CUST_CD = '6', MAKEFA = '태안공장', FILD_CD = '7', INSPTER = '김민준', MER_CD = '1' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '1001';
UPDATE QM_QCA_0002 SET MAKER = '세종석산(주)', CUST_CD = '5', MAKEFA = '세종공장', FILD_CD = '6', INSPTER = '김민준', MER_CD = '1' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '1002';
UPDATE QM_QCA_0002 SET MAKER = '세종석산(주)', CUST_CD = '5', MAKEFA = '세종공장', FILD_CD = '6', INSPTER = '김민준', MER_CD = '1' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '2001';
UPDATE QM_QCA_0002 SET MAKER = '대덕골재(주)', CUST_CD = '7', MAKEFA = '대덕공장', FILD_CD = '8', INSPTER = '김민준', MER_CD = '1' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '2002';
UPDATE QM_QCA_0003 SET MAKER = '서해골재(주)', CUST_CD = '6', MAKEFA = '태안공장', FILD_CD = '7', INSPTER = '김민준', MER_CD = '1' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '1001';
UPDATE QM_QCA_0003 SET MAKER = '세종석산(주)', CUST_CD = '5', MAKEFA = '세종공장', FILD_CD = '6', INSPTER = '김민준', MER_CD = '1' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '1002';
UPDATE QM_QCA_0003 SET MAKER = '세종석산(주)', CUST_CD = '5', MAKEFA = '세종공장', FILD_CD = '6', INSPTER = '김민준', MER_CD = '1' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '2001';
UPDATE QM_QCA_0003 SET MAKER = '대덕골재(주)', CUST_CD = '7', MAKEFA = '대덕공장', FILD_CD = '8', INSPTER = '김민준', MER_CD = '1' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '2002';
UPDATE QM_QCA_0004 SET MAKER = '서해골재(주)', CUST_CD = '6', MAKEFA = '태안공장', FILD_CD = '7', INSPTER = '이서연', MER_CD = '2' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '1001';
UPDATE QM_QCA_0004 SET MAKER = '세종석산(주)', CUST_CD = '5', MAKEFA = '세종공장', FILD_CD = '6', INSPTER = '이서연', MER_CD = '2' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '1002';
UPDATE QM_QCA_0004 SET MAKER = '세종석산(주)', CUST_CD = '5', MAKEFA = '세종공장', FILD_CD = '6', INSPTER = '이서연', MER_CD = '2' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '2001';
UPDATE QM_QCA_0004 SET MAKER = '대덕골재(주)', CUST_CD = '7', MAKEFA = '대덕공장', FILD_CD = '8', INSPTER = '이서연', MER_CD = '2' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '2002';
UPDATE QM_QCA_0005 SET MAKER = '서해골재(주)', CUST_CD = '6', MAKEFA = '태안공장', FILD_CD = '7', INSPTER = '이서연', MER_CD = '2' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '1001';
UPDATE QM_QCA_0005 SET MAKER = '세종석산(주)', CUST_CD = '5', MAKEFA = '세종공장', FILD_CD = '6', INSPTER = '이서연', MER_CD = '2' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '1002';
UPDATE QM_QCA_0005 SET MAKER = '세종석산(주)', CUST_CD = '5', MAKEFA = '세종공장', FILD_CD = '6', INSPTER = '이서연', MER_CD = '2' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '2001';
UPDATE QM_QCA_0005 SET MAKER = '대덕골재(주)', CUST_CD = '7', MAKEFA = '대덕공장', FILD_CD = '8', INSPTER = '이서연', MER_CD = '2' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '2002';
UPDATE QM_QCA_0006 SET MAKER = '서해골재(주)', CUST_CD = '6', MAKEFA = '태안공장', FILD_CD = '7', INSPTER = '박지훈', MER_CD = '3' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '1001';
UPDATE QM_QCA_0006 SET MAKER = '세종석산(주)', CUST_CD = '5', MAKEFA = '세종공장', FILD_CD = '6', INSPTER = '박지훈', MER_CD = '3' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '1002';
UPDATE QM_QCA_0006 SET MAKER = '세종석산(주)', CUST_CD = '5', MAKEFA = '세종공장', FILD_CD = '6', INSPTER = '박지훈', MER_CD = '3' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '2001';
UPDATE QM_QCA_0006 SET MAKER = '대덕골재(주)', CUST_CD = '7', MAKEFA = '대덕공장', FILD_CD = '8', INSPTER = '박지훈', MER_CD = '3' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '2002';
UPDATE QM_QCA_0007 SET MAKER = '서해골재(주)', CUST_CD = '6', MAKEFA = '태안공장', FILD_CD = '7', INSPTER = '박지훈', MER_CD = '3' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '1001';
UPDATE QM_QCA_0007 SET MAKER = '세종석산(주)', CUST_CD = '5', MAKEFA = '세종공장', FILD_CD = '6', INSPTER = '박지훈', MER_CD = '3' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '1002';
UPDATE QM_QCA_0007 SET MAKER = '세종석산(주)', CUST_CD = '5', MAKEFA = '세종공장', FILD_CD = '6', INSPTER = '박지훈', MER_CD = '3' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '2001';
UPDATE QM_QCA_0007 SET MAKER = '대덕골재(주)', CUST_CD = '7', MAKEFA = '대덕공장', FILD_CD = '8', INSPTER = '박지훈', MER_CD = '3' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '2002';
UPDATE QM_QCA_0008 SET MAKER = '서해골재(주)', CUST_CD = '6', MAKEFA = '태안공장', FILD_CD = '7', INSPTER = '최유진', MER_CD = '4' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '1001';
UPDATE QM_QCA_0008 SET MAKER = '세종석산(주)', CUST_CD = '5', MAKEFA = '세종공장', FILD_CD = '6', INSPTER = '최유진', MER_CD = '4' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '1002';
UPDATE QM_QCA_0008 SET MAKER = '세종석산(주)', CUST_CD = '5', MAKEFA = '세종공장', FILD_CD = '6', INSPTER = '최유진', MER_CD = '4' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '2001';
UPDATE QM_QCA_0008 SET MAKER = '대덕골재(주)', CUST_CD = '7', MAKEFA = '대덕공장', FILD_CD = '8', INSPTER = '최유진', MER_CD = '4' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND ITEM_CD = '2002';

INSERT INTO QMS_INSPTITEM (INSPTITEM_CD, USER_CD, DIS_NM, UNIT, DECIMALSIZE, ALLOWCALC, STD) VALUES ('A307', '입형실적률(부순골재)', '입형판정 실적률', '%', '1', NULL, 'KS F 2527');
INSERT INTO QMS_INSPTITEM_KIND (ITEMG_CD, INSPTITEM_CD, ORD) VALUES (1000, 'A307', 15);
INSERT INTO QMS_INSPTITEM_KIND (ITEMG_CD, INSPTITEM_CD, ORD) VALUES (2000, 'A307', 15);
INSERT INTO QMITEM_INSPT (부문코드, SUBSITE_CD, ITEM_CD, INSPTITEM_CD, USER_CD, INSPTITEM_ST, ALLOWABLE) VALUES ('000000000', '00001', 1002, 'A307', '입형실적률(부순골재)', '53 이상', NULL);
INSERT INTO QMITEM_INSPT (부문코드, SUBSITE_CD, ITEM_CD, INSPTITEM_CD, USER_CD, INSPTITEM_ST, ALLOWABLE) VALUES ('000000000', '00001', 2001, 'A307', '입형실적률(부순골재)', '55 이상', NULL);
INSERT INTO QMITEM_INSPT (부문코드, SUBSITE_CD, ITEM_CD, INSPTITEM_CD, USER_CD, INSPTITEM_ST, ALLOWABLE) VALUES ('000000000', '00001', 2002, 'A307', '입형실적률(부순골재)', '55 이상', NULL);

INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('0001', '레미콘잔골재밀도및흡수율시험', '레미콘잔골재밀도및흡수율시험', 0);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, DECIDE_DATE, FSTAMPYN, ORDNO) VALUES ('000000000', '00001', '0001', '레미콘잔골재밀도및흡수율시험', '레미콘잔골재밀도및흡수율시험', '잔골재 밀도 및 흡수율 시험 성적서', '3', '담당', '검토', '승인', 'QF-701-01', 'A4(210×297)', '결재일없음', 'N', 0);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('0002', '레미콘굵은골재밀도및흡수율시험', '레미콘굵은골재밀도및흡수율시험', 0);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, DECIDE_DATE, FSTAMPYN, ORDNO) VALUES ('000000000', '00001', '0002', '레미콘굵은골재밀도및흡수율시험', '레미콘굵은골재밀도및흡수율시험', '굵은골재 밀도 및 흡수율 시험 성적서', '3', '담당', '검토', '승인', 'QF-701-02', 'A4(210×297)', '결재일없음', 'N', 0);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('0003', '레미콘단위용적질량및실적률시험', '레미콘단위용적질량및실적률시험', 0);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, DECIDE_DATE, FSTAMPYN, ORDNO) VALUES ('000000000', '00001', '0003', '레미콘단위용적질량및실적률시험', '레미콘단위용적질량및실적률시험', '골재 단위용적질량 및 실적률 시험 성적서', '3', '담당', '검토', '승인', 'QF-701-03', 'A4(210×297)', '결재일없음', 'N', 0);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('0004', '레미콘잔골재염화물함유량시험', '레미콘잔골재염화물함유량시험', 0);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, DECIDE_DATE, FSTAMPYN, ORDNO) VALUES ('000000000', '00001', '0004', '레미콘잔골재염화물함유량시험', '레미콘잔골재염화물함유량시험', '잔골재 염화물 함유량 시험 성적서', '3', '담당', '검토', '승인', 'QF-701-04', 'A4(210×297)', '결재일없음', 'N', 0);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('0005', '레미콘유기불순물시험', '레미콘유기불순물시험', 0);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, DECIDE_DATE, FSTAMPYN, ORDNO) VALUES ('000000000', '00001', '0005', '레미콘유기불순물시험', '레미콘유기불순물시험', '잔골재 유기불순물 시험 성적서', '3', '담당', '검토', '승인', 'QF-701-05', 'A4(210×297)', '결재일없음', 'N', 0);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('0006', '레미콘0.08mm체를통과하는시험', '레미콘0.08mm체를통과하는시험', 0);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, DECIDE_DATE, FSTAMPYN, ORDNO) VALUES ('000000000', '00001', '0006', '레미콘0.08mm체를통과하는시험', '레미콘0.08mm체를통과하는시험', '골재 0.08mm체 통과량 시험 성적서', '3', '담당', '검토', '승인', 'QF-701-06', 'A4(210×297)', '결재일없음', 'N', 0);
INSERT INTO QMS_PR (PRINT_CD, PRINT_NM, DPRINT_NM, ORDNO) VALUES ('0007', '레미콘입형판정실적률시험', '레미콘입형판정실적률시험', 0);
INSERT INTO QM_PR (부문코드, SUBSITE_CD, PRINT_CD, PRINT_NM, DPRINT_NM, UPRINT_NM, DECIDE_COUNT, DECIDE1, DECIDE2, DECIDE3, FORM_NO, FORM_SIZE, DECIDE_DATE, FSTAMPYN, ORDNO) VALUES ('000000000', '00001', '0007', '레미콘입형판정실적률시험', '레미콘입형판정실적률시험', '골재 입형판정 실적률 시험 성적서', '3', '담당', '검토', '승인', 'QF-701-07', 'A4(210×297)', '결재일없음', 'N', 0);

-- The coarse-aggregate record's absorption trials differ by 0.10 against an allowance of 0.03: its lot fails.
UPDATE QM_QCA_0003 SET DECISION = '불합격' WHERE IN_CD = 'QCA000301202403010001';
