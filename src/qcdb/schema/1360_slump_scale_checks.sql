-- Truck-mixer slump-difference tests: one header per lot (inspection date and period, lot, lot size, manager) and one
-- row per truck mixer (vehicle, delivery site and mix of the load, the slumps at 1/4 and 3/4 of the discharge). The
-- readings are kept as typed; the difference and the verdict are worked out whenever the rows are shown.
CREATE TABLE QM_QCC_0018 (
    부문코드 VARCHAR(9) NOT NULL,
    SUBSITE_CD VARCHAR(9) NOT NULL,
    PRODUCT_CD VARCHAR(20) NOT NULL,
    IN_CD VARCHAR(21) NOT NULL,
    INSPT_DT VARCHAR(10) NOT NULL DEFAULT '',
    PINSPT_DT VARCHAR(100),
    LOTNO VARCHAR(50),
    LOTSIZE VARCHAR(50),
    V_DIV VARCHAR(2),
    SPMEMO TEXT,
    MER_CD VARCHAR(21),
    MER_NM VARCHAR(50),
    PROG_CD VARCHAR(21),
    PRIMARY KEY (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD)
);

CREATE TABLE QM_QCC_0018_DETAIL (
    부문코드 VARCHAR(9) NOT NULL,
    SUBSITE_CD VARCHAR(9) NOT NULL,
    PRODUCT_CD VARCHAR(20) NOT NULL,
    IN_CD VARCHAR(21) NOT NULL,
    SUB_IN_CD VARCHAR(21) NOT NULL,
    ORDNO INTEGER,
    CAR_CD VARCHAR(20),
    FILD_NM VARCHAR(200),
    BEAHAPBI VARCHAR(50),
    SL1 VARCHAR(20),
    SL2 VARCHAR(20),
    REMARK VARCHAR(1000),
    PRIMARY KEY (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUB_IN_CD)
);

-- Batching-scale reliability inspections: one header per inspection of a batch plant (date, B/P, mixed quantity,
-- manager, the mix batched, remark) and one row per material (monitor value ⓐ, automatic record value ⓑ, minimum
-- division ⓒ and the verdict as it stood when saved). Tolerance and error are worked out whenever the rows are shown.
CREATE TABLE QM_QCC_0020 (
    부문코드 VARCHAR(9) NOT NULL,
    SUBSITE_CD VARCHAR(9) NOT NULL,
    PRODUCT_CD VARCHAR(20) NOT NULL,
    IN_CD VARCHAR(21) NOT NULL,
    INSPT_DT VARCHAR(10) NOT NULL DEFAULT '',
    BP_DIV VARCHAR(20),
    MIXM3 VARCHAR(20),
    ST_NM VARCHAR(100),
    REMARK VARCHAR(1000),
    V_DIV VARCHAR(2),
    SPMEMO TEXT,
    MER_CD VARCHAR(21),
    MER_NM VARCHAR(50),
    PROG_CD VARCHAR(21),
    PRIMARY KEY (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD)
);

CREATE TABLE QM_QCC_0020_DETAIL (
    부문코드 VARCHAR(9) NOT NULL,
    SUBSITE_CD VARCHAR(9) NOT NULL,
    PRODUCT_CD VARCHAR(20) NOT NULL,
    IN_CD VARCHAR(21) NOT NULL,
    SUB_IN_CD VARCHAR(21) NOT NULL,
    ORDNO INTEGER,
    JITEM_NM VARCHAR(100),
    A_VALUE VARCHAR(20),
    B_VALUE VARCHAR(20),
    C_VALUE VARCHAR(20),
    DECISION VARCHAR(10),
    PRIMARY KEY (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, SUB_IN_CD)
);

-- The list pages, a record read by its code alone (the record procedure, the prints) and a record's rows in order.
CREATE INDEX QM_QCC_0018_LIST_IX ON QM_QCC_0018 (부문코드, SUBSITE_CD, PRODUCT_CD, INSPT_DT, IN_CD);
CREATE INDEX QM_QCC_0018_CODE_IX ON QM_QCC_0018 (IN_CD);
CREATE INDEX QM_QCC_0018_DETAIL_ROWS_IX ON QM_QCC_0018_DETAIL (부문코드, SUBSITE_CD, IN_CD, ORDNO);
CREATE INDEX QM_QCC_0020_LIST_IX ON QM_QCC_0020 (부문코드, SUBSITE_CD, PRODUCT_CD, INSPT_DT, IN_CD);
CREATE INDEX QM_QCC_0020_CODE_IX ON QM_QCC_0020 (IN_CD);
CREATE INDEX QM_QCC_0020_DETAIL_ROWS_IX ON QM_QCC_0020_DETAIL (부문코드, SUBSITE_CD, IN_CD, ORDNO);
