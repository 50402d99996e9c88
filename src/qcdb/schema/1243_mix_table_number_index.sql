-- The table of specified mixes reads a design number's rows (every design that carries the number) and the material
-- standards and options of their designs: by number, not by design key.
CREATE INDEX QM_QCG_0001_TABLE_NUMBER ON QM_QCG_0001_TABLE (부문코드, SUBSITE_CD, PRODUCT_CD, SERKE_NO);
