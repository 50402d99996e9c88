-- The transfer of QC designs into the ERP's register reads a design number's specified mixes by the number and the
-- kind alone (any department and site). No index led with the number, so over a site's ten years of mix rows each
-- design of the transfer went through the whole table.
CREATE INDEX QM_QCG_0001_TABLE_NUMBER_KIND ON QM_QCG_0001_TABLE (SERKE_NO, KIND);
