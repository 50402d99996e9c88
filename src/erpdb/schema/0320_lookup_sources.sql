-- The registers that the database grids' look-ups list (organisation, accounts, partners, materials, products): only
-- the columns the look-ups select and filter on. The ERP's "뷰" objects are views over these tables.

CREATE TABLE 사업장등록 (
    부문코드 VARCHAR(9) NOT NULL,
    사업장코드 VARCHAR(5) NOT NULL,
    사업장명 VARCHAR(50),
    PRIMARY KEY (부문코드, 사업장코드)
);

CREATE VIEW 사업장등록뷰 (부문코드, 사업장코드, 사업장명) AS
SELECT 부문코드, 사업장코드, 사업장명 FROM 사업장등록;

CREATE TABLE 부서등록 (
    부문코드 VARCHAR(9) NOT NULL,
    부서코드 VARCHAR(10) NOT NULL,
    부서명 VARCHAR(50),
    PRIMARY KEY (부문코드, 부서코드)
);

CREATE TABLE 부서관리성격 (
    관리코드 VARCHAR(10) NOT NULL PRIMARY KEY,
    관리성격명 VARCHAR(50)
);

-- 거래처구분코드 is the first character of every customer code: 매출, 매입, 운송.
CREATE TABLE 거래처구분등록 (
    거래처구분코드 VARCHAR(1) NOT NULL PRIMARY KEY,
    거래처구분명 VARCHAR(30)
);

CREATE TABLE 단위등록 (
    단위 VARCHAR(20) NOT NULL PRIMARY KEY
);

CREATE TABLE 가격조건 (
    가격조건 VARCHAR(30) NOT NULL PRIMARY KEY
);

CREATE TABLE 계정과목등록 (
    계정과목 VARCHAR(10) NOT NULL PRIMARY KEY,
    계정과목명 VARCHAR(50)
);

CREATE TABLE 계정명등록 (
    계정코드 VARCHAR(10) NOT NULL PRIMARY KEY,
    계정명 VARCHAR(50)
);

CREATE TABLE 운반단가기준등록 (
    부문코드 VARCHAR(9) NOT NULL,
    운반코드 VARCHAR(10) NOT NULL,
    운반구분 VARCHAR(20),
    운반구간명 VARCHAR(50),
    운반단가 NUMERIC(18,5),
    계산구분 VARCHAR(20),
    기초수당 NUMERIC(18,5),
    야간운반단가 NUMERIC(18,5),
    비고 VARCHAR(200),
    PRIMARY KEY (부문코드, 운반코드)
);

CREATE TABLE 급여기본자료등록 (
    부문코드 VARCHAR(9) NOT NULL,
    사원코드 VARCHAR(10) NOT NULL,
    성명 VARCHAR(30),
    직위 VARCHAR(20),
    부서코드 VARCHAR(10),
    구분 VARCHAR(20),
    PRIMARY KEY (부문코드, 사원코드)
);

CREATE TABLE 지급구분등록 (
    지급코드 VARCHAR(10) NOT NULL PRIMARY KEY,
    지급구분명 VARCHAR(30)
);

CREATE TABLE 결재코드구분 (
    결재코드 VARCHAR(10) NOT NULL PRIMARY KEY,
    결재명 VARCHAR(30)
);

CREATE TABLE 은행등록 (
    은행코드 VARCHAR(10) NOT NULL PRIMARY KEY,
    은행명 VARCHAR(50)
);

CREATE VIEW 뷰_은행등록 (은행코드, 은행명) AS
SELECT 은행코드, 은행명 FROM 은행등록;

CREATE TABLE 은행계좌등록 (
    은행계좌코드 VARCHAR(10) NOT NULL PRIMARY KEY,
    은행코드 VARCHAR(10),
    계좌번호 VARCHAR(30),
    비고 VARCHAR(200)
);

