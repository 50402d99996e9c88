-- Products a site makes, as a tree: group rows (CP_ID 'P') and product rows (CP_ID 'C'); a row without a parent
-- (MPRODG_CD NULL) is a root. PRODG_CD names the standard group (QMSPRODG) of a group row and the mix kind of a
-- product row; PROD_NM is the site's own name for the row.
CREATE TABLE QMPROD (
    부문코드 VARCHAR(9) NOT NULL,
    SUBSITE_CD VARCHAR(9) NOT NULL,
    PROD_CD INTEGER NOT NULL,
    PROD_NM VARCHAR(100),
    PRODUCT_CD VARCHAR(9),
    CP_ID VARCHAR(1),
    PRODG_CD INTEGER,
    PRODG_NM VARCHAR(100),
    MPRODG_CD INTEGER,
    ORD INTEGER,
    UYN VARCHAR(1),
    PRIMARY KEY (부문코드, SUBSITE_CD, PROD_CD)
);

CREATE INDEX QMPROD_PARENT ON QMPROD (부문코드, SUBSITE_CD, MPRODG_CD);

-- The standard product groups; a group with UYN 'N' is left out of the product tree.
CREATE TABLE QMSPRODG (
    MPRODG_CD INTEGER NOT NULL PRIMARY KEY,
    MPRODG_NM VARCHAR(100),
    UYN VARCHAR(1)
);

-- Test groups of a product class (quality standard, process-control standard, ...).
CREATE TABLE QMS_TESTG (
    PRODUCT_CD VARCHAR(9) NOT NULL,
    TESTG_CD INTEGER NOT NULL,
    TESTG_NM VARCHAR(100),
    PRIMARY KEY (PRODUCT_CD, TESTG_CD)
);

-- The standard of each test item per product and test group; UYN 'N' = the item does not apply to the product.
CREATE TABLE QMPROD_TESTITEM (
    부문코드 VARCHAR(9) NOT NULL,
    SUBSITE_CD VARCHAR(9) NOT NULL,
    PROD_CD INTEGER NOT NULL,
    TESTG_CD INTEGER NOT NULL,
    TESTITEM_CD VARCHAR(20) NOT NULL,
    DIS_NM VARCHAR(100),
    UNIT VARCHAR(20),
    ORDNO INTEGER,
    TESTITEM_ST VARCHAR(200),
    UYN VARCHAR(1),
    PRIMARY KEY (부문코드, SUBSITE_CD, PROD_CD, TESTG_CD, TESTITEM_CD)
);

-- Grading limits of each product per sieve: UYN 'Y' = the sieve applies; limits as typed.
CREATE TABLE QMPROD_SIEVE (
    부문코드 VARCHAR(9) NOT NULL,
    SUBSITE_CD VARCHAR(9) NOT NULL,
    PROD_CD INTEGER NOT NULL,
    SIEVE_CD VARCHAR(10) NOT NULL,
    MIN_SIEVE VARCHAR(20),
    MAX_SIEVE VARCHAR(20),
    UYN VARCHAR(1),
    PRIMARY KEY (부문코드, SUBSITE_CD, PROD_CD, SIEVE_CD)
);
