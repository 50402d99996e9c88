-- The demo plant's batching controller is a 무한4000 whose SQLite file bpprod.sqlite lies beside the demo's QC database
-- (INI/배합비전송기준.ini, section 전송기준A, points at it): the panel-record form imports its closed days into the
-- weighing-data database BATCH.db beside it, customer and site as the controller names them.
UPDATE BSCONFIG_SITE SET CFG_VAL = '무한4000' WHERE 부문코드 = '000000000' AND SUBSITE_CD = '00001' AND CFG_CD = '0000000530';
INSERT INTO BSCONFIG_SITE (부문코드, SUBSITE_CD, SUBSITE_NM, CFG_CD, CFG_VAL) VALUES ('000000000', '00001', '한빛레미콘 세종공장', '0000001280', '');
