-- The cement lots' header check and item rows are read by department, site and record code, as the aggregate lots'
-- are: the product stands before the code in the primary key, so without these indexes each read walks every lot of
-- the site.
CREATE INDEX QM_QC0_0029_CODE ON QM_QC0_0029 (부문코드, SUBSITE_CD, IN_CD);
CREATE INDEX QM_QC0_0029_INSPT_CODE ON QM_QC0_0029_INSPT (부문코드, SUBSITE_CD, IN_CD);
CREATE INDEX QM_QC0_0030_CODE ON QM_QC0_0030 (부문코드, SUBSITE_CD, IN_CD);
CREATE INDEX QM_QC0_0030_INSPT_CODE ON QM_QC0_0030_INSPT (부문코드, SUBSITE_CD, IN_CD);
CREATE INDEX QM_QC0_0031_CODE ON QM_QC0_0031 (부문코드, SUBSITE_CD, IN_CD);
CREATE INDEX QM_QC0_0031_INSPT_CODE ON QM_QC0_0031_INSPT (부문코드, SUBSITE_CD, IN_CD);
