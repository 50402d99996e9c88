-- The record list of the process-control aggregate tests pages by work date and code within a product.
CREATE INDEX IX_QM_QCC_0005_LIST ON QM_QCC_0005 (부문코드, SUBSITE_CD, PRODUCT_CD, INSPT_DT, IN_CD);
