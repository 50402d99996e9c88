-- The lot lists show each lot's 28-day and other-age strength means. Reading them from the strength sheets took two
-- look-ups a lot in a table of millions of rows, most of a month's list. The lot row keeps a copy of the two means,
-- written by every save of the lot's sheets in the same transaction; here the stored lots get theirs.
ALTER TABLE QM_QCD_0001_LOT ADD KANGDO28_AVG VARCHAR(20);
ALTER TABLE QM_QCD_0001_LOT ADD KANGDO00_AVG VARCHAR(20);
UPDATE QM_QCD_0001_LOT SET
    KANGDO28_AVG = (SELECT K.NAVG FROM QM_QCD_0001_KANGDO K WHERE K.부문코드 = QM_QCD_0001_LOT.부문코드
        AND K.SUBSITE_CD = QM_QCD_0001_LOT.SUBSITE_CD AND K.PRODUCT_CD = QM_QCD_0001_LOT.PRODUCT_CD
        AND K.LOT_IN_CD = QM_QCD_0001_LOT.LOT_IN_CD AND K.INSPT_CD = '28_AVG' AND K.IN_CD = QM_QCD_0001_LOT.IN_CD),
    KANGDO00_AVG = (SELECT K.NAVG FROM QM_QCD_0001_KANGDO K WHERE K.부문코드 = QM_QCD_0001_LOT.부문코드
        AND K.SUBSITE_CD = QM_QCD_0001_LOT.SUBSITE_CD AND K.PRODUCT_CD = QM_QCD_0001_LOT.PRODUCT_CD
        AND K.LOT_IN_CD = QM_QCD_0001_LOT.LOT_IN_CD AND K.INSPT_CD = '00_AVG' AND K.IN_CD = QM_QCD_0001_LOT.IN_CD);
