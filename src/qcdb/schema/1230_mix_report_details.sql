-- The material rows of an issued mix report: per report the print symbols (GUBUN_CD "2"), the quantities of the
-- chosen mix as the design gives them ("3") and the quantities the report prints ("4"), each a text per material
-- slot, with the water ratio and the fine-aggregate ratio beside them.
CREATE TABLE QM_QCG_0005_JAERYO (
    부문코드 VARCHAR(9) NOT NULL,
    SUBSITE_CD VARCHAR(9) NOT NULL,
    PRODUCT_CD VARCHAR(20) NOT NULL,
    IN_CD VARCHAR(21) NOT NULL,
    GUBUN_CD VARCHAR(2) NOT NULL,
    C1 VARCHAR(20),
    C2 VARCHAR(20),
    C3 VARCHAR(20),
    W1 VARCHAR(20),
    W2 VARCHAR(20),
    W3 VARCHAR(20),
    S1 VARCHAR(20),
    S2 VARCHAR(20),
    S3 VARCHAR(20),
    S4 VARCHAR(20),
    G1 VARCHAR(20),
    G2 VARCHAR(20),
    G3 VARCHAR(20),
    G4 VARCHAR(20),
    B1 VARCHAR(20),
    B2 VARCHAR(20),
    B3 VARCHAR(20),
    AD1 VARCHAR(20),
    AD2 VARCHAR(20),
    AD3 VARCHAR(20),
    AD4 VARCHAR(20),
    AD5 VARCHAR(20),
    AD6 VARCHAR(20),
    AD7 VARCHAR(20),
    AD8 VARCHAR(20),
    AD9 VARCHAR(20),
    AD10 VARCHAR(20),
    WC VARCHAR(20),
    SA VARCHAR(20),
    PRIMARY KEY (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, GUBUN_CD)
);

-- The reports of a period (the issue form's list, the register and the calendar marks) are read by issue date; the
-- code after the date gives a day's reports in order without a sort.
CREATE INDEX QM_QCG_0005_PRN_DT ON QM_QCG_0005 (부문코드, SUBSITE_CD, PRODUCT_CD, PRN_DT, IN_CD);

-- The material rows of a material option set: one row per material row key ("시멘트1" … "혼화제3"); SUNBUN keeps the
-- fixed order of the seventeen rows.
CREATE TABLE QM_QCG_0009_ITEMKIJUN (
    부문코드 VARCHAR(9) NOT NULL,
    SUBSITE_CD VARCHAR(9) NOT NULL,
    PRODUCT_CD VARCHAR(20) NOT NULL,
    IN_CD VARCHAR(21) NOT NULL,
    ITEM_KIJUN_NM VARCHAR(20) NOT NULL,
    SUNBUN INTEGER,
    MITEMG_CD VARCHAR(21),
    MITEMG_NM VARCHAR(100),
    ITEM_CD VARCHAR(21),
    ITEM_NM VARCHAR(100),
    ITEMG_CD VARCHAR(21),
    ITEMG_NM VARCHAR(100),
    JEJOCOM_CD VARCHAR(21),
    JEJOCOM_NM VARCHAR(100),
    CITY_NM VARCHAR(100),
    JORIP_SILJUK_YUL VARCHAR(20),
    JMILDO VARCHAR(20),
    PMILDO VARCHAR(20),
    YUMHWAMUL VARCHAR(20),
    HANGMOK1 VARCHAR(200),
    HANGMOK2 VARCHAR(200),
    PRIMARY KEY (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, ITEM_KIJUN_NM)
);
