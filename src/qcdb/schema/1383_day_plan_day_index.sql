-- The day plan reads a day's record by department, site and date without the product code, which sits before the date
-- in the record's key: PostgreSQL read every day of the years to find it.
CREATE INDEX QM_QCC_0001_DAY ON QM_QCC_0001 (부문코드, SUBSITE_CD, ORD_DT);
