-- Which inspection items a material kind (a top-level group of the material tree, by its ITEMG_CD) is judged on,
-- in the order the standards grid shows them.
CREATE TABLE QMS_INSPTITEM_KIND (
    ITEMG_CD INTEGER NOT NULL,
    INSPTITEM_CD VARCHAR(20) NOT NULL,
    ORD INTEGER,
    PRIMARY KEY (ITEMG_CD, INSPTITEM_CD)
);

-- The standard sieves with three captions of each.
CREATE TABLE QMSSIEVESIZE (
    SIEVE_CD VARCHAR(10) NOT NULL PRIMARY KEY,
    SIEVE_NM1 VARCHAR(50),
    SIEVE_NM2 VARCHAR(50),
    SIEVE_NM3 VARCHAR(50),
    ORDNO INTEGER
);

-- Grading limits of a material grade per sieve: SIEVE_UYN 'Y' = the sieve is part of the requirement;
-- MIN_SIEVE and MAX_SIEVE are the percentage passing as typed; UYN mirrors the grade's in-use flag.
CREATE TABLE QMITEM_SIEVE (
    부문코드 VARCHAR(9) NOT NULL,
    SUBSITE_CD VARCHAR(9) NOT NULL,
    ITEM_CD INTEGER NOT NULL,
    SIEVE_CD VARCHAR(10) NOT NULL,
    ITEMG_CD INTEGER,
    ITEMG_NM VARCHAR(100),
    ITEM_NM VARCHAR(100),
    SIEVE_UYN VARCHAR(1),
    MIN_SIEVE VARCHAR(20),
    MAX_SIEVE VARCHAR(20),
    UYN VARCHAR(1),
    PRIMARY KEY (부문코드, SUBSITE_CD, ITEM_CD, SIEVE_CD)
);
