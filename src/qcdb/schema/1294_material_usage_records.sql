-- Material-usage inspections: one header per inspection period, one row per material with the typed received (ⓐ),
-- used (ⓑ) and stock (ⓒ) quantities. Quantities are kept as typed (texts), so that a reload shows exactly what was
-- saved; the verdicts are the computed ones at the save. A row is known by SUB_IN_CD and ordered by ORDNO.
CREATE TABLE QM_QCC_0023 (
    부문코드 VARCHAR(9) NOT NULL,
    SUBSITE_CD VARCHAR(9) NOT NULL,
    PRODUCT_CD VARCHAR(20) NOT NULL,
    IN_CD VARCHAR(21) NOT NULL,
    INSPT_DT VARCHAR(10) NOT NULL DEFAULT '',
    LOTNO VARCHAR(50),
    SDATE VARCHAR(20),
    EDATE VARCHAR(20),
    MER_CD VARCHAR(21),
    MER_NM VARCHAR(50),
    TITEM_UNIT VARCHAR(20),
    DECISION VARCHAR(10),
    V_DIV VARCHAR(2),
    SPMEMO TEXT,
    PROG_CD VARCHAR(21),
    PRIMARY KEY (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD)
);

CREATE INDEX QM_QCC_0023_LIST ON QM_QCC_0023 (부문코드, SUBSITE_CD, PRODUCT_CD, INSPT_DT, IN_CD);

CREATE TABLE QM_QCC_0023_DETAIL (
    부문코드 VARCHAR(9) NOT NULL,
    SUBSITE_CD VARCHAR(9) NOT NULL,
    PRODUCT_CD VARCHAR(20) NOT NULL,
    IN_CD VARCHAR(21) NOT NULL,
    SUB_IN_CD VARCHAR(21) NOT NULL,
    ORDNO INTEGER,
    JITEM_NM VARCHAR(100),
    JITEM_UNIT VARCHAR(20),
    JITEM_KIND VARCHAR(20),
    JITEM_ERROR VARCHAR(50),
    IN_VALUE VARCHAR(30),
    OUT_VALUE VARCHAR(30),
    STOCK_VALUE VARCHAR(30),
    DECISION VARCHAR(10),
    PRIMARY KEY (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUB_IN_CD)
);
