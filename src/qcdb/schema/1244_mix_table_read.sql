-- The table of specified mixes shows a design number's rows in serial order: read along this index they come sorted,
-- and PostgreSQL no longer weighs a parallel scan and sort of the number's rows against it.
CREATE INDEX QM_QCG_0001_TABLE_NUMBER_SERIAL ON QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, SERKE_NO, I_NO);
