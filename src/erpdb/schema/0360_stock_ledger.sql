-- What the stock ledger reads of the ERP beyond the material register: a material's safety stock and the material
-- whose stock it joins (SJ_CD, a full code: class code + material code), the stock at the start of each month, the
-- receipts and the stock adjustments, and per mix the materials one cubic metre uses (the production usage is the
-- loads of 배차관리 times these). The ERP's own procedures 자재재고현황가져오기 and 출하량생성기본자료생성 are
-- stood in by registered procedures over these tables.
ALTER TABLE 자재등록 ADD COLUMN 안전재고량 NUMERIC(18,5);
ALTER TABLE 자재등록 ADD COLUMN SJ_CD VARCHAR(20);

CREATE TABLE 자재월재고 (
    부문코드 VARCHAR(9) NOT NULL,
    재고년월 VARCHAR(7) NOT NULL,
    자재분류코드 VARCHAR(10) NOT NULL,
    자재코드 VARCHAR(20) NOT NULL,
    전월재고량 NUMERIC(18,5),
    PRIMARY KEY (부문코드, 재고년월, 자재분류코드, 자재코드)
);

CREATE TABLE 자재입고 (
    부문코드 VARCHAR(9) NOT NULL,
    입고일자 VARCHAR(10) NOT NULL,
    순번 INTEGER NOT NULL,
    자재분류코드 VARCHAR(10) NOT NULL,
    자재코드 VARCHAR(20) NOT NULL,
    입고량 NUMERIC(18,5),
    입고금액 NUMERIC(18,5),
    PRIMARY KEY (부문코드, 입고일자, 순번)
);

CREATE TABLE 자재재고조정 (
    부문코드 VARCHAR(9) NOT NULL,
    조정일자 VARCHAR(10) NOT NULL,
    순번 INTEGER NOT NULL,
    자재분류코드 VARCHAR(10) NOT NULL,
    자재코드 VARCHAR(20) NOT NULL,
    조정량 NUMERIC(18,5),
    PRIMARY KEY (부문코드, 조정일자, 순번)
);

CREATE TABLE 배합자재사용량 (
    부문코드 VARCHAR(9) NOT NULL,
    제품구분코드 INTEGER NOT NULL,
    설계코드 VARCHAR(10) NOT NULL,
    순서 INTEGER NOT NULL,
    자재코드 VARCHAR(20) NOT NULL,
    사용량 NUMERIC(18,5),
    단가 NUMERIC(18,5),
    PRIMARY KEY (부문코드, 제품구분코드, 설계코드, 순서)
);

CREATE VIEW 뷰_자재재고조정현황 (부문코드, 조정일자, 분류코드, 제품구분명, 자재구분명, 자재코드, 자재명, 호칭, 규격명, 단위,
                                 안전재고량, 조정량) AS
SELECT j.부문코드, j.조정일자, j.자재분류코드, c.제품구분명, c.자재구분명, j.자재분류코드 || j.자재코드, m.자재명, m.호칭, m.규격명,
       m.단위, m.안전재고량, j.조정량
FROM 자재재고조정 j
LEFT JOIN 자재등록 m ON m.부문코드 = j.부문코드 AND m.자재분류코드 = j.자재분류코드 AND m.자재코드 = j.자재코드
LEFT JOIN 자재분류등록 c ON c.부문코드 = j.부문코드 AND c.자재분류코드 = j.자재분류코드;
