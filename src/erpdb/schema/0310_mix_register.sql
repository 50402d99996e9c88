-- The ERP's register of specified mixes and what hangs on it: the design numbers (시방배합표) and their mix lines per
-- product and design code (시방배합표디테일, quantities in the anonymous columns 배합1..배합20 whose materials BOM_INF
-- names per product kind and site), the running numbers of the lines, the blend-material ranges, the specified
-- items, the QC-to-ERP symbol map, and the per-load mix data with the day's solids readings.
-- Left out on purpose: 시방배합표디테일.REMARK and AIR_GM and 배차관리_일일배합표.코드기준, which the program adds
-- itself with ALTER TABLE where an ERP lacks them.

CREATE TABLE 시방배합표 (
    부문코드 VARCHAR(9) NOT NULL,
    SUBSITE_CD VARCHAR(5) NOT NULL,
    제품구분 INTEGER NOT NULL,
    설계번호 VARCHAR(14) NOT NULL,
    설계구분 VARCHAR(16),
    담당자코드 VARCHAR(6),
    설계방법 VARCHAR(16),
    코드범위1 VARCHAR(10),
    코드범위2 VARCHAR(10),
    설계일자 VARCHAR(10),
    비고 VARCHAR(200),
    사용유무 VARCHAR(1),
    PRIMARY KEY (부문코드, 제품구분, SUBSITE_CD, 설계번호)
);

CREATE TABLE 시방배합표디테일 (
    부문코드 VARCHAR(9) NOT NULL,
    SUBSITE_CD VARCHAR(5) NOT NULL,
    제품구분 INTEGER NOT NULL,
    설계번호 VARCHAR(14) NOT NULL,
    일련번호 INTEGER,
    제품코드 VARCHAR(20) NOT NULL,
    설계코드 VARCHAR(4) NOT NULL,
    WC NUMERIC(18,5),
    SA NUMERIC(18,5),
    배합1 NUMERIC(18,5),
    배합2 NUMERIC(18,5),
    배합3 NUMERIC(18,5),
    배합4 NUMERIC(18,5),
    배합5 NUMERIC(18,5),
    배합6 NUMERIC(18,5),
    배합7 NUMERIC(18,5),
    배합8 NUMERIC(18,5),
    배합9 NUMERIC(18,5),
    배합10 NUMERIC(18,5),
    배합11 NUMERIC(18,5),
    배합12 NUMERIC(18,5),
    배합13 NUMERIC(18,5),
    배합14 NUMERIC(18,5),
    배합15 NUMERIC(18,5),
    배합16 NUMERIC(18,5),
    배합17 NUMERIC(18,5),
    배합18 NUMERIC(18,5),
    배합19 NUMERIC(18,5),
    배합20 NUMERIC(18,5),
    -- The detail editor recognises a repeated key by this constraint's name.
    CONSTRAINT PK_시방배합디테일 PRIMARY KEY (부문코드, 제품구분, 설계번호, 제품코드, 설계코드, SUBSITE_CD)
);

CREATE TABLE 시방배합표디테일_SequenceNumbers (
    부문코드 VARCHAR(9) NOT NULL,
    SUBSITE_CD VARCHAR(5) NOT NULL,
    구분 VARCHAR(40) NOT NULL,
    일련번호 INTEGER,
    PRIMARY KEY (부문코드, SUBSITE_CD, 구분)
);

-- Blend materials and cement types per range of design codes of a design number.
CREATE TABLE 혼화재료등록 (
    부문코드 VARCHAR(9) NOT NULL,
    SUBSITE_CD VARCHAR(5) NOT NULL,
    제품구분 INTEGER NOT NULL,
    설계번호 VARCHAR(14) NOT NULL,
    시작설계코드 VARCHAR(4) NOT NULL,
    마감설계코드 VARCHAR(4),
    혼화재료1 VARCHAR(30),
    혼화재료2 VARCHAR(30),
    시멘트종류1 VARCHAR(30),
    시멘트종류2 VARCHAR(30),
    CONSTRAINT PK_혼화재료등록 PRIMARY KEY (부문코드, SUBSITE_CD, 제품구분, 설계번호, 시작설계코드)
);

-- Named settings per department, product class and site. 제품구분코드 is text: the blend-material rule lives under
-- "10" followed by the product class.
CREATE TABLE 지정사항 (
    부문코드 VARCHAR(9) NOT NULL,
    제품구분코드 VARCHAR(10) NOT NULL,
    SUBSITE_CD VARCHAR(5) NOT NULL DEFAULT '',
    지정코드 VARCHAR(10) NOT NULL,
    지정사항 VARCHAR(50),
    지정내용 VARCHAR(200),
    PRIMARY KEY (부문코드, 제품구분코드, SUBSITE_CD, 지정코드)
);

