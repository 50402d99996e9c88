-- The table of specified mixes shows a design number's rows by serial number, then design and row key (the rows of
-- several designs under one number tie on the serial number): along this index they come in that whole order, and
-- PostgreSQL sorts nothing after the read.
CREATE INDEX QM_QCG_0001_TABLE_NUMBER_ORDER ON QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, SERKE_NO, I_NO, IN_CD, T_IN_CD);
