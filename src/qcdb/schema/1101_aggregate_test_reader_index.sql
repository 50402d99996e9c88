-- The readers join a moisture measurement to its test header by department, site and code (they do not know the
-- product) and keep the headers of one batch plant: without this index PostgreSQL read every header of ten years for
-- each symbol, and SQLite looked a header up through the plant's whole list.
CREATE INDEX IX_QM_QCC_0005_CODE ON QM_QCC_0005 (부문코드, SUBSITE_CD, IN_CD, BP_DIV);
