-- The issue days a register's calendar marks are those of every product of the site: read by department, site and
-- date, without the product, so that a month shown reads that month's entries and not ten years of them.
CREATE INDEX QM_QCG_0005_SITE_PRN_DT ON QM_QCG_0005 (부문코드, SUBSITE_CD, PRN_DT);
