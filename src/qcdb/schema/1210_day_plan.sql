-- The QC day plan of shipments: one day record per department, site, product and date; its delivery rows are
-- QM_QCC_0001_ITEMS. Dates are "yyyy-mm-dd" texts.
CREATE TABLE QM_QCC_0001 (
    부문코드 VARCHAR(9) NOT NULL,
    SUBSITE_CD VARCHAR(9) NOT NULL,
    PRODUCT_CD VARCHAR(20) NOT NULL,
    ORD_DT VARCHAR(10) NOT NULL,
    ORDER_CD VARCHAR(21),
    ORDER_NM VARCHAR(50),
    REMARK VARCHAR(1000),
    PRIMARY KEY (부문코드, SUBSITE_CD, PRODUCT_CD, ORD_DT)
);

-- The day's rows are read by department, site and date (the list, the month marks, the latest earlier day, the
-- field mix's hand-over) without the product code, which sits before the date in the rows' key.
CREATE INDEX QM_QCC_0001_ITEMS_DAY ON QM_QCC_0001_ITEMS (부문코드, SUBSITE_CD, ORD_DT);