CREATE VIEW 뷰_은행계좌등록 (은행계좌코드, 은행명, 계좌번호, 비고) AS
SELECT a.은행계좌코드, b.은행명, a.계좌번호, a.비고
  FROM 은행계좌등록 a LEFT JOIN 은행등록 b ON b.은행코드 = a.은행코드;

-- A customer with its kind, staff and product class spelt out.
CREATE VIEW 거래처등록현황뷰 (부문코드, 거래처코드, 거래처명, 관민, VAT구분, 담당자코드, 성명, 사업자번호, 대표자,
    업태, 종목, 주소, 거래처전화번호, 거래처팩스번호, 거래처담당자, 적용율, 법인상호, 시공등급, 거래처구분코드,
    거래처구분명, 제품분류코드, 제품분류명, 매입매출구분, 사용유무, 비고) AS
SELECT c.부문코드, c.거래처코드, c.거래처명, c.관민, c.VAT구분, c.담당자코드, m.성명, c.사업자번호, c.대표자, c.업태,
       c.종목, c.주소, c.거래처전화번호, c.거래처팩스번호, c.거래처담당자, c.적용율, c.법인상호, c.시공등급,
       k.거래처구분코드, k.거래처구분명, c.제품분류코드, g.제품구분명, c.매입매출구분, c.사용유무, c.비고
  FROM 거래처등록 c
  LEFT JOIN 거래처구분등록 k ON k.거래처구분코드 = SUBSTR(c.거래처코드, 1, 1)
  LEFT JOIN 담당자등록 m ON m.부문코드 = c.부문코드 AND m.담당자코드 = c.담당자코드
  LEFT JOIN 제품구분등록 g ON g.제품구분코드 = c.제품분류코드;

-- The invoice issuer is the customer under its corporate name when it has one.
CREATE VIEW 발행처등록현황뷰 (부문코드, 발행처코드, 발행처명, 관민구분, 사업자번호, 대표자, 업태, 종목, 주소,
    거래처구분명, 제품분류코드, 제품분류명, 사용유무) AS
SELECT c.부문코드, c.거래처코드, COALESCE(c.법인상호, c.거래처명), c.관민, c.사업자번호, c.대표자, c.업태, c.종목,
       c.주소, k.거래처구분명, c.제품분류코드, g.제품구분명, c.사용유무
  FROM 거래처등록 c
  LEFT JOIN 거래처구분등록 k ON k.거래처구분코드 = SUBSTR(c.거래처코드, 1, 1)
  LEFT JOIN 제품구분등록 g ON g.제품구분코드 = c.제품분류코드;

CREATE VIEW 납품처등록현황뷰 (부문코드, 거래처코드, 납품처코드, 납품처명, 현장명, 담당자코드, 성명, 납품처담당자,
    납품처전화번호, 적용율, 운반km, 운반단가, 사용유무) AS
SELECT s.부문코드, s.거래처코드, s.납품처코드, s.납품처명, s.현장명, s.담당자코드, m.성명, s.납품처담당자,
       s.납품처전화번호, s.적용율, s.운반km, s.운반단가, s.사용유무
  FROM 납품처등록 s
  LEFT JOIN 담당자등록 m ON m.부문코드 = s.부문코드 AND m.담당자코드 = s.담당자코드;

-- A supplier's price of a material (자재코드 = classification code followed by the material code).
CREATE TABLE 거래처별자재단가등록 (
    부문코드 VARCHAR(9) NOT NULL,
    거래처코드 VARCHAR(10) NOT NULL,
    자재코드 VARCHAR(30) NOT NULL,
    매입발행처코드 VARCHAR(10),
    VAT VARCHAR(10),
    매입단가 NUMERIC(18,5),
    운반구분 VARCHAR(20),
    운반비계산기준 VARCHAR(20),
    운반vat VARCHAR(10),
    운반단가 NUMERIC(18,5),
    운반km NUMERIC(18,5),
    사용 VARCHAR(1),
    비고 VARCHAR(200),
    PRIMARY KEY (부문코드, 거래처코드, 자재코드)
);

