-- The ERP's material register and its material classes (kind of material, product line).
CREATE TABLE 자재분류등록 (
    부문코드 VARCHAR(9) NOT NULL,
    자재분류코드 VARCHAR(10) NOT NULL,
    자재구분명 VARCHAR(50),
    제품구분명 VARCHAR(50),
    PRIMARY KEY (부문코드, 자재분류코드)
);

CREATE TABLE 자재등록 (
    부문코드 VARCHAR(9) NOT NULL,
    자재분류코드 VARCHAR(10) NOT NULL,
    자재코드 VARCHAR(20) NOT NULL,
    자재명 VARCHAR(100),
    호칭 VARCHAR(100),
    규격명 VARCHAR(100),
    단위 VARCHAR(20),
    재고소숫점처리 VARCHAR(10),
    이원화적용 VARCHAR(1),
    PRIMARY KEY (부문코드, 자재분류코드, 자재코드)
);
