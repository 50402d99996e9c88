-- What the database grids' look-ups read beyond the registers already declared: the department of accounts and bank
-- accounts (their lists are narrowed by department), the classification of a material in the material view, the parent
-- classification in the classification view, and the product kinds' calculation bases.

ALTER TABLE 계정명등록 ADD COLUMN 부문코드 VARCHAR(9);

ALTER TABLE 은행계좌등록 ADD COLUMN 부문코드 VARCHAR(9);

DROP VIEW 뷰_은행계좌등록;

CREATE VIEW 뷰_은행계좌등록 (부문코드, 은행계좌코드, 은행명, 계좌번호, 비고) AS
SELECT a.부문코드, a.은행계좌코드, b.은행명, a.계좌번호, a.비고
  FROM 은행계좌등록 a LEFT JOIN 은행등록 b ON b.은행코드 = a.은행코드;

-- 분류코드 is the code a classification is listed under; 자재분류코드 the material classification it belongs to.
DROP VIEW 뷰_자재분류등록_세세분류포함;

CREATE VIEW 뷰_자재분류등록_세세분류포함 (부문코드, 분류코드, 자재분류코드, 자재구분명, 제품구분명) AS
SELECT 부문코드, 자재분류코드, 자재분류코드, 자재구분명, 제품구분명 FROM 자재분류등록;

-- A material under its full code with its classification's kind (원자재 or another).
DROP VIEW 뷰_자재등록;

CREATE VIEW 뷰_자재등록 (부문코드, 자재코드, 자재명, 호칭, 규격명, 단위, 이원화적용, 자재분류코드, 자재구분명) AS
SELECT m.부문코드, m.자재분류코드 || m.자재코드, m.자재명, m.호칭, m.규격명, m.단위, m.이원화적용, m.자재분류코드,
       c.자재구분명
  FROM 자재등록 m
  LEFT JOIN 자재분류등록 c ON c.부문코드 = m.부문코드 AND c.자재분류코드 = m.자재분류코드;

-- The calculation bases of the product kinds: the first character of a base's code is the kind's digit.
CREATE TABLE 제품별사용원자재등록 (
    부문코드 VARCHAR(9) NOT NULL,
    계산기준코드 VARCHAR(10) NOT NULL,
    비고 VARCHAR(200),
    PRIMARY KEY (부문코드, 계산기준코드)
);
