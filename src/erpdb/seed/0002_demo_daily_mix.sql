-- The demo plant's mix per load of 2026-03-10: the day's solids and recovered-water readings at plants A and B, and one
-- row of 배차관리_일일배합표 for each of the day's five loads (0001_demo_shipping.sql) as "자료가져오기" builds it from the
-- register rows of design number 2026-01 and the default material list (BOM_INF holds no row):
-- C1 배합1, W1 배합4, S1 배합6, G1 (57G) 배합11, AD1 배합13; WB is the register's W/C.
-- Plan 1 takes recovered water: W2 = Wt × r / 100 and the solids m = W2 × s / 100 go back into W1, 고형분율 = m / C × 100,
-- from the plant's latest reading at or before the departure. Plan 2 takes none (회수수적용 "N"): W1 is all the water.
INSERT INTO 배차관리_일일고형분회수수등록 (부문코드, 제품구분코드, SUBSITE_CD, 등록일, BP, 출발시, 슬러지농도, 회수수비율,
    고형분율보정기준, 비고)
VALUES ('000000000', 3, '00001', '2026-03-10', 'A', '09:00', 4.0, 25, 0, '오전 2차 측정');
INSERT INTO 배차관리_일일고형분회수수등록 (부문코드, 제품구분코드, SUBSITE_CD, 등록일, BP, 출발시, 슬러지농도, 회수수비율,
    고형분율보정기준, 비고)
VALUES ('000000000', 3, '00001', '2026-03-10', 'B', '07:40', 3.0, 20, 0, '');
INSERT INTO 배차관리_일일고형분회수수등록 (부문코드, 제품구분코드, SUBSITE_CD, 등록일, BP, 출발시, 슬러지농도, 회수수비율,
    고형분율보정기준, 비고)
VALUES ('000000000', 3, '00001', '2026-03-10', 'B', '10:00', 2.5, 20, 0, '슬러지 탱크 교반 후');

-- Loads 1 and 4 (A, 07:30 and 08:10): reading A 07:00 (s 3.5, r 30): W2 53, m 1.855, W1 122 + m → 124.
INSERT INTO 배차관리_일일배합표 (부문코드, 제품구분코드, 등록일, 순번, SUBSITE_CD, 예정번호, 예정순번, 주문번호, 설계번호, 설계코드,
    WB, WC, SA, C1, W1, W2, S1, G1, AD1, 슬러지농도, 회수수비율, 고형분율, 고형분율보정기준)
VALUES ('000000000', 3, '2026-03-10', 1, '00001', '1', 1, '202603050001', '2026-01', '0001', 51.0, 51.0, 48.5, 343, 124, 53, 851,
    921, 2.06, 3.5, 30, 0.54, 0);
INSERT INTO 배차관리_일일배합표 (부문코드, 제품구분코드, 등록일, 순번, SUBSITE_CD, 예정번호, 예정순번, 주문번호, 설계번호, 설계코드,
    WB, WC, SA, C1, W1, W2, S1, G1, AD1, 슬러지농도, 회수수비율, 고형분율, 고형분율보정기준)
VALUES ('000000000', 3, '2026-03-10', 4, '00001', '1', 1, '202603050001', '2026-01', '0001', 51.0, 51.0, 48.5, 343, 124, 53, 851,
    921, 2.06, 3.5, 30, 0.54, 0);
-- Load 2 (B, 07:50): reading B 07:40 (s 3.0, r 20): W2 35, m 1.05, W1 140 + m → 141.
INSERT INTO 배차관리_일일배합표 (부문코드, 제품구분코드, 등록일, 순번, SUBSITE_CD, 예정번호, 예정순번, 주문번호, 설계번호, 설계코드,
    WB, WC, SA, C1, W1, W2, S1, G1, AD1, 슬러지농도, 회수수비율, 고형분율, 고형분율보정기준)
VALUES ('000000000', 3, '2026-03-10', 2, '00001', '1', 1, '202603050001', '2026-01', '0001', 51.0, 51.0, 48.5, 343, 141, 35, 851,
    921, 2.06, 3.0, 20, 0.31, 0);
-- Loads 3 and 5 (plan 2, no recovered water): W1 176, W2 0; the readings are not taken.
INSERT INTO 배차관리_일일배합표 (부문코드, 제품구분코드, 등록일, 순번, SUBSITE_CD, 예정번호, 예정순번, 주문번호, 설계번호, 설계코드,
    WB, WC, SA, C1, W1, W2, S1, G1, AD1)
VALUES ('000000000', 3, '2026-03-10', 3, '00001', '2', 2, '202603060001', '2026-01', '0002', 47.5, 47.5, 47.8, 371, 176, 0, 827,
    921, 2.23);
INSERT INTO 배차관리_일일배합표 (부문코드, 제품구분코드, 등록일, 순번, SUBSITE_CD, 예정번호, 예정순번, 주문번호, 설계번호, 설계코드,
    WB, WC, SA, C1, W1, W2, S1, G1, AD1)
VALUES ('000000000', 3, '2026-03-10', 5, '00001', '2', 2, '202603060001', '2026-01', '0002', 47.5, 47.5, 47.8, 371, 176, 0, 827,
    921, 2.23);
