-- The ERP's sales side as the shipping forms read it: customers and their delivery sites, product kinds and products,
-- orders, the day's shipment plan (출하예정표) and the dispatched loads (배차관리), with the two views the forms
-- list them through. Dates are "YYYY-MM-DD" texts and times "HH:MM", as the forms compare them.
-- ASCII column names keep the case the QC schema gives them (SUBSITE_CD, BP): PostgreSQL hands them back in lower
-- case and the catalogue restores one spelling per name.

CREATE TABLE 제품구분등록 (
    제품구분코드 INTEGER NOT NULL PRIMARY KEY,
    제품구분명 VARCHAR(30),
    자재 VARCHAR(1),
    배합 VARCHAR(1),
    영업 VARCHAR(1)
);

CREATE TABLE 담당자등록 (
    부문코드 VARCHAR(9) NOT NULL,
    담당자코드 VARCHAR(6) NOT NULL,
    성명 VARCHAR(30),
    부서코드 VARCHAR(10),
    PRIMARY KEY (부문코드, 담당자코드)
);

-- The first character of a customer code is its kind (거래처구분등록.거래처구분코드).
CREATE TABLE 거래처등록 (
    부문코드 VARCHAR(9) NOT NULL,
    거래처코드 VARCHAR(10) NOT NULL,
    거래처명 VARCHAR(100),
    관민 VARCHAR(10),
    VAT구분 VARCHAR(10),
    담당자코드 VARCHAR(6),
    사업자번호 VARCHAR(20),
    대표자 VARCHAR(30),
    업태 VARCHAR(50),
    종목 VARCHAR(50),
    주소 VARCHAR(200),
    거래처전화번호 VARCHAR(30),
    거래처팩스번호 VARCHAR(30),
    거래처담당자 VARCHAR(30),
    법인상호 VARCHAR(100),
    적용율 NUMERIC(18,5),
    시공등급 VARCHAR(10),
    제품분류코드 INTEGER,
    매입매출구분 VARCHAR(5),
    사용유무 VARCHAR(1),
    비고 VARCHAR(200),
    PRIMARY KEY (부문코드, 거래처코드)
);

CREATE TABLE 납품처등록 (
    부문코드 VARCHAR(9) NOT NULL,
    거래처코드 VARCHAR(10) NOT NULL,
    납품처코드 VARCHAR(10) NOT NULL,
    납품처명 VARCHAR(100),
    현장명 VARCHAR(100),
    납품처전화번호 VARCHAR(30),
    납품처담당자 VARCHAR(30),
    담당자코드 VARCHAR(6),
    적용율 NUMERIC(18,5),
    운반km NUMERIC(18,5),
    운반단가 NUMERIC(18,5),
    사용유무 VARCHAR(1),
    PRIMARY KEY (부문코드, 거래처코드, 납품처코드)
);

-- A product code starts with its kind's digit; characters 3 to 6 are the product's default design code.
CREATE TABLE 제품등록 (
    부문코드 VARCHAR(9) NOT NULL,
    제품코드 VARCHAR(20) NOT NULL,
    제품명 VARCHAR(100),
    호칭 VARCHAR(100),
    규격명 VARCHAR(100),
    단위 VARCHAR(20),
    관급1단가 NUMERIC(18,5),
    관급2단가 NUMERIC(18,5),
    민수1단가 NUMERIC(18,5),
    민수2단가 NUMERIC(18,5),
    혼화제코드 VARCHAR(10),
    혼화제단가 NUMERIC(18,5),
    사용유무 VARCHAR(1),
    PRIMARY KEY (부문코드, 제품코드)
);

CREATE TABLE 시멘트종류등록 (
    시멘트종류코드 VARCHAR(10) NOT NULL PRIMARY KEY,
    시멘트종류1 VARCHAR(30),
    시멘트종류2 VARCHAR(30)
);

CREATE TABLE 혼화제구분 (
    혼화제코드 VARCHAR(10) NOT NULL PRIMARY KEY,
    혼화제명 VARCHAR(50)
);

