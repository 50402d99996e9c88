-- The sieve rows of a combined-grading record are read by department, site and record code (the product is not part
-- of that read): without this index a read walked every sieve row of the site.
CREATE INDEX IX_QM_QCC_0016_SIEVE_CODE ON QM_QCC_0016_SIEVE (부문코드, SUBSITE_CD, IN_CD);