CREATE VIEW 뷰_거래처별자재단가현황 (부문코드, 자재코드, 거래처코드, 거래처명, 매입발행처코드, 매입발행처명, 운반구분,
    VAT, 매입단가, 단위, 운반비계산기준, 운반vat, 운반단가, 운반km, 비고, 거래처전화번호, 사용) AS
SELECT p.부문코드, p.자재코드, p.거래처코드, c.거래처명, p.매입발행처코드, i.거래처명, p.운반구분, p.VAT, p.매입단가,
       m.단위, p.운반비계산기준, p.운반vat, p.운반단가, p.운반km, p.비고, c.거래처전화번호, p.사용
  FROM 거래처별자재단가등록 p
  LEFT JOIN 거래처등록 c ON c.부문코드 = p.부문코드 AND c.거래처코드 = p.거래처코드
  LEFT JOIN 거래처등록 i ON i.부문코드 = p.부문코드 AND i.거래처코드 = p.매입발행처코드
  LEFT JOIN 자재등록 m ON m.부문코드 = p.부문코드 AND m.자재분류코드 || m.자재코드 = p.자재코드;

CREATE VIEW 뷰_자재분류등록_세세분류포함 (부문코드, 분류코드, 자재구분명, 제품구분명) AS
SELECT 부문코드, 자재분류코드, 자재구분명, 제품구분명 FROM 자재분류등록;

CREATE VIEW 뷰_자재등록 (부문코드, 자재코드, 자재명, 호칭, 규격명, 단위, 이원화적용) AS
SELECT 부문코드, 자재분류코드 || 자재코드, 자재명, 호칭, 규격명, 단위, 이원화적용 FROM 자재등록;

CREATE TABLE 자재구분등록 (
    자재구분명 VARCHAR(50) NOT NULL PRIMARY KEY
);

CREATE TABLE 코드시스템분류 (
    부문코드 VARCHAR(9) NOT NULL,
    관련테이블이름 VARCHAR(50) NOT NULL,
    관련코드 VARCHAR(20) NOT NULL,
    세세분류코드 VARCHAR(20) NOT NULL,
    세세분류코드명 VARCHAR(50),
    PRIMARY KEY (부문코드, 관련테이블이름, 관련코드, 세세분류코드)
);

-- Issue purposes of a material class; the popup of uses lists their names.
CREATE TABLE 자재용도관리등록 (
    부문코드 VARCHAR(9) NOT NULL,
    관련테이블 VARCHAR(50) NOT NULL,
    관련코드 VARCHAR(20) NOT NULL,
    출고구분코드 VARCHAR(10) NOT NULL,
    출고구분명 VARCHAR(50),
    PRIMARY KEY (부문코드, 관련테이블, 관련코드, 출고구분코드)
);

CREATE VIEW 뷰_사용내용팝업 (부문코드, 사용내용) AS
SELECT 부문코드, 출고구분명 FROM 자재용도관리등록;

CREATE TABLE 제품별사용원자재등록디테일 (
    부문코드 VARCHAR(9) NOT NULL,
    제품구분코드 INTEGER NOT NULL,
    자재코드 VARCHAR(30) NOT NULL,
    계산기준코드 VARCHAR(10) NOT NULL,
    환산량 NUMERIC(18,5),
    PRIMARY KEY (부문코드, 제품구분코드, 자재코드, 계산기준코드)
);

CREATE TABLE 전송공장등록 (
    부문코드 VARCHAR(9) NOT NULL,
    전송공장코드 VARCHAR(10) NOT NULL,
    전송공장명 VARCHAR(50),
    PRIMARY KEY (부문코드, 전송공장코드)
);

CREATE TABLE 시공등급 (
    시공등급 VARCHAR(10) NOT NULL PRIMARY KEY,
    설명 VARCHAR(100)
);