CREATE TABLE 차량등록 (
    부문코드 VARCHAR(9) NOT NULL,
    SUBSITE_CD VARCHAR(5) NOT NULL,
    제품구분코드 INTEGER NOT NULL,
    차량코드 VARCHAR(10) NOT NULL,
    차량번호 VARCHAR(30),
    거래처코드 VARCHAR(10),
    PRIMARY KEY (부문코드, SUBSITE_CD, 제품구분코드, 차량코드)
);

-- 삭제구분 is '정상' for an order in force.
CREATE TABLE 주문서등록 (
    부문코드 VARCHAR(9) NOT NULL,
    제품구분코드 INTEGER NOT NULL,
    주문번호 VARCHAR(20) NOT NULL,
    주문일자 VARCHAR(10),
    거래처코드 VARCHAR(10),
    납품처코드 VARCHAR(10),
    제품코드 VARCHAR(20),
    담당자코드 VARCHAR(6),
    주문량 NUMERIC(18,5),
    지시번호 VARCHAR(30),
    삭제구분 VARCHAR(10),
    PRIMARY KEY (부문코드, 제품구분코드, 주문번호)
);

-- One planned delivery of an order on a day. 예정번호 is the plan number the plant calls it by, 예정순번 the ERP's
-- own running number that loads point at. 변경차액출하 marks a correcting row that the day's lists leave out.
CREATE TABLE 출하예정표 (
    부문코드 VARCHAR(9) NOT NULL,
    SUBSITE_CD VARCHAR(5) NOT NULL,
    제품구분코드 INTEGER NOT NULL,
    출하예정일 VARCHAR(10) NOT NULL,
    예정순번 INTEGER NOT NULL,
    예정번호 VARCHAR(20) NOT NULL,
    주문번호 VARCHAR(20),
    설계번호 VARCHAR(14),
    설계코드 VARCHAR(10),
    예정량 NUMERIC(18,5),
    출하량 NUMERIC(18,5),
    혼화재료1 VARCHAR(30),
    혼화재료2 VARCHAR(30),
    시멘트종류1 VARCHAR(30),
    시멘트종류2 VARCHAR(30),
    콘크리트구분 VARCHAR(30),
    공기량기준 VARCHAR(20),
    염화물량 VARCHAR(20),
    혼화제코드 VARCHAR(10),
    배합출력 VARCHAR(10),
    회수수적용 VARCHAR(10),
    첫차시간 VARCHAR(5),
    배차간격 INTEGER,
    지시번호 VARCHAR(30),
    예정량초과 VARCHAR(10),
    현장조건 VARCHAR(200),
    변경차액출하 VARCHAR(10),
    PRIMARY KEY (부문코드, SUBSITE_CD, 제품구분코드, 출하예정일, 예정순번)
);

CREATE INDEX 출하예정표_출하예정일 ON 출하예정표 (출하예정일, 제품구분코드);

