-- The process-control log reads the aggregate tests of a plant by work date or by lot number, whatever the product,
-- and the surface-moisture measurements of a date (all symbols at once, split at noon) or of one test. The existing
-- indexes lead with the batch plant, the product or the symbol, so these reads went through every test of the plant.
CREATE INDEX IX_QM_QCC_0005_DAY ON QM_QCC_0005 (부문코드, SUBSITE_CD, INSPT_DT, IN_CD);
CREATE INDEX IX_QM_QCC_0005_LOT ON QM_QCC_0005 (부문코드, SUBSITE_CD, LOTNO, INSPT_DT);
CREATE INDEX IX_QM_QCC_0005_S_WATER_DAY ON QM_QCC_0005_S_WATER (부문코드, SUBSITE_CD, INSPT_DT, INSPT_TIME);
CREATE INDEX IX_QM_QCC_0005_B_WATER_DAY ON QM_QCC_0005_B_WATER (부문코드, SUBSITE_CD, INSPT_DT, INSPT_TIME);
