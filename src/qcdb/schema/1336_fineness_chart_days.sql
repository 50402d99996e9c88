-- The days the calendars of the fineness-modulus charts mark: a process grading test with a modulus above 0, and any
-- acceptance inspection of fine or coarse aggregate (whatever its material and modulus).
CREATE VIEW QM_QCC_0005_FM_DAYS (부문코드, SUBSITE_CD, PRODUCT_CD, INSPT_DT) AS
SELECT 부문코드, SUBSITE_CD, PRODUCT_CD, INSPT_DT FROM QM_QCC_0005_SIEVE_WATER WHERE FM > 0;

CREATE VIEW QM_QC0_AGGREGATE_DAYS (부문코드, SUBSITE_CD, PRODUCT_CD, INSPT_DT) AS
SELECT 부문코드, SUBSITE_CD, PRODUCT_CD, INSPT_DT FROM QM_QC0_0001
UNION ALL
SELECT 부문코드, SUBSITE_CD, PRODUCT_CD, INSPT_DT FROM QM_QC0_0014;
