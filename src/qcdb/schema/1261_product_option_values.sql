-- The values of a product-inspection option set (QM_QCD_0005): one row per option, addressed by its group (CFG_KIND)
-- and its name within the group (CFG_NM). An empty or missing value means "not set"; each reader has its fallback.
CREATE TABLE QM_QCD_0005_CFG_KIJUN (
    부문코드 VARCHAR(9) NOT NULL,
    SUBSITE_CD VARCHAR(9) NOT NULL,
    PRODUCT_CD VARCHAR(20) NOT NULL,
    IN_CD VARCHAR(21) NOT NULL,
    CFG_KIND VARCHAR(50) NOT NULL,
    CFG_NM VARCHAR(50) NOT NULL,
    CFG_VALUE VARCHAR(100),
    PRIMARY KEY (부문코드, SUBSITE_CD, PRODUCT_CD, IN_CD, CFG_KIND, CFG_NM)
);