-- One dispatched load (a truck's trip) of a day. 회차구분 is '출하' for a delivery; a returned load keeps its
-- 반품량. 등록일 is the shipping day.
CREATE TABLE 배차관리 (
    부문코드 VARCHAR(9) NOT NULL,
    SUBSITE_CD VARCHAR(5) NOT NULL,
    제품구분코드 INTEGER NOT NULL,
    등록일 VARCHAR(10) NOT NULL,
    순번 INTEGER NOT NULL,
    현장순번 INTEGER,
    예정번호 VARCHAR(20),
    예정순번 INTEGER,
    주문번호 VARCHAR(20),
    설계코드 VARCHAR(10),
    차량코드 VARCHAR(10),
    출발시 VARCHAR(5),
    도착시 VARCHAR(5),
    출하량 NUMERIC(18,5),
    반품량 NUMERIC(18,5),
    회차구분 VARCHAR(10),
    BP VARCHAR(1),
    운반구분 VARCHAR(20),
    출하구분 VARCHAR(20),
    매입처코드 VARCHAR(10),
    매입단가 NUMERIC(18,5),
    PRIMARY KEY (부문코드, SUBSITE_CD, 제품구분코드, 등록일, 순번)
);

CREATE INDEX 배차관리_등록일 ON 배차관리 (등록일, 제품구분코드, 예정순번);

-- The shipment plan as the plan editors and readers see it: the plan row with its order's customer, delivery site,
-- product and staff. 예정사업장코드 is the plan's site.
CREATE VIEW 출하예정표뷰 (부문코드, 예정사업장코드, 제품구분코드, 출하예정일, 예정순번, 예정번호, 주문번호, 거래처코드,
    거래처명, 관민구분, 납품처코드, 납품처명, 현장명, 현장전화, 현장조건, 제품코드, 제품명, 규격명, 설계번호, 설계코드,
    예정량, 출하량, 혼화재료1, 혼화재료2, 시멘트종류1, 시멘트종류2, 콘크리트구분, 공기량기준, 염화물량, 혼화제코드,
    혼화제명, 배합출력, 회수수적용, 첫차시간, 지시번호, 예정량초과, 성명) AS
SELECT p.부문코드, p.SUBSITE_CD, p.제품구분코드, p.출하예정일, p.예정순번, p.예정번호, p.주문번호, o.거래처코드,
       c.거래처명, c.관민, o.납품처코드, s.납품처명, s.현장명, s.납품처전화번호, p.현장조건, o.제품코드, g.제품명,
       g.규격명, p.설계번호, p.설계코드, p.예정량, p.출하량, p.혼화재료1, p.혼화재료2, p.시멘트종류1, p.시멘트종류2,
       p.콘크리트구분, p.공기량기준, p.염화물량, p.혼화제코드, a.혼화제명, p.배합출력, p.회수수적용, p.첫차시간,
       p.지시번호, p.예정량초과, m.성명
  FROM 출하예정표 p
  LEFT JOIN 주문서등록 o ON o.부문코드 = p.부문코드 AND o.제품구분코드 = p.제품구분코드 AND o.주문번호 = p.주문번호
  LEFT JOIN 거래처등록 c ON c.부문코드 = o.부문코드 AND c.거래처코드 = o.거래처코드
  LEFT JOIN 납품처등록 s ON s.부문코드 = o.부문코드 AND s.거래처코드 = o.거래처코드 AND s.납품처코드 = o.납품처코드
  LEFT JOIN 제품등록 g ON g.부문코드 = o.부문코드 AND g.제품코드 = o.제품코드
  LEFT JOIN 혼화제구분 a ON a.혼화제코드 = p.혼화제코드
  LEFT JOIN 담당자등록 m ON m.부문코드 = o.부문코드 AND m.담당자코드 = o.담당자코드;

-- The dispatch board's plan list: each plan row of a day with what is left to ship and how many trucks went.
CREATE VIEW 배차출하현황뷰 (부문코드, SUBSITE_CD, 제품구분코드, 출하일, 예정순번, 예정번호, 주문번호, 거래처명,
    납품처명, 현장명, 현장전화, 현장조건, 제품코드, 규격명, 설계코드, 예정량, 출하량, 잔량, 운반회수, 첫차시간,
    배차간격, 지시번호, 변경차액출하) AS
SELECT p.부문코드, p.SUBSITE_CD, p.제품구분코드, p.출하예정일, p.예정순번, p.예정번호, p.주문번호, c.거래처명,
       s.납품처명, s.현장명, s.납품처전화번호, p.현장조건, o.제품코드, g.규격명, p.설계코드, p.예정량, p.출하량,
       COALESCE(p.예정량, 0) - COALESCE(p.출하량, 0),
       (SELECT COUNT(*) FROM 배차관리 b
         WHERE b.부문코드 = p.부문코드 AND b.SUBSITE_CD = p.SUBSITE_CD AND b.제품구분코드 = p.제품구분코드
           AND b.등록일 = p.출하예정일 AND b.예정순번 = p.예정순번 AND b.회차구분 = '출하'),
       p.첫차시간, p.배차간격, p.지시번호, p.변경차액출하
  FROM 출하예정표 p
  LEFT JOIN 주문서등록 o ON o.부문코드 = p.부문코드 AND o.제품구분코드 = p.제품구분코드 AND o.주문번호 = p.주문번호
  LEFT JOIN 거래처등록 c ON c.부문코드 = o.부문코드 AND c.거래처코드 = o.거래처코드
  LEFT JOIN 납품처등록 s ON s.부문코드 = o.부문코드 AND s.거래처코드 = o.거래처코드 AND s.납품처코드 = o.납품처코드
  LEFT JOIN 제품등록 g ON g.부문코드 = o.부문코드 AND g.제품코드 = o.제품코드;