-- Which QC material slots feed each 배합n, as a default (용도 "시험실초기설정") and per design number.
CREATE TABLE QC데이타설정 (
    부문코드 VARCHAR(9) NOT NULL,
    SUBSITE_CD VARCHAR(5),
    제품구분코드 INTEGER NOT NULL,
    용도 VARCHAR(30) NOT NULL,
    설계번호 VARCHAR(30),
    배합1 VARCHAR(30),
    배합2 VARCHAR(30),
    배합3 VARCHAR(30),
    배합4 VARCHAR(30),
    배합5 VARCHAR(30),
    배합6 VARCHAR(30),
    배합7 VARCHAR(30),
    배합8 VARCHAR(30),
    배합9 VARCHAR(30),
    배합10 VARCHAR(30),
    배합11 VARCHAR(30),
    배합12 VARCHAR(30),
    배합13 VARCHAR(30),
    배합14 VARCHAR(30),
    배합15 VARCHAR(30),
    배합16 VARCHAR(30),
    배합17 VARCHAR(30),
    배합18 VARCHAR(30),
    배합19 VARCHAR(30),
    배합20 VARCHAR(30)
);

-- Material symbols of 배합1..배합20 per product kind and site.
CREATE TABLE BOM_INF (
    제품구분 INTEGER NOT NULL,
    SUBSITE_CD VARCHAR(5) NOT NULL,
    기호1 VARCHAR(20),
    기호2 VARCHAR(20),
    기호3 VARCHAR(20),
    기호4 VARCHAR(20),
    기호5 VARCHAR(20),
    기호6 VARCHAR(20),
    기호7 VARCHAR(20),
    기호8 VARCHAR(20),
    기호9 VARCHAR(20),
    기호10 VARCHAR(20),
    기호11 VARCHAR(20),
    기호12 VARCHAR(20),
    기호13 VARCHAR(20),
    기호14 VARCHAR(20),
    기호15 VARCHAR(20),
    기호16 VARCHAR(20),
    기호17 VARCHAR(20),
    기호18 VARCHAR(20),
    기호19 VARCHAR(20),
    기호20 VARCHAR(20),
    PRIMARY KEY (제품구분, SUBSITE_CD)
);

-- The mix actually assigned to each dispatched load, keyed like its load in 배차관리.
CREATE TABLE 배차관리_일일배합표 (
    부문코드 VARCHAR(9) NOT NULL,
    제품구분코드 INTEGER NOT NULL,
    등록일 VARCHAR(10) NOT NULL,
    순번 INTEGER NOT NULL,
    SUBSITE_CD VARCHAR(5) NOT NULL,
    예정번호 VARCHAR(20),
    예정순번 INTEGER,
    주문번호 VARCHAR(20),
    설계번호 VARCHAR(14),
    설계코드 VARCHAR(10),
    WB NUMERIC(18,5),
    WC NUMERIC(18,5),
    SA NUMERIC(18,5),
    C1 NUMERIC(18,5),
    C2 NUMERIC(18,5),
    C3 NUMERIC(18,5),
    W1 NUMERIC(18,5),
    W2 NUMERIC(18,5),
    W3 NUMERIC(18,5),
    B1 NUMERIC(18,5),
    B2 NUMERIC(18,5),
    B3 NUMERIC(18,5),
    S1 NUMERIC(18,5),
    S2 NUMERIC(18,5),
    S3 NUMERIC(18,5),
    S4 NUMERIC(18,5),
    G1 NUMERIC(18,5),
    G2 NUMERIC(18,5),
    G3 NUMERIC(18,5),
    G4 NUMERIC(18,5),
    AD1 NUMERIC(18,5),
    AD2 NUMERIC(18,5),
    AD3 NUMERIC(18,5),
    AD4 NUMERIC(18,5),
    AD5 NUMERIC(18,5),
    AD6 NUMERIC(18,5),
    AD7 NUMERIC(18,5),
    AD8 NUMERIC(18,5),
    AD9 NUMERIC(18,5),
    AD10 NUMERIC(18,5),
    슬러지농도 NUMERIC(18,5),
    회수수비율 NUMERIC(18,5),
    고형분율 NUMERIC(18,5),
    고형분율보정기준 NUMERIC(18,5),
    PRIMARY KEY (부문코드, 제품구분코드, 등록일, 순번, SUBSITE_CD)
);

-- Timed readings of the recovered water per plant and day.
CREATE TABLE 배차관리_일일고형분회수수등록 (
    부문코드 VARCHAR(9) NOT NULL,
    제품구분코드 INTEGER NOT NULL,
    SUBSITE_CD VARCHAR(5) NOT NULL,
    등록일 VARCHAR(10) NOT NULL,
    BP VARCHAR(1) NOT NULL,
    출발시 VARCHAR(5) NOT NULL,
    슬러지농도 NUMERIC(18,5),
    회수수비율 NUMERIC(18,5),
    고형분율보정기준 NUMERIC(18,5),
    비고 VARCHAR(200),
    PRIMARY KEY (부문코드, 제품구분코드, SUBSITE_CD, 등록일, BP, 출발시)
);

CREATE INDEX 배차관리_일일배합표_등록일 ON 배차관리_일일배합표 (등록일, 제품구분코드);
