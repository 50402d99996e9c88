-- Reads by a record's code that the primary keys cannot serve.
--
-- An acceptance lot's sieve rows and item rows, and the header row its item list checks, are read by department, site
-- and record code: the sieve and item procedures are not given the product, which stands before the code in the
-- primary key. Without these indexes each read walked every row of the site (ten years of lots on a server).
CREATE INDEX QM_QC0_0001_CODE ON QM_QC0_0001 (부문코드, SUBSITE_CD, IN_CD);
CREATE INDEX QM_QC0_0001_SIEVE_CODE ON QM_QC0_0001_SIEVE (부문코드, SUBSITE_CD, IN_CD);
CREATE INDEX QM_QC0_0001_INSPT_CODE ON QM_QC0_0001_INSPT (부문코드, SUBSITE_CD, IN_CD);
CREATE INDEX QM_QC0_0014_CODE ON QM_QC0_0014 (부문코드, SUBSITE_CD, IN_CD);
CREATE INDEX QM_QC0_0014_SIEVE_CODE ON QM_QC0_0014_SIEVE (부문코드, SUBSITE_CD, IN_CD);
CREATE INDEX QM_QC0_0014_INSPT_CODE ON QM_QC0_0014_INSPT (부문코드, SUBSITE_CD, IN_CD);

-- A trial record's batches, stages and material amounts are read (and deleted) by the trial record's own key, without
-- the design's, which stands before it in the primary key.
CREATE INDEX QM_QCG_0001_SIHUM_BEACHI_S ON QM_QCG_0001_SIHUM_BEACHI (부문코드, SUBSITE_CD, PRODUCT_CD, S_IN_CD, SUNBUN);
CREATE INDEX QM_QCG_0001_SIHUM_DANKE_S ON QM_QCG_0001_SIHUM_DANKE (부문코드, SUBSITE_CD, PRODUCT_CD, S_IN_CD, SUNBUN);
CREATE INDEX QM_QCG_0001_SIHUM_JAERYO_S ON QM_QCG_0001_SIHUM_JAERYO (부문코드, SUBSITE_CD, PRODUCT_CD, S_IN_CD, SUNBUN);
